/*
 * Holds the fixed texts of a run and builds its messages from them. A prompt's texts are found by
 * their RunPrompt in a small table, and MakeRunPromptText joins the first piece (with the page
 * number put in for page prompts), the file name in double quotes and the last piece.
 * MakePdfErrorText turns a PDF layer error number into the program's own words, putting the given
 * name where the text has %s. Any number without a text of its own gets the layer's message, cut
 * to 2047 bytes. The texts namespace defines the constants the header declares.
 */
#include "engine/RunTexts.h"

#include <cstring>

#include "pdf/pdf.h"

namespace velmora {

namespace {

// One entry for each RunPrompt value, looked up by a linear search, so their order does not
// matter.
const RunPromptTexts kPrompts[] = {
    {RunPrompt::BuildFile, "Can't load image file ", ".\nDo you want to continue building next file?",
     "Always skip building unsupported image files", "Building..."},
    {RunPrompt::BuildTiffPage, "Can't load page %d of ", ".\nDo you want to continue building next page?",
     "Always skip building unsupported TIFF pages", "Building..."},
    {RunPrompt::BuildPdfPage, "Can't load page %d of ", ".\nDo you want to continue building next page?",
     "Always skip building unsupported PDF pages", "Building..."},
};

struct ErrorText {
    int number;
    const char* text;  // %s: the name the caller passes
};

// Shared by two error numbers, kNeedsNewerPdf and kImageNeedsNewerPdf.
const char* const kVersionText =
    "Current PDF settings need PDF version 1.5 or above.\nPlease set current PDF version to "
    "\"PDF 1.5\" or above\nin \"PDF Security -> PDF Security Level\" setting options.";

// The first entry with a matching number is used. Texts without %s, such as the kCannotOpenOutput
// one, ignore the name.
const ErrorText kErrorTexts[] = {
    {pdf::kCannotOpenOutput,
     "Creating destination PDF file failed.\nDestination PDF file already exist and please check whether\n(1) the "
     "PDF file has been used by other programs.\n(2) the PDF file has 'Read-only' or 'Hidden' attributes."},
    {pdf::kCannotWriteOutput, "Couldn't write %s.\nEnsure your free disk space is enough!"},
    {pdf::kOutputFolderMissing, "Couldn't write %s.\nIts folder does not exist any more."},
    {pdf::kOutputNameTooLong,
     "Couldn't write %s.\nIts file name is too long for the file system; please use a shorter name."},
    {pdf::kNeedsNewerPdf, kVersionText},
    {pdf::kImageNeedsNewerPdf, kVersionText},
    {pdf::kEncryptedNoOwnerRights,
     "Current PDF file: %s\nhas been protected by user/owner PDF password.\nCan't load it successful, skip loading it."},
};

// The layer's own message is cut at 2047 bytes, never inside a UTF-8 sequence.
wxString CutLibraryMessage(const wxString& message)
{
    const wxScopedCharBuffer utf8 = message.utf8_str();
    // strlen stops at the first zero byte, so the length counts bytes only up to any embedded NUL.
    std::size_t length = std::strlen(utf8.data());
    if (length <= 2047)
        return message;
    length = 2047;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte of a character. A 3-byte
    // character at bytes 2046 to 2048 makes byte 2047 a continuation byte, so length drops to 2046
    // and the whole character is left out.
    while (length > 0 && (static_cast<unsigned char>(utf8.data()[length]) & 0xC0) == 0x80)
        --length;
    // Takes the bytes before `length`, which now end on a whole character.
    return wxString::FromUTF8(utf8.data(), length);
}

}  // namespace

const RunPromptTexts& GetRunPromptTexts(RunPrompt prompt)
{
    for (const RunPromptTexts& texts : kPrompts)
        if (texts.prompt == prompt)
            return texts;
    // A prompt not in the table falls back to the first entry, the file prompt.
    return kPrompts[0];
}

wxString MakeRunPromptText(RunPrompt prompt, const wxString& fileName, int page)
{
    const RunPromptTexts& texts = GetRunPromptTexts(prompt);
    // The file prompt's first piece has no %d and is used as is. Page prompts put the page in:
    // page 4 gives "Can't load page 4 of ".
    const wxString first = prompt == RunPrompt::BuildFile ? wxString(texts.firstPiece)
                                                          : wxString::Format(texts.firstPiece, page);
    // For example: Can't load page 4 of "a.tif", followed by the question on the next line.
    return first + "\"" + fileName + "\"" + texts.lastPiece;
}

wxString MakePdfErrorText(int errorNumber, const wxString& libraryMessage, const wxString& name)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.number != errorNumber)
            continue;
        wxString text(entry.text);
        // Only the first %s is replaced. As Replace is used rather than Format, a '%' in the name
        // is kept as typed.
        text.Replace("%s", name, false);
        return text;
    }
    // Numbers without a text of their own get the library's message.
    return CutLibraryMessage(libraryMessage);
}

