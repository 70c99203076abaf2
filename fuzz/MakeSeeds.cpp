// Writes the fuzzers' seed corpora with the test fixtures, so that no file from
// elsewhere goes into the corpus: make-fuzz-seeds <folder> writes <folder>/<fuzzer>/.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "fixtures/AnnotatedPdf.h"
#include "fixtures/Fixtures.h"
#include "pdf/import/FixturePdf.h"
#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"
#include "settings/ProjectFile.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsValuesFixture.h"
#include "settings/TextProjectFixture.h"

namespace fs = std::filesystem;
using namespace velmora::test;

namespace {

// Binary mode keeps the "\r\n" line ends of the request seeds and the leading tag bytes of the
// dictionary seeds exactly as written.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Small images keep every fuzz execution fast; the odd sizes reach the padding paths.
void ImageSeeds(const fs::path& dir)
{
    // Each entry pairs a file name with a writer that takes the full path. The image fuzzer loads
    // by content, so the extension only labels the seed.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> images = {
        {"rgb.jpg", [](const std::string& p) { WriteJpeg(p, 9, 7); }},
        {"grey.jpg", [](const std::string& p) { WriteJpeg(p, 9, 7, {.colour = Colour::Grey, .dpi = 150}); }},
        {"progressive.jpg", [](const std::string& p) { WriteJpeg(p, 9, 7, {.progressive = true}); }},
        {"cmyk-adobe.jpg", [](const std::string& p) { WriteJpeg(p, 8, 8, {.colour = Colour::Cmyk, .adobeInverted = true}); }},
        {"icc.jpg", [](const std::string& p) { WriteJpeg(p, 8, 8, {.iccProfile = MinimalIccProfile(3)}); }},
        {"image.jp2", [](const std::string& p) { WriteJpeg2000(p, 9, 7); }},
        {"grey.j2k", [](const std::string& p) { WriteJpeg2000(p, 9, 7, {.codestream = true, .colour = Colour::Grey}); }},
        {"rgb.png", [](const std::string& p) { WritePng(p, 9, 7, {.dpi = 300}); }},
        {"rgb16.png", [](const std::string& p) { WritePng(p, 9, 7, {.bitDepth = 16}); }},
        {"palette-trns.png", [](const std::string& p) { WritePng(p, 9, 7, {.colourType = 3, .transparency = true}); }},
        {"grey2.png", [](const std::string& p) { WritePng(p, 9, 7, {.colourType = 0, .bitDepth = 2}); }},
        {"rgba-interlaced.png", [](const std::string& p) { WritePng(p, 9, 7, {.colourType = 6, .interlaced = true}); }},
        {"greyalpha16.png", [](const std::string& p) { WritePng(p, 9, 7, {.colourType = 4, .bitDepth = 16}); }},
        {"icc.png", [](const std::string& p) { WritePng(p, 8, 8, {.iccProfile = MinimalIccProfile(3)}); }},
        {"image.gif", [](const std::string& p) { WriteGif(p, 9, 7); }},
        {"interlaced-transparent.gif", [](const std::string& p) { WriteGif(p, 9, 7, {.interlaced = true, .transparentIndex = 3}); }},
        {"frames.gif", [](const std::string& p) { WriteGif(p, 9, 7, {.frames = 2}); }},
        {"24.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.dpi = 96}); }},
        {"8.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 8}); }},
        {"rle8.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 8, .rle = true}); }},
        {"rle4.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 4, .rle = true}); }},
        {"1.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 1, .topDown = true}); }},
        {"16-565.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 16, .bitFields = true}); }},
        {"32.bmp", [](const std::string& p) { WriteBmp(p, 9, 7, {.bits = 32, .bitFields = true}); }},
        {"lzw.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.compression = TiffCompression::Lzw, .dpi = 200}); }},
        {"jpeg.tif", [](const std::string& p) { WriteTiff(p, 16, 16, {.compression = TiffCompression::Jpeg}); }},
        {"deflate-pages.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.pages = 2, .compression = TiffCompression::Deflate}); }},
        {"g4.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.compression = TiffCompression::G4, .bilevel = true}); }},
        {"g3.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.compression = TiffCompression::G3, .bilevel = true}); }},
        {"packbits-palette.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.compression = TiffCompression::PackBits, .palette = true}); }},
        {"tiled-cmyk.tif", [](const std::string& p) { WriteTiff(p, 20, 18, {.colour = Colour::Cmyk, .tiled = true}); }},
        {"planar16.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.bitsPerSample = 16, .planarSeparate = true}); }},
        {"orientation.tif", [](const std::string& p) { WriteTiff(p, 9, 7, {.colour = Colour::Grey, .orientation = 6}); }},
        {"old-jpeg.tif", [](const std::string& p) { WriteOldJpegTiff(p, 16, 16); }},
        // Findings: each kept so that every later run tries it again first.
        {"wide-old-jpeg.tif", [](const std::string& p) { WriteFileBytes(p, WideOldJpegTiffFinding()); }},
    };
    // Each writer gets its name joined to the corpus folder.
    for (const auto& [name, write] : images)
        write((dir / name).string());
}

void PdfSeeds(const fs::path& dir)
{
    WritePdf((dir / "plain.pdf").string(), {.info = {{"Title", "Seed"}, {"Author", "Fixtures"}}});
    WritePdf((dir / "rotated-crop.pdf").string(),
             {.pages = 2, .width = 300, .height = 200, .rotate = 90, .cropBox = std::array<double, 4>{10, 10, 250, 190}});
    WritePdf((dir / "object-streams.pdf").string(), {.pages = 3, .objectStreams = true, .version = "1.5"});
    // Built field by field because it needs a per-page crop box and rotation (270 on page one,
    // defaults on page two) together with inheritAttributes. The title is UTF-16BE text, so text
    // decoding is seeded as well.
    FixturePdf inherited;
    inherited.pages = {FixturePage{.cropBox = QPDFObjectHandle::Rectangle(5, 5, 150, 250), .rotate = 270}, FixturePage{}};
    inherited.inheritAttributes = true;
    inherited.info = {{"/Title", Utf16BeText(u"Sv\u00e5r")}, {"/Keywords", "a, b"}};
    inherited.write(dir / "inherited.pdf");
    // A page tree deeper than the import walks: refused whole, never by the stack.
    WriteDeepPageTreePdf((dir / "deep-page-tree.pdf").string(), 5000);
    // Printed annotations (form fields, made appearances, markup) and links of every
    // kind the import carries, among them named destinations in a tree of kids.
    WriteAnnotatedPdf(dir / "annotated.pdf");
    // The same annotated fixture again with needAppearances false.
    WriteAnnotatedPdf(dir / "annotated-own-appearances.pdf", {.needAppearances = false});
    // Twenty-four named links, so the destination name tree has kids to walk.
    WriteNamedLinksPdf(dir / "named-links.pdf", 24);
    // The fuzzer opens with the owner password "owner" and queries with "user".
    const std::pair<const char*, FixtureEncryption> encryptions[] = {
        {"rc4-40.pdf", FixtureEncryption::R2}, {"rc4-128.pdf", FixtureEncryption::R3},
        {"aes-128.pdf", FixtureEncryption::R4Aes}, {"aes-256.pdf", FixtureEncryption::R6}};
    // Each of the four encryption schemes gets a one-page file under the same two passwords.
    for (const auto& [name, encryption] : encryptions)
        WriteEncryptedPdf(dir / name, 1, encryption, "user", "owner");
}

// Dictionaries as the facts reader meets them: the first byte 1 for an object with its
// header, 0 for one of an object stream.
void TokenDictionarySeeds(const fs::path& dir)
{
    // The tag byte is its own literal so that the hex escape ends there: written as "\x011 0 obj"
    // the escape would swallow the following digit. The objects carry comments, "\r" and "\n"
    // between reference tokens, string escapes, a hex string, a null, a real, a boolean and a
    // "#20" name escape.
    const char* objects[] = {
        "\x01" "1 0 obj\n<< /Type /Pages /Count 3 /Kids [4 0 R 5 0 R 6 0 R] >>\nendobj\n",
        "\x00" "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 9 0 R >> /OpenAction [3 0 R /Fit] >>",
        "\x01" "1 0 obj<</Title (A \\(b\\) \\101)/Author <FEFF00410042>/Keywords(x)/N null/R 1.5 /B true>>endobj",
        "\x00" "<< /Kids [4 0R % a comment\n 5\n0\rR] /Count 2 /Parent 7 0 R /MediaBox [0 0 612 792] /A#20B 1 >>",
    };
    int n = 0;
    for (const char* object : objects) {
        // strlen would stop at once on the "\x00" tag, so the length is counted from the second
        // byte and 1 is added: "\x01" "abc" gives 1 + 3 = 4 bytes.
        const std::string text(object, 1 + std::char_traits<char>::length(object + 1));
        // The pre-increment names the files object1 to object4.
        WriteText(dir / ("object" + std::to_string(++n)), text);
    }
}

void OptionListSeeds(const fs::path& dir)
{
    // The keys match those the option-list fuzzer declares. The seeds mix space-separated and
    // "key=value" forms, padding, case, a braced list, an escaped brace and backslash inside
    // braces, and empty braces.
    const char* lists[] = {
        "flag size 12 box {1 2 3} method Meet password {a b}",
        "  flag=false size=-0.5e3   box=7 method=CLIP ",
        "password {a\\}b\\\\c} flag true",
        "box {  } password {}",
    };
    int n = 0;
    for (const char* list : lists)
        WriteText(dir / ("list" + std::to_string(++n)), list);
}

void PageRangeSeeds(const fs::path& dir)
{
    // The lists hold a reversed range (8-2), open ranges (-18, 6-), leading zeros, empty entries,
    // a number too large for an int, and non-numeric bounds.
    const char* lists[] = {"1, 3, 6-20, 8-2, -18, 6-", "007,,-,99999999999", " 4 - 9 , x-y, 12a-3b "};
    int n = 0;
    for (const char* list : lists)
        WriteText(dir / ("range" + std::to_string(++n)), list);
}

void RequestSeeds(const fs::path& dir)
{
    // Each section name in angle brackets is followed on the next line by its value, with "\r\n"
    // line ends; the selected files follow as one name per line.
    const std::string header =
        "<Building Mode>\r\nAllToOne\r\n<Current Folder>\r\n/home/me/scans\r\n"
        "<Destination PDF File>\r\n/home/me/out.pdf\r\n<Current Selected Files>\r\n";
    WriteText(dir / "request1", header + "a.jpg\r\nb c.pdf\r\n");
    // The 0xe9 byte is Latin-1, not valid UTF-8, and the last name has no line end.
    WriteText(dir / "request2", header + "caf\xe9.png\r\nlast-without-line-end.tif");
    // Only the folder section, so the reader meets a request without mode or destination.
    WriteText(dir / "request3", "<Current Folder>\r\n/d\r\nx.png\r\n");
}

// The default and every-value projects, as a profile of each holds them.
std::vector<std::pair<std::string, velmora::MemoryProfile>> SeedProfiles()
{
    // Loading from the empty profile and then saving writes back what the pages hold after the
    // load, so "defaults" is not empty.
    FakeSecretBox secrets;
    velmora::MemoryProfile defaults;
    velmora::SettingsPages plain(defaults, secrets);
    plain.LoadAllSettings();
    plain.SaveAllSettings();
    velmora::MemoryProfile every;
    velmora::SettingsPages changed(every, secrets);
    SaveEveryValue(changed);
    return {{"defaults", defaults}, {"every-value", every}};
}

void ProjectSeeds(const fs::path& dir)
{
    // The project fuzzer gets both profiles in text form; the hive fuzzer gets the same two,
    // written with SaveProjectFile, plus a third.
    for (const auto& [name, profile] : SeedProfiles())
        WriteText(dir / (name + ".upr"), TextProject(profile));
}

void HiveSeeds(const fs::path& dir)
{
    FakeSecretBox secrets;
    velmora::MemoryProfile unused;
    // Only the kinds are needed, so the pages sit on a profile that is then dropped.
    const velmora::StoredKinds kinds = velmora::SettingsPages(unused, secrets).StoredValueKinds();
    auto profiles = SeedProfiles();
    // Names that lead out of the Settings group wherever a profile reads them as a
    // path, and a text longer than the largest data cell of later hive versions.
    velmora::MemoryProfile hostile = profiles.back().second;
    // Two names with ".." parts and one with a newline and a section header inside a key, all
    // valued "1".
    hostile.WriteProfileString("Settings\\..\\Main Frame", "ViewMode", "1");
    hostile.WriteProfileString("Settings\\GeneralSettings", "..", "1");
    hostile.WriteProfileString("Settings\\GeneralSettings", "x\n[Main Frame]\nViewMode", "1");
    // A title of 9000 't' characters.
    hostile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", wxString('t', 9000));
    profiles.emplace_back("hostile-names-long-text", hostile);
    for (const auto& [name, profile] : profiles) {
        wxString error;
        // A failed save throws with the reported message; main turns that into exit status 1.
        if (!velmora::SaveProjectFile(profile, velmora::kSettingsGroup, kinds,
                                      wxString::FromUTF8((dir / (name + ".upr")).string()), &error))
            throw std::runtime_error(error.utf8_string());
    }
}

}  // namespace

// Exits 2 on wrong usage, 1 if any writer throws a std::exception, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-fuzz-seeds <folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Each corpus folder is named after the fuzzer that reads it.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> corpora = {
        {"fuzz_image_load", ImageSeeds},   {"fuzz_pdf_import", PdfSeeds},  {"fuzz_option_list", OptionListSeeds},
        {"fuzz_token_dictionary", TokenDictionarySeeds},
        {"fuzz_page_range", PageRangeSeeds}, {"fuzz_request_file", RequestSeeds}, {"fuzz_project_file", ProjectSeeds},
        {"fuzz_project_hive", HiveSeeds},
    };
    try {
        for (const auto& [name, write] : corpora) {
            // create_directories also makes the root and does not fail on folders that already
            // exist; nothing is removed, so files left from an earlier run stay beside the new
            // ones.
            fs::create_directories(root / name);
            write(root / name);
        }
    } catch (const std::exception& e) {
        std::cerr << "make-fuzz-seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
