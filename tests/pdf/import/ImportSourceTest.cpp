/*
 * Checks how a SourceDocument opens files. Encrypted files open only with owner rights unless
 * information mode is asked. Every PDF version is read, with or without object streams. Damaged
 * cross-reference data that qpdf can rebuild still yields the pages and the information.
 * Unreadable paths fail with kUnreadableSource and a message naming them. Fixtures are written
 * into a TempDir, some are edited byte by byte through readFile and writeFile, and openError turns
 * a throwing open into an optional error.
 */
#include "FixturePdf.h"
#include "ThrownError.h"
#include "support/TempDir.h"

#include "pdf/import/DocumentQuery.h"
#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/pdf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using velmora::pdi::SourceDocument;
using velmora::pdi::SourceOptions;
using velmora::test::FixtureEncryption;
using velmora::test::FixturePdf;
using velmora::test::WriteEncryptedPdf;
using velmora::test::TempDir;
using velmora::test::WriteSimplePdf;

namespace {

// The error an open throws, or nothing when it opens.
std::optional<PdfLibError> openError(const std::filesystem::path& path, const SourceOptions& options)
{
    // The document is built and destroyed inside the lambda because only whether the constructor
    // throws matters; an open that succeeds gives an empty optional.
    return velmora::test::ThrownError([&] { SourceDocument doc(path.string(), options); });
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps every byte as stored, which the byte offsets used in the damage tests
    // depend on.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(ImportSource, OpensEncryptedFilesOnlyWithOwnerRights)
{
    // One open per row: the encryption written, its user and owner passwords, the password given,
    // whether information mode is asked, and whether the open must succeed.
    struct Case {
        const char* name;
        FixtureEncryption encryption;
        const char* user;
        const char* owner;
        const char* given;
        bool infoMode;
        bool opens;
    };
    // Outside information mode a user password never suffices, even though it decrypts the file.
    // In information mode it does, but a file with a user password still needs a password. A file
    // whose user password is empty opens in information mode with none given.
    const Case cases[] = {
        {"plain", FixtureEncryption::None, "", "", "", false, true},
        {"plain, any password", FixtureEncryption::None, "", "", "whatever", false, true},
        {"owner only, none given", FixtureEncryption::R3, "", "own", "", false, false},
        {"owner only, owner given", FixtureEncryption::R3, "", "own", "own", false, true},
        {"owner only, info mode", FixtureEncryption::R3, "", "own", "", true, true},
        {"R2, user given", FixtureEncryption::R2, "usr", "own", "usr", false, false},
        {"R2, owner given", FixtureEncryption::R2, "usr", "own", "own", false, true},
        {"R4 RC4, owner given", FixtureEncryption::R4, "usr", "own", "own", false, true},
        {"R4 AES, user given", FixtureEncryption::R4Aes, "usr", "own", "usr", false, false},
        {"R4 AES, none given", FixtureEncryption::R4Aes, "usr", "own", "", false, false},
        {"R4 AES, wrong given", FixtureEncryption::R4Aes, "usr", "own", "owner", false, false},
        {"R4 AES, owner given", FixtureEncryption::R4Aes, "usr", "own", "own", false, true},
        {"R4 AES, info mode with user", FixtureEncryption::R4Aes, "usr", "own", "usr", true, true},
        {"R4 AES, info mode without", FixtureEncryption::R4Aes, "usr", "own", "", true, false},
        {"R6, user given", FixtureEncryption::R6, "usr", "own", "usr", false, false},
        {"R6, owner given", FixtureEncryption::R6, "usr", "own", "own", false, true},
        {"blanks and braces, exact", FixtureEncryption::R3, "", " a {b} c} ", " a {b} c} ", false, true},
        {"blanks and braces, trimmed", FixtureEncryption::R3, "", " a {b} c} ", "a {b} c}", false, false},
        // Older encryption keeps passwords in PDFDocEncoding; they are typed as UTF-8.
        {"R3, non-ASCII owner", FixtureEncryption::R3, "", "caf\xE9 \xA0", "caf\u00E9 \u20AC", false, true},
        {"R4, non-ASCII owner", FixtureEncryption::R4Aes, "usr", "caf\xE9", "caf\u00E9", false, true},
        {"R4, non-ASCII user only", FixtureEncryption::R4Aes, "caf\xE9", "own", "caf\u00E9", false, false},
        {"R6, UTF-8 owner", FixtureEncryption::R6, "usr", "caf\u00E9", "caf\u00E9", false, true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "source.pdf";
        WriteEncryptedPdf(path, 2, c.encryption, c.user, c.owner);

        const SourceOptions options{c.given, c.infoMode};
        if (c.opens) {
            SourceDocument doc(path.string(), options);
            EXPECT_EQ(doc.pageCount(), 2);
        } else {
            const auto error = openError(path, options);
            ASSERT_TRUE(error) << "opened";
            // Every refused open gives this one number, whether the password was missing, wrong,
            // trimmed or only the user's.
            EXPECT_EQ(error->number(), velmora::pdf::kEncryptedNoOwnerRights);
        }
    }
}

TEST(ImportSource, ReadsEveryVersionObjectStreamsAndXrefStreams)
{
    struct Case {
        const char* version;
        bool objectStreams;
    };
    // Object streams need version 1.5 or later, so earlier versions are written only without them;
    // 1.7 appears both ways.
    const Case cases[] = {{"1.0", false}, {"1.1", false}, {"1.2", false}, {"1.3", false}, {"1.4", false},
                          {"1.5", true},  {"1.6", true},  {"1.7", true},  {"1.7", false}, {"2.0", true}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.objectStreams ? " with object streams" : ""));
        FixturePdf fixture;
        fixture.pages.resize(3);
        fixture.version = c.version;
        fixture.objectStreams = c.objectStreams;
        fixture.info["/Title"] = "Version test";
        const auto path = dir / "source.pdf";
        fixture.write(path);
        const std::string bytes = readFile(path);
        // The eight-byte header and the presence of /ObjStm confirm that the fixture really has
        // the version and object-stream layout of its row.
        ASSERT_EQ(bytes.substr(0, 8), std::string("%PDF-") + c.version);
        ASSERT_EQ(bytes.find("/ObjStm") != std::string::npos, c.objectStreams);

        SourceDocument doc(path.string(), {});
        EXPECT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(velmora::pdi::queryText(doc, "/Info/Title"), "Version test");
    }
}

TEST(ImportSource, RecoversDamagedFilesThatQpdfCanRepair)
{
    TempDir dir;
    const auto good = dir / "good.pdf";
    FixturePdf fixture;
    fixture.pages.resize(4);
    fixture.info["/Author"] = "Survivor";
    fixture.write(good);
    const std::string bytes = readFile(good);
    // rfind takes the last of each, the final cross-reference section. The newline in front of
    // xref keeps the search from matching the end of startxref.
    const size_t startxref = bytes.rfind("startxref");
    const size_t xref = bytes.rfind("\nxref");
    ASSERT_NE(startxref, std::string::npos);
    ASSERT_NE(xref, std::string::npos);

    // Three damages follow. The first gives startxref the made-up offset 999999. The second
    // overwrites the four letters of the xref keyword, just after its newline, with junk. The
    // third cuts everything from the keyword up to trailer, so the trailer directly follows the
    // objects.
    std::string wrongOffset = bytes.substr(0, startxref) + "startxref\n999999\n%%EOF\n";
    std::string brokenTable = bytes;
    brokenTable.replace(xref + 1, 4, "junk");
    std::string noTable = bytes.substr(0, xref + 1) + bytes.substr(bytes.find("trailer", xref));

    for (const auto& [name, damaged] : {std::pair{"wrong startxref", wrongOffset}, std::pair{"broken xref", brokenTable},
                                        std::pair{"no xref table", noTable}}) {
        SCOPED_TRACE(name);
        const auto path = dir / "damaged.pdf";
        writeFile(path, damaged);
        // Each repair must reach all four pages and the Author entry, so the rebuilt
        // cross-reference leads to both the catalog and the information dictionary.
        SourceDocument doc(path.string(), {});
        EXPECT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(velmora::pdi::queryText(doc, "/Info/Author"), "Survivor");
    }
}

TEST(ImportSource, RejectsUnreadableFilesWithAMessageNamingThem)
{
    TempDir dir;
    // Each name fails in its own way: a directory, a zero-length file, text without a header, a
    // header followed by bytes that are no objects, a file cut after 20 bytes, and a file cut just
    // before its table. missing.pdf is never created.
    std::filesystem::create_directory(dir / "folder.pdf");
    writeFile(dir / "empty.pdf", "");
    writeFile(dir / "text.pdf", "This is a letter, not a PDF file.\n");
    writeFile(dir / "garbage.pdf", "%PDF-1.4\n" + std::string(3000, '\x9c') + "\n%%EOF\n");
    WriteSimplePdf(dir / "truncated.pdf", 2);
    const std::string whole = readFile(dir / "truncated.pdf");
    writeFile(dir / "truncated.pdf", whole.substr(0, 20));
    // Without cross-reference table and trailer qpdf cannot find the catalog.
    writeFile(dir / "no-trailer.pdf", whole.substr(0, whole.rfind("\nxref") + 1));

    for (const char* name : {"missing.pdf", "folder.pdf", "empty.pdf", "text.pdf", "garbage.pdf", "truncated.pdf",
                             "no-trailer.pdf"}) {
        // Information mode does not relax reading, so every file must fail the same way in both
        // modes.
        for (bool infoMode : {false, true}) {
            SCOPED_TRACE(std::string(name) + (infoMode ? " in info mode" : ""));
            const auto path = dir / name;
            const auto error = openError(path, {"", infoMode});
            ASSERT_TRUE(error) << "opened";
            EXPECT_EQ(error->number(), velmora::pdi::kUnreadableSource);
            // The message must hold the full path as given, so a failure tells which source it
            // was.
            EXPECT_NE(std::string(error->what()).find(path.string()), std::string::npos) << error->what();
        }
    }
}
