// The facts of a file opened for queries only are read from the objects that hold them,
// token by token, and are the facts qpdf's objects give: the page count by the same
// rules, the information texts decoded the same way. What the token reading does not
// understand is left to qpdf.
#include "FixturePdf.h"
#include "support/TempDir.h"

#include "pdf/import/InfoText.h"
#include "pdf/import/PageTree.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/import/SourceFileInput.h"
#include "pdf/import/TokenFacts.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using velmora::pdi::CountedPageTree;
using velmora::pdi::PageTreeFile;
using velmora::pdi::SourceDocument;
using velmora::pdi::SourceFileInput;
using velmora::pdi::SourceOptions;
using velmora::pdi::TokenFacts;
using velmora::pdi::UnusualObject;
using velmora::test::FixtureEncryption;
using velmora::test::FixturePdf;
using velmora::test::TempDir;
using velmora::test::Utf16BeText;

namespace {

const char* const kInfoKeys[] = {"/Title", "/Author", "/Subject", "/Keywords"};

// A page tree built with qpdf's objects, written as it stands.
class Builder {
public:
    Builder() { pdf_.emptyPDF(); }
    QPDF& pdf() { return pdf_; }

    QPDFObjectHandle page() { return pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>")); }
    // A node over `kids`, claiming `count` pages (-1: as many as they hold); `entries`
    // are more of its entries, written out.
    QPDFObjectHandle node(std::vector<QPDFObjectHandle> kids, long long count = -1, const std::string& entries = "")
    {
        long long sum = 0;
        for (auto& kid : kids)
            sum += kid.isDictionaryOfType("/Page") ? 1 : kid.getKey("/Count").getIntValue();
        auto node = pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages " + entries + " >>"));
        node.replaceKey("/Kids", QPDFObjectHandle::newArray(kids));
        node.replaceKey("/Count", QPDFObjectHandle::newInteger(count >= 0 ? count : sum));
        for (auto& kid : kids)
            kid.replaceKey("/Parent", node);
        return node;
    }
    void root(QPDFObjectHandle root) { pdf_.getRoot().replaceKey("/Pages", root); }
    // The information dictionary, its entries written out.
    void info(const std::string& entries)
    {
        pdf_.getTrailer().replaceKey("/Info", pdf_.makeIndirectObject(QPDFObjectHandle::parse(&pdf_, entries)));
    }

    void write(const std::string& path, bool objectStreams)
    {
        QPDFWriter writer(pdf_, path.c_str());
        writer.setStaticID(true);
        if (objectStreams)
            writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    }

private:
    QPDF pdf_;
};

QPDFObjectHandle Text(const std::string& bytes)
{
    return QPDFObjectHandle::newString(bytes);
}

// Five pages on one node, titled in PDFDocEncoding and authored in UTF-16BE.
void FlatWithInfo(Builder& b)
{
    b.root(b.node({b.page(), b.page(), b.page(), b.page(), b.page()}));
    b.info("<< >>");
    QPDFObjectHandle info = b.pdf().getTrailer().getKey("/Info");
    info.replaceKey("/Title", Text("Caf\xE9 \xA0 \x80"));
    info.replaceKey("/Author", Text(Utf16BeText(u"\u03A9mega \u6F22\u5B57 \U0001F600")));
}

// The facts as a reading gives them.
struct Facts {
    bool readByTokens = false;  // for the token reading: it did not leave them to qpdf
    std::optional<long long> count;
    std::vector<std::string> texts;
    bool operator==(const Facts& o) const { return count == o.count && texts == o.texts; }
};

std::ostream& operator<<(std::ostream& out, const Facts& f)
{
    out << (f.count ? std::to_string(*f.count) : "no count");
    for (const std::string& text : f.texts)
        out << " '" << text << "'";
    return out;
}

// A parse of the file, read through qpdf's objects.
class Parsed : public PageTreeFile {
public:
    explicit Parsed(const std::string& path, const std::string& password)
    {
        qpdf_.setSuppressWarnings(true);
        qpdf_.processFile(path.c_str(), password.c_str());
    }
    QPDF& file() override { return qpdf_; }
    bool childRead() override { return false; }
    void nodeReadAgain() override {}

private:
    QPDF qpdf_;
};

long long FileSize(const std::string& path)
{
    return static_cast<long long>(std::filesystem::file_size(path));
}

// `walk`: the count of a tree whose counts do not find every page is qpdf's walk of the
// tree, as a source counts (in these files the walk finds no more pages than claimed).
Facts ReadThroughQpdf(const std::string& path, const std::string& password, bool walk = false)
{
    Parsed parsed(path, password);
    Facts facts;
    facts.count = CountedPageTree().count(parsed, FileSize(path),
                                          [&] { return static_cast<long long>(parsed.file().getXRefTable().size()); });
    if (walk && (!facts.count || CountedPageTree().firstUnfound(parsed, *facts.count)))
        facts.count = static_cast<long long>(parsed.file().getAllPages().size());
    QPDFObjectHandle info = parsed.file().getTrailer().getKey("/Info");
    for (const char* key : kInfoKeys) {
        QPDFObjectHandle value = info.isDictionary() ? info.getKey(key) : QPDFObjectHandle::newNull();
        facts.texts.push_back(value.isString() ? velmora::pdi::InfoTextUtf8(value.getStringValue()) : "");
    }
    return facts;
}

// Nothing when the token reading leaves the facts to qpdf.
Facts ReadByTokens(const std::string& path)
{
    auto input = std::make_shared<SourceFileInput>(path);
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    qpdf.processInputSource(input);
    Facts facts;
    try {
        TokenFacts tokens(qpdf, input);
        facts.count = CountedPageTree().count(tokens, FileSize(path),
                                              [&] { return static_cast<long long>(tokens.objectEntries()); });
        const TokenFacts::InfoTexts texts = tokens.infoTexts();
        for (const char* key : kInfoKeys) {
            auto text = texts.find(key);
            if (text != texts.end() && !text->second)
                return {};
            facts.texts.push_back(text == texts.end() ? "" : *text->second);
        }
        facts.readByTokens = true;
    } catch (const UnusualObject&) {
        return {};
    }
    return facts;
}

// What a source opened for queries only gives.
Facts ReadFromSource(const std::string& path)
{
    SourceOptions options;
    options.infoMode = true;
    SourceDocument source(path, options);
    Facts facts;
    facts.count = source.pageCount();
    for (const char* key : kInfoKeys)
        facts.texts.push_back(source.infoText(key));
    return facts;
}

struct Case {
    const char* name;
    std::function<void(Builder&)> build;
    // The token reading gives the facts itself (else it leaves them to qpdf).
    bool byTokens;
    // What the root's count gives, as qpdf's objects read it (nothing: a walk counts).
    std::optional<long long> count;
    // The title every reading gives, where the case is about it.
    std::optional<std::string> title = std::nullopt;
};

const Case kCases[] = {
    {"flat, information in PDFDocEncoding and UTF-16BE", FlatWithInfo, true, 5},
    {"balanced",
     [](Builder& b) {
         auto first = b.node({b.page(), b.page(), b.page()});
         auto inner = b.node({b.node({b.page(), b.page()}), b.page()});
         b.root(b.node({first, inner}));
         b.info("<< /Subject (plain) /Keywords <FEFF004B> >>");
     },
     true, 6},
    // As pdfinfo shows it: each byte in PDFDocEncoding, the zero bytes unseen.
    {"a title in UTF-16BE without its byte order mark",
     [](Builder& b) {
         b.root(b.node({b.page()}));
         b.info("<< /Title <005400690074006C006500200043006100660065002000E9> /Author <FEFF00E9> >>");
     },
     true, 1, "Title Cafe \u00E9"},
    {"no information dictionary",
     [](Builder& b) {
         b.root(b.node({b.page(), b.page()}));
     },
     true, 2},
    // Nested values of every kind skipped around the entries the count reads; texts
    // with parentheses, escapes and hex digits.
    {"entries of every kind",
     [](Builder& b) {
         b.root(b.node({b.page(), b.page()}, -1,
                       "/Resources << /X [(a\\)b(c)) <41 42> [1 2 [3.5 -4]] << /Y (z(()) \\\\) /N null >> true] "
                       "/Font << /F1 << /Type /Font /BaseFont /Helvetica >> >> >> /Rotate 90 /Z null "
                       "/MediaBox [0 0 612.5 792]"));
         b.info("<< /Title (A \\(title\\) with \\\\ escapes\\n\\101) /Author <48656C6C6F> /Subject 12 "
                "/Keywords /NotAText /Trapped /False /Other [(x) 1 0 R] >>");
     },
     true, 2},
    // As many children as claimed, but a node among them: read child by child.
    {"a node among as many children as pages",
     [](Builder& b) {
         auto a = b.page();
         b.root(b.node({a, b.node({b.page()})}));
     },
     true, 2},
    {"a flat root that claims too many",
     [](Builder& b) {
         b.root(b.node({b.page(), b.page(), b.page()}, 4));
     },
     true, std::nullopt},
    // A node below that lies is found out on the way to its pages only.
    {"a balanced tree with a node that claims too many",
     [](Builder& b) {
         auto a = b.node({b.page(), b.page()}, 3);
         b.root(b.node({a, b.page()}));
     },
     true, 4},
    // The children confirm the root, but a file this small holds no such count.
    {"a count too large for the file",
     [](Builder& b) {
         auto a = b.node({b.page()}, 1000000);
         b.root(b.node({a, b.node({b.page()}, 1000000)}));
     },
     true, std::nullopt},
    {"a child that is no reference",
     [](Builder& b) {
         auto root = b.node({b.page(), b.page()});
         QPDFObjectHandle kids = root.getKey("/Kids");
         kids.setArrayItem(1, QPDFObjectHandle::parse("<< /Type /Page >>"));
         b.root(root);
     },
     false, 2},
    {"a count that names another object",
     [](Builder& b) {
         auto root = b.node({b.page(), b.page()});
         root.replaceKey("/Count", b.pdf().makeIndirectObject(QPDFObjectHandle::newInteger(2)));
         b.root(root);
     },
     false, 2},
    {"a title that names another object",
     [](Builder& b) {
         FlatWithInfo(b);
         b.pdf().getTrailer().getKey("/Info").replaceKey("/Title", b.pdf().makeIndirectObject(Text("Indirect")));
     },
     false, 5},
    {"information in the trailer itself",
     [](Builder& b) {
         b.root(b.node({b.page()}));
         b.pdf().getTrailer().replaceKey("/Info", QPDFObjectHandle::parse("<< /Title (In place) >>"));
     },
     false, 1},
};

}  // namespace

TEST(TokenFacts, FactsReadByTokensAreThoseOfQpdfsObjects)
{
    TempDir dir;
    for (const Case& c : kCases) {
        for (const bool objectStreams : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (objectStreams ? ", object streams" : ", plain table"));
            Builder builder;
            c.build(builder);
            const std::string path = (dir / "case.pdf").string();
            builder.write(path, objectStreams);

            const Facts qpdf = ReadThroughQpdf(path, "");
            EXPECT_EQ(qpdf.count, c.count);
            const Facts tokens = ReadByTokens(path);
            EXPECT_EQ(tokens.readByTokens, c.byTokens);
            if (tokens.readByTokens)
                EXPECT_EQ(tokens, qpdf);

            const Facts source = ReadFromSource(path);
            EXPECT_EQ(source, ReadThroughQpdf(path, "", true));
            if (c.title) {
                EXPECT_EQ(source.texts.front(), *c.title);
                EXPECT_EQ(tokens.texts.front(), *c.title);
            }
        }
    }
}

