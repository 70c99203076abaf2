#include "FixturePdf.h"
#include "ThrownError.h"
#include "PageRender.h"
#include "PlacedPage.h"
#include "support/TempDir.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/ImportedPage.h"
#include "pdf/import/PageGeometry.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/import/SourceFileInput.h"
#include "pdf/pdf.h"

#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using velmora::pdi::ImportedPage;
using velmora::pdi::PageGeometry;
using velmora::pdi::SourceDocument;
using velmora::test::FixturePage;
using velmora::test::FixturePdf;
using velmora::test::GreyImage;
using velmora::test::RenderGreyPage;
using velmora::test::DifferingShare;
using velmora::test::ExpectQpdfCheckPasses;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::AddPageOfNaturalSize;
using velmora::test::TempDir;
using Rectangle = QPDFObjectHandle::Rectangle;


TEST(ImportGeometry, NaturalSizeAndMatrixFollowCropBoxAndRotation)
{
    struct Case {
        const char* name;
        std::optional<Rectangle> media;
        std::optional<Rectangle> crop;
        double rotate;
        Rectangle box;
        int turn;
        double width, height;
    };
    const Rectangle media(10, 20, 210, 320);
    const Case cases[] = {
        {"media only", media, std::nullopt, 0, media, 0, 200, 300},
        {"quarter turn", media, std::nullopt, 90, media, 90, 300, 200},
        {"half turn", media, std::nullopt, 180, media, 180, 200, 300},
        {"three quarters", media, std::nullopt, 270, media, 270, 300, 200},
        {"negative turn", media, std::nullopt, -90, media, 270, 300, 200},
        {"more than a full turn", media, std::nullopt, 450, media, 90, 300, 200},
        {"not a multiple of 90", media, std::nullopt, 45, media, 0, 200, 300},
        {"crop inside", media, Rectangle(30, 40, 130, 90), 0, Rectangle(30, 40, 130, 90), 0, 100, 50},
        {"crop corners swapped", media, Rectangle(130, 90, 30, 40), 90, Rectangle(30, 40, 130, 90), 90, 50, 100},
        {"crop beyond media", media, Rectangle(0, 100, 150, 500), 0, Rectangle(10, 100, 150, 320), 0, 140, 220},
        {"crop outside media", media, Rectangle(300, 400, 350, 450), 0, media, 0, 200, 300},
        {"no media box", std::nullopt, std::nullopt, 0, Rectangle(0, 0, 612, 792), 0, 612, 792},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry g = PageGeometry::from(c.media, c.crop, c.rotate);
        EXPECT_EQ(g.rotate, c.turn);
        EXPECT_DOUBLE_EQ(g.box.llx, c.box.llx);
        EXPECT_DOUBLE_EQ(g.box.lly, c.box.lly);
        EXPECT_DOUBLE_EQ(g.box.urx, c.box.urx);
        EXPECT_DOUBLE_EQ(g.box.ury, c.box.ury);
        EXPECT_DOUBLE_EQ(g.width, c.width);
        EXPECT_DOUBLE_EQ(g.height, c.height);
        const Rectangle mapped = g.toNatural.transformRectangle(g.box);
        EXPECT_NEAR(mapped.llx, 0, 1e-9);
        EXPECT_NEAR(mapped.lly, 0, 1e-9);
        EXPECT_NEAR(mapped.urx, c.width, 1e-9);
        EXPECT_NEAR(mapped.ury, c.height, 1e-9);
        // The box's lower left corner as shown: the clockwise turn moves it.
        double x = 0, y = 0;
        g.toNatural.transform(g.box.llx, g.box.lly, x, y);
        const std::pair<double, double> expected[] = {{0, 0}, {0, c.height}, {c.width, c.height}, {c.width, 0}};
        EXPECT_NEAR(x, expected[c.turn / 90].first, 1e-9);
        EXPECT_NEAR(y, expected[c.turn / 90].second, 1e-9);
    }
}

