// Damaged and hostile image files: a clear error (or -1 with warnings off), never a crash,
// never a document that cannot be written.
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include "PdfTestSupport.h"

namespace velmora::test {
namespace {

struct Writer {
    const char* type;
    std::function<void(const std::string&)> write;
};

std::vector<Writer> Writers()
{
    return {
        {"jpeg", [](const std::string& p) { WriteJpeg(p, 64, 48); }},
        {"jpeg", [](const std::string& p) { WriteJpeg(p, 64, 48, {.progressive = true}); }},
        {"png", [](const std::string& p) { WritePng(p, 64, 48); }},
        {"png", [](const std::string& p) { WritePng(p, 64, 48, {.colourType = 6, .interlaced = true}); }},
        {"gif", [](const std::string& p) { WriteGif(p, 64, 48); }},
        {"bmp", [](const std::string& p) { WriteBmp(p, 64, 48); }},
        {"bmp", [](const std::string& p) { WriteBmp(p, 64, 48, {.bits = 8, .rle = true}); }},
        {"tiff", [](const std::string& p) { WriteTiff(p, 64, 48, {.compression = TiffCompression::Lzw}); }},
        {"tiff", [](const std::string& p) { WriteTiff(p, 64, 48, {.compression = TiffCompression::G4, .bilevel = true}); }},
        {"jpeg2000", [](const std::string& p) { WriteJpeg2000(p, 64, 48); }},
        {"jpeg2000", [](const std::string& p) { WriteJpeg2000(p, 64, 48, {.codestream = true}); }},
    };
}

struct Outcome {
    int handle;
    int number;
    std::string message;
    bool documentValid;
};

// Loads with imagewarning false and, when it loads, writes the document and checks it.
Outcome LoadAndWrite(const TempDir& dir, const std::string& type, const std::string& path)
{
    std::string out = (dir / "bad-input.pdf").string();
    std::filesystem::remove(out);
    PdfObject p;
    PDF_begin_document(p, out.c_str(), 0, "");
    PDF_set_parameter(p, "imagewarning", "false");
    PDF_begin_page(p, 100, 100);
    Outcome o{-1, 0, "", true};
    try {
        o.handle = PDF_load_image(p, type.c_str(), path.c_str(), 0, "");
        o.number = PDF_get_errnum(p);
        o.message = PDF_get_errmsg(p);
        if (o.handle >= 0) PDF_fit_image(p, o.handle, 0, 0, "boxsize {100 100} fitmethod meet");
        PDF_end_page(p);
        PDF_close(p);
        // Exit status 2 means errors; 3 means warnings, which damaged JPEG or JPEG 2000
        // data passed through unchanged may give when qpdf decodes it.
        int status = 0;
        Shell("qpdf --check " + ShellQuote(out), &status);
        o.documentValid = status == 0 || status == 3;
    } catch (const PdfLibError& e) {
        ADD_FAILURE() << path << " threw " << e.number() << ": " << e.what();
    }
    return o;
}

TEST(BadInputTest, EmptyTruncatedAndFolderFailWithAMessageNamingTheFile)
{
    for (const Writer& w : Writers()) {
        TempDir dir;
        std::string good = (dir / "good").string();
        w.write(good);
        std::string bytes = ReadFileBytes(good);
        const std::pair<const char*, std::string> variants[] = {
            {"empty", ""},
            {"header only", bytes.substr(0, 10)},
            {"half", bytes.substr(0, bytes.size() / 2)},
            {"all but the last bytes", bytes.substr(0, bytes.size() - 8)},
        };
        for (const auto& [what, content] : variants) {
            std::string bad = (dir / "bad").string();
            WriteFileBytes(bad, content);
            for (const std::string& type : {std::string(w.type), std::string("auto")}) {
                Outcome o = LoadAndWrite(dir, type, bad);
                EXPECT_EQ(o.handle, -1) << w.type << " " << what << " as " << type;
                EXPECT_NE(o.number, 0) << w.type << " " << what;
                EXPECT_NE(o.message.find(bad), std::string::npos) << w.type << " " << what << ": " << o.message;
            }
        }
    }
    TempDir dir;
    Outcome folder = LoadAndWrite(dir, "auto", dir.path().string());
    EXPECT_EQ(folder.handle, -1);
    EXPECT_NE(folder.message.find(dir.path().string()), std::string::npos);
}

TEST(BadInputTest, DamagedBytesNeverBreakTheDocument)
{
    // Damage at several places: either the load fails cleanly or the image goes in and
    // the document is valid.
    for (const Writer& w : Writers()) {
        TempDir dir;
        std::string good = (dir / "good").string();
        w.write(good);
        std::string bytes = ReadFileBytes(good);
        for (size_t at : {size_t(6), size_t(20), size_t(40), bytes.size() / 3, bytes.size() / 2, bytes.size() - 20}) {
            std::string damaged = bytes;
            for (size_t i = at; i < std::min(at + 12, damaged.size()); ++i) damaged[i] = char(damaged[i] ^ 0x5A);
            std::string bad = (dir / "bad").string();
            WriteFileBytes(bad, damaged);
            Outcome o = LoadAndWrite(dir, "auto", bad);
            if (o.handle < 0)
                EXPECT_NE(o.message.find(bad), std::string::npos) << w.type << " at " << at << ": " << o.message;
            EXPECT_TRUE(o.documentValid) << w.type << " damaged at " << at;
        }
    }
}

void SetBigEndian32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

TEST(BadInputTest, HugeClaimedSizesFailQuickly)
{
    TempDir dir;
    // A PNG whose header claims 100000 x 100000 pixels (with a correct checksum).
    std::string png = (dir / "huge.png").string();
    WritePng(png, 16, 16);
    std::string bytes = ReadFileBytes(png);
    SetBigEndian32(bytes, 16, 100000);
    SetBigEndian32(bytes, 20, 100000);
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    SetBigEndian32(bytes, 29, crc);
    WriteFileBytes(png, bytes);
    std::string interlaced = (dir / "huge-interlaced.png").string();
    bytes[28] = 1;  // interlace method
    SetBigEndian32(bytes, 29, crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    WriteFileBytes(interlaced, bytes);

    // A TIFF whose width and length tags say 100000.
    std::string tiff = (dir / "huge.tif").string();
    WriteTiff(tiff, 16, 16);
    std::string t = ReadFileBytes(tiff);
    auto le32 = [&](size_t at) {
        return uint32_t(uint8_t(t[at])) | uint32_t(uint8_t(t[at + 1])) << 8 | uint32_t(uint8_t(t[at + 2])) << 16 |
               uint32_t(uint8_t(t[at + 3])) << 24;
    };
    size_t ifd = le32(4);
    int entries = uint8_t(t[ifd]) | uint8_t(t[ifd + 1]) << 8;
    for (int i = 0; i < entries; ++i) {
        size_t e = ifd + 2 + 12 * i;
        int tag = uint8_t(t[e]) | uint8_t(t[e + 1]) << 8;
        if (tag != 256 && tag != 257) continue;
        t[e + 2] = 4, t[e + 3] = 0;  // LONG
        uint32_t v = 100000;
        for (int k = 0; k < 4; ++k) t[e + 8 + k] = char((v >> (8 * k)) & 0xFF);
    }
    WriteFileBytes(tiff, t);

    // A BMP claiming far more rows than it holds, and an RLE one too big to decode whole.
    std::string bmp = (dir / "huge.bmp").string();
    WriteBmp(bmp, 16, 16);
    std::string b = ReadFileBytes(bmp);
    b[18] = char(0xA0), b[19] = char(0x86), b[20] = 0x01;  // width 100000
    b[22] = char(0xA0), b[23] = char(0x86), b[24] = 0x01;  // height 100000
    WriteFileBytes(bmp, b);
    std::string rle = (dir / "huge-rle.bmp").string();
    WriteBmp(rle, 16, 16, {.bits = 8, .rle = true});
    std::string r = ReadFileBytes(rle);
    r[18] = char(0xA0), r[19] = char(0x86), r[20] = 0x01;
    r[22] = char(0xA0), r[23] = char(0x86), r[24] = 0x01;
    WriteFileBytes(rle, r);

    // A GIF of 65535 x 65535 interlaced.
    std::string gif = (dir / "huge.gif").string();
    WriteGif(gif, 16, 16, {.interlaced = true});
    std::string g = ReadFileBytes(gif);
    g[6] = g[7] = g[8] = g[9] = char(0xFF);
    size_t descriptor = g.find(',');
    g[descriptor + 5] = g[descriptor + 6] = g[descriptor + 7] = g[descriptor + 8] = char(0xFF);
    WriteFileBytes(gif, g);

    for (const std::string& path : {png, interlaced, tiff, bmp, rle, gif}) {
        Outcome o = LoadAndWrite(dir, "auto", path);
        EXPECT_EQ(o.handle, -1) << path;
        EXPECT_NE(o.message.find(path), std::string::npos) << o.message;
    }
}

TEST(BadInputTest, GifWithoutFramesAndSourceGoneBeforeWriting)
{
    TempDir dir;
    std::string gif = (dir / "empty.gif").string();
    WriteGif(gif, 8, 8, {.frames = 0});
    Outcome o = LoadAndWrite(dir, "gif", gif);
    EXPECT_EQ(o.handle, -1);
    EXPECT_NE(o.message.find("no frames"), std::string::npos) << o.message;

    // A source that disappears before its image is written (at the end of the page that
    // places it) fails that call with a message naming it, and leaves no output.
    std::string png = (dir / "gone.png").string();
    WritePng(png, 8, 8);
    std::string out = (dir / "gone.pdf").string();
    {
        PdfObject p;
        PDF_begin_document(p, out.c_str(), 0, "");
        PDF_begin_page(p, 8, 8);
        PDF_fit_image(p, PDF_load_image(p, "png", png.c_str(), 0, ""), 0, 0, "");
        std::filesystem::remove(png);
        try {
            PDF_end_page(p);
            ADD_FAILURE() << "page written without its image";
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), 2110) << e.what();
            EXPECT_NE(std::string(e.what()).find(png), std::string::npos) << e.what();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".gone.pdf", 0), 0u) << "left behind: " << entry.path();
    EXPECT_FALSE(std::filesystem::exists(out));
}

size_t OpenFileCount()
{
    auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return size_t(std::distance(fds, std::filesystem::directory_iterator()));
}

TEST(BadInputTest, AGifThatFailsPastItsHeaderIsClosed)
{
    TempDir dir;
    std::string noFrames = (dir / "no-frames.gif").string();
    WriteGif(noFrames, 8, 8, {.frames = 0});
    // A 1 x 1 frame with neither a global nor a local colour table.
    std::string noColours = (dir / "no-colours.gif").string();
    WriteFileBytes(noColours, std::string("GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 29));
    for (const std::string& path : {noFrames, noColours}) {
        const size_t before = OpenFileCount();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadAndWrite(dir, "gif", path).handle, -1) << path;
        EXPECT_EQ(OpenFileCount(), before) << path;
    }
}

TEST(BadInputTest, AnRleBmpWhoseDataSizeWrapsAroundReadsOnlyTheFile)
{
    // Found by the image fuzzer: a compressed-data size of 0xFFFFFFFA after an offset of
    // 0x91 passed the check against the file's size by wrapping around, and the loader
    // asked for 4 GB. Loaded with 1 GB of address space, it must end without running out.
    TempDir dir;
    const std::string bmp = (dir / "wrap.bmp").string();
    WriteFileBytes(bmp, std::string(
        "\x42\x4d\xa2\x00\x00\x00\x00\x00\x00\x00\x91\x00\x00\x00\x28\x00\x00\x00\x01\x00"
        "\x00\x00\x07\x00\x00\x00\x01\x00\x04\x00\x02\x00\x00\x00\xfa\xff\xff\xff\x2c\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x00\xff\xff\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x04\x22\x05\x34\x00\x00\x04\x22\x05\x33\x00\x00\x04\x22\x05\x33\x00\x00"
        "\x04\x22\x05\x33\x00\x00\x04\x00\x05\x11\x00\x00\x04\x00\x05\x11\x00\x00\x04\x00"
        "\x05\x11\x00\x00\x00\x01",
        166));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{size_t(1) << 30, size_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
        PDF* p = PDF_new();
        PDF_set_parameter(p, "imagewarning", "false");
        PDF_begin_document(p, "", 0, "");
        const int image = PDF_load_image(p, "auto", bmp.c_str(), 0, "");
        const std::string message = image < 0 ? PDF_get_errmsg(p) : "";
        _exit(message.find("alloc") == std::string::npos ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace velmora::test
