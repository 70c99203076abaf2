// One listed file. Every file list keeps its records in one array that it owns and
// shows them through a separate display order; other lists and the build engine read
// the records but never own them.
//
// A list may hold 100000 records, so a record keeps only what each file needs of its
// own: the records of one folder share that folder's text, the records of one type
// share its type name, and the PDF facts are a block only PDF files carry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include <wx/string.h>

#include "filelists/PdfFactTexts.h"

namespace velmora {

struct FileListItem {
    // The attribute bit that marks a folder.
    static constexpr std::uint32_t kFolderAttribute = 0x10;

    // Longest texts a record keeps; longer values are cut to these lengths. The full
    // path is never cut.
    static constexpr std::size_t kNameChars = 2047;
    static constexpr std::size_t kTypeNameChars = 65;
    static constexpr std::size_t kInfoTextChars = 255;      // PDF title, author, subject
    static constexpr std::size_t kKeywordsTextChars = 511;
    static constexpr std::size_t kPageCountTextChars = 7;
    static constexpr std::size_t kSecurityTextChars = 25;

    // The name as the file system reports it.
    wxString name;
    std::int64_t size = 0;
    // Last modification, nanoseconds since 1970-01-01 UTC.
    std::int64_t lastWriteTime = 0;
    std::uint32_t attributes = 0;
    // Index into the showing list's image list; -1 until looked up.
    int iconIndex = -1;

    FileListItem() = default;
    FileListItem(const FileListItem& other);
    FileListItem& operator=(const FileListItem& other);
    // wxString has no move: moved as it is, a record would copy its name, and a list of
    // 100000 growing by one record would copy them all. Records move by swapping instead.
    FileListItem(FileListItem&& other) noexcept { Swap(other); }
    FileListItem& operator=(FileListItem&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    void Swap(FileListItem& other) noexcept;

    bool IsFolder() const { return (attributes & kFolderAttribute) != 0; }

    // ---- where the file lies
    wxString FullPath() const;
    void SetFullPath(const wxString& path);
    // The name and the path of a file directly inside a folder: `folderPrefix` is the
    // folder's path with its final "/" (SharedFolderPrefix), shared by the folder's
    // records. The name is taken (cut to kNameChars); the path keeps it whole.
    void SetPathInFolder(const std::shared_ptr<const wxString>& folderPrefix, wxString&& wholeName);
    // The folder part of the full path, as FolderOfPath gives it, as a view into the
    // record's own texts: valid while the record lives unchanged.
    std::wstring_view FolderView() const;
    wxString Folder() const;

    // ---- the desktop's type name of the file; filled together with the icon index the
    // first time either is needed
    const wxString& TypeName() const;
    // Cut to kTypeNameChars; one text per distinct type name for all records.
    void SetTypeName(const wxString& typeName);

    // ---- counter-clockwise rotation of the source in degrees: "0", "90", "180" or
    // "270"; empty where a list shows none (its folders)
    wxString Rotation() const;
    void SetRotation(const wxString& degrees);

    // ---- PDF facts: empty texts for a record that has none (not a PDF file, or not yet read)
    const PdfFactTexts& Pdf() const { return pdf_ ? *pdf_ : PdfFactTexts::None(); }
    // The record's own facts to fill, made empty when it has none yet.
    PdfFactTexts& EditPdf();
    // False for a PDF whose document information could not be read (page-count text
    // "-", unreadable, or "*", protected): its info texts are those marks, not its own.
    bool HasDocumentInfo() const { return Pdf().pageCountText != "-" && Pdf().pageCountText != "*"; }

    // A folder's path with a final "/" as records share it.
    static std::shared_ptr<const wxString> SharedFolderPrefix(const wxString& folder);

private:
    static constexpr std::int16_t kNoRotation = -1;

    // The whole path, or (pathIsPrefix_) the folder prefix the path is that and the
    // name. Shared between records; never changed once made.
    std::shared_ptr<const wxString> path_;
    // Interned (SharedTypeName); null for none.
    const wxString* typeName_ = nullptr;
    std::unique_ptr<PdfFactTexts> pdf_;
    std::int16_t rotation_ = 0;
    bool pathIsPrefix_ = false;
};

inline void FileListItem::Swap(FileListItem& other) noexcept
{
    // Every field: a field added above must be added here too.
    static_assert(sizeof(FileListItem) == sizeof(wxString) + 2 * sizeof(std::int64_t) + 2 * sizeof(int) +
                                              sizeof(std::shared_ptr<const wxString>) + 2 * sizeof(void*) + 8,
                  "FileListItem::Swap must swap every field");
    name.swap(other.name);
    std::swap(size, other.size);
    std::swap(lastWriteTime, other.lastWriteTime);
    std::swap(attributes, other.attributes);
    std::swap(iconIndex, other.iconIndex);
    path_.swap(other.path_);
    std::swap(typeName_, other.typeName_);
    pdf_.swap(other.pdf_);
    std::swap(rotation_, other.rotation_);
    std::swap(pathIsPrefix_, other.pathIsPrefix_);
}

}  // namespace velmora
