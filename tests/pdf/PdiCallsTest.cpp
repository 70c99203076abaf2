// The import and query calls end to end: option lists, -1 with "pdiwarning" false,
// placement through PDF_fit_pdi_page compared with renders of the source, and many
// sources through one PDF object.
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "import/FileLimit.h"
#include "import/FixturePdf.h"
#include "import/PageRender.h"
#include "pdf/options/OptionList.h"

namespace velmora::test {
namespace {

using Rectangle = QPDFObjectHandle::Rectangle;

// A scratch document in memory with one open page, as the page counters make it.
void BeginScratch(PDF* p)
{
    // With pdiwarning false, import failures return -1 and leave their number and message in the
    // object instead of throwing, which the tests below rely on.
    PDF_set_parameter(p, "pdiwarning", "false");
    ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
    // A page stays open while sources are opened and queried.
    PDF_begin_page(p, 595, 842);
}

void EndScratch(PDF* p)
{
    PDF_end_page(p);
    PDF_close(p);
}

std::string Parameter(PDF* p, const char* key, int doc)
{
    // Starts at -1 so the check proves the call wrote len; it must match the text up to its first
    // NUL byte.
    int len = -1;
    const char* text = PDF_get_pdi_parameter(p, key, doc, -1, 0, &len);
    EXPECT_EQ(len, static_cast<int>(std::string(text).size()));
    return text;
}

// Writes every page of `source` to `output`, each on a page that adjustpage sizes to
// it, through the public calls.
void CopyPages(const std::filesystem::path& source, const std::filesystem::path& output,
               const std::string& openOptions = "")
{
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, output.c_str(), 0, ""), 1);
    const int doc = PDF_open_pdi_document(p, source.c_str(), 0, openOptions.c_str());
    ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
    // The page count is read from the source's own page tree through a path query.
    const int count = static_cast<int>(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0));
    for (int n = 1; n <= count; ++n)
        ASSERT_TRUE(PlaceImportedPage(p, doc, n));
    PDF_close_pdi(p, doc);
    PDF_close(p);
}

TEST(PdiCallsTest, QueriesCountAndInformationDecodedToUtf8)
{
    TempDir dir;
    FixturePdf fixture;
    fixture.pages.resize(3);
    fixture.info["/Title"] = "Caf\xE9 \x80 r\xE9sum\xE9";  // PDFDocEncoding: é and the bullet
    // An author entry in UTF-16BE, which must also come back as UTF-8.
    fixture.info["/Author"] = Utf16BeText(u"\u0391\u03b8\u03b7\u03bd\u03ac \u6771\u4eac");
    fixture.info["/Keywords"] = "";
    fixture.version = "1.0";
    fixture.write(dir / "info.pdf");

    PdfObject p;
    BeginScratch(p);
    // The first handle a fresh object gives out is 0.
    const int doc = PDF_open_pdi(p, (dir / "info.pdf").c_str(), "", 0);
    ASSERT_EQ(doc, 0) << PDF_get_errmsg(p);
    EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), 3);
    EXPECT_EQ(Parameter(p, "/Info/Title", doc), "Caf\u00e9 \u2022 r\u00e9sum\u00e9");
    EXPECT_EQ(Parameter(p, "/Info/Author", doc), "\u0391\u03b8\u03b7\u03bd\u03ac \u6771\u4eac");
    // Subject is not set, yet it reads as an empty string, just as the empty Keywords entry does;
    // Producer throws instead, even with pdiwarning off.
    EXPECT_EQ(Parameter(p, "/Info/Subject", doc), "");
    EXPECT_EQ(Parameter(p, "/Info/Keywords", doc), "");
    EXPECT_THROW(PDF_get_pdi_parameter(p, "/Info/Producer", doc, -1, 0, nullptr), PdfLibError);
}