TEST(ImportPage, PlacedPagesLookLikeTheSource)
{
    TempDir dir;
    FixturePdf own;
    own.pages = {
        FixturePage{},
        FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, 90},
        FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, 180},
        FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, 270},
        FixturePage{Rectangle(50, 60, 350, 460), Rectangle(80, 100, 300, 400), 0},
        FixturePage{Rectangle(50, 60, 350, 460), Rectangle(80, 100, 300, 400), 90},
        FixturePage{Rectangle(0, 0, 200, 300), Rectangle(-50, 100, 150, 350), 0},
        FixturePage{Rectangle(0, 0, 200, 300), std::nullopt, -90},
    };
    own.objectStreams = true;
    FixturePdf inherited;
    inherited.pages = {FixturePage{Rectangle(0, 0, 220, 320), Rectangle(20, 30, 200, 290), 90}, FixturePage{}};
    inherited.inheritAttributes = true;
    FixturePdf encrypted;
    encrypted.pages = {FixturePage{Rectangle(0, 0, 240, 200), std::nullopt, 180}};
    encrypted.encryption = velmora::test::FixtureEncryption::R4Aes;
    encrypted.userPassword = "usr";
    encrypted.ownerPassword = "own";

    const std::pair<const char*, const FixturePdf*> sources[] = {
        {"own.pdf", &own}, {"inherited.pdf", &inherited}, {"encrypted.pdf", &encrypted}};
    for (const auto& [name, fixture] : sources) {
        SCOPED_TRACE(name);
        const auto sourcePath = dir / name;
        fixture->write(sourcePath);
        SourceDocument source(sourcePath.string(), {"own", false});

        const auto outputPath = dir / (std::string("placed-") + name);
        velmora::test::TargetDocument target(outputPath);
        for (int n = 1; n <= source.pageCount(); ++n)
            AddPageOfNaturalSize(target.document(), velmora::pdi::importPage(source, n, target.document()));
        target.close();
        ExpectQpdfCheckPasses(outputPath);

        for (int n = 1; n <= source.pageCount(); ++n) {
            SCOPED_TRACE("page " + std::to_string(n));
            const GreyImage expected = RenderGreyPage(sourcePath, n, dir, "own");
            const GreyImage actual = RenderGreyPage(outputPath, n, dir);
            EXPECT_EQ(actual.width, expected.width);
            EXPECT_EQ(actual.height, expected.height);
            EXPECT_LT(DifferingShare(expected, actual), 0.002);
        }
    }
    // The comparison notices a page that is not the same.
    const GreyImage first = RenderGreyPage(dir / "own.pdf", 1, dir);
    FixturePdf other;
    other.pages.resize(2);
    other.write(dir / "other.pdf");
    EXPECT_GT(DifferingShare(first, RenderGreyPage(dir / "other.pdf", 2, dir)), 0.01);
}

TEST(ImportPage, MissingPagesAndInfoModeDocumentsGiveNoPage)
{
    TempDir dir;
    velmora::test::WriteSimplePdf(dir / "three.pdf", 3);
    velmora::test::TargetDocument target;
    SourceDocument source((dir / "three.pdf").string(), {});
    SourceDocument infoOnly((dir / "three.pdf").string(), {"", true});
    const std::tuple<const SourceDocument*, int, int> cases[] = {
        {&source, 0, velmora::pdi::kNoSuchPage},
        {&source, 4, velmora::pdi::kNoSuchPage},
        {&source, -1, velmora::pdi::kNoSuchPage},
        {&infoOnly, 1, velmora::pdi::kPageOfInfoDocument},
    };
    for (const auto& [doc, page, number] : cases) {
        // Copies of the bindings: clang 14 (the sanitizer build) cannot capture them.
        const auto error = velmora::test::ThrownError(
            [&, doc = doc, page = page] { velmora::pdi::importPage(*doc, page, target.document()); });
        ASSERT_TRUE(error) << "page " << page << " imported";
        EXPECT_EQ(error->number(), number) << "page " << page;
        EXPECT_NE(std::string(error->what()).find("three.pdf"), std::string::npos) << error->what();
    }
    EXPECT_EQ(velmora::pdi::importPage(source, 3, target.document()).geometry.width, 200);
}

namespace {

// The text pdftotext finds on each page of a file.
std::vector<std::string> PageTexts(const std::filesystem::path& pdf)
{
    std::vector<std::string> pages{""};
    for (char c : RunCommand("pdftotext -q " + ShellQuote(pdf.string()) + " -")) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    pages.pop_back();  // after the last page's form feed
    return pages;
}

}  // namespace

