// Damaged and hostile image files: a clear error (or -1 with warnings off), never a crash,
// never a document that cannot be written.
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include "PdfTestSupport.h"
#include "import/ThrownError.h"
#include "support/Sanitizers.h"

namespace velmora::test {
namespace {

// One way to make a valid test image: the type name passed to PDF_load_image and a function
// writing the file.
struct Writer {
    const char* type;
    std::function<void(const std::string&)> write;
};

// Eleven 64 by 48 images, several encodings per format. Repeated type names let each encoding run
// through the same checks.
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

// The result of one load: a handle of -1 on failure, the error number and message, and whether
// qpdf accepted the written document.
struct Outcome {
    int handle;
    int number;
    std::string message;
    bool documentValid;
};

// Loads with imagewarning false and, when it loads, writes the document and checks it.
Outcome LoadAndWrite(const TempDir& dir, const std::string& type, const std::string& path)
{
    // The output of the previous call is removed first, so every check sees only this document.
    std::string out = (dir / "bad-input.pdf").string();
    std::filesystem::remove(out);
    PdfObject p;
    PDF_begin_document(p, out.c_str(), 0, "");
    // With warnings off, a failed load returns -1 instead of throwing; the catch below therefore
    // reports only unexpected throws.
    PDF_set_parameter(p, "imagewarning", "false");
    PDF_begin_page(p, 100, 100);
    // documentValid starts true, so a throw is reported once through ADD_FAILURE rather than again
    // as an invalid document.
    Outcome o{-1, 0, "", true};
    try {
        o.handle = PDF_load_image(p, type.c_str(), path.c_str(), 0, "");
        o.number = PDF_get_errnum(p);
        o.message = PDF_get_errmsg(p);
        // A loaded image is placed on the page, so its data is really written and checked.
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
        // The good file has no extension, so it cannot be told by its name.
        std::string good = (dir / "good").string();
        w.write(good);
        std::string bytes = ReadFileBytes(good);
        // Each variant keeps a prefix of the good file: none of it, 10 bytes, half, or all but the
        // last 8 bytes.
        const std::pair<const char*, std::string> variants[] = {
            {"empty", ""},
            {"header only", bytes.substr(0, 10)},
            {"half", bytes.substr(0, bytes.size() / 2)},
            {"all but the last bytes", bytes.substr(0, bytes.size() - 8)},
        };
        for (const auto& [what, content] : variants) {
            std::string bad = (dir / "bad").string();
            WriteFileBytes(bad, content);
            // Every variant is loaded both as its own type and as "auto".
            for (const std::string& type : {std::string(w.type), std::string("auto")}) {
                Outcome o = LoadAndWrite(dir, type, bad);
                EXPECT_EQ(o.handle, -1) << w.type << " " << what << " as " << type;
                EXPECT_NE(o.number, 0) << w.type << " " << what;
                EXPECT_NE(o.message.find(bad), std::string::npos) << w.type << " " << what << ": " << o.message;
            }
        }
    }
    TempDir dir;
    // A folder loaded as an image must fail too, naming the folder.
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
        // Damage lands early in the header at 6, 20 and 40, at a third, at half, and 20 bytes
        // before the end.
        for (size_t at : {size_t(6), size_t(20), size_t(40), bytes.size() / 3, bytes.size() / 2, bytes.size() - 20}) {
            std::string damaged = bytes;
            // XOR with a nonzero mask changes every one of the 12 bytes, and std::min stops it at
            // the end of the file.
            for (size_t i = at; i < std::min(at + 12, damaged.size()); ++i) damaged[i] = char(damaged[i] ^ 0x5A);
            std::string bad = (dir / "bad").string();
            WriteFileBytes(bad, damaged);
            Outcome o = LoadAndWrite(dir, "auto", bad);
            // Only a failed load has a message to check; a successful one must still leave a valid
            // document.
            if (o.handle < 0)
                EXPECT_NE(o.message.find(bad), std::string::npos) << w.type << " at " << at << ": " << o.message;
            EXPECT_TRUE(o.documentValid) << w.type << " damaged at " << at;
        }
    }
}

// Writes v most significant byte first at four bytes from `at`; 100000 is 0x000186A0, written as
// 00 01 86 A0.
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
    // Past the 8-byte signature, IHDR's length sits at 8 and its type at 12, with width at 16 and
    // height at 20.
    SetBigEndian32(bytes, 16, 100000);
    SetBigEndian32(bytes, 20, 100000);
    // The CRC covers the 4 type bytes and 13 data bytes starting at 12, hence 17 bytes, and is
    // stored at 29.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    SetBigEndian32(bytes, 29, crc);
    WriteFileBytes(png, bytes);
    std::string interlaced = (dir / "huge-interlaced.png").string();
    // The bytes already written to png are changed again, so the CRC is recomputed for the
    // interlaced copy.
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
    // In the little-endian TIFF, byte 4 holds the offset of the first directory, which starts with
    // a 2-byte entry count.
    size_t ifd = le32(4);
    int entries = uint8_t(t[ifd]) | uint8_t(t[ifd + 1]) << 8;
    for (int i = 0; i < entries; ++i) {
        // Each 12-byte entry holds the tag, the type, a 4-byte count and, at +8, the value; tags
        // 256 and 257 are the width and the length.
        size_t e = ifd + 2 + 12 * i;
        int tag = uint8_t(t[e]) | uint8_t(t[e + 1]) << 8;
        if (tag != 256 && tag != 257) continue;
        // The type becomes LONG because 100000 does not fit a SHORT value.
        t[e + 2] = 4, t[e + 3] = 0;  // LONG
        uint32_t v = 100000;
        for (int k = 0; k < 4; ++k) t[e + 8 + k] = char((v >> (8 * k)) & 0xFF);
    }
    WriteFileBytes(tiff, t);

