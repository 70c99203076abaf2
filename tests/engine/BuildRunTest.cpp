// Whole builds on the build thread, from real settings models through the PDF layer to
// files on disk, read back with poppler and qpdf.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "EngineFakes.h"
#include "PdfProbe.h"
#include "engine/RunTexts.h"
#include "pdf/pdf.h"
#include "platform/Profile.h"
#include "BuildRunFixture.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Each source must become its own PDF named after it, one page of 64 x 48 points on an automatic
// size, which is one point per pixel, holding a single image that keeps its 64 pixel width.
TEST_F(BuildRun, OneToOneWritesOnePdfPerImageOfEveryType)
{
    AutomaticSize();
    // One source per supported type, each with a different extension, so every loader is exercised
    // in a single run.
    const char* names[] = {"a.jpg", "b.png", "c.gif", "d.bmp", "e.tif", "f.jp2"};
    for (const char* name : names)
        PatternImage(name, 64, 48);
    ASSERT_TRUE(Run());
    EXPECT_EQ(LastMessage(), texts::kBuildComplete);
    for (const char* name : names) {
        // replace_extension works on the temporary path here, so "e.tif" is looked for as "e.pdf"
        // beside the source and dir itself is untouched.
        const fs::path pdf = (dir / name).replace_extension(".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << pdf << Messages();
        EXPECT_TRUE(QpdfCheckPasses(pdf)) << pdf;
        EXPECT_EQ(PdfPageCount(pdf), 1) << pdf;
        const PageBox size = PdfPageSize(pdf, 1);
        EXPECT_NEAR(size.width, 64, 0.01) << pdf;
        EXPECT_NEAR(size.height, 48, 0.01) << pdf;
        const auto images = PdfImages(pdf);
        ASSERT_EQ(images.size(), 1u) << pdf;
        // Column 3 of the pdfimages row is the embedded image's pixel width, so the image was not
        // resampled.
        EXPECT_EQ(images[0][3], "64");
    }
    // JPEG and JPEG 2000 sources are expected as jpeg and jpx streams in the encoding column,
    // column 8; the other types are not checked here.
    EXPECT_EQ(PdfImages(dir / "a.pdf")[0][8], "jpeg");
    EXPECT_EQ(PdfImages(dir / "f.pdf")[0][8], "jpx");
    // The source list must be refreshed at least once after the run.
    EXPECT_GE(build.source.refreshes, 1);
    // Both counters read the final state: six of six files, and 100 percent for the last file.
    EXPECT_EQ(build.view.texts[ids::build::kFileCount], "6/6");
    EXPECT_EQ(build.view.texts[ids::build::kFilePercent], "100%");
}

// Sizes grow by 20 each step, so a page out of order shows up as a wrong size.
TEST_F(BuildRun, AllToOneTakesEveryTypeInListOrderOnAutomaticPages)
{
    AutomaticSize();
    AllToOne();
    PatternImage("a.jpg", 10, 20);
    PatternImage("b.png", 30, 40);
    PatternImage("c.gif", 50, 60);
    PatternImage("d.bmp", 70, 80);
    PatternImage("e.tiff", 90, 100);
    PatternImage("f.jpf", 110, 120);
    ASSERT_TRUE(Run());
    const fs::path book = dir / "book.pdf";
    ASSERT_EQ(PdfPageCount(book), 6);
    for (int page = 1; page <= 6; ++page) {
        // Page k is 20k - 10 by 20k points, so page 1 is 10 x 20 and page 6 is 110 x 120, matching
        // the sources in the order they were added.
        EXPECT_NEAR(PdfPageSize(book, page).width, 20 * page - 10, 0.01);
        EXPECT_NEAR(PdfPageSize(book, page).height, 20 * page, 0.01);
    }
    // With PDF among the accepted types the version is 1.6, whatever else is set.
    EXPECT_EQ(PdfVersion(book), "1.6");  // the list accepts PDF sources
}

struct NupCase {
    int perSheetIndex;
    int order;
};

// Nine distinct colours let each cell's centre pixel identify which source landed there.
TEST_F(BuildRun, PagesPerSheetFillTheCellsInTheChosenOrder)
{
    // Nine different colours on one Letter sheet, "Across from top left": each cell's
    // centre shows the image placed into it.
    AllToOne();
    const std::vector<std::string> colours = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff",
                                              "#00ffff", "#800000", "#008000", "#000080"};
    for (std::size_t i = 0; i < colours.size(); ++i)
        Image("p" + std::to_string(i) + ".png", 60, 60, colours[i]);
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) {
        v.standardIndex = 9;  // Letter
        // Index 8 gives the nine per sheet, laid out 3 x 3, that the loop below expects.
        v.pagesPerSheetIndex = 8;
        v.ordersIndex = 0;
    });
    Change(pages.GetImageLayoutPage(), [](ImageLayoutValues& v) {
        v.fitOption = 0;
        // Stretching fills each cell, so its centre is covered whatever the image's aspect.
        v.scalingAutoIndex = 1;  // stretch to the cell
    });
    ASSERT_TRUE(Run());
    const fs::path book = dir / "book.pdf";
    ASSERT_EQ(PdfPageCount(book), 1);
    // cells 195.84 x 253.44 with gaps 12 and 15; centres from the top left
    for (int cell = 0; cell < 9; ++cell) {
        const int column = cell % 3, rowFromTop = cell / 3;
        // Letter is 612 x 792; the cell centre is its column offset plus half a cell width, so
        // cell 4 (column 1) lies at 1 * 207.84 + 97.92 = 305.76, truncated to 305.
        const int x = static_cast<int>(column * (195.84 + 12) + 97.92);
        // Rows are laid out from the bottom, so the top row is row 2 from the bottom; subtracting
        // from 792 turns that into a distance from the top, which is how PixelAt takes y: cell 0
        // gives 792 - (2 * 268.44 + 126.72) = 128.4, so 128.
        const int y = static_cast<int>(792 - ((2 - rowFromTop) * (253.44 + 15) + 126.72));
        EXPECT_EQ(PixelAt(book, 1, x, y), colours[static_cast<std::size_t>(cell)]) << "cell " << cell;
    }
}

