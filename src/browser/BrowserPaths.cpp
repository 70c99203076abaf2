/*
 * Path helpers that work on "/"-separated text, most of them stripping trailing slashes through
 * WithoutTrailingSlash first. Only PathExists, NearestExistingFolder, GetExistingAncestor and
 * DropTargetFolder ask the file system.
 */
#include "browser/BrowserPaths.h"

#include <filesystem>

#include <wx/filefn.h>
#include <wx/filename.h>

namespace velmora {

void AddTrailingSlash(wxString& path)
{
    if (!path.empty() && !path.EndsWith("/"))
        path += "/";
}

wxString WithoutTrailingSlash(const wxString& path)
{
    wxString trimmed = path;
    // The length check keeps a lone "/", and "//" also shrinks to "/".
    while (trimmed.length() > 1 && trimmed.EndsWith("/"))
        trimmed.RemoveLast();
    return trimmed;
}

wxString ParentFolder(const wxString& path)
{
    const wxString trimmed = WithoutTrailingSlash(path);
    if (trimmed.empty() || trimmed == "/")
        return wxString();
    const size_t slash = trimmed.rfind('/');
    // A relative name such as "a" holds no slash and so has no parent.
    if (slash == wxString::npos)
        return wxString();
    return slash == 0 ? wxString("/") : trimmed.substr(0, slash);
}

wxString LastComponent(const wxString& path)
{
    const wxString trimmed = WithoutTrailingSlash(path);
    if (trimmed == "/")
        return wxString();
    const size_t slash = trimmed.rfind('/');
    return slash == wxString::npos ? trimmed : trimmed.substr(slash + 1);
}

wxString NormaliseTypedPath(const wxString& path)
{
    if (!path.StartsWith("/"))
        return path;
    // lexically_normal keeps a trailing slash, as in "/tmp/", which WithoutTrailingSlash then
    // removes.
    const std::string normal = std::filesystem::path(path.utf8_string()).lexically_normal().string();
    return WithoutTrailingSlash(wxString::FromUTF8(normal));
}

bool PathExists(const wxString& path)
{
    return !path.empty() && (wxFileName::DirExists(path) || wxFileName::FileExists(path));
}

bool IsSameOrBelow(const wxString& path, const wxString& ancestor)
{
    const wxString a = WithoutTrailingSlash(ancestor);
    const wxString p = WithoutTrailingSlash(path);
    if (a.empty() || p.empty())
        return false;
    if (p == a)
        return true;
    // Appending "/" stops "/ab" from counting as below "/a"; the root counts as an ancestor of
    // every absolute path.
    return a == "/" ? p.StartsWith("/") : p.StartsWith(a + "/");
}

wxString NearestExistingFolder(const wxString& path)
{
    wxString current = WithoutTrailingSlash(path);
    // ParentFolder returns empty after "/" or for a relative name, which ends the loop.
    while (!current.empty() && !wxFileName::DirExists(current))
        current = ParentFolder(current);
    return current;
}

wxString GetExistingAncestor(const wxString& path)
{
    if (PathExists(path))
        return path;
    // For a missing path, the search starts at its parent.
    return NearestExistingFolder(ParentFolder(path));
}

wxString DropTargetFolder(const wxString& droppedPath)
{
    if (wxFileName::DirExists(droppedPath))
        return WithoutTrailingSlash(droppedPath);
    return ParentFolder(droppedPath);
}

}  // namespace velmora
