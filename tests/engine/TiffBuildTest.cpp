// Multi-page TIFF sources in builds: page selections, one PDF per page, unreadable
// pages, and old-style JPEG pages read through a temporary copy.
#include "BuildRunFixture.h"
#include "RawTiff.h"
#include "fixtures/Fixtures.h"
#include "engine/RunTexts.h"
#include "engine/TiffSource.h"
#include "settings/TiffOptionsSettings.h"

#include <cstdlib>
#include <cstring>
#include <tiffio.h>
#include <unistd.h>

namespace velmora::test {
namespace {

// Fixture for TIFF sources in a build: the constructor sets automatic page size and existing-file
// option 1, Select writes the TIFF page's choices, Tiff writes a raw TIFF and adds it to the
// build's sources, and PageWidths reads back which source pages were placed, in order.
class TiffBuild : public BuildRun {
protected:
    TiffBuild()
    {
        AutomaticSize();  // each page's width in points is its width in pixels: it names the page
        // Every test starts from option 1; the skip-policy test switches it to 2 itself.
        Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.existingFileOption = 1; });
    }

    // rangeOption picks how pages are chosen: 0 takes from/to, 1 takes the preset, 2 takes the
    // list, as the cases below show; convertMode 0 gives one PDF per page, and the default 1 gives
    // one PDF per source.
    void Select(int rangeOption, int from, int to, int preset, const wxString& list, int convertMode = 1)
    {
        Change(pages.GetTIFFImagePage(), [&](TiffOptionsValues& v) {
            v.rangeOption = rangeOption;
            v.fromPage = from;
            v.toPage = to;
            v.presetIndex = preset;
            v.pageNumberList = list;
            v.convertMode = convertMode;
        });
    }

    // Each call adds another source, so the order of calls is the order in which the run takes
    // them.
    fs::path Tiff(const std::string& name, const std::vector<RawTiffPage>& tiffPages)
    {
        WriteRawTiff(dir / name, tiffPages);
        build.source.Add(dir / name);
        return dir / name;
    }

    // Widths are rounded to the nearest point, so 101.4 reads as 101; with automatic size, the
    // list names the source pages in the order they were placed.
    static std::vector<int> PageWidths(const fs::path& pdf)
    {
        std::vector<int> widths;
        for (int page = 1; page <= PdfPageCount(pdf); ++page)
            widths.push_back(static_cast<int>(PdfPageSize(pdf, page).width + 0.5));
        return widths;
    }

    // A missing folder counts as empty, so tests that never need a temporary copy pass as well.
    bool AppDataIsEmpty() const { return !fs::exists(appData) || fs::is_empty(appData); }
};

TEST_F(TiffBuild, WholeRangePresetAndListSelections)
{
    // Pages are 101 to 105 points wide, so page n reads as 100 + n.
    Tiff("scan.tif", PagesOfWidths({101, 102, 103, 104, 105}));
    struct Case { int mode, from, to, preset; const char* list; std::vector<int> widths; };
    // From 4 to 2 runs backwards; from 0 to 99 is clamped to all five pages; presets 2, 3 and 4
    // give the last, the odd and the even pages; in the list, "4-" runs to the last page, so page
    // 5 appears twice.
    const Case cases[] = {
        {1, 1, 1, 0, "", {101, 102, 103, 104, 105}},
        {0, 4, 2, 1, "", {104, 103, 102}},
        {0, 0, 99, 1, "", {101, 102, 103, 104, 105}},
        {1, 1, 1, 2, "", {105}},
        {1, 1, 1, 3, "", {101, 103, 105}},
        {1, 1, 1, 4, "", {102, 104}},
        {2, 1, 1, 1, "5, 1-2, 4-", {105, 101, 102, 104, 105}},
    };
    // Every case writes scan.pdf again, and option 1 lets that happen without a question, as the
    // check after the loop shows.
    for (const Case& c : cases) {
        Select(c.mode, c.from, c.to, c.preset, c.list);
        // Clears what the view saw, so Messages() reports only this case's run.
        build.view.Reset();
        ASSERT_TRUE(Run());
        EXPECT_EQ(PageWidths(dir / "scan.pdf"), c.widths) << "mode " << c.mode << " " << Messages();
    }
    EXPECT_TRUE(build.view.questions.empty());
    EXPECT_TRUE(AppDataIsEmpty());
}

