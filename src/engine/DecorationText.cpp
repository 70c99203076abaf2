/*
 * Turns a header or footer template into plain text plus macro places, splits it into alternating
 * literal pieces and macros, and later expands those with page values into one line capped at
 * kMaxDecorationLine bytes. ParseDecorationTemplate and SplitDecorationTemplate run once per
 * snapshot; ExpandDecorationText runs with each page's values and reports when the line had to be
 * cut.
 */
#include "engine/DecorationText.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace velmora {

namespace {

// The index of each name must equal its DecorationMacro value, since the parser casts the index.
constexpr std::array<std::string_view, 4> kMacroNames = {"PageNumber", "FileName", "BuildDate", "BuildTime"};

std::string MacroValue(DecorationMacro macro, const DecorationMacroValues& values)
{
    char text[64];
    switch (macro) {
    case DecorationMacro::PageNumber: return std::to_string(values.pageNumber);
    case DecorationMacro::FileName: return values.fileName;
    case DecorationMacro::BuildDate:
        // tm_mon counts from 0 and tm_year from 1900, hence the adjustments; the date is written
        // month, day, year.
        std::snprintf(text, sizeof text, "%02d/%02d/%4d", values.now.tm_mon + 1, values.now.tm_mday,
                      values.now.tm_year + 1900);
        return text;
    case DecorationMacro::BuildTime:
        // Hours 9, minutes 5 and seconds 3 give "09:05:03".
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", values.now.tm_hour, values.now.tm_min, values.now.tm_sec);
        return text;
    }
    return {};
}

// Appends `text` unless the line would grow past its limit; then the line is cut at
// the limit, without splitting a UTF-8 character, and false returned.
bool AppendWithinLimit(std::string& line, std::string_view text)
{
    line.append(text);
    if (line.size() <= kMaxDecorationLine)
        return true;
    std::size_t cut = kMaxDecorationLine;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back past them leaves the
    // cut at a lead byte and resize keeps only whole characters.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    line.resize(cut);
    return false;
}

}  // namespace

ParsedDecorationTemplate ParseDecorationTemplate(const std::string& templateText)
{
    ParsedDecorationTemplate parsed;
    std::string_view rest(templateText);
    while (!rest.empty()) {
        const std::size_t mark = rest.find("#[");
        if (mark == std::string_view::npos) {
            parsed.text.append(rest);
            break;
        }
        parsed.text.append(rest.substr(0, mark));
        const std::size_t close = rest.find(']', mark + 2);
        if (close == std::string_view::npos) {
            parsed.text += '#';
            break;
        }
        const std::string_view name = rest.substr(mark + 2, close - mark - 2);
        bool isMacro = false;
        for (std::size_t i = 0; i < kMacroNames.size(); ++i) {
            if (name == kMacroNames[i]) {
                // The place records where in the plain text the macro's value goes; the macro name
                // itself is not copied.
                parsed.places.push_back({parsed.text.size(), static_cast<DecorationMacro>(i)});
                isMacro = true;
            }
        }
        if (!isMacro)
            parsed.text.append(rest.substr(mark, close + 1 - mark));
        rest.remove_prefix(close + 1);
    }
    return parsed;
}

DecorationPieces SplitDecorationTemplate(const ParsedDecorationTemplate& parsed)
{
    DecorationPieces pieces;
    pieces.pieces.clear();
    std::size_t from = 0;
    // For "Page #[PageNumber] of" the text is "Page  of" with a place at 5, giving the pieces
    // "Page " and " of" around one macro.
    for (const ParsedDecorationTemplate::Place& place : parsed.places) {
        pieces.pieces.push_back(parsed.text.substr(from, place.offset - from));
        pieces.macros.push_back(place.macro);
        from = place.offset;
    }
    // The trailing piece is always added, so there is always one more piece than there are macros,
    // even for an empty template.
    pieces.pieces.push_back(parsed.text.substr(from));
    return pieces;
}

bool ExpandDecorationText(const DecorationPieces& pieces, const DecorationMacroValues& values, std::string& line)
{
    line.clear();
    for (std::size_t i = 0; i < pieces.macros.size(); ++i) {
        // Stops at the first append that hits the limit, leaving the cut line in place and
        // returning false.
        if (!AppendWithinLimit(line, pieces.pieces[i]) || !AppendWithinLimit(line, MacroValue(pieces.macros[i], values)))
            return false;
    }
    // back() is safe because every split holds at least the trailing piece.
    return AppendWithinLimit(line, pieces.pieces.back());
}

}  // namespace velmora