TEST_F(BuildRun, FivePerSheetUpFromLeftAndASecondSheet)
{
    AllToOne();
    const std::vector<std::string> colours = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff"};
    for (std::size_t i = 0; i < colours.size(); ++i)
        Image("p" + std::to_string(i) + ".png", 60, 60, colours[i]);
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) {
        v.standardIndex = 5;  // A4, 595 x 842
        // Index 4 gives five per sheet within a 3 x 3 grid; six sources therefore need a second
        // sheet.
        v.pagesPerSheetIndex = 4;
        v.ordersIndex = 4;  // up from left: bottom left, top left, centre, bottom right, top right
    });
    Change(pages.GetImageLayoutPage(), [](ImageLayoutValues& v) { v.scalingAutoIndex = 1; });
    ASSERT_TRUE(Run());
    const fs::path book = dir / "book.pdf";
    ASSERT_EQ(PdfPageCount(book), 2);
    // Each cell is a third of the page less two margins: w = (595 - 23.8) / 3 = 190.4 and h = (842
    // - 33.68) / 3 = 269.44.
    const double w = (595 - 2 * 11.9) / 3, h = (842 - 2 * 16.84) / 3;
    auto centre = [&](int column, int rowFromBottom) {
        return std::pair<int, int>(static_cast<int>(column * (w + 11) + w / 2),
                                   static_cast<int>(842 - (rowFromBottom * (h + 16) + h / 2)));
    };
    // centre(0, 0) is x = 95, y = 842 - 134.72 = 707 from the top; the five cells follow the
    // up-from-left order listed above.
    const std::pair<int, int> expected[] = {centre(0, 0), centre(0, 2), centre(1, 1), centre(2, 0), centre(2, 2)};
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(PixelAt(book, 1, expected[cell].first, expected[cell].second), colours[static_cast<std::size_t>(cell)])
            << "cell " << cell;
    // the unused cells stay empty, and the sixth image begins the second sheet
    EXPECT_EQ(PixelAt(book, 1, centre(1, 0).first, centre(1, 0).second), "#ffffff");
    // The sixth source starts sheet 2 in the first cell of the order, bottom left.
    EXPECT_EQ(PixelAt(book, 2, expected[0].first, expected[0].second), colours[5]);
}

