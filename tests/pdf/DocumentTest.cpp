// Documents, pages, graphics state, information, viewer options, security and the
// atomic write, read back with qpdf and poppler.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QUtil.hh>

#include "PdfTestSupport.h"
#include "pdf/document/OwnTemporary.h"
#include "support/DiskSyncProbe.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Writes a document of `pages` A4 pages; `setUp` runs before begin_document.
template <class SetUp>
std::string WriteDocument(const TempDir& dir, int pages, SetUp setUp, const char* beginOptions = "")
{
    // Every call writes to the same out.pdf in `dir`, so a second call with the same TempDir
    // replaces the first output rather than adding a file.
    std::string out = (dir / "out.pdf").string();
    PdfObject p;
    // `setUp` runs before PDF_begin_document because settings such as compatibility and passwords
    // are refused once a document has begun, as the "compatibility after begin" case expects.
    setUp(static_cast<PDF*>(p));
    EXPECT_EQ(PDF_begin_document(p, out.c_str(), 0, beginOptions), 1) << PDF_get_errmsg(p);
    PDF_set_info(p, "Creator", "Velmora PDF Manager Standard 4.0");
    for (int i = 0; i < pages; ++i) {
        PDF_begin_page(p, 595, 842);
        // The fill colour gives each page a non-empty content stream: one `rg` operator, as the
        // content check in the next test shows.
        PDF_setcolor(p, "fill", "rgb", 1, 0, 0, 0);
        PDF_end_page(p);
    }
    PDF_close(p);
    return out;
}

std::string Check(const std::string& pdf, const std::string& extra = "")
{
    // Returns qpdf's report, not a verdict. Callers search it for "No syntax or stream encoding
    // errors". `extra` carries options such as a password for encrypted outputs.
    return Shell("qpdf --check " + extra + " " + ShellQuote(pdf));
}

TEST(DocumentTest, PagesAndGraphicsStateMakeAValidFile)
{
    TempDir dir;
    std::string out = (dir / "graphics.pdf").string();
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    // The expected stream below traces these calls in order. The translate gives "1 0 0 1 100 200
    // cm". The 90° rotate gives "0 1 -1 0 0 0 cm" (cos 0, sin 1). The rgb fill gives "rg", the
    // gray stroke gives "G", and the restore gives "Q". The unused fourth colour argument is not
    // written.
    PDF_save(p);
    PDF_translate(p, 100, 200);
    PDF_rotate(p, 90);
    PDF_setcolor(p, "fill", "rgb", 0.5, 0.25, 1, 0);
    PDF_setcolor(p, "stroke", "gray", 0.5, 0, 0, 0);
    PDF_restore(p);
    PDF_end_page(p);
    PDF_begin_page(p, 612, 792);
    // The page size is readable while the page is open, and it reflects the size given to
    // begin_page.
    EXPECT_DOUBLE_EQ(PDF_get_value(p, "pagewidth", 0), 612);
    EXPECT_DOUBLE_EQ(PDF_get_value(p, "pageheight", 0), 792);
    PDF_end_page(p);
    PDF_close(p);

    EXPECT_NE(Check(out).find("No syntax or stream encoding errors"), std::string::npos) << Check(out);
    std::string info = Shell("pdfinfo -f 1 -l 2 " + ShellQuote(out));
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  612 x 792"), std::string::npos) << info;
    // No compatibility was set, so the header shows the default version.
    EXPECT_NE(info.find("PDF version:     1.6"), std::string::npos) << info;

    QPDF pdf;
    pdf.processFile(out.c_str());
    // qpdf_dl_generalized decodes the stream's filters, so the text compared is the uncompressed
    // operators.
    auto data = QPDFPageDocumentHelper(pdf).getAllPages()[0].getObjectHandle().getKey("/Contents")
                    .getStreamData(qpdf_dl_generalized);
    std::string text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    EXPECT_EQ(text, "q\n1 0 0 1 100 200 cm\n0 1 -1 0 0 0 cm\n0.5 0.25 1 rg\n0.5 G\nQ\n");
}

