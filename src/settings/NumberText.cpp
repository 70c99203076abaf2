/*
 * Turns text typed on the settings pages into numbers with std::from_chars, which ignores the
 * process locale. Blanks and tabs around the text are cut, and one leading plus sign is skipped,
 * because from_chars does not accept it. ParseDecimal and ParseInteger need the rest of the text
 * to be the number, while LeadingDecimal takes whatever number starts it.
 */
#include "settings/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora {
namespace {
std::string Trimmed(const wxString& text)
{
    std::string s(text.utf8_str());
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For " \t12 " the result is "12"; a text of only blanks gives an empty string.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

template <class T>
bool ParseWhole(const wxString& text, T* value)
{
    std::string s = Trimmed(text);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return false;
    T parsed{};
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // A number followed by anything else, such as "12px", is refused; out-of-range input sets an
    // error.
    if (error != std::errc() || end != s.data() + s.size())
        return false;
    *value = parsed;
    return true;
}
}  // namespace

bool ParseDecimal(const wxString& text, double* value)
{
    double parsed = 0;
    if (!ParseWhole(text, &parsed) || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

bool ParseInteger(const wxString& text, long* value)
{
    return ParseWhole(text, value);
}

double LeadingDecimal(const wxString& text)
{
    std::string s = Trimmed(text);
    const char* begin = s.data();
    if (!s.empty() && s[0] == '+')
        ++begin;
    double parsed = 0;
    auto [end, error] = std::from_chars(begin, s.data() + s.size(), parsed);
    // Whatever follows the number is ignored, so "12px" reads as 12; no number or an infinite one
    // reads as 0.
    return error == std::errc() && std::isfinite(parsed) ? parsed : 0.0;
}

}  // namespace velmora