TEST_F(BuildRun, AnUnreadableImageLeavesItsCellToTheNextOne)
{
    AllToOne();
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) {
        v.standardIndex = 9;
        // On Letter 2 x 2 the cell centres lie near x 153 and 459 and y 198 and 594 from the top,
        // which the probes below approximate.
        v.pagesPerSheetIndex = 3;  // 4 per sheet, 2 x 2
    });
    Change(pages.GetImageLayoutPage(), [](ImageLayoutValues& v) { v.scalingAutoIndex = 1; });
    // The fixture turns skipping off; turning it on here lets the run pass over the unreadable
    // file instead of stopping on it.
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 1; });
    Image("a.png", 60, 60, "#ff0000");
    // 300 bytes of text under a .png name, so the loader cannot decode it.
    std::ofstream(dir / "b.png", std::ios::binary) << std::string(300, 'z');
    build.source.Add(dir / "b.png");
    Image("c.png", 60, 60, "#00ff00");
    Image("d.png", 60, 60, "#0000ff");
    ASSERT_TRUE(Run());
    const fs::path book = dir / "book.pdf";
    ASSERT_EQ(PdfPageCount(book), 1);
    EXPECT_EQ(PixelAt(book, 1, 150, 200), "#ff0000");  // top left
    // The skipped file leaves no blank cell: c.png moves up into the second cell and the fourth
    // stays white.
    EXPECT_EQ(PixelAt(book, 1, 460, 200), "#00ff00");  // top right: the next image
    EXPECT_EQ(PixelAt(book, 1, 150, 600), "#0000ff");  // bottom left
    EXPECT_EQ(PixelAt(book, 1, 460, 600), "#ffffff");  // empty
}

// The content is PNG while the name says JPEG; the build must load it by its content and ask no
// question.
TEST_F(BuildRun, AnImageWhoseNameLiesLoadsByItsContent)
{
    AutomaticSize();
    MakeImage(dir / "x.png", 40, 30);
    fs::rename(dir / "x.png", dir / "photo.jpg");
    build.source.Add(dir / "photo.jpg");
    ASSERT_TRUE(Run());
    // The output is named after the stem of the listed name, so photo.pdf.
    EXPECT_EQ(PdfPageCount(dir / "photo.pdf"), 1);
    EXPECT_TRUE(build.view.questions.empty());
}

// Names holding single bytes that are not valid UTF-8 must reach the file system unchanged, both
// in the source and in the output name.
TEST_F(BuildRun, NamesThatAreNotUtf8AreBuiltUnderTheirOwnBytes)
{
    PatternImage("caf\xE9.jpg", 40, 30);
    PatternImage("tiff\xFF.tif", 40, 30);
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / "caf\xE9.pdf"), 1) << Messages();
    EXPECT_EQ(PdfPageCount(dir / "tiff\xFF.pdf"), 1) << Messages();
}

