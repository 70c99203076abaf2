// Header and footer texts with macros: "#[PageNumber]", "#[FileName]", "#[BuildDate]"
// and "#[BuildTime]" are found once per run and filled in for every page.
#pragma once
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "engine/BuildSettings.h"

namespace velmora {

// The template with its macros taken out, and where each one was.
struct ParsedDecorationTemplate {
    struct Place {
        std::size_t offset;  // in `text`
        DecorationMacro macro;
    };
    std::string text;
    std::vector<Place> places;
};

// Finds the macro places. Only the four names, spelled exactly, are macros; any other
// "#[...]" stays as it is; an unterminated "#[" keeps its "#" and ends the text.
ParsedDecorationTemplate ParseDecorationTemplate(const std::string& templateText);
// Cuts the parsed template into the pieces between the macro places.
DecorationPieces SplitDecorationTemplate(const ParsedDecorationTemplate& parsed);

// What the macros of one page stand for.
struct DecorationMacroValues {
    int pageNumber = 0;
    std::string fileName;  // UTF-8
    std::tm now{};         // local time
};

// The longest line drawn, in bytes; a longer one is cut there (on a whole character).
constexpr std::size_t kMaxDecorationLine = 511;

// The line of one page; false when it was cut to kMaxDecorationLine bytes.
bool ExpandDecorationText(const DecorationPieces& pieces, const DecorationMacroValues& values, std::string& line);

}  // namespace velmora