TEST(DocumentTest, MisusedCallsThrowAndRememberTheError)
{
    // Each case must throw PdfLibError with `number`, and the same number and message must stay
    // readable afterwards through PDF_get_errnum and PDF_get_errmsg.
    const struct {
        const char* what;
        void (*call)(PDF*);
        int number;
    } cases[] = {
        {"unknown parameter", [](PDF* p) { PDF_set_parameter(p, "nosuchkey", "1"); }, 1110},
        {"bad compatibility", [](PDF* p) { PDF_set_parameter(p, "compatibility", "1.2"); }, 1110},
        {"unknown permission", [](PDF* p) { PDF_set_parameter(p, "permissions", "noprint nofly"); }, 1110},
        {"page outside a document", [](PDF* p) { PDF_begin_page(p, 595, 842); }, 2000},
        {"restore without save",
         [](PDF* p) {
             // An empty file name begins an in-memory document, so these cases need no folder.
             PDF_begin_document(p, "", 0, "");
             PDF_begin_page(p, 100, 100);
             PDF_restore(p);
         },
         2000},
        {"page too small",
         [](PDF* p) {
             PDF_begin_document(p, "", 0, "");
             PDF_begin_page(p, 0, 100);
         },
         1110},
        {"close without pages",
         [](PDF* p) {
             PDF_begin_document(p, "", 0, "");
             PDF_close(p);
         },
         2000},
        {"unknown begin option", [](PDF* p) { PDF_begin_document(p, "", 0, "pagelayout=default fast=true"); }, 1100},
        {"compatibility after begin",
         [](PDF* p) {
             PDF_begin_document(p, "", 0, "");
             PDF_set_parameter(p, "compatibility", "1.4");
         },
         2000},
        {"colour out of range",
         [](PDF* p) {
             PDF_begin_document(p, "", 0, "");
             PDF_begin_page(p, 100, 100);
             PDF_setcolor(p, "fill", "rgb", 2, 0, 0, 0);
         },
         1110},
        {"bad image handle",
         [](PDF* p) {
             PDF_begin_document(p, "", 0, "");
             PDF_begin_page(p, 100, 100);
             PDF_fit_image(p, 7, 0, 0, "");
         },
         2010},
    };
    // A fresh object for each case, so no error or begun document carries over from the one
    // before.
    for (const auto& c : cases) {
        PdfObject p;
        try {
            c.call(p);
            // This line is reached only if the call returned without throwing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what << ": " << e.what();
            EXPECT_EQ(PDF_get_errnum(p), c.number) << c.what;
            EXPECT_STREQ(PDF_get_errmsg(p), e.what()) << c.what;
        }
    }
}

TEST(DocumentTest, CompatibilitySetsHeaderAndEncryption)
{
    // Each compatibility maps to a security handler revision: 1.3 gives R 2, 1.4 and 1.5 give R 3,
    // and 1.6 and 1.7 give R 4 with AES.
    const struct {
        const char* version;
        const char* revision;
        const char* method;
    } cases[] = {
        {"1.3", "R = 2", "RC4"},   {"1.4", "R = 3", "RC4"},   {"1.5", "R = 3", "RC4"},
        {"1.6", "R = 4", "AESv2"}, {"1.7", "R = 4", "AESv2"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string out = WriteDocument(dir, 1, [&](PDF* p) {
            PDF_set_parameter(p, "compatibility", c.version);
            PDF_set_parameter(p, "userpassword", "user");
            PDF_set_parameter(p, "masterpassword", "owner");
            // The trailing space in the permission list is accepted.
            PDF_set_parameter(p, "permissions", "noprint nocopy ");
        });
        // The first eight bytes are "%PDF-" followed by the three-character version, so the header
        // follows the compatibility setting.
        EXPECT_EQ(ReadFileBytes(out).substr(0, 8), std::string("%PDF-") + c.version) << c.version;
        std::string shown = Shell("qpdf --show-encryption --password=owner " + ShellQuote(out));
        EXPECT_NE(shown.find(c.revision), std::string::npos) << c.version << shown;
        EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos) << shown;
        EXPECT_NE(shown.find("print high resolution: not allowed"), std::string::npos) << shown;
        EXPECT_NE(shown.find("extract for any purpose: not allowed"), std::string::npos) << shown;
        // Only printing and copying were denied, so modification stays allowed.
        EXPECT_NE(shown.find("modify anything: allowed"), std::string::npos) << shown;
        // A plain string comparison is enough because every version here is one digit, a dot and
        // one digit, so only "1.6" and "1.7" pass.
        if (std::string(c.version) >= "1.6")
            EXPECT_NE(shown.find(std::string("stream encryption method: ") + c.method), std::string::npos) << shown;
        // The file must also open and check clean with the user password.
        EXPECT_NE(Check(out, "--password=user").find("No syntax or stream encoding errors"), std::string::npos);
    }
}

