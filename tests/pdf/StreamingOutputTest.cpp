// Output written object by object: a merge of mixed sources keeps every page in order
// and opens with its passwords at each kind of encryption; a cancelled close leaves
// no file and the old destination as it was.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "pdf/api/PdfObject.h"

#include "PdfTestSupport.h"
#include "import/FixturePdf.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

struct Sources {
    std::string plain, encrypted, image;
};

// Writes the three fixtures into dir: a 3-page plain PDF, a 2-page PDF encrypted with two
// passwords, and a 16x16 PNG; only the paths are returned.
Sources MakeSources(TempDir& dir)
{
    Sources s{(dir / "plain.pdf").string(), (dir / "locked.pdf").string(), (dir / "red.png").string()};
    WriteSimplePdf(s.plain, 3);
    WriteEncryptedPdf(s.encrypted, 2, FixtureEncryption::R4Aes, "in", "boss");
    WritePng(s.image, 16, 16);
    return s;
}

// Pages: plain 1-3, the image, a text line, locked 1-2, plain 1 again (its objects were
// written already with the first copy of that source).
void WriteMerge(PDF* p, const Sources& s, const std::string& out, const char* beginOptions = "")
{
    // An ASSERT here returns only from WriteMerge, and one inside copyPages returns only from the
    // lambda, so the caller still goes on to PDF_close.
    ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, beginOptions), 1);
    // Each source page gets its own new output page and is closed before that page ends; the
    // source document is closed only after its last copied page.
    auto copyPages = [&](const std::string& path, const char* options, int last) {
        const int doc = PDF_open_pdi_document(p, path.c_str(), 0, options);
        ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
        for (int n = 1; n <= last; ++n) {
            const int page = PDF_open_pdi_page(p, doc, n, "");
            ASSERT_GE(page, 0) << PDF_get_errmsg(p);
            PDF_begin_page(p, 595, 842);
            PDF_fit_pdi_page(p, page, 0, 0, "adjustpage");
            PDF_close_pdi_page(p, page);
            PDF_end_page(p);
        }
        PDF_close_pdi(p, doc);
    };
    copyPages(s.plain, "", 3);
    PDF_begin_page(p, 595, 842);
    // The image handle is used unchecked; this page carries no text, which is why its expected
    // text is empty.
    PDF_fit_image(p, PDF_load_image(p, "png", s.image.c_str(), 0, ""), 0, 0, "adjustpage");
    PDF_end_page(p);
    PDF_begin_page(p, 595, 842);
    PDF_setfont(p, PDF_load_font(p, "Helvetica", 0, "host", ""), 20);
    PDF_fit_textline(p, "Streamed text", 0, 50, 400, "");
    PDF_end_page(p);
    // The encrypted fixture is opened with "boss", the second of the two passwords it was written
    // with.
    copyPages(s.encrypted, "password boss", 2);
    copyPages(s.plain, "", 1);
    // The title is what pdfinfo must later print for every encryption setting.
    PDF_set_info(p, "Title", "Merged");
}

