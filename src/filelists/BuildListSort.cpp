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

std::wstring_view View(const wxString& text)
{
    return {text.wc_str(), text.length()};
}

// The text of a text column as its record holds it; for the location, the folder part
// of the path (FolderOfPath) inside the path itself.
std::wstring_view ColumnText(const FileListItem& item, int column)
{
    switch (column) {
    case kColumnName: return View(item.name);
    case kColumnType: return View(item.typeName);
    case kColumnPdfSecurity: return View(item.pdfSecurityText);
    case kColumnPdfTitle: return View(item.pdfTitle);
    case kColumnPdfAuthor: return View(item.pdfAuthor);
    case kColumnPdfSubject: return View(item.pdfSubject);
    case kColumnPdfKeywords: return View(item.pdfKeywords);
    case kColumnLocation: {
        const size_t slash = item.fullPath.rfind('/');
        if (slash == wxString::npos)
            return {};
        return View(item.fullPath).substr(0, slash == 0 ? 1 : slash);
    }
    default: return {};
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
int CompareLowered(std::wstring_view loweredA, std::wstring_view a, std::wstring_view loweredB, std::wstring_view b)
{
    const int noCase = loweredA.compare(loweredB);
    return noCase != 0 ? noCase : a.compare(b);
}

// Lowers as wxString::Lower and CmpNoCase do, character by character: the first 128
// characters through a table made once from the same function.
class Lowering {
public:
    Lowering()
    {
        for (wchar_t c = 0; c < kTable; ++c)
            table_[c] = Lower(c);
    }
    void Into(std::wstring_view text, wchar_t* out) const
    {
        for (const wchar_t c : text)
            *out++ = static_cast<std::make_unsigned_t<wchar_t>>(c) < kTable ? table_[c] : Lower(c);
    }

private:
    static constexpr wchar_t kTable = 128;
    static wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(wxTolower(wxUniChar(c))); }
    wchar_t table_[kTable];
};

}  // namespace

void RowSortKeys::Make(int column, const std::vector<const FileListItem*>& rows)
{
    column_ = column;
    // One lowered name per row: the key of the name column, the tie-breaker of the others.
    size_t length = 0;
    for (const FileListItem* item : rows)
        length += item->name.length();
    lowered_.resize(length);
    keys_.clear();
    keys_.reserve(rows.size());
    const Lowering lowering;
    size_t at = 0;
    for (const FileListItem* item : rows) {
        lowering.Into(View(item->name), &lowered_[at]);
        const std::int64_t number = IsTextColumn(column) ? 0 : ColumnNumber(*item, column);
        keys_.push_back({item, number, static_cast<std::uint32_t>(at), item->IsFolder()});
        at += item->name.length();
    }
    if (IsTextColumn(column) && column != kColumnName)
        NumberTexts(rows);
}

void RowSortKeys::Free()
{
    keys_ = {};
    lowered_ = {};
}

std::wstring_view RowSortKeys::LoweredName(const Key& key) const
{
    return std::wstring_view(lowered_).substr(key.loweredName, key.item->name.length());
}

void RowSortKeys::NumberTexts(const std::vector<const FileListItem*>& rows)
{
    // Names are nearly all distinct: numbering them would cost a sort of its own. The
    // other columns' texts are numbered as they come, then the numbers are put in order.
    std::unordered_map<std::wstring_view, int> numberOf;
    std::vector<std::wstring_view> distinct;
    size_t length = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::wstring_view text = ColumnText(*rows[i], column_);
        const auto [entry, added] = numberOf.try_emplace(text, static_cast<int>(distinct.size()));
        if (added) {
            distinct.push_back(text);
            length += text.size();
        }
        keys_[i].number = entry->second;
    }
    std::wstring loweredTexts(length, L'\0');
    std::vector<std::wstring_view> lowered;
    lowered.reserve(distinct.size());
    const Lowering lowering;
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
    if (a.folder != b.folder)
        return a.folder;
    const auto byName = [&] {
        return CompareLowered(LoweredName(a), View(a.item->name), LoweredName(b), View(b.item->name));
    };
    const int keys = column_ == kColumnName ? byName() : Compare(a.number, b.number);
    if (keys != 0)
        return ascending ? keys < 0 : keys > 0;
    if (column_ == kColumnName)
        return a.item->size < b.item->size;
    return byName() < 0;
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
