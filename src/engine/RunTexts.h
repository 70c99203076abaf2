// The texts a run shows: its per-file and per-page questions, the PDF layer's error
// numbers in the program's own words, the checks before a build and its end message.
#pragma once
#include <wx/string.h>

namespace velmora {

enum class RunPrompt { BuildFile, BuildTiffPage, BuildPdfPage };

struct RunPromptTexts {
    RunPrompt prompt;
    const char* firstPiece;  // may hold the page number's %d
    const char* lastPiece;
    const char* checkBoxText;
    const char* caption;
};
const RunPromptTexts& GetRunPromptTexts(RunPrompt prompt);
// The question: the first piece, the file name in double quotes, the last piece.
wxString MakeRunPromptText(RunPrompt prompt, const wxString& fileName, int page = 0);

// The text of a PDF layer error: an output that cannot be opened or written, whose folder
// went away or whose name is too long, a feature or an image that needs a newer PDF
// version, and a source without owner rights in the program's own words (name: the
// destination, or the source for page counts); any other number the layer's own message.
wxString MakePdfErrorText(int errorNumber, const wxString& libraryMessage, const wxString& name);

namespace texts {
extern const char* const kBuildingCaption;     // "Building..."
extern const char* const kBuildErrorCaption;   // "Building"
extern const char* const kBeginFailedCaption;  // "Building " (trailing blank)
extern const char* const kNoFilesConverted;
extern const char* const kSelectSources;
extern const char* const kBuildThreadFailed;   // %s: the system's words
extern const char* const kFreeSpaceShort;      // two %s: the drive, the shortfall
extern const char* const kDestinationIsSource;
extern const char* const kCantAccessSource;
extern const char* const kCantAccessSourceEmpty;
extern const char* const kRemoveFromList;
extern const char* const kDestinationFolderMissing;  // %s: the destination
extern const char* const kDestinationNotReplaced;    // two %s: the destination, the cause
extern const char* const kDestinationNotCreated;     // three %s: the destination, its folder, the cause
extern const char* const kBuildCancelled;
extern const char* const kBuildComplete;
extern const char* const kBuildNotComplete;  // two %d: the converted count, the source count
extern const char* const kBuildLeftOut;  // three %d: the converted count, the source count, the left-out count
extern const char* const kBuildNamesNotGiven;  // three %d: the converted count, the source count, the names not given
extern const char* const kDestinationSkipped;
extern const char* const kAnalyzing;
extern const char* const kAnalyzeOk;       // "Analyze ok."
extern const char* const kMarginsTooLarge;
extern const char* const kPasswordCharacters;  // two %s: "user" or "owner", the characters
extern const char* const kPasswordEmpty;  // two %s: "user" or "owner", twice
extern const char* const kMissingCharacters;  // %s: the characters and their code points
extern const char* const kAnnotationsLeftOut;  // %s: a line per source, its kinds and their pages
extern const char* const kMoreSourcesLeftOut;  // %d: the sources not listed
}  // namespace texts

}  // namespace velmora
