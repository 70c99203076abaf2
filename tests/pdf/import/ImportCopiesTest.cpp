#include "support/TempDir.h"

#include "pdf/document/ObjectWriter.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/import/SourceCopies.h"
#include "pdf/import/SourceFileInput.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

using velmora::pdi::SourceCopies;
using velmora::pdi::SourceFileInput;

namespace {

// Copies of a source's objects written by an unencrypted writer into memory.
struct CopiesToMemory {
    explicit CopiesToMemory(const std::filesystem::path& source) : input(std::make_shared<SourceFileInput>(source.string()))
    {
        input->holdOpen();
    }
    std::string output;
    Pl_String out{"output", nullptr, output};
    velmora::pdf::SecuritySettings security;
    velmora::pdf::ObjectWriter writer{out, security};
    std::shared_ptr<SourceFileInput> input;
    SourceCopies copies{writer, *input};
};

}  // namespace

// A source's parse is let go and read again between pages: an object one page copied is
// only referred to by the next, and reading it again would bring its bytes (and the
// object stream it may lie in) back into memory.
TEST(ImportCopies, AnObjectCopiedBeforeIsReferredToWithoutReadingItAgain)
{
    velmora::test::TempDir dir;
    const auto path = dir / "source.pdf";
    {
        QPDF pdf;
        pdf.emptyPDF();
        std::string widths = "[";
        for (int i = 0; i < 2000; ++i) widths += " " + std::to_string(500 + i % 400);
        QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Widths " + widths + " ] >>"));
        auto resources = [&] {
            QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
            fonts.replaceKey("/F1", font);
            QPDFObjectHandle dict = QPDFObjectHandle::parse(&pdf, "<< /Missing 9999 0 R /Null null >>");
            dict.replaceKey("/Font", fonts);
            return pdf.makeIndirectObject(dict);
        };
        pdf.getRoot().replaceKey("/First", resources());
        pdf.getRoot().replaceKey("/Second", resources());
        QPDFWriter writer(pdf, path.c_str());
        writer.setStaticID(true);
        writer.write();
    }

    CopiesToMemory target(path);
    std::string& output = target.output;
    velmora::pdf::ObjectWriter& writer = target.writer;
    const std::shared_ptr<SourceFileInput>& input = target.input;
    SourceCopies& copies = target.copies;
    auto copy = [&](const char* key) {
        auto source = std::make_unique<QPDF>();
        source->processInputSource(input);
        QPDFObjectHandle object = source->getRoot().getKey(key);
        const int number = copies.numberOf(object);
        copies.writeQueued();
        return number;
    };
    copy("/First");
    const unsigned long long before = input->parsedBytes();
    copy("/Second");
    const unsigned long long read = input->parsedBytes() - before;
    input->release();
    const int root = writer.reserve();
    writer.finish(root, root);

    // The second parse reads the cross-reference table and the second dictionary, not
    // the font's thousands of numbers.
    EXPECT_LT(read, 4000u);
    // What is written is the same as before: the font by its number, and no entry for a
    // value that is null (the missing object).
    EXPECT_EQ(output.find("/Missing"), std::string::npos);
    EXPECT_EQ(output.find("/Null"), std::string::npos);
    const auto first = output.find("/F1 ");
    ASSERT_NE(first, std::string::npos);
    const auto second = output.find("/F1 ", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(output.substr(first, output.find('R', first) - first),
              output.substr(second, output.find('R', second) - second));
}

namespace {

// Bytes without a pattern, as a scanned image's compressed data looks.
std::string NoiseBytes(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// The file `output` holds read back by qpdf: it must read without a warning.
std::unique_ptr<QPDF> ReadBack(const std::string& output)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->processMemoryFile("output", output.data(), output.size());
    EXPECT_FALSE(pdf->anyWarnings());
    return pdf;
}

}  // namespace

