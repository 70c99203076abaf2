/*
 * Checks how setting text and registry value data convert both ways, by StoredKind.
 * FromRegistryValue gives the text a value reads as, or nothing when its type or size does not fit
 * the kind. ToRegistryValue gives a type and bytes, or nothing when the text cannot be stored.
 */
#include <gtest/gtest.h>

#include "WxStringPrinter.h"
#include "settings/HiveValues.h"

using namespace velmora;

namespace {
// Builds a byte string from values 0 to 255, zeros included, so hive data can be spelled out byte
// by byte; 0xFF becomes the char with all bits set.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}
}  // namespace

// What a registry value found in a hive reads as, by its type and the kind of setting
// stored under its name.
TEST(HiveValues, RegistryValuesReadAsTheProgramReadsThem)
{
    const std::string sealed = "sealed:k1:abc";
    struct Case {
        const char* what;
        std::uint32_t type;
        std::string data;
        StoredKind kind;
        std::optional<wxString> text;
    };
    // Worked bytes: FF FF FF FF reads as the signed -1, and a text stops at its first zero pair.
    // 3D D8 00 DE is the surrogate pair of U+1F600, while 3D D8 before 'x' gives U+FFFD. An empty
    // binary password reads as empty text, but types 7 and 11 and a DWORD of 3 bytes read as
    // nothing.
    const Case cases[] = {
        {"dword", kRegDword, Bytes({7, 0, 0, 0}), StoredKind::Number, wxString("7")},
        {"negative dword", kRegDword, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), StoredKind::Number, wxString("-1")},
        {"dword of 3 bytes", kRegDword, Bytes({7, 0, 0}), StoredKind::Number, std::nullopt},
        {"text", kRegSz, Bytes({'a', 0, 'b', 0, 0, 0}), StoredKind::Text, wxString("ab")},
        {"text up to its first zero", kRegSz, Bytes({'a', 0, 0, 0, 'b', 0}), StoredKind::Text, wxString("a")},
        {"text without its zero, odd byte dropped", kRegSz, Bytes({'a', 0, 'b'}), StoredKind::Text, wxString("a")},
        {"expandable text", kRegExpandSz, Bytes({'%', 0, 0, 0}), StoredKind::Text, wxString("%")},
        {"surrogate pair", kRegSz, Bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0}), StoredKind::Text,
         wxString::FromUTF8("\U0001F600")},
        {"unpaired surrogate", kRegSz, Bytes({0x3D, 0xD8, 'x', 0}), StoredKind::Text, wxString::FromUTF8("\uFFFDx")},
        {"sealed password", kRegBinary, sealed, StoredKind::Secret, wxString(sealed)},
        {"password protected by Windows", kRegBinary, Bytes({1, 0, 0, 0, 0xD0, 0x8C, 0x9D, 0xDF}), StoredKind::Secret,
         wxString()},
        {"empty binary password", kRegBinary, "", StoredKind::Secret, wxString()},
        {"plain password as text", kRegSz, Bytes({'p', 0, 0, 0}), StoredKind::Secret, wxString("p")},
        {"binary where no password is", kRegBinary, sealed, StoredKind::Text, std::nullopt},
        {"several texts", 7, Bytes({'a', 0, 0, 0, 0, 0}), StoredKind::Text, std::nullopt},
        {"64-bit number", 11, Bytes({1, 0, 0, 0, 0, 0, 0, 0}), StoredKind::Number, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromRegistryValue(c.type, c.data, c.kind), c.text) << c.what;
}

TEST(HiveValues, SettingsBecomeTheRegistryValuesTheWindowsProgramWrites)
{
    // -2 becomes its 32-bit two's complement, FE FF FF FF little-endian; 4294967296, one past the
    // largest 32-bit value, is refused like '2x'.
    EXPECT_EQ(ToRegistryValue("-2", StoredKind::Number)->data, Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ToRegistryValue("-2", StoredKind::Number)->type, kRegDword);
    EXPECT_FALSE(ToRegistryValue("2x", StoredKind::Number)) << "no number: left out, reads as its default";
    EXPECT_FALSE(ToRegistryValue("4294967296", StoredKind::Number));
    // Text is UTF-16LE with a closing zero pair: é is E9 00 and U+1F600 is the pair 3D D8 00 DE,
    // so empty text is the zero pair alone.
    EXPECT_EQ(ToRegistryValue(wxString::FromUTF8("é\U0001F600"), StoredKind::Text)->data,
              Bytes({0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
    EXPECT_EQ(ToRegistryValue("", StoredKind::Text)->data, Bytes({0, 0}));
    EXPECT_EQ(ToRegistryValue("sealed:k1:abc", StoredKind::Secret)->data, "sealed:k1:abc");
    EXPECT_EQ(ToRegistryValue("sealed:k1:abc", StoredKind::Secret)->type, kRegBinary);
    EXPECT_EQ(ToRegistryValue("in clear", StoredKind::Secret)->data, "") << "never a password in clear";
}