TEST(DocumentTest, SecurityRulesForPasswordsAndPermissions)
{
    {  // a user password alone also opens with owner rights
        TempDir dir;
        // No master password is given, so the user password alone must carry owner rights.
        std::string out = WriteDocument(dir, 1, [](PDF* p) { PDF_set_parameter(p, "userpassword", "only"); });
        std::string shown = Shell("qpdf --show-encryption --password=only " + ShellQuote(out));
        EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos) << shown;
    }
    {  // non-ASCII passwords are stored as viewers encode what is typed (PDFDocEncoding)
        TempDir dir;
        std::string out = WriteDocument(dir, 1, [](PDF* p) {
            PDF_set_parameter(p, "compatibility", "1.4");
            // The password is given in UTF-8. The check below opens the file with its Latin-1
            // bytes, ü as \xFC and ß as \xDF.
            PDF_set_parameter(p, "userpassword", "Grüße");
        });
        QPDF pdf;
        // The literal is split after \xDF because "e" is a hex digit and would otherwise become
        // part of the escape.
        EXPECT_NO_THROW(pdf.processFile(out.c_str(), "Gr\xFC\xDF" "e"));
    }
    // Two versions times two layouts give four outputs. Each must report the same six permission
    // lines, whether linearised or not.
    for (const char* version : {"1.4", "1.6"}) {  // the four 128-bit permissions map to their own bits, RC4 and AES
        for (const bool linearize : {false, true}) {
            TempDir dir;
            std::string out = WriteDocument(
                dir, 1,
                [&](PDF* p) {
                    PDF_set_parameter(p, "compatibility", version);
                    PDF_set_parameter(p, "masterpassword", "owner");
                    // Only high-resolution printing is denied, so the check below expects
                    // low-resolution printing to remain allowed.
                    PDF_set_parameter(p, "permissions", "noassemble noaccessible noforms nohiresprint");
                },
                linearize ? "linearize=true" : "");
            std::string shown = Shell("qpdf --show-encryption --password=owner " + ShellQuote(out));
            for (const char* line :
                 {"extract for accessibility: not allowed", "modify document assembly: not allowed",
                  "modify forms: not allowed", "print low resolution: allowed", "print high resolution: not allowed",
                  "extract for any purpose: allowed"})
                EXPECT_NE(shown.find(line), std::string::npos) << version << " " << line << "\n" << shown;
        }
    }
    {  // a password with characters PDFDocEncoding lacks could be typed in no reader
        // ü, ß and € are accepted, so the second string gives an empty result. The first gives
        // back "пароль".
        EXPECT_EQ(PdfPasswordUnusableCharacters("Grüße € пароль п"), "пароль");
        EXPECT_EQ(PdfPasswordUnusableCharacters("Grüße €"), "");
        for (const char* key : {"userpassword", "masterpassword"}) {
            PdfObject p;
            try {
                // The refusal comes from set_parameter itself, before any document exists. The
                // message must quote the Cyrillic part of the password.
                PDF_set_parameter(p, key, "Gr\u00FC\u00DF-\u043A\u043B\u044E\u0447");
                ADD_FAILURE() << key;
            } catch (const PdfLibError& e) {
                EXPECT_EQ(e.number(), pdf::kBadParameter) << key;
                EXPECT_NE(std::string(e.what()).find(": ключ"), std::string::npos) << e.what();
            }
        }
    }
    const struct {
        const char* what;
        const char* compatibility;
        const char* master;
        const char* permissions;
        int number;
    } failures[] = {
        {"permissions without a master password", "1.6", nullptr, "noprint", 2200},
        {"128-bit permission at PDF 1.3", "1.3", "owner", "noassemble", 1432},
    };
    // Both failures are found by begin_document, which throws. The empty folder check then shows
    // that no output or temporary file was left.
    for (const auto& f : failures) {
        TempDir dir;
        PdfObject p;
        PDF_set_parameter(p, "compatibility", f.compatibility);
        // A null `master` leaves the master password unset, which is the failing condition of the
        // first case.
        if (f.master) PDF_set_parameter(p, "masterpassword", f.master);
        PDF_set_parameter(p, "permissions", f.permissions);
        try {
            PDF_begin_document(p, (dir / "x.pdf").c_str(), 0, "");
            ADD_FAILURE() << f.what;
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), f.number) << f.what;
        }
        EXPECT_TRUE(fs::is_empty(dir.path())) << f.what;
    }
}

TEST(DocumentTest, LinearisedOutputChecksClean)
{
    TempDir dir;
    // The option list tolerates leading, trailing and doubled spaces.
    std::string out = WriteDocument(dir, 3, [](PDF* p) { PDF_set_parameter(p, "userpassword", "u"); },
                                    " pagelayout=default  linearize=true ");
    std::string checked = Shell("qpdf --check-linearization --password=u " + ShellQuote(out));
    EXPECT_NE(checked.find("no linearization errors"), std::string::npos) << checked;

    // Linearising asks for image data twice; both times it must be the same.
    std::string png = (dir / "a.png").string(), tiff = (dir / "a.tif").string();
    // Colour type 6 is PNG's RGB with alpha, so the image carries a soft mask as well as colour
    // data.
    WritePng(png, 40, 40, {.colourType = 6});
    WriteTiff(tiff, 40, 40, {.compression = TiffCompression::Lzw});
    std::string images = (dir / "images.pdf").string();
    PdfObject p;
    PDF_begin_document(p, images.c_str(), 0, "linearize=true");
    for (const std::string& image : {png, tiff}) {
        PDF_begin_page(p, 40, 40);
        PDF_fit_image(p, PDF_load_image(p, "auto", image.c_str(), 0, ""), 0, 0, "");
        PDF_end_page(p);
    }
    PDF_close(p);
    checked = Shell("qpdf --check-linearization " + ShellQuote(images));
    EXPECT_NE(checked.find("no linearization errors"), std::string::npos) << checked;
    EXPECT_NE(Check(images).find("No syntax or stream encoding errors"), std::string::npos);
}

