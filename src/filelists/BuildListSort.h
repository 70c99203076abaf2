// The order of the build list's rows by one of its twelve columns: folders before
// files in both directions, then the column's key in the chosen direction, then, for
// equal keys, the name ascending (for the Name column: the size ascending).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelists/FileListItem.h"

namespace velmora {

enum BuildListColumn {
    kColumnName,
    kColumnSize,
    kColumnType,
    kColumnLastModified,
    kColumnRotation,
    kColumnLocation,
    kColumnPdfPages,
    kColumnPdfSecurity,
    kColumnPdfTitle,
    kColumnPdfAuthor,
    kColumnPdfSubject,
    kColumnPdfKeywords,
};

// The keys of one sort's rows by one column, made once per row so that a sort of many
// rows compares keys and never works a key out again: texts lowered once for the order
// that ignores case, numbers read once from their texts. The texts of a text column
// other than the name are numbered once in the column's order (ignoring case, then
// exact), equal texts alike: rows with few distinct texts (the type, the folder, the
// security) then compare numbers instead of texts that are mostly equal. Every lowered
// text that differs from its text (most names do not) lies in one buffer, so that a sort of many rows makes a few large blocks instead
// of a few small ones per row; kept for the next sort (Make), whose blocks are then
// already in memory. The keys point into the records, which must outlive them unchanged.
class RowSortKeys {
public:
    RowSortKeys() = default;
    RowSortKeys(int column, const std::vector<const FileListItem*>& rows) { Make(column, rows); }
    RowSortKeys(const RowSortKeys&) = delete;
    RowSortKeys& operator=(const RowSortKeys&) = delete;

    // The keys of the rows by the column, in place of any made before.
    void Make(int column, const std::vector<const FileListItem*>& rows);
    // Lets the buffers go.
    void Free();

    // Whether rows[a] goes before rows[b]: GoesBefore's order, without a key to make.
    bool GoesBefore(size_t a, size_t b, bool ascending) const;

private:
    struct Key {
        const FileListItem* item;
        std::int64_t number;   // a numeric column's key, or the number of a text
        std::uint32_t loweredName;  // where the name lies lowered in lowered_; kSameName: it is its own
        bool folder;
    };

    // Numbers the texts rows[i] holds in the column, in the column's order.
    void NumberTexts(const std::vector<const FileListItem*>& rows);
    std::wstring_view LoweredName(const Key& key) const;

    static constexpr std::uint32_t kSameName = 0xffffffffu;

    int column_ = 0;
    std::vector<Key> keys_;
    std::wstring lowered_;  // the rows' names lowered, end to end
};

// -1, 0 or 1 as the column's key of a is below, equal to or above b's.
int CompareColumnKeys(const FileListItem& a, const FileListItem& b, int column);

// Whether a goes before b when sorting by the column; a strict weak order.
bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending);

// The page-count text as a sort key: "*" -1, "-" -2, empty -3, else its leading number.
int PageCountKey(const wxString& pageCountText);

}  // namespace velmora
