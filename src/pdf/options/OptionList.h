// Parser for option lists: blank-separated "key value" or "key=value" pairs, brace lists
// "{a b}", brace-quoted values that hold blanks ("password {a b}"). Every caller gives a
// table of the keys it knows and their kinds; an unknown key is an error. Numbers are
// read in the C locale whatever the process locale is.
#pragma once
#include "pdf/PdfNumber.h"  // FormatNumber, shared with the setters
#include "pdf/pdf.h"        // QuoteOptionText
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pdf {

enum class OptionKind {
    Boolean,     // "true"/"false"; written alone, the key means true
    Number,      // one number
    NumberList,  // one number or a brace list of numbers
    Keyword,     // one word, compared without case
    Text,        // any text, braces keep blanks
};

struct OptionSpec {
    const char* key;
    OptionKind kind;
};

class OptionList {
public:
    // Throws PdfLibError (kBadOptionList) for a malformed list or an unknown key.
    OptionList(const char* text, std::span<const OptionSpec> known);

    bool has(const std::string& key) const;
    bool boolean(const std::string& key, bool fallback) const;
    double number(const std::string& key, double fallback) const;
    std::vector<double> numbers(const std::string& key) const;  // empty when absent
    // Lower-cased keyword, or fallback when absent.
    std::string keyword(const std::string& key, const std::string& fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;

private:
    std::map<std::string, std::vector<std::string>> values_;
};

// Helpers shared with the parameter setters.
std::optional<double> ParseNumber(const std::string& text);
std::string LowerAscii(std::string text);
// Parses "true"/"false" without case; throws kBadParameter for anything else.
bool ParseBoolean(const std::string& text, const std::string& what);

}  // namespace velmora::pdf