TEST(DocumentTest, ViewerOptionsAndInformationReachTheCatalog)
{
    TempDir dir;
    std::string out = (dir / "viewer.pdf").string();
    std::vector<std::string> dates;
    {
        PdfObject p;
        // Viewer options are set before the document begins. "hidemenubar false" must produce no
        // entry at all, not an entry set to false.
        PDF_set_parameter(p, "hidetoolbar", "true");
        PDF_set_parameter(p, "hidemenubar", "false");
        PDF_set_parameter(p, "hidewindowui", "true");
        PDF_set_parameter(p, "displaydoctitle", "true");
        // "type fitwidth" becomes a catalog /OpenAction whose view is /FitH.
        PDF_set_parameter(p, "openaction", "type fitwidth");
        PDF_set_parameter(p, "openmode", "fullscreen");
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, " pagelayout=twocolumnright "), 1);
        PDF_set_info(p, "Creator", "Velmora PDF Manager Standard 4.0");
        PDF_set_info(p, "Title", "Grüße");
        PDF_set_info(p, "Author", "Ann");
        PDF_set_info(p, "Keywords", "a, b");
        // Set after begin_document, the base URI lands in the catalog's /URI /Base.
        PDF_set_parameter(p, "base", "http://example.org/");
        PDF_begin_page(p, 200, 200);
        // Transition and duration are set inside the first page. The second page checks that they
        // are inherited.
        PDF_set_parameter(p, "transition", "Dissolve");
        PDF_set_value(p, "duration", 5);
        // The crop box is set one edge at a time, and each value can be read back at once.
        PDF_set_value(p, "CropBox/llx", 10);
        PDF_set_value(p, "CropBox/lly", 20);
        PDF_set_value(p, "CropBox/urx", 190);
        PDF_set_value(p, "CropBox/ury", 180);
        EXPECT_DOUBLE_EQ(PDF_get_value(p, "CropBox/urx", 0), 190);
        PDF_end_page(p);
        PDF_begin_page(p, 200, 200);  // inherits transition and duration, not the crop box
        PDF_end_page(p);
        // The dates are the local time with its offset, as qpdf writes its own: in a zone
        // east of UTC by a fraction of an hour.
        const char* zone = std::getenv("TZ");
        const std::string oldZone = zone ? zone : "";
        // In the POSIX form, "<+0530>" names the zone and "-5:30" puts it five and a half hours
        // east of UTC, so the dates must carry +05'30'.
        setenv("TZ", "<+0530>-5:30", 1);
        tzset();
        // Times taken just before and just after the close bracket the creation date. This
        // tolerates a change of second during the write.
        dates.push_back(QUtil::qpdf_time_to_pdf_time(QUtil::get_current_qpdf_time()));
        PDF_close(p);
        dates.push_back(QUtil::qpdf_time_to_pdf_time(QUtil::get_current_qpdf_time()));
        // The previous TZ is restored, or removed if it was unset, so other tests see the original
        // zone.
        zone ? setenv("TZ", oldZone.c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    QPDF pdf;
    pdf.processFile(out.c_str());
    QPDFObjectHandle root = pdf.getRoot();
    EXPECT_EQ(root.getKey("/PageLayout").getName(), "/TwoColumnRight");
    EXPECT_EQ(root.getKey("/PageMode").getName(), "/FullScreen");
    EXPECT_EQ(root.getKey("/OpenAction").getArrayItem(1).getName(), "/FitH");
    QPDFObjectHandle prefs = root.getKey("/ViewerPreferences");
    EXPECT_TRUE(prefs.getKey("/HideToolbar").getBoolValue());
    // hidemenubar was false, so no entry is written.
    EXPECT_TRUE(prefs.getKey("/HideMenubar").isNull());
    EXPECT_TRUE(prefs.getKey("/HideWindowUI").getBoolValue());
    EXPECT_TRUE(prefs.getKey("/DisplayDocTitle").getBoolValue());
    EXPECT_EQ(root.getKey("/URI").getKey("/Base").getUTF8Value(), "http://example.org/");
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Grüße");
    EXPECT_EQ(info.getKey("/Author").getUTF8Value(), "Ann");
    EXPECT_EQ(info.getKey("/Creator").getUTF8Value(), "Velmora PDF Manager Standard 4.0");
    // No Subject was set, so the key is absent.
    EXPECT_TRUE(info.getKey("/Subject").isNull());
    EXPECT_FALSE(info.getKey("/Producer").getUTF8Value().empty());
    const std::string created = info.getKey("/CreationDate").getUTF8Value();
    EXPECT_NE(created.find("+05'30'"), std::string::npos) << created;
    EXPECT_TRUE(created == dates.front() || created == dates.back()) << created << " " << dates.front();
    // One timestamp serves both creation and modification.
    EXPECT_EQ(info.getKey("/ModDate").getUTF8Value(), created);

    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    for (auto& page : pages) {
        EXPECT_EQ(page.getObjectHandle().getKey("/Trans").getKey("/S").getName(), "/Dissolve");
        EXPECT_EQ(page.getObjectHandle().getKey("/Dur").getNumericValue(), 5);
    }
    auto crop = pages[0].getObjectHandle().getKey("/CropBox").getArrayAsRectangle();
    EXPECT_EQ(crop.llx, 10);
    EXPECT_EQ(crop.ury, 180);
    // The crop box belongs to the first page only.
    EXPECT_FALSE(pages[1].getObjectHandle().hasKey("/CropBox"));
}

