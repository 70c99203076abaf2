#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <strings.h>

#include "pdf/font/FontCatalog.h"
#include "pdf/font/Utf8.h"
#include "pdf/font/WinAnsi.h"

namespace velmora::pdf {
namespace {

std::string FileName(const std::optional<FontFile>& file)
{
    return file ? std::filesystem::path(file->path).filename().string() : "(none)";
}

TEST(FontCatalogTest, StyleSuffixesAreSplitOffTheFamily)
{
    const struct {
        const char* name;
        const char* family;
        bool bold, italic;
    } cases[] = {
        {"DejaVu Sans", "DejaVu Sans", false, false},
        {"DejaVu Sans,Bold", "DejaVu Sans", true, false},
        {"DejaVu Sans,Italic", "DejaVu Sans", false, true},
        {"DejaVu Sans,BoldItalic", "DejaVu Sans", true, true},
        {"DejaVu Sans,bold", "DejaVu Sans,bold", false, false},  // suffixes are exact
        {",Bold", ",Bold", false, false},                          // nothing left for a family
    };
    for (const auto& c : cases) {
        const FontRequest r = ParseFontName(c.name);
        EXPECT_EQ(r.family, c.family) << c.name;
        EXPECT_EQ(r.bold, c.bold) << c.name;
        EXPECT_EQ(r.italic, c.italic) << c.name;
    }
}

TEST(FontCatalogTest, FindsTheFaceOfExactlyThatFamilyAndStyle)
{
    const struct {
        const char* family;
        bool bold, italic;
        const char* file;
    } cases[] = {
        {"DejaVu Sans", false, false, "DejaVuSans.ttf"},
        {"DejaVu Sans", true, false, "DejaVuSans-Bold.ttf"},
        {"Liberation Sans", false, false, "LiberationSans-Regular.ttf"},
        {"Liberation Sans", false, true, "LiberationSans-Italic.ttf"},
        {"Liberation Serif", true, true, "LiberationSerif-BoldItalic.ttf"},
        {"Liberation Mono", true, false, "LiberationMono-Bold.ttf"},
        {"dejavu sans", false, false, "(none)"},   // letter case counts
        {"DejaVuSans", false, false, "(none)"},    // so do blanks
        {"Nimbus Sans", false, false, "(none)"},   // PostScript outlines only
        {"No Such Family", false, false, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileName(FindTrueTypeFace(c.family, c.bold, c.italic)), c.file) << c.family;

    // Where the extra DejaVu faces are installed, the condensed and light faces also
    // carry the family name "DejaVu Sans"; the plain face above must still win, and
    // each has its own family as well.
    if (FindTrueTypeFace("DejaVu Sans Condensed", false, false)) {
        EXPECT_EQ(FileName(FindTrueTypeFace("DejaVu Sans Condensed", false, false)), "DejaVuSansCondensed.ttf");
        EXPECT_EQ(FileName(FindTrueTypeFace("DejaVu Sans", false, true)), "DejaVuSans-Oblique.ttf");
    }

    // Faces of other outline formats are found only on request.
    EXPECT_NE(FindAnyFace("Nimbus Sans", false, false), std::nullopt);
}

TEST(FontCatalogTest, FallbacksSkipFacesOfColourPicturesOnly)
{
    // An emoji font of colour pictures is a TrueType file without outlines: it cannot
    // be embedded, so a character it has comes from a face with outlines.
    const auto emoji = FindAnyFace("Noto Color Emoji", false, false);
    if (!emoji)
        GTEST_SKIP() << "no colour emoji font installed";
    FallbackFaces faces({"Noto Color Emoji", false, false});
    const auto file = faces.find(0x1F600);
    ASSERT_TRUE(file);
    EXPECT_NE(file->path, emoji->path);
}

TEST(FontCatalogTest, ListsTrueTypeFamiliesSortedOnceEach)
{
    const auto families = ListTrueTypeFamilies();
    for (const char* expected : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Mono"})
        EXPECT_NE(std::find(families.begin(), families.end(), expected), families.end()) << expected;
    EXPECT_EQ(std::find(families.begin(), families.end(), "Nimbus Sans"), families.end());
    EXPECT_TRUE(std::adjacent_find(families.begin(), families.end()) == families.end());
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const auto& a, const auto& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
}

TEST(FontCatalogTest, Utf8DecodesValidTextAndReplacesEachBadByte)
{
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"A\u00E9\u20AC\U0001F600");
    const struct {
        const char* bytes;
        std::u32string expected;
    } bad[] = {
        {"\x80" "A", U"\uFFFDA"},             // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},        // cut at the end
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& c : bad)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
}

TEST(FontCatalogTest, WinAnsiCoversLatin1AndTheWindowsExtras)
{
    EXPECT_EQ(ToWinAnsi(U'A'), 'A');
    EXPECT_EQ(ToWinAnsi(U'\u00E9'), 0xE9);
    EXPECT_EQ(ToWinAnsi(U'\u20AC'), 0x80);
    EXPECT_EQ(ToWinAnsi(U'\u0178'), 0x9F);
    EXPECT_EQ(ToWinAnsi(U'\u03A9'), std::nullopt);
    EXPECT_EQ(ToWinAnsi(U'\u0081'), std::nullopt);  // a C1 control, not code 0x81
    EXPECT_EQ(ToWinAnsi(U'\t'), std::nullopt);
    for (unsigned code = 32; code < 256; ++code) {
        if (const char32_t c = FromWinAnsi(static_cast<unsigned char>(code)); c != 0 && c != 0x7F)
            EXPECT_EQ(ToWinAnsi(c), code) << code;
    }
}

}  // namespace
}  // namespace velmora::pdf