TEST(PdiCallsTest, EncryptedSourcesOpenOnlyWithOwnerRightsWhateverThePasswordHolds)
{
    struct Case {
        const char* name;
        FixtureEncryption encryption;
        const char* user;
        const char* owner;
        std::string options;
        bool opens;
    };
    // Blanks at both ends, an unbalanced closing brace and a trailing backslash, so this owner
    // password only survives the option parser through QuoteOptionText.
    const std::string odd = " a {b}} c\\ ";
    // A user password alone never opens; owner rights come from the owner password or from
    // infomode. The last case spells the braces and backslashes by hand but drops the outer
    // blanks, so its password differs and the open fails.
    const Case cases[] = {
        {"owner only, no password", FixtureEncryption::R3, "", "own", "", false},
        {"owner only, owner password", FixtureEncryption::R3, "", "own", "password=own", true},
        {"owner only, information mode", FixtureEncryption::R3, "", "own", " infomode=true ", true},
        {"user password only", FixtureEncryption::R4Aes, "usr", "own", "password {usr}", false},
        {"owner password braced", FixtureEncryption::R4Aes, "usr", "own", "password {own}", true},
        {"owner password, many outputs", FixtureEncryption::R4Aes, "usr", "own", "password {own} manyoutputs=true",
         true},
        {"blanks, braces, backslash", FixtureEncryption::R6, "usr", odd.c_str(),
         "password " + velmora::pdf::QuoteOptionText(odd), true},
        {"the same trimmed", FixtureEncryption::R6, "usr", odd.c_str(), "password {a {b\\}} c\\\\}", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "secured.pdf";
        // Every case rewrites the same path and opens it with a new PDF object.
        WriteEncryptedPdf(path, 2, c.encryption, c.user, c.owner);

        PdfObject p;
        BeginScratch(p);
        const int doc = PDF_open_pdi_document(p, path.c_str(), 0, c.options.c_str());
        if (c.opens) {
            ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
            EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), 2);
        } else {
            EXPECT_EQ(doc, -1);
            EXPECT_EQ(PDF_get_errnum(p), pdf::kEncryptedNoOwnerRights);
            // The failure message names the file it concerns.
            EXPECT_NE(std::string(PDF_get_errmsg(p)).find(path.string()), std::string::npos) << PDF_get_errmsg(p);
        }
        EndScratch(p);
    }
}

TEST(PdiCallsTest, FailuresGiveMinusOneWithWarningsOffAndThrowWithThemOn)
{
    TempDir dir;
    std::filesystem::path text = dir / "notes.pdf";
    { std::ofstream(text) << "just some text, no PDF\n"; }
    WriteSimplePdf(dir / "two.pdf", 2);

    PdfObject p;
    BeginScratch(p);
    // A file that is not a PDF and a missing file both give kUnreadableSource.
    EXPECT_EQ(PDF_open_pdi(p, text.c_str(), "", 0), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdi::kUnreadableSource);
    EXPECT_NE(std::string(PDF_get_errmsg(p)).find(text.string()), std::string::npos);
    EXPECT_EQ(PDF_open_pdi(p, (dir / "missing.pdf").c_str(), "", 0), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdi::kUnreadableSource);

    const int doc = PDF_open_pdi(p, (dir / "two.pdf").c_str(), "", 0);
    ASSERT_GE(doc, 0);
    // Page 3 of a two-page document and page 0 are both out of range.
    EXPECT_EQ(PDF_open_pdi_page(p, doc, 3, ""), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdi::kNoSuchPage);
    EXPECT_EQ(PDF_open_pdi_page(p, doc, 0, ""), -1);
    // infomode opens the document for queries only, so asking it for a page gives -1.
    const int info = PDF_open_pdi_document(p, (dir / "two.pdf").c_str(), 0, "infomode");
    ASSERT_GE(info, 0);
    EXPECT_EQ(PDF_open_pdi_page(p, info, 1, ""), -1) << "an information-mode document gives no pages";

    // Faults of the call itself throw whatever the warning says; a malformed list is
    // reported without the password it may hold.
    for (const char* bad : {"colour=red", "password {se cret", "password=se cret"}) {
        try {
            // The list is rejected before the file is read, so this fails with kBadOptionList and
            // not kUnreadableSource.
            PDF_open_pdi(p, text.c_str(), bad, 0);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), pdf::kBadOptionList);
            EXPECT_EQ(std::string(e.what()).find("cret"), std::string::npos) << e.what();
        }
    }
    // 42 is not an open handle; such a fault in the call throws even with pdiwarning off.
    EXPECT_THROW(PDF_open_pdi_page(p, 42, 1, ""), PdfLibError);
    PDF_close_pdi(p, info);
    // A handle that has been closed counts as invalid as well.
    EXPECT_THROW(PDF_get_pdi_value(p, "/Root/Pages/Count", info, -1, 0), PdfLibError);

    PdfObject warned;
    // With pdiwarning on, the same unreadable source throws, and its number can still be read from
    // the object afterwards.
    PDF_set_parameter(warned, "pdiwarning", "true");
    ASSERT_EQ(PDF_begin_document(warned, "", 0, ""), 1);
    try {
        PDF_open_pdi(warned, text.c_str(), "", 0);
        FAIL() << "opened a text file";
    } catch (const PdfLibError& e) {
        EXPECT_EQ(e.number(), pdi::kUnreadableSource);
        EXPECT_EQ(PDF_get_errnum(warned), pdi::kUnreadableSource);
    }
}