TEST_F(BuildRun, RotationByItemAndBySetting)
{
    AutomaticSize();
    AllToOne();
    // A 40 x 20 image turned by 90 on its item gives a 20 wide automatic page; b, unturned, stays
    // 40 wide.
    Image("a.png", 40, 20, "red", "90");
    Image("b.png", 40, 20, "red", "0");
    ASSERT_TRUE(Run());
    EXPECT_NEAR(PdfPageSize(dir / "book.pdf", 1).width, 20, 0.01);
    EXPECT_NEAR(PdfPageSize(dir / "book.pdf", 2).width, 40, 0.01);

    // With a rotation set on the layout page, b also comes out 20 wide, while a still measures 20.
    Change(pages.GetImageLayoutPage(), [](ImageLayoutValues& v) {
        v.rotationOption = 1;
        v.angleIndex = 3;
    });
    // Removing the old book and clearing the view makes the second run's file and messages stand
    // on their own.
    fs::remove(dir / "book.pdf");
    build.view.Reset();
    ASSERT_TRUE(Run());
    EXPECT_NEAR(PdfPageSize(dir / "book.pdf", 1).width, 20, 0.01);
    EXPECT_NEAR(PdfPageSize(dir / "book.pdf", 2).width, 20, 0.01);
}

TEST_F(BuildRun, FitModesScaleTheImageAsChosen)
{
    // 100 x 100 pixels on A4 (595 x 842): the resolution pdfimages reports tells the size drawn.
    Image("a.png", 100, 100);
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.standardIndex = 5; });
    struct Case {
        int fit, automatic, without, factor;
        const char* xPpi;
        const char* yPpi;
    };
    // Resolution is pixels * 72 / drawn points: 100 * 72 / 595 = 12.1 gives "12"; fitting the
    // entire page is bound by 842, so 100 * 72 / 842 = 8.6 for y, which shows as "9"; natural size
    // is 72; at a factor of 50 the image is drawn 50 points wide, giving 144.
    const Case cases[] = {
        {0, 0, 0, 100, "12", "12"},    // meet: 595 wide
        {0, 1, 0, 100, "12", "9"},     // entire: 595 x 842
        {1, 0, 0, 100, "72", "72"},    // natural size
        {2, 0, 0, 50, "144", "144"},   // half size
    };
    for (const Case& c : cases) {
        Change(pages.GetImageLayoutPage(), [&](ImageLayoutValues& v) {
            v.fitOption = c.fit;
            v.scalingAutoIndex = c.automatic;
            v.withoutScalingIndex = c.without;
            v.scalingFactor = c.factor;
        });
        fs::remove(dir / "a.pdf");
        build.view.Reset();
        ASSERT_TRUE(Run());
        const auto images = PdfImages(dir / "a.pdf");
        ASSERT_EQ(images.size(), 1u);
        // Columns 12 and 13 of the pdfimages row are the x and y resolution.
        EXPECT_EQ(images[0][12], c.xPpi) << c.fit << c.automatic;
        EXPECT_EQ(images[0][13], c.yPpi) << c.fit << c.automatic;
    }
}

TEST_F(BuildRun, CropBoxOnlyOnFixedSizes)
{
    Image("a.png");
    Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) {
        v.standardIndex = 9;
        v.unitIndex = kUnitPoints;
        v.cropLeft = 10;
        v.cropBottom = 20;
        v.cropRight = 30;
        v.cropTop = 40;
    });
    ASSERT_TRUE(Run());
    // The crop box is the Letter page less the four margins in points: 612 - 30 = 582 and 792 - 40
    // = 752.
    EXPECT_EQ(PdfCropBox(dir / "a.pdf", 1), "10 20 582 752");

    AutomaticSize();
    fs::remove(dir / "a.pdf");
    build.view.Reset();
    ASSERT_TRUE(Run());
    // On an automatic size the margins are not applied: the crop box is the whole 40 x 30 page.
    EXPECT_EQ(PdfCropBox(dir / "a.pdf", 1), "0 0 40 30");
}

