/*
 * Implements a record's copying and the compact forms of its texts. A path is stored either whole
 * or as a shared folder prefix followed by the name, and a type name is interned once for all
 * records. A rotation is kept as a small number, and PDF facts are held in a block made only on
 * demand. Copies share the path and type name but get their own PDF block.
 */
#include "filelists/FileListItem.h"

#include <mutex>
#include <unordered_set>

namespace velmora {

namespace {

const wxString& EmptyText()
{
    // A static empty text gives TypeName a reference to return when a record has no type name.
    static const wxString empty;
    return empty;
}

// The type names records point at: one text per distinct name, kept for the program's
// life (a desktop knows some hundred types).
const wxString* SharedTypeName(const wxString& typeName)
{
    struct Hash {
        size_t operator()(const wxString& text) const
        {
            return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
        }
    };
    static std::mutex mutex;
    // The set is allocated and never freed, so returned pointers stay valid for the whole run; set
    // elements also keep their addresses when the set rehashes.
    static std::unordered_set<wxString, Hash>* names = new std::unordered_set<wxString, Hash>;
    std::lock_guard<std::mutex> lock(mutex);
    // A name already present returns the existing element, so equal names share one text.
    return &*names->insert(typeName).first;
}

}  // namespace

FileListItem::FileListItem(const FileListItem& other)
    : name(other.name),
      size(other.size),
      lastWriteTime(other.lastWriteTime),
      attributes(other.attributes),
      iconIndex(other.iconIndex),
      path_(other.path_),
      typeName_(other.typeName_),
      pdf_(other.pdf_ ? std::make_unique<PdfFactTexts>(*other.pdf_) : nullptr),
      rotation_(other.rotation_),
      pathIsPrefix_(other.pathIsPrefix_)
{
}

FileListItem& FileListItem::operator=(const FileListItem& other)
{
    if (this != &other) {
        // Copy, then swap, so the old fields are released when `copy` goes out of scope.
        FileListItem copy(other);
        Swap(copy);
    }
    return *this;
}

// ------------------------------------------------------------------ path

std::shared_ptr<const wxString> FileListItem::SharedFolderPrefix(const wxString& folder)
{
    wxString prefix = folder;
    // An empty folder stays empty, and SetPathInFolder then stores the name alone as a whole path.
    if (!prefix.empty() && !prefix.EndsWith("/"))
        prefix += '/';
    return std::make_shared<const wxString>(std::move(prefix));
}

wxString FileListItem::FullPath() const
{
    if (!path_)
        return wxString();
    return pathIsPrefix_ ? *path_ + name : *path_;
}

void FileListItem::SetFullPath(const wxString& path)
{
    path_ = std::make_shared<const wxString>(path);
    pathIsPrefix_ = false;
}

void FileListItem::SetPathInFolder(const std::shared_ptr<const wxString>& folderPrefix, wxString&& wholeName)
{
    // The prefix and the name give the path only for a name that is whole and has no "/".
    if (wholeName.length() > kNameChars || wholeName.find('/') != wxString::npos || !folderPrefix ||
        !folderPrefix->EndsWith("/")) {
        // The cut name could not rebuild the path, so the whole path is stored: a 3000-character
        // name is kept in full in path_ and as its first 2047 characters in name.
        SetFullPath((folderPrefix ? *folderPrefix : wxString()) + wholeName);
        name = wholeName.Left(kNameChars);
        return;
    }
    path_ = folderPrefix;
    pathIsPrefix_ = true;
    name.swap(wholeName);
}

std::wstring_view FileListItem::FolderView() const
{
    if (!path_)
        return {};
    const std::wstring_view path(path_->wc_str(), path_->length());
    // The path's last "/" is the prefix's own last character when the name follows it.
    const size_t slash = pathIsPrefix_ ? path.size() - 1 : path.rfind(L'/');
    if (slash == std::wstring_view::npos)
        return {};
    // Prefix "/a/" gives "/a", prefix "/" gives "/", a whole path "/x" gives "/", and a path
    // without "/" gives empty.
    return path.substr(0, slash == 0 ? 1 : slash);
}

wxString FileListItem::Folder() const
{
    const std::wstring_view folder = FolderView();
    return wxString(folder.data(), folder.size());
}

// ------------------------------------------------------------------ type name

const wxString& FileListItem::TypeName() const
{
    return typeName_ ? *typeName_ : EmptyText();
}

void FileListItem::SetTypeName(const wxString& typeName)
{
    typeName_ = typeName.empty() ? nullptr : SharedTypeName(typeName.Left(kTypeNameChars));
}

// ------------------------------------------------------------------ rotation

wxString FileListItem::Rotation() const
{
    switch (rotation_) {
    // The common angles return literals, and kNoRotation gives the empty text shown for folders.
    case kNoRotation: return wxString();
    case 0: return L"0";
    case 90: return L"90";
    case 180: return L"180";
    case 270: return L"270";
    default: return wxString::Format("%d", rotation_);
    }
}

void FileListItem::SetRotation(const wxString& degrees)
{
    long value = 0;
    // Text that is not a number, the empty text included, gives kNoRotation.
    rotation_ = degrees.ToLong(&value) ? static_cast<std::int16_t>(value) : kNoRotation;
}

// ------------------------------------------------------------------ PDF facts

PdfFactTexts& FileListItem::EditPdf()
{
    if (!pdf_)
        pdf_ = std::make_unique<PdfFactTexts>();
    return *pdf_;
}

}  // namespace velmora
