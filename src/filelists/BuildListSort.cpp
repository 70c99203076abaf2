/*
 * Orders build-list rows by one column, in two ways. GoesBefore and CompareColumnKeys compare pair
 * by pair; RowSortKeys works out each row's key once before a sort. Text columns compare with
 * CompareNames, or in RowSortKeys by the ranks of their distinct texts. Numeric columns compare
 * raw sizes and times, or numbers read from the rotation and page-count texts. Both ways put
 * folders first in either direction and break ties by name ascending, or by size for the Name
 * column, so they give the same order.
 */
#include "filelists/BuildListSort.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <wx/wxcrt.h>

#include "filelists/FileSystemEntries.h"
#include "filelists/NameOrder.h"

namespace velmora {

namespace {

template <typename T>
int Compare(const T& a, const T& b)
{
    // Needs only operator<; for example, sizes 5 and 9 give -1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The leading decimal number of a text, 0 when it has none.
int LeadingNumber(const wxString& text)
{
    long value = 0;
    size_t i = 0;
    // An optional sign, then digits up to the first non-digit: "270" gives 270, "-90" gives -90,
    // "90 deg" gives 90, and "abc" or "" give 0.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        ++i;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9' && value < 1000000000L; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int PageCountKey(const wxString& pageCountText)
{
    // The special texts map to negative keys, so they sort below any count that does not start
    // with a minus. Ascending, this gives empty, then "-", then "*", then 0, 1, 2 and up.
    if (pageCountText == "*")
        return -1;
    if (pageCountText == "-")
        return -2;
    if (pageCountText.empty())
        return -3;
    return LeadingNumber(pageCountText);
}

int CompareColumnKeys(const FileListItem& a, const FileListItem& b, int column)
{
    switch (column) {
    case kColumnName: return CompareNames(a.name, b.name);
    case kColumnSize: return Compare(a.size, b.size);
    case kColumnType: return CompareNames(a.TypeName(), b.TypeName());
    case kColumnLastModified: return Compare(a.lastWriteTime, b.lastWriteTime);
    // Rotation compares as a number, so "90" goes before "180", which a text comparison would
    // reverse.
    case kColumnRotation: return Compare(LeadingNumber(a.Rotation()), LeadingNumber(b.Rotation()));
    case kColumnLocation: return CompareNames(a.Folder(), b.Folder());
    case kColumnPdfPages: return Compare(PageCountKey(a.Pdf().pageCountText), PageCountKey(b.Pdf().pageCountText));
    case kColumnPdfSecurity: return CompareNames(a.Pdf().securityText, b.Pdf().securityText);
    case kColumnPdfTitle: return CompareNames(a.Pdf().title, b.Pdf().title);
    case kColumnPdfAuthor: return CompareNames(a.Pdf().author, b.Pdf().author);
    case kColumnPdfSubject: return CompareNames(a.Pdf().subject, b.Pdf().subject);
    case kColumnPdfKeywords: return CompareNames(a.Pdf().keywords, b.Pdf().keywords);
    default: return 0;
    }
}

namespace {

// Must name the same columns that ColumnText handles. For these columns RowSortKeys ranks texts
// instead of reading numbers.
bool IsTextColumn(int column)
{
    switch (column) {
    case kColumnName:
    case kColumnType:
    case kColumnLocation:
    case kColumnPdfSecurity:
    case kColumnPdfTitle:
    case kColumnPdfAuthor:
    case kColumnPdfSubject:
    case kColumnPdfKeywords:
        return true;
    default:
        return false;
    }
}

std::wstring_view View(const wxString& text)
{
    return {text.wc_str(), text.length()};
}

// The text of a text column as its record holds it; for the location, the folder part
// of the path (FolderOfPath) inside the record's own texts.
std::wstring_view ColumnText(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnName: return View(item.name);
    case kColumnType: return View(item.TypeName());
    case kColumnPdfSecurity: return View(item.Pdf().securityText);
    case kColumnPdfTitle: return View(item.Pdf().title);
    case kColumnPdfAuthor: return View(item.Pdf().author);
    case kColumnPdfSubject: return View(item.Pdf().subject);
    case kColumnPdfKeywords: return View(item.Pdf().keywords);
    case kColumnLocation: return item.FolderView();
    default: return {};
    }
}

// Applies the same conversions as CompareColumnKeys, so both sort paths agree on numeric columns.
std::int64_t ColumnNumber(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnSize: return item.size;
    case kColumnLastModified: return item.lastWriteTime;
    case kColumnRotation: return LeadingNumber(item.Rotation());
    case kColumnPdfPages: return PageCountKey(item.Pdf().pageCountText);
    default: return 0;
    }
}

}  // namespace

void RowSortKeys::Make(int column, const std::vector<const FileListItem*>& rows)
{
    column_ = column;
    // One lowered name per row: the key of the name column, the tie-breaker of the others.
    // A name lowered is kept only where it differs from the name.
    lowered_.clear();
    keys_.clear();
    keys_.reserve(rows.size());
    const NameLowering lowering;
    for (const FileListItem* item : rows) {
        const std::wstring_view name = View(item->name);
        // Offsets are stored instead of views because lowered_ grows row by row, and a resize can
        // move its buffer. The name is lowered in place, then dropped again if it equals the name:
        // "report.pdf" keeps nothing, while "Report.pdf" keeps ten characters at offset at.
        const size_t at = lowered_.size();
        lowered_.resize(at + name.size());
        lowering.Into(name, lowered_.data() + at);
        const bool same = std::wstring_view(lowered_).substr(at) == name;
        if (same)
            lowered_.resize(at);
        // Text columns get their numbers from NumberTexts afterwards. The name column keeps 0,
        // because GoesBefore compares names directly.
        const std::int64_t number = IsTextColumn(column) ? 0 : ColumnNumber(*item, column);
        keys_.push_back({item, number, same ? kSameName : static_cast<std::uint32_t>(at), item->IsFolder()});
    }
    if (IsTextColumn(column) && column != kColumnName)
        NumberTexts(rows);
}

void RowSortKeys::Free()
{
    // Assigning empty containers releases their memory, unlike the clear() that Make uses to keep
    // the memory for the next sort.
    keys_ = {};
    lowered_ = {};
}

std::wstring_view RowSortKeys::LoweredName(const Key& key) const
{
    if (key.loweredName == kSameName)
        return View(key.item->name);
    return std::wstring_view(lowered_).substr(key.loweredName, key.item->name.length());
}

void RowSortKeys::NumberTexts(const std::vector<const FileListItem*>& rows)
{
    // Names are nearly all distinct: numbering them would cost a sort of its own. The
    // other columns' texts are numbered as they come, then the numbers are put in order.
    std::unordered_map<std::wstring_view, int> numberOf;
    std::vector<std::wstring_view> distinct;
    size_t length = 0;
    // keys_[i] belongs to rows[i], since Make pushed the keys in row order. Each text first gets
    // the index of its first appearance in distinct: "PDF document", "Folder", "PDF document" give
    // 0, 1, 0.
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::wstring_view text = ColumnText(*rows[i], column_);
        const auto [entry, added] = numberOf.try_emplace(text, static_cast<int>(distinct.size()));
        if (added) {
            distinct.push_back(text);
            length += text.size();
        }
        keys_[i].number = entry->second;
    }
    // The buffer is sized to the total length up front, so the views taken into it as texts are
    // lowered stay valid.
    std::wstring loweredTexts(length, L'\0');
    std::vector<std::wstring_view> lowered;
    lowered.reserve(distinct.size());
    const NameLowering lowering;
    size_t at = 0;
    for (const std::wstring_view text : distinct) {
        lowering.Into(text, &loweredTexts[at]);
        lowered.push_back(std::wstring_view(loweredTexts).substr(at, text.size()));
        at += text.size();
    }
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const size_t x = static_cast<size_t>(a), y = static_cast<size_t>(b);
        return CompareLowered(lowered[x], distinct[x], lowered[y], distinct[y]) < 0;
    });
    // Turns first-seen numbers into ranks. In the example, order is [1, 0] (Folder first), so
    // rankOf is [1, 0] and the keys become 1, 0, 1.
    std::vector<int> rankOf(distinct.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        rankOf[static_cast<size_t>(order[rank])] = static_cast<int>(rank);
    for (Key& key : keys_)
        key.number = rankOf[static_cast<size_t>(key.number)];
}

bool RowSortKeys::GoesBefore(size_t first, size_t second, bool ascending) const
{
    const Key& a = keys_[first];
    const Key& b = keys_[second];
    // Folders go first in both directions, so this check comes before the direction is applied.
    if (a.folder != b.folder)
        return a.folder;
    const auto byName = [&] {
        return CompareLowered(LoweredName(a), View(a.item->name), LoweredName(b), View(b.item->name));
    };
    const int keys = column_ == kColumnName ? byName() : Compare(a.number, b.number);
    if (keys != 0)
        return ascending ? keys < 0 : keys > 0;
    // Ties ignore the direction: by size for the Name column, otherwise by name ascending.
    if (column_ == kColumnName)
        return a.item->size < b.item->size;
    return byName() < 0;
}

bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending)
{
    // Follows the same rules as RowSortKeys::GoesBefore, but works out the keys again on every
    // comparison.
    if (a.IsFolder() != b.IsFolder())
        return a.IsFolder();
    const int keys = CompareColumnKeys(a, b, column);
    if (keys != 0)
        return ascending ? keys < 0 : keys > 0;
    if (column == kColumnName)
        return a.size < b.size;
    return CompareNames(a.name, b.name) < 0;
}

}  // namespace velmora