TEST_F(TiffBuild, OnePdfPerPageNumberedByThePagesAddedSoFar)
{
    // Page 2 can't be read; the range 1 to 3 with convert mode 0 asks for one file per page.
    Tiff("scan.tif", {{101}, {102, 30, RawTiffKind::Unreadable}, {103}, {104}});
    Image("after.png", 50, 20);
    // The source's own name is never written or touched in this mode.
    WriteFileBytes((dir / "scan.pdf").string(), "keep me");
    Select(0, 1, 3, 1, "", 0);

    ASSERT_TRUE(Run());
    ASSERT_EQ(build.view.questions.size(), 1u) << Messages();
    EXPECT_NE(build.view.questions[0].Find("Can't load page 2 of \"scan.tif\""), wxNOT_FOUND);
    EXPECT_EQ(PageWidths(dir / "scan_0.pdf"), std::vector<int>{101});
    // Output numbers count the pages written so far, so the unreadable page 2 uses no number.
    EXPECT_EQ(PageWidths(dir / "scan_1.pdf"), std::vector<int>{103});  // page 3 takes the free number
    EXPECT_FALSE(fs::exists(dir / "scan_2.pdf"));
    EXPECT_EQ(ReadAll(dir / "scan.pdf"), "keep me");
    EXPECT_EQ(PdfPageCount(dir / "after.pdf"), 1);
    // Two sources, and both ended as converted files.
    EXPECT_EQ(build.view.texts[ids::build::kFileCount], "2/2");
}

TEST_F(TiffBuild, AnAllToOneDocumentLeftWithoutPagesByOnePdfPerPageIsNotWritten)
{
    // The TIFF's pages go to files of their own and count the run as converted; the
    // unreadable image after it opens the All to One document but places nothing.
    AllToOne();
    // With skipping set, bad.png is passed over without a question, yet it still counts as left
    // out.
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 1; });
    Tiff("scan.tif", PagesOfWidths({101, 102}));
    // 300 bytes of 'z' are no image at all.
    WriteFileBytes((dir / "bad.png").string(), std::string(300, 'z'));
    build.source.Add(dir / "bad.png");
    Select(1, 1, 1, 0, "", 0);
    ASSERT_TRUE(Run());
    // The image skipped without a question is no success: the end counts it.
    EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildLeftOut, 1, 2, 1)) << Messages();
    EXPECT_EQ(build.view.messages.size(), 1u) << Messages();
    EXPECT_EQ(PageWidths(dir / "book_0.pdf"), std::vector<int>{101});
    EXPECT_EQ(PageWidths(dir / "book_1.pdf"), std::vector<int>{102});
    // The All to One document got no pages, so nothing is written under its name.
    EXPECT_FALSE(fs::exists(dir / "book.pdf"));
}

TEST_F(TiffBuild, AnExistingFirstPageOutputWithTheSkipPolicyWritesNoPage)
{
    Tiff("scan.tif", PagesOfWidths({101, 102}));
    WriteFileBytes((dir / "scan_0.pdf").string(), "old");
    // Option 2 with scan_0.pdf already present ends the source: neither the old file nor a second
    // page is written.
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.existingFileOption = 2; });
    Select(1, 1, 1, 0, "", 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadAll(dir / "scan_0.pdf"), "old");
    EXPECT_FALSE(fs::exists(dir / "scan_1.pdf"));
}

TEST_F(TiffBuild, UnreadablePagesAskAndTheCheckBoxAnswersTheRest)
{
    // Pages 2 and 3 can't be read; one answer with the box ticked covers both, so only pages 1 and
    // 4 are placed.
    Tiff("scan.tif", {{101}, {102, 30, RawTiffKind::Unreadable}, {103, 30, RawTiffKind::Unreadable}, {104}});
    Select(1, 1, 1, 0, "");
    build.view.checkBoxAnswers = {CheckBoxAnswer{true, true}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.questions.size(), 1u) << Messages();
    EXPECT_EQ(PageWidths(dir / "scan.pdf"), (std::vector<int>{101, 104}));

    // No cancels the run: the pages placed so far stay.
    build.view.Reset();
    build.view.checkBoxAnswers = {CheckBoxAnswer{false, false}};
    // The run overwrites scan.pdf, so its single page shows what the cancel left.
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.questions.size(), 1u);
    EXPECT_EQ(PageWidths(dir / "scan.pdf"), std::vector<int>{101});
}

TEST_F(TiffBuild, AOnePageTiffThatFailsAsksOnlyAboutItsPage)
{
    // A one-page file that fails is still reported by page number and not as a failed file.
    Tiff("bad.tif", {{101, 30, RawTiffKind::Unreadable}});
    ASSERT_TRUE(Run());
    ASSERT_EQ(build.view.questions.size(), 1u) << Messages();
    EXPECT_TRUE(build.view.questions[0].StartsWith("Can't load page 1 of"));
}

