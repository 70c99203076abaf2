#include "support/TempDir.h"

#include "pdf/document/ObjectWriter.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/import/SourceCopies.h"
#include "pdf/import/SourceFileInput.h"

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using velmora::pdi::SourceCopies;
using velmora::pdi::SourceFileInput;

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

    std::string output;
    Pl_String out("output", nullptr, output);
    velmora::pdf::SecuritySettings security;
    velmora::pdf::ObjectWriter writer(out, security);
    auto input = std::make_shared<SourceFileInput>(path.string());
    input->holdOpen();
    SourceCopies copies(writer, *input);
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