TEST(ImportPage, PagesOfALargeSourceStayRightWhenItsParsedObjectsAreLetGo)
{
    TempDir dir;
    constexpr int kPages = 70;
    FixturePdf streams;
    streams.objectStreams = true;
    // A plain cross-reference table lets its parse go as well.
    FixturePdf plain;
    FixturePdf inherited;
    inherited.inheritAttributes = true;
    inherited.objectStreams = true;
    FixturePdf encrypted;
    encrypted.objectStreams = true;
    encrypted.encryption = velmora::test::FixtureEncryption::R4Aes;
    encrypted.userPassword = "usr";
    encrypted.ownerPassword = "own";
    const std::pair<const char*, FixturePdf*> sources[] = {
        {"streams.pdf", &streams}, {"plain.pdf", &plain}, {"inherited.pdf", &inherited}, {"encrypted.pdf", &encrypted}};
    for (const auto& [name, fixture] : sources) {
        SCOPED_TRACE(name);
        fixture->pages.assign(kPages, FixturePage{});
        fixture->write(dir / name);
        SourceDocument source((dir / name).string(), {"own", false});
        ASSERT_EQ(source.pageCount(), kPages);
        ASSERT_LT(source.pagesPerRelease() * 2, kPages) << "the pages must outlast two releases";

        // All pages in order into one output, then in reverse into a second output fed
        // by the same source while the first is still open, and page 1 once more.
        velmora::test::TargetDocument forward(dir / (std::string("forward-") + name));
        velmora::test::TargetDocument backward(dir / (std::string("backward-") + name));
        for (int n = 1; n <= kPages; ++n) {
            AddPageOfNaturalSize(forward.document(), velmora::pdi::importPage(source, n, forward.document()));
            AddPageOfNaturalSize(backward.document(),
                                 velmora::pdi::importPage(source, kPages + 1 - n, backward.document()));
        }
        AddPageOfNaturalSize(forward.document(), velmora::pdi::importPage(source, 1, forward.document()));
        forward.close();
        backward.close();

        std::vector<std::string> expected;
        for (int n = 1; n <= kPages; ++n) expected.push_back("P" + std::to_string(n) + "q");
        expected.push_back("P1q");
        for (const auto& [output, order] :
             {std::pair{std::string("forward-"), expected},
              std::pair{std::string("backward-"), std::vector<std::string>(expected.rend() - kPages, expected.rend())}}) {
            SCOPED_TRACE(output);
            ExpectQpdfCheckPasses(dir / (output + name));
            const std::vector<std::string> texts = PageTexts(dir / (output + name));
            ASSERT_EQ(texts.size(), order.size());
            for (size_t i = 0; i < texts.size(); ++i)
                EXPECT_NE(texts[i].find(order[i]), std::string::npos) << "page " << i + 1 << ": " << texts[i];
        }
    }
    // The page drawn matches its source, not only its text.
    const GreyImage expected = RenderGreyPage(dir / "streams.pdf", kPages, dir);
    EXPECT_LT(DifferingShare(expected, RenderGreyPage(dir / "forward-streams.pdf", kPages, dir)), 0.002);
    EXPECT_LT(DifferingShare(expected, RenderGreyPage(dir / "backward-streams.pdf", 1, dir)), 0.002);
}