    // A BMP claiming far more rows than it holds, and an RLE one too big to decode whole.
    std::string bmp = (dir / "huge.bmp").string();
    WriteBmp(bmp, 16, 16);
    std::string b = ReadFileBytes(bmp);
    // The BMP info header keeps its width at 18 and its height at 22, little-endian; the fourth
    // byte of each is left as the 16 by 16 file had it.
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
    // Bytes 6 to 9 hold the logical screen width and height, each set to 0xFFFF.
    g[6] = g[7] = g[8] = g[9] = char(0xFF);
    // The image descriptor is located by its ',' separator; its width and height follow at offsets
    // 5 to 8.
    size_t descriptor = g.find(',');
    g[descriptor + 5] = g[descriptor + 6] = g[descriptor + 7] = g[descriptor + 8] = char(0xFF);
    WriteFileBytes(gif, g);

    // Each file must be refused with a message naming it.
    for (const std::string& path : {png, interlaced, tiff, bmp, rle, gif}) {
        Outcome o = LoadAndWrite(dir, "auto", path);
        EXPECT_EQ(o.handle, -1) << path;
        EXPECT_NE(o.message.find(path), std::string::npos) << o.message;
    }
}

TEST(BadInputTest, GifWithoutFrames)
{
    TempDir dir;
    std::string gif = (dir / "empty.gif").string();
    // The GIF is written with a header but no frame at all.
    WriteGif(gif, 8, 8, {.frames = 0});
    Outcome o = LoadAndWrite(dir, "gif", gif);
    EXPECT_EQ(o.handle, -1);
    EXPECT_NE(o.message.find("no frames"), std::string::npos) << o.message;
}

// The same PNG file with the last `moved` bytes of its image data in a text chunk after
// it: its size is unchanged, its image data shorter.
void MoveImageDataToTextChunk(const std::string& path, uint32_t moved)
{
    const std::string png = ReadFileBytes(path);
    // Reads four bytes as a big-endian number, as PNG stores chunk lengths.
    auto be32 = [](const std::string& s, size_t at) {
        return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
               (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
    };
    // Builds a whole chunk: a 4-byte length, the type, the data, then the CRC of type and data.
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += char((data.size() >> shift) & 0xFF);
        std::string body = type + data;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        out += body;
        for (int shift = 24; shift >= 0; shift -= 8) out += char((crc >> shift) & 0xFF);
        return out;
    };
    std::string changed = png.substr(0, 8);
    // Walks the chunks from offset 8, past the signature; each one takes 12 bytes beyond its data.
    for (size_t at = 8; at < png.size();) {
        const uint32_t length = be32(png, at);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        if (type == "IDAT") {
            ASSERT_GT(length, moved);
            // A chunk adds 12 bytes of length, type and CRC, so the text holds moved - 12 bytes.
            // With moved at 40, the image data shrinks by 40 and the text chunk is 28 + 12 = 40
            // bytes.
            changed += chunk("IDAT", data.substr(0, length - moved)) + chunk("tEXt", std::string(moved - 12, 'x'));
        } else {
            changed += chunk(type, data);
        }
        at += 12 + length;
    }
    // The rewritten file keeps the old size, so only reading the data again can reveal the change.
    ASSERT_EQ(changed.size(), png.size());
    WriteFileBytes(path, changed);
}

