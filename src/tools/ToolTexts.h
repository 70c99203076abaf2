// The texts of the page tools (merger, splitter, page extractor, page remover), one row
// per ToolKind in ToolTexts.cpp: captions, check messages and the messages after a run.
// Adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool".
#pragma once
#include <wx/string.h>

#include "engine/ToolKind.h"

namespace velmora {

struct ToolTexts {
    const char* checkCaption;       // caption of the page's check messages
    const char* freeSpaceCaption;   // caption of the free-space message
    const char* optionsCaption;     // caption of the options dialog's password messages
    const char* tooFewSources;      // the sources message
    int minSources;
    const char* invalidPageList;    // nullptr: the tool has no page-number list
    const char* successText;
    const char* successCaption;
    // Instead of the success text when sources could not be read: two %d, the sources
    // left out and the sources of the run.
    const char* leftOutText;
    // The options window's two ways to open secured sources, in the tool's words.
    const char* enterPasswordsText;
    const char* applyPasswordText;
    // What the run does, as the end messages name it ("Merging source PDF files").
    const char* runText;
};

const ToolTexts& GetToolTexts(ToolKind kind);
wxString MakeToolLeftOutText(ToolKind kind, int leftOut, int sources);
// Instead of the success text when the person cancelled the question for a new name of
// `notGiven` outputs that exist already: the run ended without writing anything, or
// without writing those.
wxString MakeToolNamesNotGivenText(ToolKind kind, int notGiven, bool wroteAny);

namespace tooltexts {
extern const char* const kEnterName;
extern const char* const kSetLocation;
extern const char* const kInvalidName;
extern const char* const kInvalidLocation;
extern const char* const kNameIsSource;
extern const char* const kFreeSpace;           // two %s: the mount point, the shortfall
extern const char* const kCantAccessSource;    // %s: the path
extern const char* const kEnterOwnerPassword;
extern const char* const kPasswordsDiffer;
extern const char* const kBadPageNumber;
extern const char* const kLocationTitle;       // the folder chooser of the destination
}  // namespace tooltexts

}  // namespace velmora