TEST(PdiCallsTest, PagesPlacedWithAdjustpageLookLikeTheSource)
{
    TempDir dir;
    FixturePdf own;
    // Rotated pages, crop boxes offset inside the media box, and one crop box that reaches left of
    // its media box.
    own.pages = {
        FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, 90},
        FixturePage{Rectangle(50, 60, 350, 460), Rectangle(80, 100, 300, 400), 270},
        FixturePage{Rectangle(0, 0, 200, 300), Rectangle(-50, 100, 150, 350), 180},
    };
    own.objectStreams = true;
    own.version = "2.0";
    FixturePdf inherited;
    // The second fixture differs in inheritAttributes and version and is copied the same way.
    inherited.pages = {FixturePage{Rectangle(0, 0, 220, 320), Rectangle(20, 30, 200, 290), 90}, FixturePage{}};
    inherited.inheritAttributes = true;
    inherited.version = "1.3";

    for (const auto& [name, fixture] : {std::pair{"own.pdf", &own}, std::pair{"inherited.pdf", &inherited}}) {
        SCOPED_TRACE(name);
        const auto source = dir / name;
        const auto output = dir / (std::string("copy-") + name);
        fixture->write(source);
        // CopyPages places each page with adjustpage, so renders must match in size and differ in
        // under 0.2 % of pixels.
        CopyPages(source, output);
        ExpectQpdfCheckPasses(output);
        for (int n = 1; n <= static_cast<int>(fixture->pages.size()); ++n) {
            SCOPED_TRACE("page " + std::to_string(n));
            const GreyImage expected = RenderGreyPage(source, n, dir);
            const GreyImage actual = RenderGreyPage(output, n, dir);
            EXPECT_EQ(actual.width, expected.width);
            EXPECT_EQ(actual.height, expected.height);
            EXPECT_LT(DifferingShare(expected, actual), 0.002);
        }
    }
}

