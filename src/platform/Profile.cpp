/*
 * Stores typed values (ints, strings, hex-coded bytes, doubles, numbered lists) in a profile as
 * text, going only through ReadText, WriteText and DeleteEntry. A missing or unparsable entry
 * yields the caller's default. MemoryProfile keeps its entries in a vector sorted by normalised
 * section and entry name, searched with lower_bound; sections nest through backslash-separated
 * names.
 */
#include "platform/Profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace velmora {

// Folds a section name into one form: both slash kinds become a backslash, and empty parts and
// leading or trailing separators drop out, so "/a//b/" gives "a\b".
wxString NormaliseSection(const wxString& section)
{
    wxString result;
    bool pendingSeparator = false;
    for (wxUniChar c : section) {
        if (c == '\\' || c == '/') {
            pendingSeparator = !result.empty();
            continue;
        }
        if (pendingSeparator)
            result += '\\';
        pendingSeparator = false;
        result += c;
    }
    return result;
}

bool Profile::HasEntry(const wxString& section, const wxString& entry) const
{
    wxString ignored;
    return ReadText(section, entry, &ignored);
}

// Called by the Get methods with the default, as text, when an entry is missing; here it does
// nothing.
void Profile::NoteAssumedText(const wxString&, const wxString&, const wxString&) const {}

// "Files" and 3 give "Files3".
wxString Profile::ListEntryName(const wxString& name, int index)
{
    return wxString::Format("%s%d", name, index);
}

void Profile::WriteTextList(const wxString& section, const wxString& name, const std::vector<wxString>& entries,
                            int)
{
    // Writes at most kMaxListIndex items, named name0 upwards. It then deletes the old entries
    // after the last one written, stopping at the first gap, so a list of five shrunk to two loses
    // name2 to name4.
    const int count = static_cast<int>(std::min<std::size_t>(entries.size(), kMaxListIndex));
    for (int i = 0; i < count; ++i)
        WriteText(section, ListEntryName(name, i), entries[static_cast<std::size_t>(i)]);
    for (int i = count; i <= kMaxListIndex && HasEntry(section, ListEntryName(name, i)); ++i)
        DeleteEntry(section, ListEntryName(name, i));
}

