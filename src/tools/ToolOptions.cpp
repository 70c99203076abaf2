/*
 * Checks and parses values from the tool options dialogs: the owner password pair used in mode 1,
 * a typed page number, and one spin-arrow step.
 */
#include "tools/ToolOptions.h"

#include "tools/ToolTexts.h"

namespace velmora {

CheckResult CheckOwnerPassword(const PasswordOptions& working, ToolKind kind)
{
    const char* caption = GetToolTexts(kind).optionsCaption;
    // Both fields empty is caught first, because two empty strings would otherwise pass the
    // equality test below.
    if (working.password.empty() && working.confirmation.empty())
        return ValidationFailure{tooltexts::kEnterOwnerPassword, caption, MessageIcon::Exclamation, 0};
    if (working.password != working.confirmation)
        return ValidationFailure{tooltexts::kPasswordsDiffer, caption, MessageIcon::Exclamation, 0};
    return std::nullopt;
}

std::optional<int> ParsePageNumber(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    long value = 0;
    // Trimming comes first so surrounding blanks are accepted; ToCLong must convert the whole
    // text, so "12a" fails, and "0" or "10000000" fails the range.
    if (trimmed.empty() || !trimmed.ToCLong(&value) || value < 1 || value > kMaxPageNumber)
        return std::nullopt;
    return static_cast<int>(value);
}

int SpinStep(int value, int delta)
{
    // For example SpinStep(5, -1) gives 6, SpinStep(5, 1) gives 4, and SpinStep(1, 1) stays 1.
    if (delta < 0)
        return value + 1;
    return value >= 2 ? value - 1 : value;
}

}  // namespace velmora
