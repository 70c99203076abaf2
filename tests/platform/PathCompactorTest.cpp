/*
 * Tests CompactPath with a width function that counts characters. It first replaces middle folders
 * with "…", then drops the leading folders, and finally cuts the file name short.
 */
#include "platform/PathCompactor.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One unit per character: widths are lengths.
int Length(const wxString& text)
{
    return static_cast<int>(text.length());
}

TEST(PathCompactorTest, DropsFoldersFromTheMiddleUntilThePathFits)
{
    const wxString path = "/home/user/docs/folder/file.pdf";  // 31 characters
    // The "…" counts as one unit. At width 30, "/home/…/docs/folder/file.pdf" is 6 + 1 + 21 = 28
    // wide. At width 10, "…/file.pdf" fits exactly. At width 0, a non-empty path still shows "…".
    const struct { int width; const char* expected; } cases[] = {
        {31, "/home/user/docs/folder/file.pdf"},
        {30, "/home/…/docs/folder/file.pdf"},
        {27, "/home/…/folder/file.pdf"},
        {22, "/…/folder/file.pdf"},
        {17, "/…/file.pdf"},
        {10, "…/file.pdf"},
        {9, "file.pdf"},
        {7, "file.p…"},
        {0, "…"},
    };
    for (const auto& c : cases) {
        wxString shown = CompactPath(path, c.width, Length);
        EXPECT_EQ(shown, wxString::FromUTF8(c.expected)) << c.width;
    }
}

TEST(PathCompactorTest, RelativePathsAndTrailingSlashes)
{
    EXPECT_EQ(CompactPath("a/b/c/d.txt", 9, Length), wxString::FromUTF8("a/…/d.txt"));
    // The trailing slash is dropped, and the last folder is kept the way a file name would be.
    EXPECT_EQ(CompactPath("/media/usb/", 8, Length), wxString::FromUTF8("/…/usb"));
    // An empty path stays empty even at width 0, unlike the lone "…" shown for a non-empty path.
    EXPECT_EQ(CompactPath("", 0, Length), "");
}

}  // namespace
}  // namespace velmora
