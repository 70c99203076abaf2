/*
 * Converts profile texts to registry value bytes and back, chosen by each setting's StoredKind on
 * the way out and by the stored type number on the way in. Numbers travel as four little-endian
 * bytes, texts as zero-terminated UTF-16LE, and passwords as raw bytes that must carry the seal
 * prefix or else become empty.
 */
#include "settings/HiveValues.h"

#include <climits>

#include "settings/NumberText.h"

namespace velmora {
namespace {
// What a sealed password starts with (see SecretBox).
constexpr const char kSealedPrefix[] = "sealed:";

// A sealed password as UTF-8 text; anything else (such as the Windows program's
// protected data, which starts with a binary version number) is no seal of ours.
bool IsSealed(const std::string& bytes)
{
    // The prefix is checked first. wxString::FromUTF8 gives an empty string for invalid UTF-8, so
    // a non-empty result means valid UTF-8 that includes the prefix.
    return bytes.compare(0, sizeof kSealedPrefix - 1, kSealedPrefix) == 0 &&
           bytes.find('\0') == std::string::npos && !wxString::FromUTF8(bytes.data(), bytes.size()).empty();
}

std::string Dword(std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

// Reads the first four bytes without a bounds check; the caller makes sure there are exactly four.
std::int32_t DwordValue(const std::string& data)
{
    auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])); };
    return static_cast<std::int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}
}  // namespace

std::string EncodeUtf16Le(const wxString& text)
{
    std::string out;
    auto unit = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (wxUniChar c : text) {
        std::uint32_t code = c.GetValue();
        // A code point past the Basic Multilingual Plane becomes a surrogate pair: U+1F600 less
        // 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
    unit(0);
    return out;
}

wxString DecodeUtf16Le(const std::string& data)
{
    std::u32string code;
    const size_t units = data.size() / 2;
    auto unitAt = [&](size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[2 * i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(data[2 * i + 1])) << 8;
    };
    for (size_t i = 0; i < units; ++i) {
        std::uint32_t u = unitAt(i);
        // The first zero unit ends the text, so the terminator that EncodeUtf16Le writes is not
        // read back. Since units is size / 2, an odd trailing byte is never looked at.
        if (u == 0)
            break;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) < 0xE000) {
            code += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            code += U'\uFFFD';
        } else {
            code += static_cast<char32_t>(u);
        }
    }
    wxString text;
    for (char32_t c : code)
        text += wxUniChar(static_cast<wxUint32>(c));
    return text;
}

std::optional<RegistryValue> ToRegistryValue(const wxString& text, StoredKind kind)
{
    switch (kind) {
    case StoredKind::Number: {
        long value = 0;
        // ParseInteger yields a long, which may be wider than 32 bits, so values outside int range
        // are refused rather than truncated.
        if (!ParseInteger(text, &value) || value < INT_MIN || value > INT_MAX)
            return std::nullopt;
        return RegistryValue{kRegDword, Dword(static_cast<std::int32_t>(value))};
    }
    case StoredKind::Secret: {
        std::string stored = text.ToStdString(wxConvUTF8);
        return RegistryValue{kRegBinary, IsSealed(stored) ? stored : std::string()};
    }
    case StoredKind::Text:
        break;
    }
    return RegistryValue{kRegSz, EncodeUtf16Le(text)};
}

std::optional<wxString> FromRegistryValue(std::uint32_t type, const std::string& data, StoredKind kind)
{
    switch (type) {
    case kRegSz:
    case kRegExpandSz:
        return DecodeUtf16Le(data);
    case kRegDword:
        // A REG_DWORD of any other length is dropped, which also keeps DwordValue within its four
        // bytes.
        if (data.size() != 4)
            return std::nullopt;
        return wxString::Format("%d", static_cast<int>(DwordValue(data)));
    case kRegBinary:
        if (kind != StoredKind::Secret)
            return std::nullopt;
        return IsSealed(data) ? wxString::FromUTF8(data.data(), data.size()) : wxString();
    default:
        return std::nullopt;
    }
}

}  // namespace velmora