// A scanned page's image may be a hundred megabytes: the copy sends it to the output in
// pieces, with the length the data has (a stated length may be wrong), byte for byte.
TEST(ImportCopies, LargeStreamDataGoesOverExactlyAsStored)
{
    velmora::test::TempDir dir;
    const auto path = dir / "source.pdf";
    const std::string large = NoiseBytes(3 << 20, 1), misstated = NoiseBytes(2 << 20, 2), small = "0 0 m 9 9 l S";
    {
        QPDF pdf;
        pdf.emptyPDF();
        auto add = [&](const char* key, const std::string& data) {
            pdf.getRoot().replaceKey(key, pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, data)));
        };
        add("/Large", large);
        add("/Misstated", misstated);
        add("/Small", small);
        QPDFWriter writer(pdf, path.c_str());
        writer.setStaticID(true);
        writer.setCompressStreams(false);
        writer.write();
    }
    {
        // A length short of the data by 152 bytes, in as many digits: the offsets hold.
        std::ostringstream read;
        read << std::ifstream(path, std::ios::binary).rdbuf();
        std::string file = read.str();
        const auto at = file.find("/Length 2097152");
        ASSERT_NE(at, std::string::npos);
        file.replace(at, 15, "/Length 2097000");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    }

    CopiesToMemory target(path);
    std::string& output = target.output;
    velmora::pdf::ObjectWriter& writer = target.writer;
    const std::shared_ptr<SourceFileInput>& input = target.input;
    SourceCopies& copies = target.copies;
    QPDF source;
    source.setSuppressWarnings(true);
    source.processInputSource(input);
    const int root = writer.reserve();
    std::string catalog = "<< /Type /Catalog";
    for (const char* key : {"/Large", "/Misstated", "/Small"}) {
        QPDFObjectHandle stream = source.getRoot().getKey(key);
        catalog += std::string(" ") + key + " " + std::to_string(copies.numberOf(stream)) + " 0 R";
    }
    copies.writeQueued();
    input->release();
    writer.writeSyntax(root, catalog + " >>");
    writer.finish(root, root);

    auto copied = ReadBack(output);
    for (const auto& [key, data] : {std::pair{"/Large", large}, {"/Misstated", misstated}, {"/Small", small}}) {
        SCOPED_TRACE(key);
        QPDFObjectHandle stream = copied->getRoot().getKey(key);
        EXPECT_EQ(stream.getDict().getKey("/Length").getIntValue(), static_cast<long long>(data.size()));
        const auto raw = stream.getRawStreamData();
        ASSERT_EQ(raw->getSize(), data.size());
        // Compared whole, not printed: megabytes of noise.
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()) == data);
    }
}

// Data that comes short, long or not at all while a stream is piped (its file changed
// between the count and the copy) leaves a whole object of the length written, and the
// copy fails; with every encryption the data is the same once decrypted.
TEST(ImportCopies, PipedStreamDataOfAnotherLengthLeavesTheFileWholeAndFails)
{
    struct Case {
        const char* name;
        size_t sent;  // 0: the data cannot be read
        bool fails;
    };
    const Case cases[] = {{"exact", 5000, false}, {"short", 4000, true}, {"long", 6000, true}, {"none", 0, true}};
    const std::string data = NoiseBytes(6000, 3);
    for (const char* version : {"", "1.3", "1.4", "1.6"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + version);
            std::string output;
            Pl_String out("output", nullptr, output);
            velmora::pdf::SecuritySettings security;
            if (*version) {
                security.setCompatibility(version);
                security.setUserPassword("user");
            }
            velmora::pdf::ObjectWriter writer(out, security);
            const int root = writer.reserve(), stream = writer.reserve();
            const auto send = [&](Pipeline& pipe) {
                if (c.sent == 0) throw std::runtime_error("unreadable");
                for (size_t at = 0; at < c.sent; at += 1000)
                    pipe.write(reinterpret_cast<const unsigned char*>(data.data()) + at, 1000);
                pipe.finish();
            };
            bool failed = false;
            try {
                writer.writeStreamPiped(stream, QPDFObjectHandle::newDictionary(), 5000, send,
                                        [](QPDFObjectHandle&) { return 0; });
            } catch (const std::exception&) {
                failed = true;
            }
            EXPECT_EQ(failed, c.fails);
            writer.writeSyntax(root, "<< /Type /Catalog /Data " + std::to_string(stream) + " 0 R >>");
            writer.finish(root, root);
            QPDF copied;
            copied.processMemoryFile("output", output.data(), output.size(), "user");
            EXPECT_FALSE(copied.anyWarnings());
            const auto read = copied.getRoot().getKey("/Data").getStreamData(qpdf_dl_generalized);
            ASSERT_EQ(read->getSize(), 5000u);
            if (!c.fails)
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->getBuffer()), 5000), data.substr(0, 5000));
        }
    }
}