TEST_F(TiffBuild, OldStyleJpegPagesAreReadFromATemporaryCopyThatIsRemoved)
{
    Tiff("old.tif", PagesOfWidths({64, 80, 96}, RawTiffKind::OldJpeg));
    Select(1, 1, 1, 0, "");
    std::vector<fs::path> copiesSeen;
    // The hook sees the temporary folder while the first page's count is shown, that is, while the
    // copy exists.
    build.view.onText = [&](int id, const wxString& text) {
        if (id == ids::build::kPageCount && text == "1/3" && fs::exists(appData))
            for (const auto& entry : fs::directory_iterator(appData))
                copiesSeen.push_back(entry.path());
    };
    ASSERT_TRUE(Run());
    EXPECT_EQ(PageWidths(dir / "old.pdf"), (std::vector<int>{64, 80, 96})) << Messages();
    ASSERT_FALSE(copiesSeen.empty());
    EXPECT_EQ(copiesSeen[0].extension(), ".tif");
    // Checks that the name starts with the source's stem.
    EXPECT_EQ(copiesSeen[0].filename().string().rfind("old", 0), 0u);
    EXPECT_TRUE(AppDataIsEmpty());
    EXPECT_TRUE(build.view.questions.empty());
}

TEST_F(TiffBuild, AllToOneKeepsTheCopyUntilItsDocumentIsClosed)
{
    // The document may read the copy's pages until it is closed, long after the source.
    AllToOne();
    Tiff("old.tif", PagesOfWidths({64, 80, 96}, RawTiffKind::OldJpeg));
    Image("after.png", 50, 20);
    Select(1, 1, 1, 0, "");
    ASSERT_TRUE(Run());
    // The PNG's 50-point page comes after the TIFF's three, which are read from the copy after the
    // source is done.
    EXPECT_EQ(PageWidths(dir / "book.pdf"), (std::vector<int>{64, 80, 96, 50})) << Messages();
    EXPECT_TRUE(QpdfCheckPasses(dir / "book.pdf"));
    EXPECT_TRUE(AppDataIsEmpty());

    // A run cancelled after the TIFF keeps its pages and still removes the copy.
    fs::remove(dir / "book.pdf");
    build.view.Reset();
    WriteFileBytes((dir / "bad.png").string(), std::string(300, 'z'));
    build.source.Add(dir / "bad.png");
    // A No answer to the question about bad.png cancels the run after the TIFF and the PNG are
    // placed.
    build.view.checkBoxAnswers = {CheckBoxAnswer{false, false}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(build.view.questions.size(), 1u) << Messages();
    EXPECT_EQ(PageWidths(dir / "book.pdf"), (std::vector<int>{64, 80, 96, 50})) << Messages();
    EXPECT_TRUE(AppDataIsEmpty());
}

TEST_F(TiffBuild, OldStyleJpegPagesShowTheirOrientationThroughTheCopyAsFromTheSource)
{
    // Each page alone is read from the source itself; together they go through the copy.
    const int orientations[] = {2, 5, 6, 7, 8};
    std::vector<RawTiffPage> all;
    for (int orientation : orientations) {
        // Each page is 64 by 32 with a different orientation, so a page that is shown the wrong
        // way changes its size or its quadrant order.
        const RawTiffPage page{64, 32, RawTiffKind::OldJpeg, orientation};
        all.push_back(page);
        Tiff("single" + std::to_string(orientation) + ".tif", {page});
    }
    Tiff("all.tif", all);
    Select(1, 1, 1, 0, "");
    ASSERT_TRUE(Run());
    ASSERT_EQ(PdfPageCount(dir / "all.pdf"), 5) << Messages();

    // The nearest quadrant colour at each quadrant's centre, as the page shows it.
    auto quadrants = [](const fs::path& pdf, int page) {
        const PageBox box = PdfPageSize(pdf, page);
        const int w = static_cast<int>(box.width + 0.5), h = static_cast<int>(box.height + 0.5);
        std::string seen;
        // For a 64 by 32 page, the samples are (16,8), (48,8), (16,24) and (48,24), ordered top
        // left, top right, bottom left, bottom right.
        const std::pair<int, int> centres[] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
        for (const auto& [x, y] : centres) {
            // Drops the first character of the pixel text and reads the rest as hexadecimal RGB.
            const unsigned rgb = static_cast<unsigned>(std::stoul(PixelAt(pdf, page, x, y).substr(1), nullptr, 16));
            // 1 << 30 is larger than any squared distance, which peaks at 3 × 255² = 195075, so
            // the first quadrant always sets best.
            int nearest = 0, best = 1 << 30;
            for (int q = 0; q < 4; ++q) {
                const Rgb c = QuadrantColour(q);
                const int dr = int(rgb >> 16) - c.r, dg = int((rgb >> 8) & 0xFF) - c.g, db = int(rgb & 0xFF) - c.b;
                if (dr * dr + dg * dg + db * db < best)
                    best = dr * dr + dg * dg + db * db, nearest = q;
            }
            seen += char('0' + nearest);
        }
        return std::to_string(w) + "x" + std::to_string(h) + " " + seen;
    };
    for (int i = 0; i < 5; ++i) {
        const fs::path single = dir / ("single" + std::to_string(orientations[i]) + ".pdf");
        // Page i + 1 of the merged file must match the one-page file made from the same page.
        EXPECT_EQ(quadrants(dir / "all.pdf", i + 1), quadrants(single, 1)) << "orientation " << orientations[i];
    }
    EXPECT_TRUE(AppDataIsEmpty());
}

TEST_F(TiffBuild, ACopyNeverReplacesAFileOfTheSameNameAndAOnePageFileNeedsNone)
{
    fs::create_directories(appData);
    // A file already holds the copy's plain name; the copy must take another name and leave this
    // one alone.
    WriteFileBytes((appData / "old.tif").string(), "someone else's");
    Tiff("old.tif", PagesOfWidths({64, 80}, RawTiffKind::OldJpeg));
    Tiff("single.tif", PagesOfWidths({72}, RawTiffKind::OldJpeg));
    Select(1, 1, 1, 0, "");
    ASSERT_TRUE(Run());
    EXPECT_EQ(PageWidths(dir / "old.pdf"), (std::vector<int>{64, 80})) << Messages();
    EXPECT_EQ(PageWidths(dir / "single.pdf"), std::vector<int>{72});
    EXPECT_EQ(ReadAll(appData / "old.tif"), "someone else's");
    // Only the old file is left: the two-page copy was removed, and the one-page source never made
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(appData), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// The copy of a source named up to the file system's limit still gets a name.
TEST_F(TiffBuild, ACopyCutShortByAFullFolderFailsItsFileWithTheFolderNamedAndTheOthersAreBuilt)
{
    // The copy's folder is on a file system with room for part of it only: a small tmpfs,
    // which needs root to mount.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system for the temporary copy needs root";
    // Twelve large pages make a copy big enough to fill half of the small file system.
    std::vector<RawTiffPage> oldPages(12, RawTiffPage{400, 400, RawTiffKind::OldJpeg});
    // Widths 400, 408, up to 488 keep the pages apart.
    for (std::size_t i = 0; i < oldPages.size(); ++i) oldPages[i].width = 400 + 8 * static_cast<int>(i);
    const fs::path source = Tiff("old.tif", oldPages);
    Tiff("rgb.tif", PagesOfWidths({50, 60}));
    const std::string sourceBytes = ReadFileBytes(source.string());

    // The size of a whole copy, written where there is room.
    std::string measured;
    // The measuring copy is written to the test folder, where there is room for all of it.
    const int fd = CreateUniqueFile(dir.path().string(), "measure.tif", measured);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(RewriteTiffCopy(source.string(), fd, measured, {}), kRewriteDone);
    const auto whole = fs::file_size(measured);
    fs::remove(measured);
    fs::create_directories(appData);
    // Half a whole copy, but at least 8192 bytes, so the rewrite runs out of room partway through
    // the pages.
    const std::string size = std::to_string(std::max<std::uintmax_t>(8192, whole / 2));
    ASSERT_EQ(std::system(("mount -t tmpfs -o size=" + size + " velmora-test " + appData.string()).c_str()), 0);
    // The destructor unmounts the folder even when a later ASSERT leaves the test early.
    struct Unmount {
        fs::path folder;
        ~Unmount() { std::system(("umount " + folder.string()).c_str()); }
    } unmount{appData};

    Select(1, 1, 1, 0, "");
    // With skipping off, the failure must be reported in a message and not passed over.
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 0; });
    ASSERT_TRUE(Run());
    // A copy cut short must fail its file and not yield a PDF of only the pages it holds.
    EXPECT_FALSE(fs::exists(dir / "old.pdf")) << "a PDF of part of the pages, told as built";
    EXPECT_EQ(PageWidths(dir / "rgb.pdf"), (std::vector<int>{50, 60})) << Messages();
    EXPECT_TRUE(build.view.questions.empty()) << Messages();  // no "Can't load page 8 of ..."
    ASSERT_FALSE(build.view.messages.empty());
    const std::string said = build.view.messages[0].text.utf8_string();
    EXPECT_NE(said.find(appData.string()), std::string::npos) << said;
    EXPECT_NE(said.find("old.tif"), std::string::npos) << said;
    // The message carries the system's text for a full device, next to the folder and the source's
    // name.
    EXPECT_NE(said.find(std::strerror(ENOSPC)), std::string::npos) << said;
    EXPECT_NE(Messages().find("has not completed"), std::string::npos) << Messages();
    EXPECT_TRUE(AppDataIsEmpty());
    // The source is only read, never changed, even when the copy fails.
    EXPECT_EQ(ReadFileBytes(source.string()), sourceBytes);
}

