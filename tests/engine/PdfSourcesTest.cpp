// PDF sources of a build: every page imported in order, secured files opened with the
// owner password given once, given again after a wrong one, or skipped; and the
// password dialog's own checks.
#include "BuildRunFixture.h"
#include "engine/OwnerPassword.h"
#include "fixtures/Fixtures.h"
#include "settings/OptimizeSettings.h"

namespace velmora::test {
namespace {

using Texts = std::vector<std::string>;

// Fixture whose tests write sources with Pdf and Image, script the view's answers, call AllToOne
// and Run, and then read the output book.pdf back page by page.
class PdfBuild : public BuildRun {
protected:
    PdfBuild() { AutomaticSize(); }

    // Writes a PDF whose pages read label plus page number ("A" with 3 pages gives A1, A2, A3),
    // with optional owner and user passwords. The file joins the source list in call order, and
    // its path is returned so that a test can alter the file afterwards.
    fs::path Pdf(const std::string& name, int pageCount, const std::string& label, const std::string& owner = "",
                 const std::string& user = "")
    {
        PdfOptions options;
        options.pages = pageCount;
        options.labelPrefix = label;
        options.ownerPassword = owner;
        options.userPassword = user;
        WritePdf((dir / name).string(), options);
        build.source.Add(dir / name);
        return dir / name;
    }

    // Password answers the dialog with the given text; Skip answers with an empty password and the
    // third field set, which the skip test uses to leave the file out.
    static OwnerPasswordAnswer Password(const wxString& password) { return {true, password, false, false}; }
    static OwnerPasswordAnswer Skip() { return {true, "", true, false}; }
};

TEST_F(PdfBuild, EveryPageOfEachPdfInListOrderAmongImages)
{
    Pdf("a.pdf", 3, "A");
    Image("x.png", 40, 30);
    Pdf("b.pdf", 2, "B");
    AllToOne();
    ASSERT_TRUE(Run());
    // The image adds one page without text, hence the "" between A3 and B1: 3 + 1 + 2 = 6 pages.
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), (Texts{"A1", "A2", "A3", "", "B1", "B2"})) << Messages();
    EXPECT_TRUE(build.view.passwordRequests.empty());
    EXPECT_EQ(build.view.texts[ids::build::kPageCount], "2/2");
}

TEST_F(PdfBuild, PagesWhoseObjectsChainDeeplyAreBuiltForFastWebViewAndADeepPageTreeIsToldByName)
{
    // qpdf linearises by recursion over the objects: a chain of 100,000 of them copied
    // from a source ended the process; and it walks a page tree by recursion too.
    WriteChainedObjectsPdf((dir / "chain.pdf").string(), 100000);
    build.source.Add(dir / "chain.pdf");
    WriteDeepPageTreePdf((dir / "deep.pdf").string(), 100000);
    build.source.Add(dir / "deep.pdf");
    Pdf("b.pdf", 1, "B");
    const std::string chainBytes = ReadFileBytes((dir / "chain.pdf").string());
    AllToOne();
    Change(pages.GetOptimizeOptionsPage(), [](OptimizeValues& v) { v.fastWebView = 1; });
    ASSERT_TRUE(Run());
    // The chain file gives the one textless page and the deep page tree gives none; it is reported
    // by name instead.
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), (Texts{"", "B1"})) << Messages();
    // (qpdf's own check walks the chain by recursion as well: poppler reads it here.)
    EXPECT_NE(Messages().find((dir / "deep.pdf").string()), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("levels deep"), std::string::npos) << Messages();
    EXPECT_EQ(ReadFileBytes((dir / "chain.pdf").string()), chainBytes);
}

TEST_F(PdfBuild, OnePasswordDialogForFilesSharingTheirOwnerPassword)
{
    Pdf("s1.pdf", 2, "S", "own");
    Pdf("s2.pdf", 1, "T", "own");
    AllToOne();
    // One scripted answer is enough because both files share "own", so a second request would find
    // no answer.
    build.view.passwordAnswers = {Password("own")};
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.passwordRequests.size(), 1u);
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), (Texts{"S1", "S2", "T1"})) << Messages();
}

