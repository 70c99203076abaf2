/*
 * Holds the texts of the four page tools in one constant table indexed by ToolKind, and builds the
 * two end messages that carry numbers. GetToolTexts reads a row through ToolIndex.
 * MakeToolLeftOutText fills that row's leftOutText, and MakeToolNamesNotGivenText puts the row's
 * runText in front of a fixed sentence. The messages shared by all tools are plain constants in
 * tooltexts. The fields of each row follow the order of ToolTexts: the merger needs 2 sources and
 * the others 1, and only the extractor and the remover have a page-list message.
 */
#include "tools/ToolTexts.h"

#include <iterator>

namespace velmora {

namespace {

// One row per ToolKind, in its order (adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool").
const ToolTexts kTexts[] = {
    {"PDF File Merger", "PDF Merger", "PDF Merger Options", "Please select at least 2 source PDF files.", 2,
     nullptr, "Merging source PDF files successful!", "PDF File Merger",
     "Merging source PDF files has not completed: %d of %d source PDF files couldn't be loaded and have been "
     "left out.",
     "Enter owner password individually when merging secured PDF files",
     "Apply following owner password when merging secured PDF files", "Merging source PDF files"},
    {"PDF File Splitter", "PDF Splitter", "PDF Splitter Options", "Please select source PDF file.", 1, nullptr,
     "Splitting source PDF files successful!", "PDF File Splitter",
     "Splitting source PDF files has not completed: %d of %d source PDF files couldn't be loaded and have been "
     "left out.",
     "Enter owner password individually when splitting secured PDF files",
     "Apply following owner password when splitting secured PDF files", "Splitting source PDF files"},
    {"PDF Page Extractor", "PDF Page Extractor", "PDF Page Extractor Options", "Please select source PDF file.", 1,
     "PDF page numbers you want to extract is invalid, please enter again.",
     "Extracting source PDF pages successful!", "PDF Page Extractor",
     "Extracting source PDF pages has not completed: %d of %d source PDF files couldn't be loaded and have been "
     "left out.",
     "Enter owner password individually when extracting secured PDF files",
     "Apply following owner password when extracting secured PDF files", "Extracting source PDF pages"},
    {"PDF Page Remover", "PDF Page Remover", "PDF Page Remover Options", "Please select source PDF file.", 1,
     "PDF page numbers you want to remove is invalid, please enter again.", "Removing PDF pages successful!",
     "PDF Page Remover",
     "Removing PDF pages has not completed: %d of %d source PDF files couldn't be loaded and have been left out.",
     "Enter owner password individually when removing pages from secured PDF files",
     "Apply following owner password when removing pages from secured PDF files", "Removing PDF pages"},
};

// A row added or missing without a matching ToolKind stops the build, keeping the row count equal
// to the kind count.
static_assert(std::size(kTexts) == kToolKindCount, "every ToolKind has its texts");

}  // namespace

// The reference points into the static table, so it stays valid for the whole program.
const ToolTexts& GetToolTexts(ToolKind kind) { return kTexts[ToolIndex(kind)]; }

wxString MakeToolLeftOutText(ToolKind kind, int leftOut, int sources)
{
    // The two ints fill the row's two %d in order; for example 2 and 5 on the merger row give
    // "...: 2 of 5 source PDF files couldn't be loaded and have been left out."
    return wxString::Format(GetToolTexts(kind).leftOutText, leftOut, sources);
}

wxString MakeToolNamesNotGivenText(ToolKind kind, int notGiven, bool wroteAny)
{
    // Copied into a wxString so that the + below builds a new string.
    const wxString run = GetToolTexts(kind).runText;
    // When nothing was written, notGiven is not used; the splitter row gives "Splitting source PDF
    // files has been canceled." followed by "No file was written." on the next line.
    if (!wroteAny)
        return run + " has been canceled.\nNo file was written.";
    // For example notGiven 3 on the merger row gives "Merging source PDF files has not completed:
    // 3 destination PDF file(s) have not been written, as no new name was given for them."
    return run + wxString::Format(" has not completed: %d destination PDF file(s) have not been written, as no "
                                  "new name was given for them.", notGiven);
}

namespace tooltexts {
const char* const kEnterName = "Please enter destination PDF file name.";
const char* const kSetLocation = "Please set location of destination PDF file.";
const char* const kInvalidName =
    "Current destination PDF file name is invalid,\nplease enter destination PDF file name again.";
const char* const kInvalidLocation =
    "Current destination PDF file location is invalid,\nplease set location of destination PDF file again.";
const char* const kNameIsSource =
    "Current destination PDF file name is same with one of source PDF files.\nFor the sake of source PDF file "
    "security, please enter a different \ndestination PDF file name again.";
// The mount point and the shortfall are formatted by the caller, which fills both %s.
const char* const kFreeSpace = "Free space on disk %s is not enough, please free at least %s on the disk.";
const char* const kCantAccessSource = "Can't access source PDF file \n\"%s\",\nplease remove it from source file list.";
const char* const kEnterOwnerPassword = "Please enter owner password.";
const char* const kPasswordsDiffer = "Owner password do not match, please enter again.";
// The bound is written out here, not derived from kMaxPageNumber in ToolOptions.h, so the two must
// change together.
const char* const kBadPageNumber = "Please enter a whole number from 1 to 9999999.";
const char* const kLocationTitle = "Set destination PDF file location:";
}  // namespace tooltexts

}  // namespace velmora
