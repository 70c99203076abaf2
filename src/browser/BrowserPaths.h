// Folder paths as the browser walks them: trailing separators, parents, last
// components and the nearest folder that still exists. Paths are compared exactly.
#pragma once
#include <wx/string.h>

namespace velmora {

// Appends "/" unless the text is empty or already ends with one.
void AddTrailingSlash(wxString& path);
// The folder without trailing separators ("/" stays "/").
wxString WithoutTrailingSlash(const wxString& path);
// The folder that holds the path: "/a/b" -> "/a", "/a" -> "/", "/" -> "".
wxString ParentFolder(const wxString& path);
// The text after the last separator ("/a/b" -> "b"; "/" -> "").
wxString LastComponent(const wxString& path);
// A typed absolute path in its plain form: "." parts, doubled and trailing separators
// dropped and ".." parts taken back, by the text alone ("/tmp/b/../a" -> "/tmp/a").
// Any other text is returned as it is.
wxString NormaliseTypedPath(const wxString& path);
// Whether the path names an existing file or folder.
bool PathExists(const wxString& path);
// Whether `ancestor` is the path itself or one of the folders above it.
bool IsSameOrBelow(const wxString& path, const wxString& ancestor);
// The first existing folder going up from the path; empty when none exists.
wxString NearestExistingFolder(const wxString& path);
// The path when it exists; else its longest existing ancestor, the root at worst for
// an absolute path; empty for an empty or relative path without one.
wxString GetExistingAncestor(const wxString& path);
// A dropped path: the folder itself, or the folder that holds a dropped file.
wxString DropTargetFolder(const wxString& droppedPath);

}  // namespace velmora