int Profile::GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const
{
    wxString text;
    // Only a missing entry reaches NoteAssumedText; text that does not parse gives the default
    // silently.
    if (!ReadText(section, entry, &text)) {
        NoteAssumedText(section, entry, wxString::Format("%d", defaultValue));
        return defaultValue;
    }
    std::string s = text.ToStdString(wxConvUTF8);
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (*begin == '\0')
        return defaultValue;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    while (*end == ' ' || *end == '\t')
        ++end;
    // Blanks around the digits are allowed. Anything else, an overflow or a value outside int
    // gives the default: " 42 " is 42, while "42x" and "3000000000" give the default.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

void Profile::WriteProfileInt(const wxString& section, const wxString& entry, int value)
{
    WriteText(section, entry, wxString::Format("%d", value));
}

wxString Profile::GetProfileString(const wxString& section, const wxString& entry,
                                   const wxString& defaultValue) const
{
    wxString text;
    if (ReadText(section, entry, &text))
        return text;
    NoteAssumedText(section, entry, defaultValue);
    return defaultValue;
}

void Profile::WriteProfileString(const wxString& section, const wxString& entry, const wxString& value)
{
    WriteText(section, entry, value);
}

bool Profile::GetProfileBinary(const wxString& section, const wxString& entry,
                               std::vector<std::uint8_t>* bytes) const
{
    wxString text;
    // Every two hex digits make one byte, high digit first, in either case. An odd length or any
    // other character returns false with *bytes untouched, so "0aFF" gives 10 and 255.
    if (!ReadText(section, entry, &text) || text.length() % 2 != 0)
        return false;
    auto nibble = [](wxUniChar c) -> int {
        if (c >= '0' && c <= '9') return static_cast<int>(c.GetValue() - '0');
        if (c >= 'a' && c <= 'f') return static_cast<int>(c.GetValue() - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<int>(c.GetValue() - 'A' + 10);
        return -1;
    };
    std::vector<std::uint8_t> result;
    result.reserve(text.length() / 2);
    for (size_t i = 0; i < text.length(); i += 2) {
        int high = nibble(text[i]);
        int low = nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        result.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    *bytes = std::move(result);
    return true;
}

void Profile::WriteProfileBinary(const wxString& section, const wxString& entry,
                                 const std::vector<std::uint8_t>& bytes)
{
    // Uses uppercase digits, high digit first: 10 and 255 are written as "0AFF".
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    WriteText(section, entry, wxString::FromAscii(text.c_str()));
}

namespace {
// The classic locale always writes a dot as the decimal point; nine significant digits, so 1.0/3
// becomes "0.333333333".
std::string DoubleText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(9);
    out << value;
    return out.str();
}
}  // namespace

double Profile::GetProfileDouble(const wxString& section, const wxString& entry, double defaultValue) const
{
    wxString text;
    if (!ReadText(section, entry, &text)) {
        NoteAssumedText(section, entry, wxString::FromAscii(DoubleText(defaultValue).c_str()));
        return defaultValue;
    }
    std::istringstream in(text.ToStdString(wxConvUTF8));
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // A failed or non-finite read, or anything but blanks after the number, gives the default:
    // "1,5" reads 1 and stops at the comma.
    if (in.fail() || !std::isfinite(value))
        return defaultValue;
    in >> std::ws;
    if (!in.eof())
        return defaultValue;
    return value;
}

void Profile::WriteProfileDouble(const wxString& section, const wxString& entry, double value)
{
    WriteText(section, entry, wxString::FromAscii(DoubleText(value).c_str()));
}

// ------------------------------------------------------------------ MemoryProfile

bool MemoryProfile::Key::operator<(const Key& other) const
{
    // Orders by section, then entry, with Cmp, which is case-sensitive; values_ stays sorted by
    // this order for the lower_bound searches.
    int c = section.Cmp(other.section);
    if (c != 0)
        return c < 0;
    return entry.Cmp(other.entry) < 0;
}

bool MemoryProfile::ReadText(const wxString& section, const wxString& entry, wxString* text) const
{
    Key key{NormaliseSection(section), entry};
    auto it = std::lower_bound(values_.begin(), values_.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    if (it == values_.end() || key < it->first)
        return false;
    *text = it->second;
    return true;
}

void MemoryProfile::WriteText(const wxString& section, const wxString& entry, const wxString& text)
{
    Key key{NormaliseSection(section), entry};
    auto it = std::lower_bound(values_.begin(), values_.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    if (it != values_.end() && !(key < it->first))
        it->second = text;
    else
        values_.insert(it, {key, text});
}

std::vector<wxString> MemoryProfile::Entries(const wxString& section) const
{
    wxString normal = NormaliseSection(section);
    std::vector<wxString> names;
    for (const auto& [key, value] : values_)
        if (key.section == normal)
            names.push_back(key.entry);
    return names;
}

std::vector<wxString> MemoryProfile::Subsections(const wxString& section) const
{
    wxString prefix = NormaliseSection(section);
    if (!prefix.empty())
        prefix += '\\';
    std::vector<wxString> names;
    for (const auto& [key, value] : values_) {
        // Counts only sections strictly below the prefix, and takes only their first part below
        // it. Asked for "a", sections "a\b\c" and "a\d" give "b" and "d"; an empty name lists the
        // top-level sections.
        if (key.section.length() <= prefix.length() || !key.section.StartsWith(prefix))
            continue;
        wxString child = key.section.Mid(prefix.length()).BeforeFirst('\\');
        if (std::find(names.begin(), names.end(), child) == names.end())
            names.push_back(child);
    }
    return names;
}

void MemoryProfile::DeleteSection(const wxString& section)
{
    wxString normal = NormaliseSection(section);
    std::erase_if(values_, [&](const auto& item) {
        const wxString& s = item.first.section;
        // Removes the section and everything below it; "a" does not remove "ab", and an empty name
        // empties the whole profile.
        return s == normal || s.StartsWith(normal + '\\') || normal.empty();
    });
}

void MemoryProfile::DeleteEntry(const wxString& section, const wxString& entry)
{
    Key key{NormaliseSection(section), entry};
    auto it = std::lower_bound(values_.begin(), values_.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    if (it != values_.end() && !(key < it->first))
        values_.erase(it);
}

// Nothing is held outside memory, so there is nothing to write and no error to report.
bool MemoryProfile::Flush(wxString*)
{
    return true;
}

}  // namespace velmora