TEST_F(BuildRun, TransitionsInFullScreenModeIncludingRandom)
{
    AllToOne();
    Image("a.png");
    Image("b.png");
    Change(pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
        // Transitions are expected only with page mode 3, which the checks below show is written
        // as /FullScreen.
        v.pageMode = 3;
        v.transitionEffect = 0;  // Blinds
        v.transitionDuration = 5;  // 10 seconds
    });
    ASSERT_TRUE(Run());
    std::string json = QpdfJson(dir / "book.pdf");
    EXPECT_NE(json.find("/Blinds"), std::string::npos);
    // The duration index 5 is written as a /Dur of 10 seconds.
    EXPECT_NE(json.find("\"/Dur\": 10"), std::string::npos);
    EXPECT_NE(json.find("/FullScreen"), std::string::npos);

    // Effect 12 is Random, which has no PDF name of its own: each page must get one of the real
    // styles and the word /Random must never appear.
    Change(pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) { v.transitionEffect = 12; });
    fs::remove(dir / "book.pdf");
    build.view.Reset();
    ASSERT_TRUE(Run());
    json = QpdfJson(dir / "book.pdf");
    int styles = 0;
    // PDF writes the Replace transition as /R.
    for (const char* name : {"/Blinds", "/Box", "/Cover", "/Dissolve", "/Fade", "/Fly", "/Glitter", "/Push",
                             "/R", "/Split", "/Uncover", "/Wipe"})
        styles += json.find(std::string("\"/S\": \"") + name + "\"") != std::string::npos;
    // At least one of the twelve real style names must be found as an /S value.
    EXPECT_GE(styles, 1);
    EXPECT_EQ(json.find("/Random"), std::string::npos);
}

TEST_F(BuildRun, RandomTransitionsAtPdf13NeverFailTheBuild)
{
    AllToOne();
    const char* names[] = {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png", "h.png"};
    for (const char* name : names)
        Image(name);
    // Limiting the accepted types to PNG keeps PDF sources out, so the forced 1.6 no longer
    // applies.
    build.source.accepted = ".png ";  // no PDF sources: the security level decides the version
    Change(pages.GetSecurityPage(), [](SecurityValues& v) { v.level = 1; });  // PDF 1.3
    Change(pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
        v.pageMode = 3;
        v.transitionEffect = 12;  // Random
    });
    ASSERT_TRUE(Run());
    // The empty string opens the file with no password.
    EXPECT_EQ(PdfVersion(dir / "book.pdf", ""), "1.3");
    // Eight pages give the random choice many chances to pick a style newer than 1.3; each must
    // still succeed.
    EXPECT_EQ(PdfPageCount(dir / "book.pdf"), 8);
}

TEST_F(BuildRun, SecurityLevelsSetTheVersionAndEncryption)
{
    Image("a.png");
    build.source.accepted = ".png ";  // no PDF sources: the level decides the version
    struct Case {
        int level;
        const char* version;
        const char* encryption;
    };
    // Level 1 uses security handler revision 2, levels 2 and 3 revision 3, level 4 revision 4.
    const Case cases[] = {{1, "1.3", "R = 2"}, {2, "1.4", "R = 3"}, {3, "1.5", "R = 3"}, {4, "1.6", "R = 4"}};
    for (const Case& c : cases) {
        Change(pages.GetSecurityPage(), [&](SecurityValues& v) {
            v.level = c.level;
            v.userPasswordEnabled = 1;
            v.userPassword = v.userPasswordConfirm = "user";
            v.ownerPasswordEnabled = 1;
            v.ownerPassword = v.ownerPasswordConfirm = "owner";
            v.disablePrint = 1;
            v.disableAssemble = 1;
            v.disableAccess = 1;
        });
        fs::remove(dir / "a.pdf");
        build.view.Reset();
        ASSERT_TRUE(Run());
        const fs::path pdf = dir / "a.pdf";
        EXPECT_EQ(PdfVersion(pdf, "user"), c.version) << c.level;
        const std::string encryption = QpdfEncryption(pdf, "owner");
        EXPECT_NE(encryption.find(c.encryption), std::string::npos) << encryption;
        EXPECT_NE(encryption.find("print low resolution: not allowed"), std::string::npos) << encryption;
        // assembling and accessibility can only be forbidden from level 2 on, also under AES
        EXPECT_EQ(encryption.find("modify document assembly: not allowed") != std::string::npos, c.level >= 2)
            << encryption;
        EXPECT_EQ(encryption.find("extract for accessibility: not allowed") != std::string::npos, c.level >= 2)
            << encryption;
        EXPECT_TRUE(QpdfCheckPasses(pdf, "user"));
    }
    // a list that accepts PDF sources always writes 1.6
    build.source.accepted = GetAllSupportedExtensions();
    fs::remove(dir / "a.pdf");
    build.view.Reset();
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfVersion(dir / "a.pdf", "user"), "1.6");
}

