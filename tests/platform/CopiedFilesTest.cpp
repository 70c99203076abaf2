// What a copy of files puts on the clipboard for the file managers.
#include <gtest/gtest.h>

#include "platform/CopiedFiles.h"

namespace velmora {
namespace {

TEST(CopiedFilesTest, EveryNameSurvivesAsAFileUriInBothFormats)
{
    // Each byte that is not a letter, a digit, '/', '-', '_', '.' or '~' must become an uppercase
    // %XX escape, including spaces, '#', '%', '?', newlines and raw non-ASCII bytes.
    const struct {
        std::string path, uri;
    } cases[] = {
        {"/home/a/plain-name_1.0~", "file:///home/a/plain-name_1.0~"},
        {"/home/a/two words #1 50%?.jpg", "file:///home/a/two%20words%20%231%2050%25%3F.jpg"},
        {"/home/a/f\xC3\xBCr", "file:///home/a/f%C3%BCr"},
        {"/home/a/\xFF" "bad\nline", "file:///home/a/%FFbad%0Aline"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileUri(c.path), c.uri) << c.path;

    const std::vector<std::string> two = {"/x/a b", "/y/c"};
    // The GNOME form starts with the word copy and puts no newline after the last URI.
    EXPECT_EQ(GnomeCopiedFiles(two), "copy\nfile:///x/a%20b\nfile:///y/c");
    // The uri-list form ends every URI, the last one too, with \r\n.
    EXPECT_EQ(UriList(two), "file:///x/a%20b\r\nfile:///y/c\r\n");
}

}  // namespace
}  // namespace velmora
