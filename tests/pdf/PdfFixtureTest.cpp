// The PDF fixture other tests build on: pages told apart by their text, sizes, boxes,
// encryption, object streams and information entries.
#include <gtest/gtest.h>

#include "PdfTestSupport.h"

namespace velmora::test {
namespace {

TEST(PdfFixtureTest, WritesWhatItIsAskedFor)
{
    TempDir dir;
    std::string plain = (dir / "plain.pdf").string();
    // Three rotated pages with a crop box inside the media box and two information entries.
    WritePdf(plain, {.pages = 3, .width = 300, .height = 400, .rotate = 90, .cropBox = std::array<double, 4>{10, 10, 290, 390},
                     .info = {{"Title", "Fixture"}, {"Author", "Tester"}}});
    // The expected strings follow pdfinfo's padded columns and two-decimal box values.
    std::string info = Shell("pdfinfo -box " + ShellQuote(plain));
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Fixture"), std::string::npos) << info;
    EXPECT_NE(info.find("Page rot:        90"), std::string::npos) << info;
    EXPECT_NE(info.find("CropBox:            10.00    10.00   290.00   390.00"), std::string::npos) << info;
    // Extracting only page 2 shows that each page carries its own label.
    std::string text = Shell("pdftotext -f 2 -l 2 " + ShellQuote(plain) + " -");
    EXPECT_NE(text.find("Page 2"), std::string::npos) << text;

    std::string secured = (dir / "secured.pdf").string();
    // Encrypted with distinct user and owner passwords, object streams on and a 1.6 header, labels
    // using a custom prefix.
    WritePdf(secured, {.pages = 2, .labelPrefix = "Sheet ", .userPassword = "u", .ownerPassword = "o",
                       .objectStreams = true, .version = "1.6"});
    std::string shown = Shell("qpdf --show-encryption --password=o " + ShellQuote(secured));
    // qpdf must see the owner password as the owner's, list compressed objects in the xref, and
    // pdftotext must decrypt the labels with the user password.
    EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos) << shown;
    EXPECT_NE(Shell("qpdf --show-xref --password=u " + ShellQuote(secured)).find("compressed"), std::string::npos);
    EXPECT_NE(Shell("pdftotext -upw u " + ShellQuote(secured) + " -").find("Sheet 2"), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