TEST(StreamingOutputTest, MixedSourcesMergeInOrderAndOpenWithTheirPasswords)
{
    TempDir dir;
    const Sources sources = MakeSources(dir);
    // One entry per output page in the order WriteMerge writes them; eight in all, matching the
    // page count checked in the cancel test.
    const std::vector<std::string> expected{"P1q", "P2q", "P3q", "", "Streamed text", "P1q", "P2q", "P1q"};
    for (const char* compatibility : {"", "1.3", "1.4", "1.6"}) {
        SCOPED_TRACE(*compatibility ? compatibility : "unencrypted");
        const std::string out = (dir / "merged.pdf").string();
        // The leading blank lets it be pasted straight after the poppler tool name; unencrypted
        // runs pass no password.
        const std::string password = *compatibility ? " -upw user" : "";
        {
            PdfObject p;
            if (*compatibility) {
                PDF_set_parameter(p, "compatibility", compatibility);
                PDF_set_parameter(p, "userpassword", "user");
                PDF_set_parameter(p, "masterpassword", "owner");
            }
            // Encryption parameters must be set before WriteMerge begins the document.
            WriteMerge(p, sources, out);
            PDF_close(p);
        }
        // With no encryption pw is dropped, so the same plain check runs twice; otherwise each
        // password alone must pass.
        for (const char* pw : {"--password=user", "--password=owner"}) {
            int status = 0;
            const std::string check = Shell("qpdf --check " + std::string(*compatibility ? pw : "") + " " +
                                                ShellQuote(out) + " 2>&1",
                                            &status);
            EXPECT_EQ(status, 0) << check;
        }
        if (*compatibility) {
            int status = 0;
            // Any nonzero exit counts as refusal.
            Shell("qpdf --check --password=wrong " + ShellQuote(out) + " >/dev/null 2>&1", &status);
            EXPECT_NE(status, 0) << "opens with a wrong password";
        }
        EXPECT_NE(Shell("pdfinfo" + password + " " + ShellQuote(out)).find("Merged"), std::string::npos);
        for (size_t n = 1; n <= expected.size(); ++n) {
            std::string text = Shell("pdftotext" + password + " -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                     " " + ShellQuote(out) + " - 2>&1");
            // Trailing blanks, newlines and form feeds are cut; for a page of only "\f",
            // find_last_not_of gives npos, npos + 1 wraps to 0 and the whole string is erased,
            // giving "".
            text.erase(text.find_last_not_of(" \n\f") + 1);
            EXPECT_EQ(text, expected[n - 1]) << "page " << n;
        }
        std::istringstream images(Shell("pdfimages" + password + " -list " + ShellQuote(out)));
        std::string line;
        int imageLines = 0;
        while (std::getline(images, line)) imageLines += line.find(" image ") != std::string::npos;
        EXPECT_EQ(imageLines, 1);
    }
}

// Decrements the counter at each call and cancels once it reaches zero: starting at 3 it answers
// 0, 0, then 1 on the third call.
int CancelAfter(void* data)
{
    int& calls = *static_cast<int*>(data);
    return --calls <= 0 ? 1 : 0;
}

TEST(StreamingOutputTest, ACancelledCloseLeavesNoFileAndTheOldDestination)
{
    TempDir dir;
    const Sources sources = MakeSources(dir);
    const std::string out = (dir / "merged.pdf").string();
    { std::ofstream(out) << "the file that was there"; }
    for (bool linearize : {false, true}) {
        // Cancelled at the first question, at a later one, and at the last one (after
        // the linearising pass, when there is one).
        for (int answerAt : {1, 3, linearize ? 5 : 4}) {
            SCOPED_TRACE(std::to_string(answerAt) + (linearize ? " linearised" : ""));
            // Reset for each case, since CancelAfter counts it down.
            int calls = answerAt;
            {
                PdfObject p;
                WriteMerge(p, sources, out, linearize ? "linearize=true" : "");
                // The callback is installed after all pages are written, so only the close can be
                // cancelled.
                PDF_set_close_cancel(p, &CancelAfter, &calls);
                try {
                    PDF_close(p);
                    ADD_FAILURE() << "closed although cancelled";
                } catch (const PdfLibError& e) {
                    // A cancelled close must throw PdfLibError with kCloseCancelled rather than
                    // return.
                    EXPECT_EQ(e.number(), pdf::kCloseCancelled) << e.what();
                }
                // The temporary file is gone already, before the object is.
                for (const auto& entry : fs::directory_iterator(dir.path()))
                    EXPECT_NE(entry.path().filename().string().rfind(".merged.pdf", 0), 0u) << entry.path();
            }
            // The old destination must keep its bytes in every case.
            std::ifstream in(out);
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, "the file that was there");
        }
    }
    // Never cancelled: the file is written.
    int never = 1000;
    {
        PdfObject p;
        WriteMerge(p, sources, out);
        PDF_set_close_cancel(p, &CancelAfter, &never);
        PDF_close(p);
    }
    EXPECT_EQ(Shell("qpdf --show-npages " + ShellQuote(out)), "8\n");
}

// Pages after the first are written from the same scratch objects: a long document
// holds no record of its written pages, and each page keeps its own content, size and
// compression.
TEST(StreamingOutputTest, WrittenPagesLeaveNothingBehindAndKeepTheirOwnContent)
{
    TempDir dir;
    const std::string out = (dir / "long.pdf").string();
    constexpr int kPages = 300;
    {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1) << PDF_get_errmsg(p);
        int objectsAfterThird = 0;
        for (int n = 1; n <= kPages; ++n) {
            // A width of 200 + n gives each page its own MediaBox, checked below.
            PDF_begin_page(p, 200 + n, 300);
            // Odd pages have a content long enough to be compressed, even ones a short one.
            if (n % 2)
                for (int i = 0; i < 60; ++i) PDF_translate(p, n, i);
            else
                PDF_setcolor(p, "fill", "rgb", 0, 0, 1, 0);
            PDF_end_page(p);
            // Snapshot of the in-memory object count once the first pages have been written.
            if (n == 3) objectsAfterThird = static_cast<PDF*>(p)->doc().qpdf().getObjectCount();
        }
        // 297 more pages must not add objects to the in-memory QPDF.
        EXPECT_EQ(static_cast<PDF*>(p)->doc().qpdf().getObjectCount(), objectsAfterThird);
        PDF_close(p);
    }
    // echo $? turns qpdf's exit status into the text compared.
    EXPECT_EQ(Shell("qpdf --check " + ShellQuote(out) + " >/dev/null 2>&1; echo $?"), "0\n");
    QPDF written;
    written.processFile(out.c_str());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(written).getAllPages();
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));
    for (int n = 1; n <= kPages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        QPDFPageObjectHelper& page = pages[static_cast<size_t>(n - 1)];
        // MediaBox item 2 is the upper x, i.e. the width set with PDF_begin_page.
        EXPECT_EQ(page.getMediaBox().getArrayItem(2).getNumericValue(), 200 + n);
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        ASSERT_TRUE(contents.isStream());
        // A filter must appear on the long odd-page contents and be absent from the short even
        // ones.
        EXPECT_EQ(contents.getDict().hasKey("/Filter"), n % 2 == 1);
        auto data = contents.getStreamData();
        const std::string text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        if (n % 2)
            EXPECT_NE(text.find("1 0 0 1 " + std::to_string(n) + " 59 cm"), std::string::npos) << text;
        else
            EXPECT_EQ(text.find(" cm"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace velmora::test
