// One listed file. Every file list keeps its records in one array that it owns and
// shows them through a separate display order; other lists and the build engine read
// the records but never own them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include <wx/string.h>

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
    static constexpr std::size_t kRotationTextChars = 4;

    wxString fullPath;
    // The name as the file system reports it.
    wxString name;
    // The desktop's type name of the file; filled together with the icon index the
    // first time either is needed.
    wxString typeName;
    std::int64_t size = 0;
    std::uint32_t attributes = 0;
    // Index into the showing list's image list; -1 until looked up.
    int iconIndex = -1;
    // Last modification, nanoseconds since 1970-01-01 UTC.
    std::int64_t lastWriteTime = 0;
    // Set to "0" when the record is made; kept for the record's layout, read by nobody.
    wxString spareText = "0";
    // Counter-clockwise rotation of the source in degrees: "0", "90", "180" or "270".
    wxString rotation = "0";
    wxString pdfTitle;
    wxString pdfAuthor;
    wxString pdfSubject;
    wxString pdfKeywords;
    wxString pdfPageCountText;
    wxString pdfSecurityText;

    FileListItem() = default;
    FileListItem(const FileListItem&) = default;
    FileListItem& operator=(const FileListItem&) = default;
    // wxString has no move: moved as they are, records would copy every text, and a
    // list of 100000 growing by one record would copy them all. Records move by
    // swapping their texts instead.
    // (The two texts made from "0" start empty here: making them is the costly part.)
    FileListItem(FileListItem&& other) noexcept : spareText(), rotation() { Swap(other); }
    FileListItem& operator=(FileListItem&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    void Swap(FileListItem& other) noexcept;

    bool IsFolder() const { return (attributes & kFolderAttribute) != 0; }
    // False for a PDF whose document information could not be read (page-count text
    // "-", unreadable, or "*", protected): its info texts are those marks, not its own.
    bool HasDocumentInfo() const { return pdfPageCountText != "-" && pdfPageCountText != "*"; }
};

inline void FileListItem::Swap(FileListItem& other) noexcept
{
    // Every field: a field added above must be added here too.
    static_assert(sizeof(FileListItem) == 11 * sizeof(wxString) + 2 * sizeof(std::int64_t) + 2 * sizeof(int),
                  "FileListItem::Swap must swap every field");
    fullPath.swap(other.fullPath);
    name.swap(other.name);
    typeName.swap(other.typeName);
    std::swap(size, other.size);
    std::swap(attributes, other.attributes);
    std::swap(iconIndex, other.iconIndex);
    std::swap(lastWriteTime, other.lastWriteTime);
    spareText.swap(other.spareText);
    rotation.swap(other.rotation);
    pdfTitle.swap(other.pdfTitle);
    pdfAuthor.swap(other.pdfAuthor);
    pdfSubject.swap(other.pdfSubject);
    pdfKeywords.swap(other.pdfKeywords);
    pdfPageCountText.swap(other.pdfPageCountText);
    pdfSecurityText.swap(other.pdfSecurityText);
}

}  // namespace velmora