TEST(TokenFacts, ACatalogInAnObjectStreamIsReadFromThatStream)
{
    TempDir dir;
    const std::string path = (dir / "streams.pdf").string();
    Builder builder;
    FlatWithInfo(builder);
    builder.write(path, true);
    QPDF pdf;
    pdf.processFile(path.c_str());
    const QPDFObjGen catalog = pdf.getTrailer().getKey("/Root").getObjGen();
    ASSERT_EQ(pdf.getXRefTable().at(catalog).getType(), 2);
    const Facts tokens = ReadByTokens(path);
    EXPECT_TRUE(tokens.readByTokens);
    EXPECT_EQ(tokens, ReadThroughQpdf(path, ""));
}

// A file of the objects given (numbered from 1, the first the catalog), written as they
// stand with a plain cross-reference table.
void WriteObjects(const std::string& path, const std::vector<std::string>& objects)
{
    std::string file = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t table = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        file += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 2 0 R >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << file;
}

// References written with any blanks and comments between them, names with # escapes
// and keys given twice are read as qpdf reads them; a reference not written as one is no
// reference.
TEST(TokenFacts, ChildrenAreReadHoweverTheirReferencesAndNamesAreWritten)
{
    TempDir dir;
    const std::string path = (dir / "spaced.pdf").string();
    struct Case {
        const char* kids;
        bool byTokens;
        std::optional<long long> count;
    };
    const Case cases[] = {
        {"[4 0 R 5 0 R 6 0 R 7 0 R]", true, 4},
        {"[  4\r\n0\tR\f5 0 R%a comment ] 1 0 R\n6    00 R 7 0 R\n]", true, 4},
        {"[4 0 R 5 0 R 6 0 R 7 0 R ]", true, 4},
        // "0R" is one word, no reference: qpdf's objects say whether that is a page.
        {"[4 0 R 5 0 R 6 0R 7 0 R]", false, std::nullopt},
        // Object 8 is none: left to qpdf, which takes it for null.
        {"[4 0 R 5 0 R 6 0 R 7 0 R 8 0 R]", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kids);
        WriteObjects(path, {"<< /Type /Catalog /Pages 3 0 R >>", "<< /Title (Spaced) >>",
                            std::string("<< /Type /Pages /Count 4 /Kids ") + c.kids + " >>",
                            "<< /Type /Page /Parent 3 0 R >>", "<< /Type /Page /Parent 3 0 R >>",
                            "<< /Type /Page /Parent 3 0 R >>", "<< /Type /Page /Parent 3 0 R >>"});
        const Facts qpdf = ReadThroughQpdf(path, "");
        const Facts tokens = ReadByTokens(path);
        EXPECT_EQ(tokens.readByTokens, c.byTokens);
        EXPECT_EQ(qpdf.count, c.count);
        if (tokens.readByTokens)
            EXPECT_EQ(tokens, qpdf);
        EXPECT_EQ(ReadFromSource(path), ReadThroughQpdf(path, "", true));
    }

    // Two pages and a node of two, each child read for what it is.
    WriteObjects(path, {"<< /Type /Catalog /Pa#67es 3 0 R >>", "<< /Title (First) /T#69tle (Escaped) >>",
                        "<< /Ty#70e /Pages /Cou#6Et 4 /Kids [4 0 R 5 0 R 6 0 R] >>",
                        "<< /Type /Pag#65 /Parent 3 0 R >>", "<< /Type /Page /Parent 3 0 R >>",
                        "<< /Type /Pa#67es /Count 2 /Kids [7 0 R 8 0 R] /Parent 3 0 R >>",
                        "<< /Type /Page /Parent 6 0 R >>", "<< /Type /Page /Parent 6 0 R >>"});
    const Facts tokens = ReadByTokens(path);
    EXPECT_TRUE(tokens.readByTokens);
    EXPECT_EQ(tokens.count, 4);
    EXPECT_EQ(tokens.texts.front(), "Escaped");
    EXPECT_EQ(tokens, ReadThroughQpdf(path, ""));
}