TEST(TiffCopy, ACopyOfALongNamedSourceIsNamedWithinTheLimit)
{
    TempDir dir;
    std::string japanese;
    // 83 three-byte characters make 249 bytes; with ".tiff", the name is 254 bytes, against 255
    // for the 'T' name.
    for (int i = 0; i < 83; ++i)
        japanese += "\xe6\x96\x87";
    for (const std::string& name : {std::string(251, 'T') + ".tif", japanese + ".tiff"}) {
        std::string copy;
        const int fd = CreateUniqueFile(dir.path().string(), name, copy);
        ASSERT_GE(fd, 0) << name.size();
        close(fd);
        const std::string made = fs::path(copy).filename().string();
        // A unique name made from a name already near 255 bytes must still fit the limit after
        // shortening.
        EXPECT_LE(made.size(), 255u);
        EXPECT_EQ(made.substr(made.rfind('.')), name.substr(name.rfind('.')));
        // The first three bytes are the first character of the Japanese name, so the cut keeps the
        // start of the name.
        EXPECT_EQ(made.compare(0, 3, name, 0, 3), 0) << made;
        // wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8, which a cut
        // inside a character would leave.
        EXPECT_TRUE(wxString::FromUTF8(made).length() > 0) << "cut inside a character";
    }
}