// An image is read again when its page is written: a file removed or changed since it
// was loaded fails that page with a message naming it and leaves no output nor
// temporary file, also where the change keeps the file's size.
TEST(BadInputTest, AnImageChangedBeforeItsPageIsWrittenFailsNamingIt)
{
    struct Case {
        const char* name;
        const char* type;
        std::function<void(const std::string&)> write, change;
    };
    // append adds 4 bytes and cut removes 4, so each changes the file's size.
    auto append = [](const std::string& p) { WriteFileBytes(p, ReadFileBytes(p) + "more"); };
    auto cut = [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 4); };
    const Case cases[] = {
        {"grown.jpg", "jpeg", [](const std::string& p) { WriteJpeg(p, 64, 48); }, append},
        {"cut.jpg", "jpeg", [](const std::string& p) { WriteJpeg(p, 64, 48); }, cut},
        {"grown.png", "png", [](const std::string& p) { WritePng(p, 64, 48, {.pattern = Pattern::Photo}); }, append},
        {"removed.png", "png", [](const std::string& p) { WritePng(p, 8, 8); },
         [](const std::string& p) { std::filesystem::remove(p); }},
        {"same-size.png", "png", [](const std::string& p) { WritePng(p, 64, 48, {.pattern = Pattern::Photo}); },
         [](const std::string& p) { MoveImageDataToTextChunk(p, 40); }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = (dir / c.name).string();
        const std::string out = (dir / (std::string(c.name) + ".pdf")).string();
        c.write(image);
        {
            PdfObject p;
            PDF_begin_document(p, out.c_str(), 0, "");
            PDF_begin_page(p, 64, 48);
            // The image is loaded and placed, and the file is changed only afterwards, before the
            // page is ended.
            PDF_fit_image(p, PDF_load_image(p, c.type, image.c_str(), 0, ""), 0, 0, "");
            c.change(image);
            // ThrownError runs the call and returns the PdfLibError if one was thrown.
            const std::optional<PdfLibError> error = velmora::test::ThrownError([&] { PDF_end_page(p); });
            ASSERT_TRUE(error) << "page written with the changed image";
            EXPECT_EQ(error->number(), pdf::kSourceChanged) << error->what();
            EXPECT_NE(std::string(error->what()).find(image), std::string::npos) << error->what();
        }
        EXPECT_FALSE(std::filesystem::exists(out));
        // rfind with position 0 is a starts-with test: no entry may begin with "." followed by the
        // output's name.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind("." + std::string(c.name) + ".pdf", 0), 0u)
                << "left behind: " << entry.path();
    }
}

// Counts this process's open descriptors under /proc/self/fd. The iterator's own descriptor is
// counted each time, so the counts can be compared.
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
        // Five loads per file, so each descriptor left open would raise the count by one.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadAndWrite(dir, "gif", path).handle, -1) << path;
        EXPECT_EQ(OpenFileCount(), before) << path;
    }
}