TEST(PdiCallsTest, MeetAndOrientateTurnAndScaleThePageIntoItsBox)
{
    TempDir dir;
    FixturePdf fixture;  // one page of 200 x 300 points
    fixture.write(dir / "source.pdf");
    const auto output = dir / "placed.pdf";
    {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, output.c_str(), 0, ""), 1);
        const int doc = PDF_open_pdi_document(p, (dir / "source.pdf").c_str(), 0, "");
        PDF_begin_page(p, 700, 500);
        const int page = PDF_open_pdi_page(p, doc, 1, "");
        // Turned left it is 300 x 200; meet doubles it to fill the 600 x 400 box.
        PDF_fit_pdi_page(p, page, 50, 100, "boxsize {600 400} fitmethod meet orientate west position {50 50}");
        PDF_end_page(p);
        PDF_close(p);
    }
    ExpectQpdfCheckPasses(output);

    // The 200 x 300 source rendered at 144 dpi is 400 x 600 pixels; turned left it is 600 x 400,
    // the pixel size the box has in the output render, where one pixel is one point.
    const GreyImage expected = TurnedLeft(RenderGreyPage(dir / "source.pdf", 1, dir, "", 144));
    const GreyImage page = RenderGreyPage(output, 1, dir);
    ASSERT_EQ(page.width, 700);
    ASSERT_EQ(page.height, 500);
    // The box: 50 from the left, 100 from the bottom, that is 0 from the top.
    GreyImage inBox{600, 400, {}};
    // Copies rows 0 to 399 and columns 50 to 649 from the page's row-major grey pixels.
    for (int y = 0; y < 400; ++y)
        inBox.pixels += page.pixels.substr(static_cast<size_t>(y * page.width + 50), 600);
    EXPECT_LT(DifferingShare(expected, inBox), 0.01);
    // Turned the other way it would not match.
    EXPECT_GT(DifferingShare(TurnedLeft(TurnedLeft(expected)), inBox), 0.01);
}

