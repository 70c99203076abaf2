#include "filelists/BuildListSort.h"

#include <algorithm>
#include <string_view>

#include "filelists/FileSystemEntries.h"
#include "filelists/NameOrder.h"

namespace velmora {

namespace {

template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The leading decimal number of a text, 0 when it has none.
int LeadingNumber(const wxString& text)
{
    long value = 0;
    size_t i = 0;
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
    case kColumnType: return CompareNames(a.typeName, b.typeName);
    case kColumnLastModified: return Compare(a.lastWriteTime, b.lastWriteTime);
    case kColumnRotation: return Compare(LeadingNumber(a.rotation), LeadingNumber(b.rotation));
    case kColumnLocation: return CompareNames(FolderOfPath(a.fullPath), FolderOfPath(b.fullPath));
    case kColumnPdfPages: return Compare(PageCountKey(a.pdfPageCountText), PageCountKey(b.pdfPageCountText));
    case kColumnPdfSecurity: return CompareNames(a.pdfSecurityText, b.pdfSecurityText);
    case kColumnPdfTitle: return CompareNames(a.pdfTitle, b.pdfTitle);
    case kColumnPdfAuthor: return CompareNames(a.pdfAuthor, b.pdfAuthor);
    case kColumnPdfSubject: return CompareNames(a.pdfSubject, b.pdfSubject);
    case kColumnPdfKeywords: return CompareNames(a.pdfKeywords, b.pdfKeywords);
    default: return 0;
    }
}

namespace {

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

// The text of a text column as its record holds it; null for the location, whose key
// is the folder part of the path.
const wxString* ColumnText(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnName: return &item.name;
    case kColumnType: return &item.typeName;
    case kColumnPdfSecurity: return &item.pdfSecurityText;
    case kColumnPdfTitle: return &item.pdfTitle;
    case kColumnPdfAuthor: return &item.pdfAuthor;
    case kColumnPdfSubject: return &item.pdfSubject;
    case kColumnPdfKeywords: return &item.pdfKeywords;
    default: return nullptr;
    }
}

std::int64_t ColumnNumber(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnSize: return item.size;
    case kColumnLastModified: return item.lastWriteTime;
    case kColumnRotation: return LeadingNumber(item.rotation);
    case kColumnPdfPages: return PageCountKey(item.pdfPageCountText);
    default: return 0;
    }
}

// CompareNames on lowered texts: lowered alike ignoring case, then as they are.
int CompareLowered(const wxString& loweredA, const wxString& a, const wxString& loweredB, const wxString& b)
{
    const int noCase = loweredA.Cmp(loweredB);
    return noCase != 0 ? noCase : a.Cmp(b);
}

}  // namespace

bool ColumnTextRanks::IsRanked(int column)
{
    // Names are nearly all distinct: numbering them would cost a sort of its own.
    return IsTextColumn(column) && column != kColumnName;
}

ColumnTextRanks::ColumnTextRanks(int column, const std::vector<const FileListItem*>& rows)
{
    if (!IsRanked(column))
        return;
    // The folders are made for the ranking; the other texts are the records' own.
    std::deque<wxString> madeTexts;
    struct Distinct {
        const wxString* text;
        wxString lowered;
    };
    std::vector<Distinct> distinct;
    std::unordered_map<std::wstring_view, int> numberOf;
    std::vector<int> numbers;
    numbers.reserve(rows.size());
    for (const FileListItem* item : rows) {
        const wxString* text = ColumnText(*item, column);
        if (!text)
            text = &madeTexts.emplace_back(FolderOfPath(item->fullPath));
        const auto [entry, added] =
            numberOf.try_emplace(std::wstring_view(text->wc_str(), text->length()), static_cast<int>(distinct.size()));
        if (added)
            distinct.push_back({text, text->Lower()});
        numbers.push_back(entry->second);
    }
    std::vector<int> order(distinct.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Distinct& x = distinct[static_cast<size_t>(a)];
        const Distinct& y = distinct[static_cast<size_t>(b)];
        return CompareLowered(x.lowered, *x.text, y.lowered, *y.text) < 0;
    });
    std::vector<int> rankOf(distinct.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        rankOf[static_cast<size_t>(order[rank])] = static_cast<int>(rank);
    ranks_.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        ranks_.emplace(rows[i], rankOf[static_cast<size_t>(numbers[i])]);
}

RowSortKey MakeRowSortKey(const FileListItem& item, int column, const ColumnTextRanks* ranks)
{
    RowSortKey key;
    key.folder = item.IsFolder();
    key.name = &item.name;
    if (column != kColumnName)  // equal names are ordered by size
        key.loweredName = item.name.Lower();
    key.size = item.size;
    if (ranks && ColumnTextRanks::IsRanked(column)) {
        key.ranked = true;
        key.number = ranks->Of(item);
    } else if (IsTextColumn(column)) {
        key.text = ColumnText(item, column);
        if (!key.text)
            key.madeText = FolderOfPath(item.fullPath);
        key.lowered = key.Text().Lower();
    } else {
        key.number = ColumnNumber(item, column);
    }
    return key;
}

bool KeyGoesBefore(const RowSortKey& a, const RowSortKey& b, int column, bool ascending)
{
    if (a.folder != b.folder)
        return a.folder;
    const int keys = IsTextColumn(column) && !a.ranked ? CompareLowered(a.lowered, a.Text(), b.lowered, b.Text())
                                                       : Compare(a.number, b.number);
    if (keys != 0)
        return ascending ? keys < 0 : keys > 0;
    if (column == kColumnName)
        return a.size < b.size;
    return CompareLowered(a.loweredName, *a.name, b.loweredName, *b.name) < 0;
}

bool GoesBefore(const FileListItem& a, const FileListItem& b, int column, bool ascending)
{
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
