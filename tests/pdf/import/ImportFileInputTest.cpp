#include "support/TempDir.h"

#include "pdf/import/SourceFileInput.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

using velmora::pdi::SourceFileInput;
using velmora::test::TempDir;

// qpdf's parser leans on every detail of an input source, so the file input must
// behave exactly as qpdf's own in-memory source over the same bytes, across its
// buffer's edges and at both ends of the file.
TEST(ImportFileInput, BehavesLikeQpdfsMemorySource)
{
    std::mt19937 random(7);
    std::string bytes;
    const char pieces[][8] = {"obj", "\r\n", "\n", "\r", "\r\r\n\n", "xref", " ", "%%EOF"};
    while (bytes.size() < 200 * 1024)
        bytes += pieces[random() % 8];
    TempDir dir;
    const auto path = dir / "bytes.bin";
    std::ofstream(path, std::ios::binary) << bytes;

    SourceFileInput file(path.string());
    Buffer memory(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    BufferInputSource reference("bytes", &memory);
    const long long size = static_cast<long long>(bytes.size());
    const long long offsets[] = {0, 1, 65535, 65536, 65537, 131071, 131072, size - 1, size};

    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        switch (random() % 6) {
        case 0: {
            const long long at = random() % 2 ? offsets[random() % 9] : static_cast<long long>(random() % bytes.size());
            file.seek(at, SEEK_SET);
            reference.seek(at, SEEK_SET);
            break;
        }
        case 1: {
            const long long back = -static_cast<long long>(random() % 70000);
            file.seek(back, SEEK_END);
            reference.seek(back, SEEK_END);
            break;
        }
        case 2: {
            const size_t length = random() % 3 ? random() % 40 : random() % 150000;
            std::string a(length, '\0'), b(length, '\0');
            ASSERT_EQ(file.read(a.data(), length), reference.read(b.data(), length));
            ASSERT_EQ(a, b);
            ASSERT_EQ(file.getLastOffset(), reference.getLastOffset());
            break;
        }
        case 3:
            ASSERT_EQ(file.findAndSkipNextEOL(), reference.findAndSkipNextEOL());
            break;
        case 4: {
            char a = 0, b = 0;
            if (file.read(&a, 1) == 1 && reference.read(&b, 1) == 1) {
                file.unreadCh(a);
                reference.unreadCh(b);
            }
            break;
        }
        case 5:
            ASSERT_EQ(file.readLine(100), reference.readLine(100));
            break;
        }
        ASSERT_EQ(file.tell(), reference.tell());
        ASSERT_FALSE(file.isHeld());
    }
}

TEST(ImportFileInput, HoldsTheFileOpenOnlyWhenAskedOrWhileItIsAmongTheFewReadLast)
{
    TempDir dir;
    const auto path = dir / "small.bin";
    std::ofstream(path, std::ios::binary) << "line one\nline two\n";
    SourceFileInput file(path.string());
    char ch = 0;
    EXPECT_EQ(file.read(&ch, 1), 1u);
    EXPECT_FALSE(file.isHeld());
    file.holdOpen();
    file.holdOpen();
    EXPECT_EQ(file.findAndSkipNextEOL(), 8);
    EXPECT_TRUE(file.isFileOpen());
    file.release();
    EXPECT_TRUE(file.isHeld());
    file.release();
    EXPECT_FALSE(file.isHeld());
    // Read last, it stays open for its next read; once as many others were read after
    // it as may stay open, it holds no descriptor, however many sources there are.
    EXPECT_TRUE(file.isFileOpen());
    std::vector<std::unique_ptr<SourceFileInput>> others;
    for (int i = 0; i < 3 * SourceFileInput::kIdleOpenFiles; ++i) {
        others.push_back(std::make_unique<SourceFileInput>(path.string()));
        EXPECT_EQ(others.back()->read(&ch, 1), 1u);
    }
    EXPECT_FALSE(file.isFileOpen());
    int open = 0;
    for (const auto& other : others) open += other->isFileOpen();
    EXPECT_EQ(open, SourceFileInput::kIdleOpenFiles);
    EXPECT_EQ(file.readLine(100), "line two");

    // A file put in the place of one open since its last read is refused, and told:
    // its bytes are not where the first file had its objects.
    const auto again = dir / "again.bin";
    std::ofstream(again, std::ios::binary) << "line one\nline 2\n";
    std::filesystem::rename(again, path);
    EXPECT_FALSE(file.changedSinceFirstOpen());
    file.seek(9, SEEK_SET);
    EXPECT_THROW(file.readLine(100), velmora::pdi::SourceChangedError);
    EXPECT_TRUE(file.changedSinceFirstOpen());
    EXPECT_FALSE(file.isFileOpen());
    EXPECT_THROW(file.throwIfFailed(), velmora::pdi::SourceChangedError);

    // A file that vanished reports the reason with its name.
    SourceFileInput other(path.string());
    EXPECT_EQ(other.read(&ch, 1), 1u);
    std::filesystem::remove(path);
    other.seek(0, SEEK_SET);
    try {
        other.read(&ch, 1);
        ADD_FAILURE() << "read a removed file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(other.isFileOpen());
}
