/*
 * Checks how CBuildingDlg reads a request file, a CR LF text. Bracketed header lines give the
 * building mode, the current folder and the destination PDF, then each following line is a file
 * name joined to that folder. Reading goes in chunks of kChunkBytes, and header values are taken
 * only from the first chunk. A line not ended by CR LF ends the names for the whole file, as does
 * a lone LF, a lone CR or a zero byte. A second path, OpenRequest then Read, keeps only names with
 * a supported extension and reports progress to a callback; ItemAt then reads from the open file,
 * so changes to it yield empty items and a fault.
 */
#include "browser/CBuildingDlg.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/BuildSource.h"
#include "platform/NativePath.h"
#include "support/TempDir.h"

namespace {

using velmora::test::TempDir;

// Writes the bytes as they are, in binary, so CR LF and odd bytes reach the reader unchanged. The
// caller's reader is used when given, so header values can be checked afterwards.
std::vector<wxString> ReadNames(const TempDir& dir, const std::string& bytes, CBuildingDlg* reader = nullptr)
{
    const auto path = dir / "request.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    CBuildingDlg local;
    CBuildingDlg& r = reader ? *reader : local;
    r.SetRequestFilePath(wxString::FromUTF8(path.string()));
    EXPECT_EQ(r.ReadRequest(), 1);
    return r.GetSelectedFiles();
}

// All three header values, then the marker after which names start.
const std::string kHeader =
    "<Building Mode>\r\nAllToOne\r\n<Current Folder>\r\n/home/me/scans\r\n"
    "<Destination PDF File>\r\n/home/me/out.pdf\r\n<Current Selected Files>\r\n";

TEST(RequestFile, ReadsHeaderValuesAndNamesJoinedToTheFolder)
{
    TempDir dir;
    CBuildingDlg reader;
    // A blank inside a name stays part of it.
    const auto names = ReadNames(dir, kHeader + "a.jpg\r\nb c.pdf\r\n", &reader);
    EXPECT_EQ(names, (std::vector<wxString>{"/home/me/scans/a.jpg", "/home/me/scans/b c.pdf"}));
    EXPECT_EQ(reader.GetBuildingMode(), "AllToOne");
    EXPECT_EQ(reader.GetDestinationPdf(), "/home/me/out.pdf");
    EXPECT_EQ(reader.GetSelectedFileCount(), 2);
    int count = -1;
    // The count comes back through the pointer; starting at -1 shows it is written.
    EXPECT_EQ(reader.GetAllIndexList(&count), (velmora::IndexList{0, 1}));
    EXPECT_EQ(count, 2);
    const velmora::FileListItem* item = reader.GetItem(1);
    EXPECT_EQ(item->name, "b c.pdf");
    EXPECT_EQ(item->attributes, 32u);
    // The named files do not exist, so the size stays 0 and nothing is read from disk for them.
    EXPECT_EQ(item->size, 0);
    EXPECT_EQ(item->iconIndex, -1);
    EXPECT_EQ(item->Rotation(), "0");
}

TEST(RequestFile, LineEndingsDecideWhichNamesCount)
{
    struct Case {
        const char* what;
        std::string names;
        std::vector<wxString> expected;
    };
    // Whatever comes after a bad line end is lost, including the name the bad end sits in. An
    // empty line yields the folder with its trailing slash. The zero-byte case gives the string an
    // explicit length so the zero byte is kept in it.
    const Case cases[] = {
        {"the last line counts without CR LF", "a.jpg\r\nb.jpg", {"/home/me/scans/a.jpg", "/home/me/scans/b.jpg"}},
        {"an empty line is the folder itself", "\r\na.jpg\r\n", {"/home/me/scans/", "/home/me/scans/a.jpg"}},
        {"a bare LF ends the names", "a.jpg\nb.jpg\r\n", {}},
        {"a CR without LF ends the names", "a.jpg\rb.jpg\r\n", {}},
        {"a zero byte ends the names", std::string("a.jpg\r\nb\0c\r\nd\r\n", 14), {"/home/me/scans/a.jpg"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EXPECT_EQ(ReadNames(dir, kHeader + c.names), c.expected) << c.what;
    }
}

TEST(RequestFile, ALineWithoutCrLfEndsTheNamesForTheWholeFileWhicheverChunkItLiesIn)
{
    // The bad line in the first chunk and in the second; names follow it for two more
    // chunks, none of which may come back.
    for (const char* badEnd : {"\n", "\r", "\0"}) {
        // With 10, the header already exceeds the limit, so the bad line follows it at once and
        // nothing is expected. The second value places the bad line just past the first chunk.
        for (size_t before : {std::size_t(10), CBuildingDlg::kChunkBytes + 10}) {
            SCOPED_TRACE(testing::Message() << int(badEnd[0]) << " after " << before << " bytes");
            std::string bytes = kHeader;
            std::vector<wxString> expected;
            // Good names fill the file up to the chosen offset, and each one is expected.
            for (int i = 0; bytes.size() < before; ++i) {
                const std::string name = "before " + std::to_string(i) + ".jpg";
                bytes += name + "\r\n";
                expected.push_back("/home/me/scans/" + wxString(name));
            }
            // A length of one makes "\0" a real byte in the file.
            bytes += std::string("bad.jpg") + std::string(badEnd, 1) + "next.jpg\r\n";
            // Two more chunks of valid lines follow, and none of them may appear.
            for (int i = 0; bytes.size() < before + 2 * CBuildingDlg::kChunkBytes; ++i)
                bytes += "after " + std::to_string(i) + ".jpg\r\n";
            TempDir dir;
            EXPECT_EQ(ReadNames(dir, bytes), expected);
        }
    }
}

TEST(RequestFile, FolderValueKeepsASingleTrailingSlash)
{
    TempDir dir;
    // "/data/" joined to "x.png" gives "/data/x.png", with no doubled slash.
    const auto names = ReadNames(dir, "<Current Folder>\r\n/data/\r\n<Current Selected Files>\r\nx.png\r\n");
    EXPECT_EQ(names, std::vector<wxString>{"/data/x.png"});
}

TEST(RequestFile, WithoutTheFilesMarkerEveryLineIsAName)
{
    TempDir dir;
    CBuildingDlg reader;
    const auto names = ReadNames(dir, "<Current Folder>\r\n/d\r\nx.png\r\n", &reader);
    // Without the names marker the header lines come back as names too, while "/d" is still taken
    // as the folder, giving "/d//d".
    EXPECT_EQ(names, (std::vector<wxString>{"/d/<Current Folder>", "/d//d", "/d/x.png"}));
}

TEST(RequestFile, ALongRequestIsReadInChunksWithoutLosingOrRepeatingANameButHeadersOnlyInTheFirst)
{
    TempDir dir;
    std::string bytes = kHeader;
    std::vector<wxString> expected;
    // A file name may hold "<" and ">": one in every thousand names here holds the
    // marker the names start after, in every chunk.
    for (int i = 0; bytes.size() < 3 * CBuildingDlg::kChunkBytes; ++i) {
        const std::string name =
            "file number " + std::to_string(i) + (i % 1000 == 999 ? " <Current Selected Files>" : "") + ".jpg";
        bytes += name + "\r\n";
        expected.push_back("/home/me/scans/" + wxString(name));
    }
    // A header marker beyond the first chunk is a name like any other line.
    for (const char* marker : {"<Destination PDF File>", "<Current Selected Files>"}) {
        bytes += std::string(marker) + "\r\n";
        expected.push_back("/home/me/scans/" + wxString(marker));
    }
    CBuildingDlg reader;
    EXPECT_EQ(ReadNames(dir, bytes, &reader), expected);
    // The later destination line did not replace the first chunk's value.
    EXPECT_EQ(reader.GetDestinationPdf(), "/home/me/out.pdf");
}

TEST(RequestFile, EightBitNamesKeepEveryByteUpToTheOpen)
{
    // A name that is not UTF-8 (Latin-1 "caf\xE9") still names its file; UTF-8 is text.
    TempDir dir;
    // The 0xE9 byte alone is not valid UTF-8; a file with this exact byte name is made next to the
    // request.
    const std::string latin1 = "caf\xE9.jpg";
    std::ofstream((dir / latin1).string(), std::ios::binary) << "picture";
    const auto names = ReadNames(dir, "<Current Folder>\r\n" + (dir / "").string() + "\r\n<Current Selected Files>\r\n" +
                                          latin1 + "\r\ncaf\xC3\xA9.jpg\r\n");
    ASSERT_EQ(names.size(), 2u);
    // The path converts back to the very bytes on disk, so the file opens.
    EXPECT_EQ(velmora::ToNativePath(names[0]), (dir / latin1).string());
    EXPECT_TRUE(std::ifstream(velmora::ToNativePath(names[0])).good());
    // The UTF-8 name is decoded as text.
    EXPECT_EQ(names[1].AfterLast('/'), wxString::FromUTF8("caf\xC3\xA9.jpg"));
}

TEST(RequestFile, MissingFileOrAFolderIsNotARequest)
{
    TempDir dir;
    CBuildingDlg reader;
    reader.SetRequestFilePath(wxString::FromUTF8((dir / "gone.txt").string()));
    // A path that is missing gives 0, and so does a folder.
    EXPECT_EQ(reader.ReadRequest(), 0);
    reader.SetRequestFilePath(wxString::FromUTF8(dir.path().string()));
    EXPECT_EQ(reader.ReadRequest(), 0);
}

TEST(RequestFile, AFirstChunkWithoutLineFeedYieldsNothingButIsRead)
{
    TempDir dir;
    CBuildingDlg reader;
    // A file with no line feed at all still reads with result 1, but not even the folder value is
    // taken from it.
    EXPECT_TRUE(ReadNames(dir, "<Current Folder>", &reader).empty());
    EXPECT_EQ(reader.GetCurrentFolder(), "");
}

TEST(RequestFile, TheLastNameCountsWithoutItsLineEndWhereverTheChunksEnd)
{
    // The unterminated last name alone in the second chunk, and a file that ends
    // exactly at the end of the first chunk.
    for (size_t fileBytes : {CBuildingDlg::kChunkBytes + 5, CBuildingDlg::kChunkBytes}) {
        std::string bytes = kHeader;
        std::vector<wxString> expected;
        const std::string last = "end.jpg";
        // Names stop at least 20 bytes before the end. The filler then pads so "end.jpg" ends
        // exactly at fileBytes, which the ASSERT checks.
        for (int i = 0; bytes.size() + 20 + last.size() < fileBytes; ++i) {
            const std::string name = std::to_string(i) + ".jpg";
            bytes += name + "\r\n";
            expected.push_back("/home/me/scans/" + wxString(name));
        }
        const std::string filler(fileBytes - bytes.size() - last.size() - 2, 'x');
        bytes += filler + "\r\n" + last;
        ASSERT_EQ(bytes.size(), fileBytes);
        // The filler line is itself a name.
        expected.push_back("/home/me/scans/" + wxString(filler));
        expected.push_back("/home/me/scans/" + wxString(last));
        TempDir dir;
        EXPECT_EQ(ReadNames(dir, bytes), expected) << fileBytes;
    }
}

}  // namespace

namespace {

TEST(RequestFile, ADestinationWithFoldersLiesUnderTheCurrentFolderABareNameStaysANameAndAnEmptyNameIsSeen)
{
    TempDir dir;
    struct Case {
        const char* written;
        wxString destination;
        bool nameEmpty;
    };
    // Where the request file lies plays no part: only its current folder does.
    const Case cases[] = {
        {"/home/me/out.pdf", "/home/me/out.pdf", false},
        {"out.pdf", "out.pdf", false},
        {"out", "out", false},
        {"sub/out.pdf", "/home/me/scans/sub/out.pdf", false},
        {"/home/me/.pdf", "/home/me/.pdf", true},
        {"/home/me/.PDF", "/home/me/.PDF", true},
        {"/home/me/", "/home/me/", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        CBuildingDlg reader;
        // Only the header values matter here, so the names returned are ignored.
        ReadNames(dir,
                  std::string("<Building Mode>\r\nAllToOne\r\n<Current Folder>\r\n/home/me/scans\r\n"
                              "<Destination PDF File>\r\n") +
                      c.written + "\r\n<Current Selected Files>\r\na.jpg\r\n",
                  &reader);
        // An absolute value stays as written, a bare name stays bare, and a relative path with
        // folders is joined to the current folder. For example, "sub/out.pdf" becomes
        // "/home/me/scans/sub/out.pdf".
        EXPECT_EQ(reader.GetDestinationPdf(), c.destination);
        // The name counts as empty when nothing is left before ".pdf" in any case, or when the
        // value ends in a slash or is empty.
        EXPECT_EQ(reader.IsDestinationNameEmpty(), c.nameEmpty);
    }
}

}  // namespace

namespace {

TEST(RequestFile, ABuildReadsTheNamesWithASupportedExtensionFromTheOpenFileAfterItIsRemoved)
{
    TempDir dir;
    // This name is exactly kMaxLineBytes long. Adding "x" makes its line one byte too long, so it
    // is cut back to this name.
    const std::string longName = std::string(CBuildingDlg::kMaxLineBytes - 4, 'n') + ".jpg";
    struct Name {
        std::string written;
        wxString fileName;  // empty: not a source of the build
    };
    // Kept are names whose last part ends in a supported extension. "folder.pdf/photo" and "has
    // blank. pdf" are dropped. The 8 given to DecodeRequestText is the byte length of
    // "caf\xE9.png".
    const Name names[] = {
        {"a.jpg", "a.jpg"},
        {"B.PDF", "B.PDF"},
        {"notes.txt", ""},
        {"", ""},  // the folder itself
        {"folder.pdf/photo", ""},
        {"sub/caf\xE9.png", velmora::DecodeRequestText("caf\xE9.png", 8)},
        {"has blank. pdf", ""},
        {longName + "x", wxString(longName)},  // cut where every line is cut
        {"last.tif", "last.tif"},
    };
    std::string bytes = kHeader;
    for (const Name& name : names)
        bytes += name.written + "\r\n";
    const auto path = dir / "velmora-request-Xy12Zw";
    std::ofstream(path, std::ios::binary) << bytes;
    CBuildingDlg reader;
    reader.SetRequestFilePath(wxString::FromUTF8(path.string()));
    // The file is removed once opened, so the whole build must be read through the handle that is
    // already open.
    ASSERT_EQ(reader.OpenRequest(), 1);
    std::filesystem::remove(path);

    std::vector<std::uint64_t> seen;
    // The callback gets bytes done and total and returns whether to go on; the last call must
    // report the full file size.
    ASSERT_TRUE(reader.Read(velmora::GetAllSupportedExtensions(), [&](std::uint64_t done, std::uint64_t total,
                                                                      std::size_t) {
        seen.push_back(done);
        return done <= total;
    }));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), bytes.size());
    // ListedCount counts every name line, all nine, while Count keeps only the six with a
    // supported extension.
    EXPECT_EQ(reader.ListedCount(), std::size(names));
    std::vector<wxString> expected;
    for (const Name& name : names)
        if (!name.fileName.empty())
            expected.push_back(name.fileName);
    ASSERT_EQ(reader.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const velmora::SourceItem item = reader.ItemAt(i);
        EXPECT_EQ(item.fileName, expected[i]);
        EXPECT_TRUE(item.fullPath.StartsWith("/home/me/scans/")) << item.fullPath;
        EXPECT_TRUE(item.fullPath.EndsWith(expected[i])) << item.fullPath;
        EXPECT_EQ(item.size, 0u);
        EXPECT_EQ(item.rotation, "0");
    }
}

}  // namespace

namespace {

// Cuts the file to `size` bytes, or writes `bytes` over its start in place.
void CutTo(const std::filesystem::path& path, std::size_t size) { std::filesystem::resize_file(path, size); }
// Opened for reading and writing without truncation, so only the start of the file changes and the
// rest stays.
void WriteOver(const std::filesystem::path& path, const std::string& bytes)
{
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

TEST(RequestFile, ARequestChangedAfterOrWhileItsNamesWereReadYieldsNoOtherNameButAFault)
{
    TempDir dir;
    const auto path = dir / "request.txt";
    std::string bytes = kHeader;
    // Each name line is 13 bytes, "n100000.jpg" plus CR LF, and the lines fill two chunks.
    for (int i = 0; bytes.size() < 2 * CBuildingDlg::kChunkBytes; ++i)
        bytes += "n" + std::to_string(100000 + i) + ".jpg\r\n";
    struct Case {
        const char* what;
        bool whileReading;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"cut short", false, [&] { CutTo(path, kHeader.size() + 20); }},
        // Names one byte longer from the start: the old positions now lie mid-line.
        {"written over with other names", false, [&] { WriteOver(path, kHeader + "xn100000.jpg\r\nxn100001.jpg\r\n"); }},
        // Names of the same length: every line lies where it lay, only the file's
        // modification tells. Written until the file system's clock has moved on.
        {"written over with names of the same length", false, [&] {
             const auto before = std::filesystem::last_write_time(path);
             do
                 WriteOver(path, kHeader + "m100000.jpg\r\nm100001.jpg\r\n");
             while (std::filesystem::last_write_time(path) == before);
         }},
        {"cut short while read", true, [&] { CutTo(path, CBuildingDlg::kChunkBytes); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly truncated, full copy of the request.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        CBuildingDlg reader;
        reader.SetRequestFilePath(wxString::FromUTF8(path.string()));
        ASSERT_EQ(reader.OpenRequest(), 1);
        bool changed = false;
        // In the while-reading case the file is changed at the first progress call that reports
        // bytes done, so reading goes on over the change.
        ASSERT_TRUE(reader.Read(velmora::GetAllSupportedExtensions(), [&](std::uint64_t done, std::uint64_t, std::size_t) {
            if (c.whileReading && done > 0 && !changed) {
                c.change();
                changed = true;
            }
            return true;
        }));
        // More than two names were read before any check, so the change always comes after names
        // were listed.
        ASSERT_GT(reader.Count(), 2u);
        if (!c.whileReading) {
            // Before the change, the first item reads back intact and there is no fault.
            EXPECT_EQ(reader.ItemAt(0).fullPath, "/home/me/scans/n100000.jpg");
            EXPECT_TRUE(reader.Fault().empty());
            c.change();
        }
        // After the change, both the second item and the last one come back with empty path and
        // name.
        for (std::size_t i : {std::size_t(1), reader.Count() - 1}) {
            const velmora::SourceItem item = reader.ItemAt(i);
            EXPECT_TRUE(item.fullPath.empty()) << item.fullPath;
            EXPECT_TRUE(item.fileName.empty()) << item.fileName;
        }
        // The source a build was at when the change came stays the one it read.
        EXPECT_EQ(reader.ItemAt(0).fullPath, c.whileReading ? "" : "/home/me/scans/n100000.jpg");
        // The fault names the request file's path.
        EXPECT_EQ(reader.Fault(), "The request file\n" + wxString::FromUTF8(path.string()) +
                                      "\nchanged while it was built. The build has stopped.");
    }
}

}  // namespace
