/*
 * Checks the two document queries of an opened source. queryValue gives numbers and queryText
 * gives UTF-8 text for a fixed set of keys, and information entries that are absent come back
 * empty. Any other key, or a text asked for as a number, throws kUnknownQueryKey. Each test writes
 * its own fixture into a temporary directory and opens it as a SourceDocument before querying.
 */
#include "FixturePdf.h"
#include "ThrownError.h"
#include "support/TempDir.h"

#include "pdf/import/DocumentQuery.h"
#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/pdf.h"

#include <gtest/gtest.h>

using velmora::pdi::queryText;
using velmora::pdi::queryValue;
using velmora::pdi::SourceDocument;
using velmora::test::FixtureEncryption;
using velmora::test::FixturePdf;
using velmora::test::TempDir;
using velmora::test::ThrownErrorNumber;
using velmora::test::Utf16BeText;

TEST(ImportQuery, DecodesDocumentInformationToUtf8)
{
    TempDir dir;
    FixturePdf fixture;
    fixture.pages.resize(3);
    // PDFDocEncoding: 0xE9 e acute, 0xA0 euro sign, 0x80 bullet, 0x18 breve.
    fixture.info["/Title"] = "Caf\xE9 \xA0 \x80 \x18";
    // UTF-16BE with a character outside the basic plane (a surrogate pair).
    fixture.info["/Author"] = Utf16BeText(u"\u03A9mega \u6F22\u5B57 \U0001F600");
    fixture.info["/Keywords"] = "plain, words";
    fixture.encryption = FixtureEncryption::R4Aes;
    fixture.userPassword = "usr";
    fixture.ownerPassword = "own";
    fixture.write(dir / "info.pdf");

    // Strings of an encrypted file are decrypted, in information mode too.
    for (const velmora::pdi::SourceOptions& options : {velmora::pdi::SourceOptions{"own", false},
                                                       velmora::pdi::SourceOptions{"usr", true}}) {
        // The owner password opens the file normally and the user password opens it in information
        // mode, so both ways of opening must give the same decoded values.
        SourceDocument doc((dir / "info.pdf").string(), options);
        EXPECT_EQ(queryValue(doc, "/Root/Pages/Count"), 3.0);
        EXPECT_EQ(queryText(doc, "/Root/Pages/Count"), "3");
        EXPECT_EQ(queryText(doc, "/Info/Title"), "Caf\u00E9 \u20AC \u2022 \u02D8");
        EXPECT_EQ(queryText(doc, "/Info/Author"), "\u03A9mega \u6F22\u5B57 \U0001F600");
        // The fixture sets no Subject, yet a known key with no entry gives an empty text, not an
        // error.
        EXPECT_EQ(queryText(doc, "/Info/Subject"), "");
        EXPECT_EQ(queryText(doc, "/Info/Keywords"), "plain, words");
    }
}

TEST(ImportQuery, MissingInformationIsEmptyAndUnknownPathsFail)
{
    TempDir dir;
    velmora::test::WriteSimplePdf(dir / "bare.pdf", 2);
    SourceDocument doc((dir / "bare.pdf").string(), {});
    for (const char* key : {"/Info/Title", "/Info/Author", "/Info/Subject", "/Info/Keywords"})
        EXPECT_EQ(queryText(doc, key), "") << key;

    // Keys match exactly, so each of these fails: an unlisted entry, the wrong case, a trailing
    // blank, an empty key and a key without its leading path.
    for (const char* key : {"/Info/Producer", "/info/title", "/Root/Pages/Count ", "", "Title"})
        EXPECT_EQ(ThrownErrorNumber([&] { queryText(doc, key); }), velmora::pdi::kUnknownQueryKey) << key;
    // A text is not a number.
    EXPECT_EQ(ThrownErrorNumber([&] { queryValue(doc, "/Info/Title"); }), velmora::pdi::kUnknownQueryKey);
}