TEST_F(BuildRun, AStoredPasswordNoReaderCanTypeStopsTheBuildBeforeAnythingIsWritten)
{
    // Readers encode a typed password in PDFDocEncoding, which has no Cyrillic letters;
    // a profile from before the security page checked this may still hold one.
    Image("a.png");
    const struct {
        bool user;
        const char* password;
        const char* which;
        const char* characters;
    } cases[] = {
        {true, "пароль", "user", "п а р о л ь"},
        {false, "Grüße-ключ", "owner", "к л ю ч"},
    };
    for (const auto& c : cases) {
        Change(pages.GetSecurityPage(), [&](SecurityValues& v) {
            v.level = 4;
            v.userPasswordEnabled = c.user ? 1 : 0;
            v.userPassword = v.userPasswordConfirm = wxString::FromUTF8(c.user ? c.password : "");
            v.ownerPasswordEnabled = 1;
            // In the owner case the user password is switched off, so its empty text is not an
            // error.
            v.ownerPassword = v.ownerPasswordConfirm = wxString::FromUTF8(c.user ? "owner" : c.password);
        });
        build.view.Reset();
        // The check runs before the build, so Run returns false, exactly one message is shown and
        // no file is written.
        EXPECT_FALSE(Run()) << c.which;
        ASSERT_EQ(build.view.messages.size(), 1u) << Messages();
        EXPECT_EQ(build.view.messages[0].text,
                  wxString::Format(texts::kPasswordCharacters, c.which, wxString::FromUTF8(c.characters)));
        EXPECT_EQ(build.view.messages[0].text.BeforeFirst(':'),
                  wxString("The ") + c.which + " password contains characters that a PDF password cannot hold");
        EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    }
    // Characters of Western European languages are in the encoding.
    Change(pages.GetSecurityPage(), [](SecurityValues& v) {
        v.userPasswordEnabled = 1;
        v.userPassword = v.userPasswordConfirm = wxString::FromUTF8("Grüße €");
        v.ownerPassword = v.ownerPasswordConfirm = "owner";
    });
    build.view.Reset();
    ASSERT_TRUE(Run());
    // stored as the bytes a reader makes of them
    int status = -1;
    // The bytes password mode hands qpdf the bytes unconverted, so the check passes only if the
    // stored password is the typed text in PDFDocEncoding.
    RunCommand("qpdf --check --password-mode=bytes --password=" + ShellQuote("Gr\xFC\xDF" "e \xA0") + " " +
                   ShellQuote((dir / "a.pdf").string()),
               &status);
    EXPECT_EQ(status, 0);
}

TEST_F(BuildRun, APasswordTurnedOnButEmptyStopsTheBuildInsteadOfWritingAnUnprotectedFile)
{
    // What a profile holds when its sealed passwords could not be opened (another
    // account's key, an unreadable key file): the switch on, the text empty.
    Image("a.png");
    const struct {
        bool userEmpty;
        const char* which;
    } cases[] = {{true, "user"}, {false, "owner"}};
    for (const auto& c : cases) {
        Change(pages.GetSecurityPage(), [&](SecurityValues& v) {
            v.level = 4;
            v.userPasswordEnabled = 1;
            // Exactly one of the two enabled passwords is empty in each case.
            v.userPassword = v.userPasswordConfirm = c.userEmpty ? "" : "user";
            v.ownerPasswordEnabled = 1;
            v.ownerPassword = v.ownerPasswordConfirm = c.userEmpty ? "owner" : "";
        });
        build.view.Reset();
        EXPECT_FALSE(Run()) << c.which;
        ASSERT_EQ(build.view.messages.size(), 1u) << Messages();
        // The format takes the password's name twice.
        EXPECT_EQ(build.view.messages[0].text, wxString::Format(texts::kPasswordEmpty, c.which, c.which));
        EXPECT_FALSE(fs::exists(dir / "a.pdf")) << c.which;
    }
}