TEST(TiffCopy, OldStyleJpegPagesBecomeYCbCrJpegPages)
{
    TempDir dir;
    WriteRawTiff(dir / "old.tif", PagesOfWidths({64, 80}, RawTiffKind::OldJpeg));
    TiffSourceFacts facts;
    // The count reports the pages, and also whether any page uses old-style JPEG.
    ASSERT_TRUE(CountTiffPages((dir / "old.tif").string(), facts));
    EXPECT_EQ(facts.pageCount, 2);
    EXPECT_EQ(facts.compressionMark, TiffSourceFacts::kHasOldJpeg);

    std::string copy;
    const int fd = CreateUniqueFile(dir.path().string(), "old.tif", copy);
    ASSERT_GE(fd, 0);
    std::vector<int> shown;
    // The callback receives each page index as the rewrite reaches it.
    EXPECT_EQ(RewriteTiffCopy((dir / "old.tif").string(), fd, copy, {[&](int i) { shown.push_back(i); }, {}}),
              kRewriteDone);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));  // the last one past the end: "Analyze ok."

    TIFF* tiff = TIFFOpen(copy.c_str(), "r");
    ASSERT_TRUE(tiff);
    int pages = 0;
    // Walks every directory of the copy with libtiff and checks each page's compression, colour
    // space and width.
    do {
        uint16_t compression = 0, photometric = 0;
        uint32_t width = 0;
        TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        EXPECT_EQ(compression, COMPRESSION_JPEG);
        EXPECT_EQ(photometric, PHOTOMETRIC_YCBCR);
        EXPECT_EQ(width, pages == 0 ? 64u : 80u);
        ++pages;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    EXPECT_EQ(pages, 2);

    TiffSourceFacts plain;
    WriteRawTiff(dir / "plain.tif", PagesOfWidths({10, 20, 30}));
    ASSERT_TRUE(CountTiffPages((dir / "plain.tif").string(), plain));
    EXPECT_EQ(plain.compressionMark, TiffSourceFacts::kNoOldJpeg);
    TiffSourceFacts none;
    // A file that can't be opened returns false and marks the facts as never opened.
    EXPECT_FALSE(CountTiffPages((dir / "missing.tif").string(), none));
    EXPECT_EQ(none.compressionMark, TiffSourceFacts::kNotOpened);
}

}  // namespace
}  // namespace velmora::test
