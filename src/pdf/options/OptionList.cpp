/*
 * Parses option lists of keys and values into checked text. The text is split into words, '='
 * signs and brace groups, and each key is looked up case-insensitively among the known specs. Its
 * value is checked against the spec's kind and stored as one or more text parts under the
 * lowercased key, and accessors read these parts back, giving a fallback for an absent key.
 * Malformed lists throw PdfLibError with kBadOptionList. QuoteOptionText writes any text as a
 * brace group that Tokenise reads back as the same text.
 */
#include "pdf/options/OptionList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

[[noreturn]] void FailList(const std::string& message)
{
    throw PdfLibError(kBadOptionList, message);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuotable(char c)
{
    return c == '{' || c == '}' || c == '\\';
}

// Splits the text into tokens: words, "=", and brace groups. A brace group is kept as
// one token holding the text inside the braces (nested braces kept).
struct Token {
    std::string text;
    bool braced = false;
    bool equals = false;
};

// A word ends at a blank, '=' or brace, so size=12 gives three tokens, and dash={1 {2} 3} gives
// the word, '=' and the braced text 1 {2} 3.
std::vector<Token> Tokenise(const std::string& text)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '=') {
            tokens.push_back({"=", false, true});
            ++i;
        } else if (c == '{') {
            int depth = 1;
            ++i;
            std::string inside;
            // A backslash makes the brace or backslash after it plain text, so a value
            // can hold unbalanced braces; before any other character it is plain text.
            while (i < text.size()) {
                // For example {a\}b} holds a}b, while {a\xb} keeps its backslash.
                if (text[i] == '\\' && i + 1 < text.size() && IsQuotable(text[i + 1])) {
                    inside += text[i + 1];
                    i += 2;
                    continue;
                }
                if (text[i] == '{') ++depth;
                if (text[i] == '}' && --depth == 0) break;
                inside += text[i++];
            }
            if (depth != 0) FailList("Option list has an unclosed brace: '" + text + "'");
            ++i;
            tokens.push_back({std::move(inside), true, false});
        } else if (c == '}') {
            FailList("Option list has an unmatched closing brace: '" + text + "'");
        } else {
            size_t start = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != '=' && text[i] != '{' &&
                   text[i] != '}')
                ++i;
            tokens.push_back({text.substr(start, i - start), false, false});
        }
    }
    return tokens;
}

// Each word or inner brace group becomes one item, so 1 {2 3} gives 1 and "2 3"; an '=' inside the
// list is refused.
std::vector<std::string> SplitBlanks(const std::string& text)
{
    std::vector<std::string> words;
    for (const Token& t : Tokenise(text)) {
        if (t.equals) FailList("Unexpected '=' in the list '" + text + "'");
        words.push_back(t.text);
    }
    return words;
}

bool IsBooleanWord(const std::string& word)
{
    std::string lower = LowerAscii(word);
    return lower == "true" || lower == "false";
}

}  // namespace

std::string LowerAscii(std::string text)
{
    // Bytes go through unsigned char, so values above 127 never reach tolower as negative numbers.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<double> ParseNumber(const std::string& text)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars refuses a leading '+', so one is skipped here. The whole text must be the number,
    // so 2.5pt and an empty text fail, and isfinite refuses infinities and NaN.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool ParseBoolean(const std::string& text, const std::string& what)
{
    std::string lower = LowerAscii(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw PdfLibError(kBadParameter, "'" + text + "' is not true or false (" + what + ")");
}

OptionList::OptionList(const char* text, std::span<const OptionSpec> known)
{
    // A null text is an empty list, with no options set.
    std::string source = text ? text : "";
    std::vector<Token> tokens = Tokenise(source);
    size_t i = 0;
    while (i < tokens.size()) {
        const Token& keyToken = tokens[i];
        if (keyToken.braced || keyToken.equals)
            FailList("Option list '" + source + "' has a value where a key belongs");
        std::string key = LowerAscii(keyToken.text);
        // Spec keys are compared with the lowercased key, so only spec keys written in lowercase
        // can match.
        auto spec = std::find_if(known.begin(), known.end(),
                                 [&](const OptionSpec& s) { return key == s.key; });
        if (spec == known.end()) FailList("Unknown option '" + keyToken.text + "'");
        ++i;
        // The '=' is optional: size 12 and size=12 read the same.
        bool hadEquals = i < tokens.size() && tokens[i].equals;
        if (hadEquals) ++i;

        // A boolean key with no '=' and no true or false word after it means true, and the next
        // token is then read as a key: bold size=12 sets bold to true, while bold false sets it to
        // false.
        if (spec->kind == OptionKind::Boolean && !hadEquals &&
            (i >= tokens.size() || tokens[i].braced || !IsBooleanWord(tokens[i].text))) {
            values_[key] = {"true"};
            continue;
        }
        // Fails on a key at the list's end, or on a key followed by a second '='.
        if (i >= tokens.size() || tokens[i].equals) FailList("Option '" + key + "' has no value");
        const Token& value = tokens[i++];
        std::vector<std::string> parts;
        switch (spec->kind) {
        case OptionKind::Boolean:
            if (!IsBooleanWord(value.text))
                FailList("Option '" + key + "' needs true or false, not '" + value.text + "'");
            // Stored lowercase, so boolean() only needs to compare with "true".
            parts = {LowerAscii(value.text)};
            break;
        case OptionKind::Number:
            if (!ParseNumber(value.text)) FailList("Option '" + key + "' needs a number, not '" + value.text + "'");
            parts = {value.text};
            break;
        case OptionKind::NumberList:
            // A single unbraced number is a one-item list; {} is refused as empty.
            parts = value.braced ? SplitBlanks(value.text) : std::vector<std::string>{value.text};
            if (parts.empty()) FailList("Option '" + key + "' has an empty list");
            for (const std::string& part : parts)
                if (!ParseNumber(part)) FailList("Option '" + key + "' needs numbers, not '" + part + "'");
            break;
        case OptionKind::Keyword:
            if (value.braced) FailList("Option '" + key + "' needs a single word");
            parts = {LowerAscii(value.text)};
            break;
        case OptionKind::Text:
            // Text keeps its case; a braced value keeps its inner text with the escapes removed.
            parts = {value.text};
            break;
        }
        // A key given twice keeps its later value.
        values_[key] = std::move(parts);
    }
}

// Escaping every brace and backslash makes the round trip exact: a}b is written {a\}b}.
std::string QuoteOptionText(std::string_view text)
{
    std::string quoted = "{";
    for (char c : text) {
        if (IsQuotable(c)) quoted += '\\';
        quoted += c;
    }
    return quoted + "}";
}

bool OptionList::has(const std::string& key) const
{
    return values_.count(key) != 0;
}

bool OptionList::boolean(const std::string& key, bool fallback) const
{
    auto it = values_.find(key);
    // Every stored value has at least one part, so front() always has one to read.
    return it == values_.end() ? fallback : it->second.front() == "true";
}

double OptionList::number(const std::string& key, double fallback) const
{
    auto it = values_.find(key);
    // The stored text is parsed again at each call.
    return it == values_.end() ? fallback : *ParseNumber(it->second.front());
}

std::vector<double> OptionList::numbers(const std::string& key) const
{
    std::vector<double> result;
    auto it = values_.find(key);
    if (it != values_.end())
        for (const std::string& part : it->second) result.push_back(*ParseNumber(part));
    return result;
}

std::string OptionList::keyword(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    // Keywords come back lowercase; texts come back as written.
    return it == values_.end() ? fallback : it->second.front();
}

std::string OptionList::text(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.front();
}

}  // namespace velmora::pdf