TEST(BadInputTest, FuzzerFindingsLoadWithoutAskingForGigabytes)
{
    // RLIMIT_AS caps address space, which the sanitizer's shadow mapping already exceeds.
    if (velmora::test::kAddressSanitizer)
        GTEST_SKIP() << "no address-space limit can be set under AddressSanitizer, whose shadow memory takes terabytes of it";
    // Inputs the image fuzzer found, each loaded with 1 GB of address space: it must end
    // with an answer, not with running out of memory.
    struct Finding {
        const char* name;
        std::string bytes;
    };
    const Finding findings[] = {
        // An RLE size of 0xFFFFFFFA after an offset of 0x91 passed the check against the
        // file's size by wrapping around in 32 bits: 4 GB asked for.
        {"wrap.bmp", std::string(
            "\x42\x4d\xa2\x00\x00\x00\x00\x00\x00\x00\x91\x00\x00\x00\x28\x00\x00\x00\x01\x00\x00\x00\x07\x00"
            "\x00\x00\x01\x00\x04\x00\x02\x00\x00\x00\xfa\xff\xff\xff\x2c\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x00\xff"
            "\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x04\x22\x05\x34\x00\x00\x04\x22\x05\x33\x00\x00\x04\x22\x05\x33\x00\x00\x04\x22\x05\x33"
            "\x00\x00\x04\x00\x05\x11\x00\x00\x04\x00\x05\x11\x00\x00\x04\x00\x05\x11\x00\x00\x00\x01",
                                 166)},
        // A JPEG-compressed TIFF 4294967276 pixels wide, read through libtiff's RGBA
        // reader: a 16-row band of it is 256 GB.
        {"wide.tif", std::string(
            "\x49\x49\x2a\x00\x08\x00\x00\x00\x0d\x00\x00\x01\x04\x00\x01\x00\x00\x00\xec\xff\xff\xff\x01\x01"
            "\x04\x00\x01\x00\x00\x00\x10\x00\x00\x00\x02\x01\x03\x00\x03\x00\x00\x00\xaa\x00\x00\x00\x03\x01"
            "\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x06\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x11\x01"
            "\x04\x00\x01\x00\x00\x00\xb0\x00\x00\x00\x15\x01\x03\x00\x01\x00\x00\x00\x03\x00\x00\x00\x16\x01"
            "\x04\x00\x01\x00\x00\x00\x10\x00\x00\x00\x17\x01\x04\x00\x01\x00\x00\x00\xbd\x02\x00\x00\x1c\x01"
            "\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x02\x04\x00\x01\x00\x00\x00\xb0\x00\x00\x00\x02\x02"
            "\x04\x00\x01\x00\x00\x00\xbd\x02\x00\x00\x12\x02\x03\x00\x02\x00\x00\x00\x02\x00\x02\x00\x00\x00"
            "\x00\x00\x08\x00\x08\x00\x08\x00\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01"
            "\x00\x01\x00\x00\xff\xdb\x00\x43\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05"
            "\x08\x05\x05\x04\x04\x05\x0a\x07\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d"
            "\x0e\x11\x0e\x0b\x0b\x10\x16\x10\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15"
            "\x14\xff\xdb\x00\x43\x01\x03\x04\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0d\x0b\x0d\x14\x14\x14\x14"
            "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
            "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\xff\xc0"
            "\x00\x11\x08\x00\x10\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x1f\x00\x00\x01"
            "\x05\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09"
            "\x0a\x0b\xff\xc4\x00\xb5\x10\x00\x02\x01\x03\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7d\x01"
            "\x02\x03\x00\x04\x11\x05\x12\x21\x31\x41\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xa1\x08\x23"
            "\x42\xb1\xc1\x15\x52\xd1\xf0\x24\x33\x62\x72\x82\x09\x0a\x16\x17\x18\x19\x1a\x25\x26\x27\x28\x29"
            "\x2a\x34\x35\x36\x37\x38\x39\x3a\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a"
            "\x63\x64\x65\x66\x67\x68\x69\x6a\x73\x74\x75\x76\x77\x78\x79\x7a\x83\x84\x85\x86\x87\x88\x89\x8a"
            "\x92\x93\x94\x95\x96\x97\x98\x99\x9a\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7"
            "\xb8\xb9\xba\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe1\xe2\xe3"
            "\xe4\xe5\xe6\xe7\xe8\xe9\xca\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xc4\x00\x1f\x2e\x00\x03"
            "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09"
            "\x0a\x0b\xff\xc4\x00\xb5\x11\x00\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x01\x01\x01\x01\x00"
            "\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\xf2\x05\x07\x08\x09\x0a\x0b\xff\xc4\x00\xb5\x11\x00"
            "\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21\x31"
            "\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81\x08\x14\x42\x91\xa1\xb1\xc1\x09\x23\x33\x52\xf0\x15"
            "\x62\x72\xd1\x0a\x16\x24\x34\xe1\x25\xf1\x17\x18\x19\x1a\x26\x27\x28\x29\x2a\x35\x36\x37\x38\x39"
            "\x3a\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3"
            "\xb4\xb5\xb6\xb7\xb8\xb9\xba\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9"
            "\xda\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xda\x00\x0c\x03"
            "\x01\x00\x02\x11\x03\x11\x00\x3f\x00\xf9\xd2\xbe\xc6\xaf\xcb\xca\xfe\x83\x6b\xf2\xaf\xa4\x37\x03"
            "\x7f\xc4\x27\xfe\xca\xff\x00\x69\xfa\xcf\xd6\x7d\xb7\xd8\xf6\x7c\xbe\xcf\xd9\x7f\x7a\x77\xbf\x3f"
            "\x95\xad\xd6\xfa\x76\xf8\xaf\x89\xff\x00\x88\xe3\xf5\x1d\x3e\xa7\xf5\x3f\x69\xff\x00\x4f\x79\xfd"
            "\xaf\x27\xfd\x7a\xe5\xe5\xf6\x5f\xde\xbf\x37\x4b\x6b\xff\xd9",
                                 879)},
    };
    TempDir dir;
    for (const Finding& finding : findings) {
        SCOPED_TRACE(finding.name);
        const std::string path = (dir / finding.name).string();
        WriteFileBytes(path, finding.bytes);
        // The limit is set in a forked child, so only it runs under the cap, and a crash or an
        // out-of-memory end hits only the child.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A soft and hard limit of 1 << 30 bytes, that is 1 GiB.
            rlimit limit{size_t(1) << 30, size_t(1) << 30};
            setrlimit(RLIMIT_AS, &limit);
            PDF* p = PDF_new();
            PDF_set_parameter(p, "imagewarning", "false");
            // No output file is named; only the load is under test.
            PDF_begin_document(p, "", 0, "");
            const int image = PDF_load_image(p, "auto", path.c_str(), 0, "");
            const std::string message = image < 0 ? PDF_get_errmsg(p) : "";
            // The child exits 0 when the image loaded or failed for a reason other than
            // allocation, and 1 when the message mentions "alloc". _exit skips the exit handlers
            // it inherited from the test process.
            _exit(message.find("alloc") == std::string::npos ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        // A signal, such as one from running out of memory, leaves WIFEXITED false, which fails as
        // well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// A TIFF refused after libtiff's RGBA reader has begun on its page (its rows too long
// to read) lets go of the reader's tables: loading it again and again keeps the heap
// where it was. (Under AddressSanitizer the leak check at exit tells the same.)
TEST(BadInputTest, ATiffRefusedOnceItsReaderHasBegunKeepsNoMemory)
{
    TempDir dir;
    const std::string path = (dir / "wide-old-jpeg.tif").string();
    WriteFileBytes(path, WideOldJpegTiffFinding());
    auto load = [&] {
        PdfObject p;
        PDF_set_parameter(p, "imagewarning", "false");
        PDF_begin_document(p, "", 0, "");
        const int image = PDF_load_image(p, "auto", path.c_str(), 0, "");
        EXPECT_EQ(image, -1);
        const std::string message = PDF_get_errmsg(p);
        EXPECT_NE(message.find(path), std::string::npos) << message;
    };
    // The first load, outside the measured loop, keeps one-time allocations out of the count.
    load();  // whatever is made once for the whole program is made now
    // With glibc, uordblks is the number of bytes the heap has handed out and not yet had back.
    const long long before = static_cast<long long>(mallinfo2().uordblks);
    constexpr int kLoads = 200;
    for (int i = 0; i < kLoads; ++i) load();
    const long long kept = static_cast<long long>(mallinfo2().uordblks) - before;
    // Each load that kept the reader's tables kept 6 KB: 1.2 MB in all.
    EXPECT_LT(kept, 64 * 1024) << kept / kLoads << " bytes kept per load";
}

}  // namespace
}  // namespace velmora::test