TEST(DocumentTest, EveryOpenActionAndTransitionName)
{
    // There are six actions and twelve transitions. Each run uses transitions 2i and 2i+1, so six
    // runs cover all twelve.
    const std::pair<const char*, const char*> actions[] = {
        {"fitwidth", "/FitH"},     {"fitheight", "/FitV"},         {"fitwindow", "/Fit"},
        {"fitvisible", "/FitB"},   {"fitvisiblewidth", "/FitBH"},  {"fitvisibleheight", "/FitBV"},
    };
    const char* transitions[] = {"Blinds", "Box",  "Cover", "Dissolve", "Fade",    "Fly",
                                 "Glitter", "Push", "Replace", "Split", "Uncover", "Wipe"};
    for (size_t i = 0; i < std::size(actions); ++i) {
        PdfObject p;
        PDF_set_parameter(p, "openaction", (std::string("type ") + actions[i].first).c_str());
        TempDir dir;
        std::string out = (dir / "a.pdf").string();
        PDF_begin_document(p, out.c_str(), 0, "");
        PDF_begin_page(p, 100, 100);
        PDF_set_parameter(p, "transition", transitions[i * 2]);
        PDF_end_page(p);
        PDF_begin_page(p, 100, 100);
        PDF_set_parameter(p, "transition", transitions[i * 2 + 1]);
        PDF_end_page(p);
        PDF_close(p);
        QPDF pdf;
        pdf.processFile(out.c_str());
        EXPECT_EQ(pdf.getRoot().getKey("/OpenAction").getArrayItem(1).getName(), actions[i].second);
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        std::string second = pages[1].getObjectHandle().getKey("/Trans").getKey("/S").getName();
        // Replace is written as /R. Every other name is written as itself with a slash.
        EXPECT_EQ(second, std::string(transitions[i * 2 + 1]) == "Replace" ? "/R" : std::string("/") + transitions[i * 2 + 1]);
    }
    PdfObject old;
    PDF_set_parameter(old, "compatibility", "1.4");
    // The document begins at 1.4, so Fly must be refused as needing a newer PDF. Even in
    // lowercase, the name is refused for its version and not as unknown.
    PDF_begin_document(old, "", 0, "");
    try {
        PDF_set_parameter(old, "transition", "fly");
        ADD_FAILURE() << "Fly needs PDF 1.5";
    } catch (const PdfLibError& e) {
        EXPECT_EQ(e.number(), pdf::kNeedsNewerPdf);
    }
}

TEST(DocumentTest, OutputAppearsWholeOrNotAtAll)
{
    TempDir dir;
    std::string out = (dir / "keep.pdf").string();
    // A file already holds the name, so each failed attempt below can be checked to leave it
    // untouched.
    WriteFileBytes(out, "old contents");
    {  // a document that fails to close leaves the old file and no temporary file
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        EXPECT_THROW(PDF_close(p), PdfLibError);  // no pages
    }
    EXPECT_EQ(ReadFileBytes(out), "old contents");
    {  // deleted without closing
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        PDF_begin_page(p, 100, 100);
        // The object is destroyed without a close, so the write is dropped.
        PDF_end_page(p);
    }
    EXPECT_EQ(ReadFileBytes(out), "old contents");
    // Only keep.pdf remains, so neither attempt left a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    {  // in memory: nothing is written anywhere
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
        PDF_begin_page(p, 100, 100);
        PDF_end_page(p);
        PDF_close(p);
    }
    // The in-memory document added nothing to the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // A complete write replaces it.
    WriteDocument(dir, 1, [](PDF*) {});
    EXPECT_EQ(ReadFileBytes((dir / "out.pdf").string()).substr(0, 5), "%PDF-");
}

