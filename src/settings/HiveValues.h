// Setting values as a registry holds them: numbers as REG_DWORD, texts as REG_SZ in
// UTF-16LE, and sealed passwords as REG_BINARY; and back into the profile's texts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <wx/string.h>

#include "settings/StoredKinds.h"

namespace velmora {

// The registry's numbers for the value types used here.
enum RegistryType : std::uint32_t {
    kRegSz = 1,
    kRegExpandSz = 2,
    kRegBinary = 3,
    kRegDword = 4,
};

struct RegistryValue {
    std::uint32_t type;
    std::string data;
};

// The registry value for a profile text of `kind`. None for a number that is no whole
// number in int range (it would read as its default anyway). A password that is not
// sealed is stored empty: passwords never go into a file in clear.
std::optional<RegistryValue> ToRegistryValue(const wxString& text, StoredKind kind);

// The profile text for a registry value read as `kind`; none for a value the program
// does not read (an unknown type, binary data that is no password). A password
// protected by anything but this program's seal reads as empty; one stored as REG_SZ
// is a plain password, which the caller seals.
std::optional<wxString> FromRegistryValue(std::uint32_t type, const std::string& data, StoredKind kind);

// UTF-16LE with a terminating zero, as REG_SZ holds text.
std::string EncodeUtf16Le(const wxString& text);
// Up to the first zero; an odd last byte is dropped, an unpaired surrogate becomes
// U+FFFD.
wxString DecodeUtf16Le(const std::string& data);

}  // namespace velmora