TEST_F(BuildRun, ViewerOptionsAndDocumentInformation)
{
    Image("a.png");
    Change(pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
        v.hideToolBar = 1;
        v.displayTitle = 1;
        v.pageFit = 2;
        v.pageMode = 2;
        v.pageLayout = 3;
    });
    Change(pages.GetDocumentInfoPage(), [](DocumentInfoValues& v) {
        v.title = "T";
        v.author = "Ann";
    });
    ASSERT_TRUE(Run());
    const std::string json = QpdfJson(dir / "a.pdf");
    // The expected entries map the settings chosen above: the hidden toolbar, the title shown,
    // /UseThumbs for page mode 2, /TwoColumnLeft for layout 3 and /Fit for page fit 2.
    for (const char* expected : {"\"/HideToolbar\": true", "\"/DisplayDocTitle\": true", "/UseThumbs", "/TwoColumnLeft", "/Fit\""})
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    // Only the toolbar was hidden, so no menu bar entry may be written.
    EXPECT_EQ(json.find("/HideMenubar"), std::string::npos);
    const std::string info = RunCommand("pdfinfo " + ShellQuote((dir / "a.pdf").string()));
    // The Creator entry carries the program's fixed name and version, which pdfinfo pads to a
    // fixed column.
    EXPECT_NE(info.find("Creator:         Velmora PDF Manager Standard 4.0"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          Ann"), std::string::npos);
}

// JPEG 2000 streams need a newer PDF than the 1.3 that level 1 sets, so the build reports an error
// instead of writing the file.
TEST_F(BuildRun, JpegTwoThousandNeedsANewerVersionThanPdf13)
{
    Image("a.jp2");
    build.source.accepted = ".jp2 ";
    Change(pages.GetSecurityPage(), [](SecurityValues& v) {
        v.level = 1;
        v.userPasswordEnabled = 1;
        v.userPassword = v.userPasswordConfirm = "u";
    });
    // The error arises during the run, not in the checks before it, so Run still returns true.
    ASSERT_TRUE(Run());
    ASSERT_GE(build.view.messages.size(), 2u);
    // The first message is the PDF layer's error text with empty detail, shown under the
    // "Building" caption.
    EXPECT_EQ(build.view.messages[0].text, MakePdfErrorText(pdf::kImageNeedsNewerPdf, "", ""));
    EXPECT_EQ(build.view.messages[0].caption, "Building");
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
}

TEST_F(BuildRun, ViewerFeaturesBeyondTheSecurityLevelsVersionSaySo)
{
    Image("a.png");
    build.source.accepted = ".png ";
    Change(pages.GetSecurityPage(), [](SecurityValues& v) {
        v.level = 2;  // PDF 1.4
        v.userPasswordEnabled = 1;
        v.userPassword = v.userPasswordConfirm = "u";
    });
    Change(pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
        v.pageMode = 3;
        // Level 2 fixes PDF 1.4, so the Push effect cannot be written.
        v.transitionEffect = 7;  // Push needs PDF 1.5
    });
    ASSERT_TRUE(Run());
    ASSERT_FALSE(build.view.messages.empty());
    // The conflict is reported with the newer-version error and no output is left on disk.
    EXPECT_EQ(build.view.messages[0].text, MakePdfErrorText(pdf::kNeedsNewerPdf, "", "")) << Messages();
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
}

}  // namespace
}  // namespace velmora