// A file that replaces another reaches the disk before it takes the name, batch or
// not: a crash then leaves the old content or the new, never a file that lost both. A
// new file waits for the disk on its own outside a batch; inside one, the batch flushes
// all of them at once when it finishes, and reports a failure of that flush.
TEST(DocumentTest, AReplacedFileReachesTheDiskBeforeItsNameNewFilesOncePerBatch)
{
    TempDir dir;
    // The probe counts per-file syncs and whole-file-system syncs, and can run a hook or inject an
    // error at each.
    DiskSyncProbe probe;
    const auto write = [](const fs::path& path) {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, path.c_str(), 0, ""), 1) << PDF_get_errmsg(p);
        PDF_begin_page(p, 100, 100);
        PDF_end_page(p);
        PDF_close(p);
        EXPECT_EQ(ReadFileBytes(path.string()).substr(0, 5), "%PDF-") << path;
    };
    const fs::path old = dir / "old.pdf";
    WriteFileBytes(old.string(), "old contents");
    write(dir / "alone.pdf");
    // A new file outside a batch is synced on its own: one file sync and no file-system sync.
    EXPECT_EQ(probe.FileSyncs(), 1);
    {
        pdf::OutputBatch batch;
        std::vector<std::string> oldAtFileSync;
        // The hook reads old.pdf at the moment of the file sync. It must still see the old
        // contents, so the new data reaches the disk before the rename.
        probe.OnFileSync([&] { oldAtFileSync.push_back(ReadFileBytes(old.string())); });
        write(old);
        EXPECT_EQ(oldAtFileSync, std::vector<std::string>{"old contents"});
        probe.OnFileSync(nullptr);
        fs::create_directory(dir / "sub");
        for (const fs::path& added : {dir / "new1.pdf", dir / "new2.pdf", dir / "sub" / "new3.pdf"})
            write(added);
        // alone.pdf and the replaced old.pdf each had a file sync. The three new files inside the
        // batch added none.
        EXPECT_EQ(probe.FileSyncs(), 2);
        EXPECT_EQ(probe.FileSystemSyncs(), 0);
        // One file-system sync covers all three new files, including the one in the subfolder.
        batch.Finish();
        EXPECT_EQ(probe.FileSystemSyncs(), 1);  // one file system
        batch.Finish();
        EXPECT_EQ(probe.FileSystemSyncs(), 1);  // nothing new since

        write(dir / "new4.pdf");
        // The next flush fails with EIO. Finish must throw kCannotWriteOutput and name the folder.
        probe.FailFileSystemSyncs(EIO);
        try {
            batch.Finish();
            ADD_FAILURE() << "a failing flush must be reported";
        } catch (const PdfLibError& error) {
            EXPECT_EQ(error.number(), pdf::kCannotWriteOutput);
            EXPECT_NE(std::string(error.what()).find(dir.path().string()), std::string::npos) << error.what();
        }
        probe.FailFileSystemSyncs(0);
    }
    write(dir / "after.pdf");  // the batch is over: on its own again
    EXPECT_EQ(probe.FileSyncs(), 3);
    // The file-system count of two includes the failed flush. after.pdf adds only a file sync,
    // like alone.pdf.
    EXPECT_EQ(probe.FileSystemSyncs(), 2);
}

// A child process that holds a temporary file of the program's own open (so locked)
// until told to end, as a run of another instance that is still writing.
class LiveWriter {
public:
    // The `ready` pipe carries the temporary file's name from child to parent. The `stop` pipe
    // holds the child until the parent closes its write end.
    explicit LiveWriter(const fs::path& folder)
    {
        int ready[2], stop[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(stop), 0);
        pid_ = fork();
        if (pid_ == 0) {
            // Each side closes the pipe ends it does not use. Without this, the child's read on
            // `stop` would never see end of file.
            close(ready[0]);
            close(stop[1]);
            pdf::OwnTemporary temp(folder.string());
            const std::string name = temp.ok() ? fs::path(temp.path()).filename().string() : std::string();
            (void)!write(ready[1], name.c_str(), name.size() + 1);
            char ignored;
            (void)!read(stop[0], &ignored, 1);
            // _exit skips the test framework's exit handlers and destructors, which belong to the
            // parent.
            _exit(0);
        }
        close(ready[1]);
        close(stop[0]);
        // The buffer is zeroed and at most 63 bytes are read, so it stays terminated. More than
        // one byte read means a non-empty name arrived.
        char name[64] = {};
        EXPECT_GT(read(ready[0], name, sizeof name - 1), 1);
        close(ready[0]);
        name_ = name;
        stop_ = stop[1];
    }
    ~LiveWriter()
    {
        // Closing the write end ends the child's read. waitpid then reaps the child, so its
        // temporary file is closed before the folder is removed.
        close(stop_);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_;
    int stop_;
    std::string name_;
};

TEST(DocumentTest, AKilledWriterLeavesNothingAndALaterWriteRemovesOnlyItsOwnAbandonedFiles)
{
    TempDir dir;
    const std::string out = (dir / "keep.pdf").string();
    WriteFileBytes(out, "old contents");
    // The child runs `write` and then kills itself with SIGKILL, so no destructor, close or
    // cleanup runs. The parent asserts that death by signal.
    const auto killedWriter = [&](const auto& write) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            raise(SIGKILL);  // as `kill -9` in the middle of a build
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    killedWriter([&] {
        // A raw handle with no wrapper, since nothing would run its destructor after the kill
        // anyway.
        PDF* p = PDF_new();
        PDF_begin_document(p, out.c_str(), 0, "");
        PDF_begin_page(p, 100, 100);
        PDF_end_page(p);
    });
    EXPECT_EQ(ReadFileBytes(out), "old contents");
    // The killed write left only keep.pdf, so its partial output had no name in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A run of another instance that is writing now, whatever its program file.
    LiveWriter live(dir.path());
    // The live writer's file must match the program's own temporary name form, or the cleanup
    // below could not recognise it.
    ASSERT_TRUE(pdf::IsOwnTemporaryName(live.name())) << live.name();
    // Where a file cannot be written without a name, a killed writer leaves its named
    // temporary file behind.
    killedWriter([&] {
        // The temporary file is created with a name, and the process is killed while holding it,
        // so it is left behind.
        pdf::OwnTemporary temp(dir.path().string());
        if (temp.ok()) WriteFileBytes(temp.path(), "partial");
        raise(SIGKILL);  // while the file is its own
    });
    std::vector<std::string> abandoned;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path() != out && entry.path().filename() != live.name())
            abandoned.push_back(entry.path().filename().string());
    // Exactly one file besides keep.pdf and the live writer's is the one just abandoned.
    ASSERT_EQ(abandoned.size(), 1u);
    abandoned.push_back(".velmora-tmp-Ab12Cd");  // one that an older run left

