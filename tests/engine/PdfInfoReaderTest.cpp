// The PDF facts of the file lists, read from real files of every kind, on several
// threads at once.
#include <gtest/gtest.h>

#include <thread>

#include "engine/CPDFBuildingDlg.h"
#include "engine/EnginePdfInfoSource.h"
#include "engine/PdfInfoReader.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

PdfInfoRecord Read(const std::filesystem::path& path)
{
    EnginePdfInfoSource source;
    return source.Read(wxString::FromUTF8(path.string()));
}

// Checks the four document-info texts against one value, since the failure outcomes fill all of
// them with the same mark.
void ExpectFacts(const PdfInfoRecord& r, int count, int isProtected, const char* countText, const char* status,
                 const char* info)
{
    EXPECT_EQ(r.pageCount, count);
    EXPECT_EQ(r.isProtected, isProtected);
    EXPECT_EQ(r.pageCountText, countText);
    EXPECT_EQ(r.statusText, status);
    for (const wxString* text : {&r.title, &r.author, &r.subject, &r.keywords})
        EXPECT_EQ(*text, info);
}

TEST(PdfInfoReader, TheOutcomesOfPlainSecuredDamagedAndForeignFiles)
{
    TempDir dir;
    PdfOptions plain;
    plain.pages = 3;
    // A 300-character title, a non-ASCII author and 600-character keywords exercise the limits on
    // info texts.
    plain.info = {{"Title", std::string(300, 't')}, {"Author", "Ann \xC3\xA9"}, {"Keywords", std::string(600, 'k')}};
    WritePdf((dir / "plain.pdf").string(), plain);
    PdfOptions ownerOnly;
    ownerOnly.ownerPassword = "own";
    WritePdf((dir / "owner.pdf").string(), ownerOnly);
    PdfOptions both = ownerOnly;
    both.userPassword = "user";
    WritePdf((dir / "both.pdf").string(), both);
    WritePdf((dir / "noinfo.pdf").string(), PdfOptions{});
    WriteFileBytes((dir / "text.pdf").string(), "just some text, not a PDF at all\n");
    const std::string whole = ReadFileBytes((dir / "plain.pdf").string());
    // The first 30 bytes of a valid PDF make the damaged file.
    WriteFileBytes((dir / "damaged.pdf").string(), whole.substr(0, 30));

    const PdfInfoRecord r = Read(dir / "plain.pdf");
    EXPECT_EQ(r.pageCount, 3);
    EXPECT_EQ(r.isProtected, 0);
    EXPECT_EQ(r.pageCountText, "3");
    EXPECT_EQ(r.statusText, "Unprotected");
    // Titles are cut to 255 characters and keywords to 511, while the author's UTF-8 text comes
    // back intact.
    EXPECT_EQ(r.title, wxString(255, 't'));
    EXPECT_EQ(r.author, wxString::FromUTF8("Ann \xC3\xA9"));
    EXPECT_EQ(r.subject, "");
    EXPECT_EQ(r.keywords, wxString(511, 'k'));

    ExpectFacts(Read(dir / "noinfo.pdf"), 1, 0, "1", "Unprotected", "");
    // A file with only an owner password and one with both passwords read alike: count −2, and "*"
    // in every text field.
    ExpectFacts(Read(dir / "owner.pdf"), -2, 1, "*", "Password protected", "*");
    ExpectFacts(Read(dir / "both.pdf"), -2, 1, "*", "Password protected", "*");
    // Damaged, foreign and missing files all give −1 and "-".
    ExpectFacts(Read(dir / "damaged.pdf"), -1, 0, "-", "Can't Access PDF", "-");
    ExpectFacts(Read(dir / "text.pdf"), -1, 0, "-", "Can't Access PDF", "-");
    ExpectFacts(Read(dir / "missing.pdf"), -1, 0, "-", "Can't Access PDF", "-");

    PdfInfoRecord record;
    // ReadPdfFileInfo returns 1 for a readable file and 0 for a protected one.
    EXPECT_EQ(ReadPdfFileInfo(wxString::FromUTF8((dir / "plain.pdf").string()), record), 1);
    EXPECT_EQ(ReadPdfFileInfo(wxString::FromUTF8((dir / "owner.pdf").string()), record), 0);
}

TEST(PdfInfoReader, ManyThreadsReadAtOnce)
{
    TempDir dir;
    PdfOptions options;
    options.pages = 4;
    WritePdf((dir / "a.pdf").string(), options);
    std::vector<std::thread> threads;
    // Each thread adds only into its own element, so the counts need no lock; ten reads of four
    // pages make 40.
    std::vector<int> counts(8, 0);
    for (std::size_t t = 0; t < counts.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                counts[t] += Read(dir / "a.pdf").pageCount;
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int count : counts)
        EXPECT_EQ(count, 40);
}

}  // namespace
}  // namespace velmora::test