TEST(ImportPage, ASourceChangedWhileOpenGivesNoPageMixedOfBothFiles)
{
    // Another file in its place, smaller, or of the very same size and bytes (put in
    // place by a rename, as editors save).
    for (const bool sameSize : {false, true}) {
        SCOPED_TRACE(sameSize ? "the same size" : "smaller");
        TempDir dir;
        const auto path = dir / "changing.pdf";
        FixturePdf original;
        original.objectStreams = true;
        original.pages.assign(70, FixturePage{});
        original.write(path);
        SourceDocument source(path.string(), {});
        velmora::test::TargetDocument target;
        for (int n = 1; n <= source.pagesPerRelease(); ++n) velmora::pdi::importPage(source, n, target.document());
        if (sameSize) {
            original.write(dir / "again.pdf");
            ASSERT_EQ(std::filesystem::file_size(dir / "again.pdf"), std::filesystem::file_size(path));
            std::filesystem::rename(dir / "again.pdf", path);
        } else {
            velmora::test::WriteSimplePdf(path, 3);
        }
        const auto error = velmora::test::ThrownError(
            [&] { velmora::pdi::importPage(source, source.pagesPerRelease() + 1, target.document()); });
        ASSERT_TRUE(error);
        // The whole source fails, not the page: nothing later of it is taken either.
        EXPECT_EQ(error->number(), velmora::pdi::kSourceNoLongerReadable);
        EXPECT_NE(std::string(error->what()).find("changing.pdf"), std::string::npos) << error->what();
        EXPECT_NE(std::string(error->what()).find("changed while it was being read"), std::string::npos);
    }
}

TEST(ImportPage, AWidePageTreeIsReadAgainOnlyNowAndThenAndASourceOfManyOutputsSeldom)
{
    // One node of 4,000 pages: its list of children alone is more than a release lets
    // be read, and it is read again after each release while the open confirms the
    // count. A source whose pages go to many outputs keeps its parse for about a quarter
    // of a pass, by pages or by bytes read (the open's count reads every page here).
    TempDir dir;
    const auto path = dir / "wide.pdf";
    constexpr int kPages = 4000;
    {
        // Pages without content: no stream to compress, so the file is written fast.
        QPDF pdf;
        pdf.emptyPDF();
        QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        for (int n = 0; n < kPages; ++n) {
            QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 300] >>");
            page.replaceKey("/Parent", root);
            kids.appendItem(pdf.makeIndirectObject(page));
        }
        root.replaceKey("/Kids", kids);
        root.replaceKey("/Count", QPDFObjectHandle::newInteger(kPages));
        QPDFWriter(pdf, path.c_str()).write();
    }
    struct Case {
        bool manyOutputs;
        int mostAtOpen, mostAfterAllPages;  // readings again
    };
    for (const Case& c : {Case{false, kPages / 32, kPages / 8}, Case{true, 4, 8}}) {
        SCOPED_TRACE(c.manyOutputs ? "many outputs" : "one output");
        SourceDocument source(path.string(), {"", false, c.manyOutputs});
        ASSERT_EQ(source.pageCount(), kPages);
        EXPECT_LE(source.readingsAgain(), c.mostAtOpen);
        velmora::test::TargetDocument target;
        for (int n = 1; n <= kPages; ++n) velmora::pdi::importPage(source, n, target.document());
        EXPECT_LE(source.readingsAgain(), c.mostAfterAllPages);
    }
}

namespace {

// Plain pages, each with `objectBytes` of numbers in arrays its resources refer to and
// a content stream of about `contentBytes`. With object streams, the pages hang from
// nodes of seven, so that confirming the page count reads the nodes, not every page,
// and each page's numbers lie in small objects that fill streams of their own.
void WritePagesOfWeight(const std::filesystem::path& path, int pages, int objectBytes, int contentBytes,
                        bool objectStreams)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle rootKids = QPDFObjectHandle::newArray();
    QPDFObjectHandle node;
    unsigned state = 12345u;  // numbers without a pattern: object streams may be compressed
    for (int n = 0; n < pages; ++n) {
        if (n % 7 == 0) {
            node = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages /Kids [] /Count 0 >>"));
            node.replaceKey("/Parent", root);
            rootKids.appendItem(node);
        }
        QPDFObjectHandle data = QPDFObjectHandle::newArray();
        for (int written = 0; written < objectBytes;) {
            std::string numbers = "[";
            while (numbers.size() < 400 && written + static_cast<int>(numbers.size()) < objectBytes) {
                state = state * 1103515245u + 12345u;
                numbers += " " + std::to_string(state >> 4);
            }
            written += static_cast<int>(numbers.size());
            data.appendItem(pdf.makeIndirectObject(QPDFObjectHandle::parse(numbers + " ]")));
        }
        std::string content = "% " + std::string(static_cast<size_t>(contentBytes), 'c') + "\n0 0 10 10 re f\n";
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 200 300] /Resources << /Properties << /P0 << /Data null >> >> >> >>"));
        page.getKey("/Resources").getKey("/Properties").getKey("/P0").replaceKey("/Data", pdf.makeIndirectObject(data));
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        page.replaceKey("/Parent", node);
        node.getKey("/Kids").appendItem(page);
        node.replaceKey("/Count", QPDFObjectHandle::newInteger(node.getKey("/Kids").getArrayNItems()));
    }
    root.replaceKey("/Kids", rootKids);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(pages));
    QPDFWriter writer(pdf, path.string().c_str());
    writer.setStaticID(true);
    writer.setCompressStreams(false);  // the content's bytes as they are in the file
    writer.setObjectStreamMode(objectStreams ? qpdf_o_generate : qpdf_o_disable);
    writer.write();
}

}  // namespace