    // A person's files and other programs' names, however much they look like ours,
    // and all of them older than any run.
    const char* const others[] = {
        ".thesis.pdf.backup", ".notes.pdf.Draft1", ".keep.pdf.Ab12Cd", ".velmora-tmp-Ab12C",
        ".velmora-tmp-Ab12Cd7", "velmora-tmp-Ab12Cd", ".velmora-tmp-Ab_2Cd", ".velmora-Ab12Cd",
        ".velmora-probe-Ab12Cd", ".Velmora-tmp-Ab12Cd",
    };
    // A year old, so age alone cannot make a file eligible for removal.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const char* name : others) {
        WriteFileBytes((dir / name).string(), "the user's");
        fs::last_write_time(dir / name, longAgo);
    }
    WriteFileBytes((dir / ".velmora-tmp-Ab12Cd").string(), "partial");
    fs::last_write_time(dir / ".velmora-tmp-Ab12Cd", longAgo);
    // Of the own form but no file of its own: a link to a user's file, and a folder.
    WriteFileBytes((dir / "target.txt").string(), "the user's");
    // A link and a folder with own-form names are not files of the program's own, so both must
    // stay.
    fs::create_symlink(dir / "target.txt", dir / ".velmora-tmp-Link12");
    fs::create_directory(dir / ".velmora-tmp-Fold12");

    // A later write runs the cleanup. It removes the two abandoned own files and leaves every
    // other entry, including the live writer's open one.
    WriteDocument(dir, 1, [](PDF*) {});
    for (const char* name : others) EXPECT_EQ(ReadFileBytes((dir / name).string()), "the user's") << name;
    for (const std::string& name : abandoned) EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_EQ(ReadFileBytes((dir / "target.txt").string()), "the user's");
    EXPECT_TRUE(fs::is_symlink(dir / ".velmora-tmp-Link12"));
    EXPECT_TRUE(fs::is_directory(dir / ".velmora-tmp-Fold12"));
    EXPECT_TRUE(fs::exists(dir / live.name()));
}