TEST_F(PdfBuild, AWrongOrUserPasswordIsRefusedUntilTheOwnerPasswordComes)
{
    Pdf("s.pdf", 2, "S", "own", "user");
    AllToOne();
    // The wrong password and the user password are each refused with the invalid-owner message,
    // which makes three requests and two such messages.
    build.view.passwordAnswers = {Password("wrong"), Password("user"), Password("own")};
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.passwordRequests.size(), 3u);
    int invalid = 0;
    for (const ShownMessage& message : build.view.messages)
        invalid += message.text == kInvalidOwnerPassword && message.caption == kPasswordCaption;
    EXPECT_EQ(invalid, 2) << Messages();
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), (Texts{"S1", "S2"}));
}

TEST_F(PdfBuild, PasswordsWithBlanksAndBracesReachTheLibraryWhole)
{
    const std::string password = "a {b} c}\\ {";
    Pdf("s.pdf", 1, "S", password);
    AllToOne();
    build.view.passwordAnswers = {Password(wxString::FromUTF8(password))};
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), Texts{"S1"}) << Messages();
}

TEST_F(PdfBuild, SkippingTriesNoPasswordAndAsksForNoLaterFile)
{
    // With skipping allowed, the Skip answer drops s1.pdf, and s2.pdf, despite its different
    // password, is dropped without a second request.
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 1; });
    Pdf("s1.pdf", 1, "S", "own");
    Pdf("plain.pdf", 1, "P");
    Pdf("s2.pdf", 1, "T", "other");
    AllToOne();
    build.view.passwordAnswers = {Skip()};
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.passwordRequests.size(), 1u);
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), Texts{"P1"}) << Messages();
    EXPECT_TRUE(build.view.messages.size() == 1u) << Messages();  // the end message only
}

TEST_F(PdfBuild, ACancelledDialogLeavesThatFileOut)
{
    Pdf("s.pdf", 1, "S", "own");
    Pdf("plain.pdf", 2, "P");
    AllToOne();
    build.view.checkBoxAnswers = {CheckBoxAnswer{true, false}};
    ASSERT_TRUE(Run());  // no scripted password answer: the dialog is cancelled
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), (Texts{"P1", "P2"})) << Messages();
    // A file whose pages could not be counted is not an image either: the file question.
    ASSERT_EQ(build.view.questions.size(), 1u);
    EXPECT_TRUE(build.view.questions[0].StartsWith("Can't load image file \"s.pdf\""));
}

TEST_F(PdfBuild, ADamagedPdfIsReportedNotTakenForASecuredOne)
{
    const fs::path whole = Pdf("damaged.pdf", 1, "D");
    // Keeps two fifths of the file, e.g. 10,000 bytes become 4,000, so the file is unreadable
    // rather than secured.
    fs::resize_file(whole, fs::file_size(whole) * 2 / 5);  // cut off before its pages
    Pdf("plain.pdf", 1, "P");
    AllToOne();
    build.view.checkBoxAnswers = {CheckBoxAnswer{true, false}};
    ASSERT_TRUE(Run());
    EXPECT_TRUE(build.view.passwordRequests.empty());
    EXPECT_EQ(PdfPageTexts(dir / "book.pdf"), Texts{"P1"}) << Messages();
    int reported = 0;
    for (const ShownMessage& message : build.view.messages)
        reported += message.caption == "Open PDF File" && message.text.Contains("damaged.pdf");
    EXPECT_EQ(reported, 1) << Messages();
}

TEST(OwnerPasswordEntry, EmptyAndMismatchedEntriesKeepTheDialogOpen)
{
    // Without the third argument, empty or differing entries return a message and the comparison
    // is case-sensitive ("Ab" against "ab"); with it set, even empty or differing entries pass.
    // Blanks inside a password are accepted.
    EXPECT_EQ(CheckOwnerPasswordEntry("", "", false), wxString("Please enter owner password."));
    EXPECT_EQ(CheckOwnerPasswordEntry("a", "b", false), wxString("Owner password do not match, please enter again."));
    EXPECT_EQ(CheckOwnerPasswordEntry("a", "", false), wxString("Owner password do not match, please enter again."));
    EXPECT_EQ(CheckOwnerPasswordEntry("Ab", "ab", false), wxString("Owner password do not match, please enter again."));
    EXPECT_FALSE(CheckOwnerPasswordEntry("a b", "a b", false));
    EXPECT_FALSE(CheckOwnerPasswordEntry("", "", true));
    EXPECT_FALSE(CheckOwnerPasswordEntry("x", "y", true));
    EXPECT_EQ(MakePasswordOption("a {b}"), "password {a \\{b\\}}");
}

}  // namespace
}  // namespace velmora::test