namespace texts {
const char* const kBuildingCaption = "Building...";
const char* const kBuildErrorCaption = "Building";
const char* const kBeginFailedCaption = "Building ";
const char* const kNoFilesConverted = "No files has been converted to PDF document.";
const char* const kSelectSources = "Please select source image files you want to convert.";
const char* const kBuildThreadFailed =
    "The build could not start: the system gives the program no more threads (%s).\nNo file was written.";
const char* const kFreeSpaceShort = "Free space on disk %s is not enough, please free at least %s on the disk.";
const char* const kDestinationIsSource =
    "Current destination PDF file name is same with one of source PDF files.\nFor the sake of source PDF "
    "file security, please enter a different \ndestination PDF file name again.";
const char* const kCantAccessSource = "Can't access source file \n";
const char* const kCantAccessSourceEmpty = "Can't access source file ";
const char* const kRemoveFromList = ",\nplease remove it from source file list.";
const char* const kDestinationFolderMissing = "Couldn't write %s.\nIts folder does not exist.";
const char* const kDestinationNotReplaced =
    "Creating destination PDF file failed.\nDestination PDF file %s already exist and please check whether:\n(1) "
    "the PDF file has been used by other programs.\n(2) the PDF file has 'Read-only' or 'Hidden' attributes.\n(%s)";
const char* const kDestinationNotCreated = "Creating destination PDF file failed.\nCouldn't create %s\nin the folder %s: %s.";
const char* const kBuildCancelled = "Building process has been canceled.";
const char* const kBuildComplete = "Building complete successful.";
const char* const kBuildNotComplete =
    "Building has not completed: a destination PDF file couldn't be made.\n%d of %d files have been "
    "converted to PDF documents.";
const char* const kBuildLeftOut =
    "Building has not completed: %d of %d files have been converted to PDF documents.\n%d file(s) couldn't be "
    "loaded and have been left out.";
const char* const kBuildNamesNotGiven =
    "Building has not completed: %d of %d files have been converted to PDF documents.\n%d destination PDF "
    "file(s) have not been written, as no new name was given for them.";
const char* const kDestinationSkipped = "Destination PDF file already exist, skip building it.";
const char* const kAnalyzing = "Analyzing... ";
const char* const kAnalyzeOk = "Analyze ok.";
const char* const kMarginsTooLarge =
    "The page margins leave no room for the pages on the sheet.\nPlease make the margins smaller in the "
    "\"Page Options\" settings.";
const char* const kPasswordCharacters =
    "The %s password contains characters that a PDF password cannot hold: %s\nPlease change the password in "
    "the \"PDF Security\" settings.";
const char* const kPasswordEmpty =
    "The %s password is turned on but empty, so the PDF file would not be protected.\nPlease enter %s password "
    "in the \"PDF Security\" settings.";
const char* const kMissingCharacters =
    "No installed font has outlines for these characters of a header, footer or watermark text:\n%s\nThey are drawn as "
    "empty boxes. Install a font that has them to show them.";
const char* const kAnnotationsLeftOut =
    "Some annotations of these PDF files are of kinds that cannot be drawn; the pages made from these files show "
    "nothing of them:\n%s";
const char* const kMoreSourcesLeftOut = "and %d more file(s).";
}  // namespace texts

}  // namespace velmora