// Files the token reading leaves to qpdf as a whole: the facts are qpdf's.
TEST(TokenFacts, EncryptedAndRepairedFilesAreLeftToQpdf)
{
    TempDir dir;
    struct File {
        const char* name;
        std::function<void(const std::string&)> write;
        std::string password;  // what decrypts its strings
    };
    const File files[] = {
        {"encrypted, an owner password only",
         [](const std::string& path) {
             FixturePdf fixture;
             fixture.pages.resize(3);
             fixture.info["/Title"] = "Secret";
             fixture.encryption = FixtureEncryption::R4Aes;
             fixture.ownerPassword = "owner";
             fixture.write(path);
         },
         "owner"},
        {"damaged, repaired by qpdf",
         [](const std::string& path) {
             Builder builder;
             FlatWithInfo(builder);
             builder.write(path, false);
             std::ifstream in(path, std::ios::binary);
             std::string bytes((std::istreambuf_iterator<char>(in)), {});
             in.close();
             // The cross-reference table is no longer where the file says.
             const size_t at = bytes.rfind("startxref");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, std::string::npos, "startxref\n9\n%%EOF\n");
             std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         },
         ""},
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = (dir / "file.pdf").string();
        file.write(path);
        EXPECT_FALSE(ReadByTokens(path).readByTokens);
        const Facts qpdf = ReadThroughQpdf(path, file.password, true);
        EXPECT_GT(qpdf.count.value_or(0), 0);
        EXPECT_EQ(ReadFromSource(path), qpdf);
    }
}
