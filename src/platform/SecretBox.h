// Seals stored passwords so they never reach the profile or a project file in clear.
// A sealed value is "sealed:" followed by base64 of nonce + ciphertext, made with a
// per-user random key kept in the config folder.
#pragma once
#include <wx/string.h>

namespace velmora {

class SecretBox {
public:
    virtual ~SecretBox() = default;

    // The text to store for a password ("" stays "").
    virtual wxString Seal(const wxString& plain) const = 0;
    // The password a stored text holds: a sealed value opened with the key, a value
    // without the "sealed:" prefix as it stands (a legacy plain value, sealed at the
    // next save), and a sealed value that cannot be opened as "".
    virtual wxString Open(const wxString& stored) const = 0;
    // Why Open reads a stored text as "" although it is a sealed value: a key file
    // that cannot be read or is missing, another key, a damaged value (naming the key
    // file). Empty when Open's result is the password itself.
    virtual wxString OpenProblem(const wxString& stored) const
    {
        (void)stored;
        return wxString();
    }
};

}  // namespace velmora