TEST(ImportPage, PagesNeedingManyObjectsLetTheParseGoSoonerThanOthers)
{
    // Whether the parse was let go shows in the readings of the file again: two pages
    // are read after the ones imported, as the first page after an open is not counted.
    struct Case {
        const char* name;
        int objectBytes;
        int contentBytes;
        bool objectStreams;
        bool letGo;
    };
    const Case cases[] = {
        {"objects", 100000, 10, true, true},
        // Content is copied as it is stored, not parsed and kept.
        {"content", 10, 100000, true, false},
        // Without object streams only what the pages need is parsed, but that is kept
        // as well: objects of their own on every page add up over a large file.
        {"objects-plain", 100000, 10, false, true},
        {"content-plain", 10, 100000, false, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / (std::string(c.name) + ".pdf");
        WritePagesOfWeight(path, 70, c.objectBytes, c.contentBytes, c.objectStreams);
        SourceDocument source(path.string(), {});
        // Enough pages to parse twice what reading the file again costs, or a megabyte.
        constexpr int kImported = 12;
        ASSERT_GT(source.pagesPerRelease(), kImported + 2);
        velmora::test::TargetDocument target(dir / (std::string("out-") + c.name + ".pdf"));
        for (int n = 1; n <= kImported; ++n)
            AddPageOfNaturalSize(target.document(), velmora::pdi::importPage(source, n, target.document()));
        for (int n = kImported + 1; n <= kImported + 2; ++n)
            AddPageOfNaturalSize(target.document(), velmora::pdi::importPage(source, n, target.document()));
        EXPECT_EQ(source.readingsAgain() > 0, c.letGo) << source.readingsAgain();
        target.close();
        ExpectQpdfCheckPasses(dir / (std::string("out-") + c.name + ".pdf"));
    }
}

TEST(ImportPage, ALongFileWhosePagesNeedFewObjectsIsReadAFewTimesOverNotAgainEveryFewPages)
{
    // Each release reads the file's cross-reference data again, which grows with the
    // file, and the first page after it reads again what it shares with the pages
    // before: a long file whose pages need a few objects each was read again every few
    // pages (with object streams, 200 times over 1,000 pages), so a pass through it
    // read it seven to nine times over.
    TempDir dir;
    for (const bool objectStreams : {false, true}) {
        SCOPED_TRACE(objectStreams ? "object streams" : "plain");
        const auto path = dir / (objectStreams ? "compressed.pdf" : "plain.pdf");
        WritePagesOfWeight(path, 1000, 2000, 10, objectStreams);
        const unsigned long long before = velmora::pdi::SourceFileInput::allReadBytes();
        int readingsAgain = 0;
        {
            SourceDocument source(path.string(), {});
            velmora::test::TargetDocument target(dir / "out.pdf");
            for (int n = 1; n <= source.pageCount(); ++n)
                AddPageOfNaturalSize(target.document(), velmora::pdi::importPage(source, n, target.document()));
            readingsAgain = source.readingsAgain();
        }
        const unsigned long long read = velmora::pdi::SourceFileInput::allReadBytes() - before;
        EXPECT_GT(readingsAgain, 0) << "the file is long enough for its parse to be let go";
        EXPECT_LE(read, 5 * std::filesystem::file_size(path))
            << read << " bytes read of a file of " << std::filesystem::file_size(path) << ", read again "
            << readingsAgain << " times";
    }
}
