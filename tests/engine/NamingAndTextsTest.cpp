/*
 * Checks the engine's naming and text helpers against fixed expected strings. The helpers cover
 * where a build, a TIFF page or a page tool puts its output, how an existing destination is
 * handled, when two paths name one file, which new names are refused, how an extension picks a
 * source type, and the texts of run prompts and PDF errors. Most tests walk a table of cases in a
 * loop, and each failure prints that case's inputs. Only IsSameFile touches the disk, through a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/BuildSource.h"
#include "engine/DestinationNaming.h"
#include "engine/RunTexts.h"
#include "pdf/pdf.h"
#include "engine/SourceTypes.h"
#include "resources/ids.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

// Builds a source item from a path alone, with its file name taken from the last path piece; the
// other fields keep their defaults.
SourceItem Item(const wxString& path)
{
    SourceItem item;
    item.fullPath = path;
    item.fileName = GetFileNameOfPath(path);
    return item;
}

TEST(DestinationNaming, BuildDestinationByNameAndPathOptions)
{
    DestinationSettings destination;
    destination.name = "out";
    destination.folder = "/set/folder";
    // The shown folder is /shown while the source lies in /shown/sub, so the cases can tell the
    // shown folder from the source's own folder.
    BuildNamingContext context{&destination, false, false, "/shown"};
    const SourceItem x = Item("/shown/sub/x.jpg");

    struct Case {
        int pathOption, nameOption;
        bool allInOne, recursive, shell;
        const char* expected;
    };
    // Each row holds the path option, the name option, All to One, recursive, file manager request
    // and the expected path. For example, path option 0 with name option 1 in one-to-one mode
    // gives /shown/out_x.pdf, joining the set name and the source's name; in All to One only the
    // set name is used.
    const Case cases[] = {
        {0, 0, false, false, false, "/shown/x.pdf"},
        {0, 1, false, false, false, "/shown/out_x.pdf"},
        {0, 0, true, false, false, "/shown/out.pdf"},
        {0, 1, true, false, false, "/shown/out.pdf"},
        {1, 0, false, false, false, "/set/folder/x.pdf"},
        {1, 0, true, true, true, "/set/folder/out.pdf"},
        {0, 0, false, true, false, "/shown/sub/x.pdf"},   // recursive: beside the source
        {0, 0, true, true, false, "/shown/out.pdf"},      // All to One ignores recursion
        {0, 0, false, false, true, "/shown/sub/x.pdf"},   // a request from the file manager
        {0, 0, true, false, true, "/shown/sub/out.pdf"},
    };
    // The same destination and context are changed in place for each case, so every field the
    // cases vary is set again on each pass.
    for (const Case& c : cases) {
        destination.folderOption = FolderOptionOf(c.pathOption);
        destination.nameOption = c.nameOption;
        context.recursive = c.recursive;
        context.shellInvoked = c.shell;
        EXPECT_EQ(GetBuildDestinationPath(context, x, c.allInOne), c.expected)
            << c.pathOption << c.nameOption << c.allInOne << c.recursive << c.shell;
    }
    // Resets to the shown folder, source-name naming and no recursion or file manager request
    // before the TIFF page checks.
    destination.folderOption = FolderOption::kShownFolder;
    destination.nameOption = 0;
    context.recursive = context.shellInvoked = false;
    // A TIFF page's index goes into the name as given, so 0 gives scan_0; in the tool outputs
    // below, index 0 gives _1.
    EXPECT_EQ(GetTiffPageDestinationPath(context, Item("/shown/scan.tif"), false, 0), "/shown/scan_0.pdf");
    EXPECT_EQ(GetTiffPageDestinationPath(context, Item("/shown/scan.tif"), false, 1), "/shown/scan_1.pdf");
}

TEST(DestinationNaming, PathPiecesAndNumberedNames)
{
    // The inner dot of x.y.pdf is kept. RemoveExtension drops only the last extension and leaves a
    // dotted folder name alone when the file itself has none. GetFolderOfPath keeps the trailing
    // slash.
    EXPECT_EQ(GetFileNameOfPath("/a/b/x.y.pdf"), "x.y.pdf");
    EXPECT_EQ(RemoveExtension("/a.d/b/x"), "/a.d/b/x");
    EXPECT_EQ(RemoveExtension("/a/b/x.y.pdf"), "/a/b/x.y");
    EXPECT_EQ(GetFolderOfPath("/a/b/x.pdf"), "/a/b/");
    // The number goes in parentheses before the extension, after a space.
    EXPECT_EQ(MakeNumberedPath("/a/x.pdf", 1), "/a/x (1).pdf");
    EXPECT_EQ(MakeNumberedPath("/a/x.pdf", 2), "/a/x (2).pdf");
}

TEST(DestinationNaming, ToolOutputs)
{
    // With kPrefixed, the prefix and an underscore go before the source's name without .pdf. Page
    // indices are shown counting from one, so index 0 gives _1 and splitter part 2 gives _3.
    ToolNaming naming{"/out", "p", ToolNameMode::kPrefixed};
    EXPECT_EQ(GetExtractorPageDestinationPath(naming, "doc.pdf", 0), "/out/p_doc_1.pdf");
    EXPECT_EQ(GetExtractorPageDestinationPath(naming, "doc.pdf", 1), "/out/p_doc_2.pdf");
    EXPECT_EQ(GetExtractorDestinationPath(naming, "doc.pdf"), "/out/p_doc_ExtractedOk.pdf");
    EXPECT_EQ(GetRemoverDestinationPath(naming, "doc.pdf"), "/out/p_doc_RemovedOk.pdf");
    // kSourceName drops the prefix, leaving only the source's name and the part or page number.
    naming.nameMode = ToolNameMode::kSourceName;
    EXPECT_EQ(GetSplitterPartDestinationPath(naming, "doc.pdf", 2), "/out/doc_3.pdf");
    EXPECT_EQ(GetRemoverPageDestinationPath(naming, "doc.pdf", 0), "/out/doc_1.pdf");
}

TEST(DestinationNaming, ExistingFilePolicy)
{
    // The first argument is the run's answer so far, -1 when there is none, followed by the set
    // policy and two flags. Overwrite turns into asking only when both flags hold.
    EXPECT_EQ(GetExistingFilePolicy(-1, kAutoRename, true, true), kAutoRename);
    EXPECT_EQ(GetExistingFilePolicy(-1, kOverwrite, false, true), kOverwrite);
    EXPECT_EQ(GetExistingFilePolicy(-1, kOverwrite, true, false), kOverwrite);
    // overwriting one of the run's PDF sources turns into asking
    EXPECT_EQ(GetExistingFilePolicy(-1, kOverwrite, true, true), kAskNewName);
    // the run's answer decides once it is given
    EXPECT_EQ(GetExistingFilePolicy(kSkip, kOverwrite, true, true), kSkip);
    EXPECT_EQ(GetExistingFilePolicy(kOverwrite, kSkip, true, true), kOverwrite);
}

TEST(DestinationNaming, SameFileByIdentityNotByText)
{
    test::TempDir dir;
    std::ofstream(dir / "a.pdf") << "x";
    const wxString a = wxString::FromUTF8((dir / "a.pdf").string());
    const wxString dotted = wxString::FromUTF8((dir.path() / "." / "a.pdf").string());
    // A path through "." reaches the same file. A name differing only in letter case is another
    // file on a case-sensitive file system, and a missing file matches nothing.
    EXPECT_TRUE(IsSameFile(a, dotted));
    EXPECT_FALSE(IsSameFile(a, wxString::FromUTF8((dir / "A.pdf").string())));
    EXPECT_FALSE(IsSameFile(a, wxString::FromUTF8((dir / "missing.pdf").string())));
}

TEST(DestinationNaming, NewNameCheck)
{
    // An empty name gives a warning, while a slash gives a stop whose text lists the refused
    // characters.
    auto problem = CheckNewPdfFileName("");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, "Please enter PDF file name.");
    EXPECT_EQ(problem->icon, MessageIcon::Warning);
    problem = CheckNewPdfFileName("a/b");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, "File name can't include following characters:\n\\ / : * ? \" < > |");
    EXPECT_EQ(problem->icon, MessageIcon::Stop);
    // Linux allows colons, stars and the rest in a name
    EXPECT_FALSE(CheckNewPdfFileName("a:b*c?"));
    EXPECT_FALSE(CheckNewPdfFileName("name.pdf"));
}

TEST(SourceTypes, ByExtensionKey)
{
    struct Case {
        const char* fileName;
        int type;
        const char* imageType;
    };
    // Extensions match in any letter case but only as whole extensions, so .peg and .jp count as
    // other files while .jpeg, .jpf and .tiff get their kinds.
    const Case cases[] = {
        {"Photo.JPEG", ids::source::kJpeg, "jpeg"},   {"a.jpg", ids::source::kJpeg, "jpeg"},
        {"scan.TIF", ids::source::kTiff, "tiff"},     {"scan.tiff", ids::source::kTiff, "tiff"},
        {"page.jpf", ids::source::kJpeg2000, "jpeg2000"}, {"a.jp2", ids::source::kJpeg2000, "jpeg2000"},
        {"a.bmp", ids::source::kBmp, "bmp"},          {"a.Png", ids::source::kPng, "png"},
        {"a.gif", ids::source::kGif, "gif"},          {"a.pdf", ids::source::kPdf, "auto"},
        {"noextension", ids::source::kOther, "auto"}, {"a.zip", ids::source::kOther, "auto"},
        {"a.peg", ids::source::kOther, "auto"},       {"a.jp", ids::source::kOther, "auto"},
    };
    for (const Case& c : cases) {
        // The key is taken from the file name and then mapped to a type; PDF and other files share
        // the image type name "auto".
        const int type = GetSourceFileType(GetExtensionKey(c.fileName));
        EXPECT_EQ(type, c.type) << c.fileName;
        EXPECT_STREQ(GetImageTypeName(type), c.imageType) << c.fileName;
    }
    // The key keeps the last extension's letter case and ends with a space, and a name without a
    // dot gives an empty key.
    EXPECT_EQ(GetExtensionKey("a.b.JPG"), ".JPG ");
    EXPECT_EQ(GetExtensionKey("none"), "");
}

TEST(RunTexts, PromptsAndErrorTexts)
{
    // The prompt quotes the file name, and for a TIFF page it puts the page number before the
    // name.
    EXPECT_EQ(MakeRunPromptText(RunPrompt::BuildFile, "a.jpg"),
              "Can't load image file \"a.jpg\".\nDo you want to continue building next file?");
    EXPECT_EQ(MakeRunPromptText(RunPrompt::BuildTiffPage, "s.tif", 3),
              "Can't load page 3 of \"s.tif\".\nDo you want to continue building next page?");
    EXPECT_STREQ(GetRunPromptTexts(RunPrompt::BuildPdfPage).checkBoxText, "Always skip building unsupported PDF pages");

    // A write failure names the output path and ignores the library's message.
    EXPECT_EQ(MakePdfErrorText(pdf::kCannotWriteOutput, "disk full", "/out/a.pdf"),
              "Couldn't write /out/a.pdf.\nEnsure your free disk space is enough!");
    const wxString version = MakePdfErrorText(pdf::kNeedsNewerPdf, "x", "n");
    // Both newer-version codes give the same text, whatever message and name are passed.
    EXPECT_EQ(version, MakePdfErrorText(pdf::kImageNeedsNewerPdf, "y", "m"));
    EXPECT_EQ(version,
              "Current PDF settings need PDF version 1.5 or above.\nPlease set current PDF version to \"PDF 1.5\" or "
              "above\nin \"PDF Security -> PDF Security Level\" setting options.");
    EXPECT_TRUE(MakePdfErrorText(pdf::kCannotOpenOutput, "", "n").StartsWith("Creating destination PDF file failed.\n"));
    EXPECT_TRUE(MakePdfErrorText(pdf::kEncryptedNoOwnerRights, "", "/in/s.pdf").StartsWith("Current PDF file: /in/s.pdf\n"));
    // A code with no text of its own returns the library's message unchanged.
    EXPECT_EQ(MakePdfErrorText(9999, "odd failure in /x.pdf", "n"), "odd failure in /x.pdf");
    const wxString longMessage(wxUniChar(0x00e9), 1500);  // two bytes each in UTF-8
    // 1500 characters of message come back cut to 1023 characters.
    EXPECT_EQ(MakePdfErrorText(9999, longMessage, "n").length(), 1023u);
}

}  // namespace
}  // namespace velmora