// The temporary file's name is short whatever the destination's: names up to the file
// system's limit are written, new or replacing a file; a longer one is refused at once.
TEST(DocumentTest, NamesUpToTheLimitAreWrittenAndLongerOnesRefused)
{
    TempDir dir;
    std::string japanese;
    // 83 three-byte UTF-8 characters make 249 bytes, plus ".pdf" gives 253. The X and Y names are
    // 255 bytes, the usual file-name limit.
    for (int i = 0; i < 83; ++i) japanese += "\xe6\x96\x87";
    struct Case {
        std::string name;
        bool existing;
    };
    const Case cases[] = {
        {std::string(251, 'X') + ".pdf", false},
        {std::string(251, 'Y') + ".pdf", true},
        {japanese + ".pdf", true},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        if (c.existing) WriteFileBytes(path.string(), "old contents");
        PdfObject p;
        // The temporary name is short, so even a destination at the limit can be written, whether
        // new or replacing a file.
        ASSERT_EQ(PDF_begin_document(p, path.c_str(), 0, ""), 1) << PDF_get_errmsg(p);
        PDF_begin_page(p, 100, 100);
        PDF_end_page(p);
        PDF_close(p);
        EXPECT_EQ(ReadFileBytes(path.string()).substr(0, 5), "%PDF-") << c.name.size();
    }
    // At 256 bytes, one past the limit, begin_document returns -1 instead of throwing and leaves
    // the error readable.
    const std::string tooLong = (dir / (std::string(252, 'Z') + ".pdf")).string();
    PdfObject p;
    EXPECT_EQ(PDF_begin_document(p, tooLong.c_str(), 0, ""), -1);
    EXPECT_EQ(PDF_get_errnum(p), pdf::kOutputNameTooLong);
    EXPECT_NE(std::string(PDF_get_errmsg(p)).find(tooLong), std::string::npos) << PDF_get_errmsg(p);
    // Only the three written files remain, so the refused name created nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(DocumentTest, AFolderRemovedBeforeTheCloseIsReportedAsMissing)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    const std::string out = (dir / "out" / "gone.pdf").string();
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
    PDF_begin_page(p, 100, 100);
    PDF_end_page(p);
    // The folder disappears after the pages are written, so the failure surfaces only at close,
    // with the path in the message.
    fs::remove_all(dir / "out");
    try {
        PDF_close(p);
        ADD_FAILURE() << "closed into a folder that is gone";
    } catch (const PdfLibError& e) {
        EXPECT_EQ(e.number(), pdf::kOutputFolderMissing) << e.what();
        EXPECT_NE(std::string(e.what()).find(out), std::string::npos) << e.what();
    }
}

TEST(DocumentTest, UnopenableDestinationGivesMinusOneWith1012)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    // Both a missing parent folder and a path that is itself a folder must give -1 with
    // kCannotOpenOutput.
    for (std::string path : {(dir / "missing" / "x.pdf").string(), (dir / "folder").string()}) {
        PdfObject p;
        EXPECT_EQ(PDF_begin_document(p, path.c_str(), 0, ""), -1) << path;
        EXPECT_EQ(PDF_get_errnum(p), pdf::kCannotOpenOutput) << path;
        EXPECT_NE(std::string(PDF_get_errmsg(p)).find(path), std::string::npos) << PDF_get_errmsg(p);
    }
}

TEST(DocumentTest, WriteFailureRaises1014AndLeavesNoFile)
{
    // A child process with a tiny file size limit cannot write the document.
    TempDir dir;
    std::string image = (dir / "big.png").string();
    WritePng(image, 300, 300, {.pattern = Pattern::Photo});
    std::string out = (dir / "full.pdf").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing
        // the process, so the library's own error path runs.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes is far less than the photo-like 300 × 300 image needs.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        PDF* p = PDF_new();
        int result = 1;
        try {
            PDF_begin_document(p, out.c_str(), 0, "");
            PDF_begin_page(p, 300, 300);
            int handle = PDF_load_image(p, "png", image.c_str(), 0, "");
            PDF_fit_image(p, handle, 0, 0, "");
            PDF_end_page(p);
            PDF_close(p);
        } catch (const PdfLibError& e) {
            // The exit code is 0 only if both the exception and the stored error number are
            // kCannotWriteOutput. It is 2 for any other error and 1 if nothing threw.
            result = e.number() == pdf::kCannotWriteOutput && PDF_get_errnum(p) == pdf::kCannotWriteOutput ? 0 : 2;
        }
        PDF_delete(p);
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // No output and no temporary file remain; big.png is the only entry.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DocumentTest, ObjectsOnSeparateThreadsWorkAtOnce)
{
    TempDir dir;
    std::string jpeg = (dir / "a.jpg").string(), png = (dir / "a.png").string(), tiff = (dir / "a.tif").string();
    WriteJpeg(jpeg, 64, 64);
    WritePng(png, 64, 64, {.colourType = 6});
    WriteTiff(tiff, 64, 64, {.compression = TiffCompression::Deflate});
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // Each thread has its own object and output file. The threads share only the read-only
        // images.
        threads.emplace_back([&, t] {
            try {
                PdfObject p;
                std::string out = (dir / ("thread" + std::to_string(t) + ".pdf")).string();
                PDF_begin_document(p, out.c_str(), 0, "");
                // Ten rounds of three images make thirty pages a thread. Each image is loaded and
                // closed within its page.
                for (int i = 0; i < 10; ++i)
                    for (const std::string& image : {jpeg, png, tiff}) {
                        PDF_begin_page(p, 64, 64);
                        int handle = PDF_load_image(p, "auto", image.c_str(), 0, "");
                        PDF_fit_image(p, handle, 0, 0, "");
                        PDF_close_image(p, handle);
                        PDF_end_page(p);
                    }
                PDF_close(p);
            } catch (...) {
                ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    for (int t = 0; t < 4; ++t)
        EXPECT_NE(Check((dir / ("thread" + std::to_string(t) + ".pdf")).string()).find("No syntax or stream encoding errors"),
                  std::string::npos);
}

}  // namespace
}  // namespace velmora::test