TEST(PdiCallsTest, DocumentHandlesOutliveAnOutputPageHandlesDoNot)
{
    TempDir dir;
    WriteSimplePdf(dir / "two.pdf", 2);
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, (dir / "first.pdf").c_str(), 0, ""), 1);
    const int doc = PDF_open_pdi_document(p, (dir / "two.pdf").c_str(), 0, "");
    // The page is opened before any output page has begun.
    const int page = PDF_open_pdi_page(p, doc, 1, "");
    PDF_begin_page(p, 595, 842);
    PDF_fit_pdi_page(p, page, 0, 0, "adjustpage");
    PDF_end_page(p);
    PDF_close(p);

    // The source stays open for the next output of the same object.
    ASSERT_EQ(PDF_begin_document(p, (dir / "second.pdf").c_str(), 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    // The document handle from the first output still opens page 2 for the second.
    PDF_fit_pdi_page(p, PDF_open_pdi_page(p, doc, 2, ""), 0, 0, "adjustpage");
    PDF_end_page(p);
    PDF_close(p);
    ExpectQpdfCheckPasses(dir / "second.pdf");
    // The second output holds only the page placed in it.
    EXPECT_EQ(Shell("qpdf --show-npages " + ShellQuote((dir / "second.pdf").string())), "1\n");

    // A page imported into an output that is written is closed with it.
    ASSERT_EQ(PDF_begin_document(p, (dir / "third.pdf").c_str(), 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    // page belonged to the closed first output, so placing it throws even though doc is still
    // open.
    EXPECT_THROW(PDF_fit_pdi_page(p, page, 0, 0, "adjustpage"), PdfLibError);
}

TEST(PdiCallsTest, ASharedSourceFeedsOutputsOfOtherObjectsUntilItsLastHandleCloses)
{
    TempDir dir;
    FixturePdf fixture;
    fixture.pages = {FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, 90}, FixturePage{}};
    fixture.write(dir / "two.pdf");
    // A process-wide count of source openings, read first so the difference covers only this test.
    const long long openings = PDF_get_pdi_open_count();
    auto owner = std::make_unique<PdfObject>();
    const int doc = PDF_open_pdi_document(*owner, (dir / "two.pdf").c_str(), 0, "");
    ASSERT_GE(doc, 0) << PDF_get_errmsg(*owner);

    PdfObject first, second;
    // Each share gives the other object its own handle to the same opened source.
    const int inFirst = PDF_share_pdi_document(first, *owner, doc);
    const int inSecond = PDF_share_pdi_document(second, *owner, doc);
    PDF_close_pdi(*owner, doc);
    owner.reset();  // the outputs' handles keep the source open
    // Each output takes a different page through its own handle, then closes that handle before
    // writing.
    for (auto [p, handle, n, name] : {std::tuple{&first, inFirst, 2, "first.pdf"}, std::tuple{&second, inSecond, 1, "second.pdf"}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(PDF_begin_document(*p, (dir / name).c_str(), 0, ""), 1);
        EXPECT_EQ(PDF_get_pdi_value(*p, "/Root/Pages/Count", handle, -1, 0), 2);
        PDF_begin_page(*p, 595, 842);
        const int page = PDF_open_pdi_page(*p, handle, n, "");
        ASSERT_GE(page, 0) << PDF_get_errmsg(*p);
        PDF_fit_pdi_page(*p, page, 0, 0, "adjustpage");
        PDF_end_page(*p);
        PDF_close_pdi(*p, handle);
        PDF_close(*p);
        ExpectQpdfCheckPasses(dir / name);
        EXPECT_LT(DifferingShare(RenderGreyPage(dir / "two.pdf", n, dir), RenderGreyPage(dir / name, 1, dir)), 0.002);
    }
    // Three handles in three objects, yet the file was opened only once.
    EXPECT_EQ(PDF_get_pdi_open_count() - openings, 1);

    // Only an open handle of an object can be shared.
    PdfObject other;
    // inFirst was closed in the loop, and nullptr is no object, so both calls throw.
    EXPECT_THROW(PDF_share_pdi_document(other, first, inFirst), PdfLibError);
    EXPECT_THROW(PDF_share_pdi_document(other, nullptr, 0), PdfLibError);
}

TEST(PdiCallsTest, MergesMoreSourcesThanOpenFilesAllowed)
{
    TempDir dir;
    constexpr int kSources = 300;
    // Sources alternate between one and two pages: 150 of each, 450 pages in all.
    for (int i = 0; i < kSources; ++i) WriteSimplePdf(dir / ("s" + std::to_string(i) + ".pdf"), 1 + i % 2);
    const auto output = dir / "merged.pdf";
    {
        // The open-file limit is 48 while this scope lasts, far fewer than the 300 sources.
        FileLimit limit(48);
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, output.c_str(), 0, ""), 1);
        for (int i = 0; i < kSources; ++i) {
            const int doc = PDF_open_pdi_document(p, (dir / ("s" + std::to_string(i) + ".pdf")).c_str(), 0, "");
            ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
            for (int n = 1; n <= 1 + i % 2; ++n) {
                const int page = PDF_open_pdi_page(p, doc, n, "");
                ASSERT_GE(page, 0) << PDF_get_errmsg(p);
                PDF_begin_page(p, 595, 842);
                PDF_fit_pdi_page(p, page, 0, 0, "adjustpage");
                PDF_end_page(p);
                // Each page handle, and below each document handle, is closed as soon as it has
                // been used.
                PDF_close_pdi_page(p, page);
            }
            PDF_close_pdi(p, doc);
        }
        PDF_close(p);
    }
    ExpectQpdfCheckPasses(output);
    EXPECT_EQ(Shell("qpdf --show-npages " + ShellQuote(output.string())), "450\n");
}

TEST(PdiCallsTest, ScratchDocumentOpensQueriesAndClosesThousandsWithOneHandle)
{
    TempDir dir;
    for (int i = 0; i < 10; ++i) WriteSimplePdf(dir / ("f" + std::to_string(i) + ".pdf"), i + 1, "T" + std::to_string(i));
    PdfObject p;
    BeginScratch(p);
    for (int i = 0; i < 1000; ++i) {
        // Ten files, each opened a hundred times; the page count and title checks show that handle
        // 0 always refers to the file just opened.
        const auto path = dir / ("f" + std::to_string(i % 10) + ".pdf");
        const int doc = PDF_open_pdi_document(p, path.c_str(), 0, "");
        ASSERT_EQ(doc, 0) << "handles are given out again after close";
        ASSERT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), i % 10 + 1);
        ASSERT_EQ(Parameter(p, "/Info/Title", doc), "T" + std::to_string(i % 10));
        PDF_close_pdi(p, doc);
    }
    EndScratch(p);
    // The directory holds only the ten sources, so the scratch document left no file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 10) << "nothing was written";
}

}  // namespace
}  // namespace velmora::test
