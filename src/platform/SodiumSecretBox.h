// The secret box on libsodium's crypto_secretbox (XSalsa20-Poly1305) with a per-user
// random key of 32 bytes kept in a file readable by the owner only. The key file is
// made the first time something is sealed; a key file of the wrong size is kept aside
// (".damaged") and replaced, since nothing sealed with it can be opened any more.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/SecretBox.h"

namespace velmora {

class SodiumSecretBox : public SecretBox {
public:
    static constexpr const char* kPrefix = "sealed:";
    static constexpr size_t kKeySize = 32;
    using Key = std::array<std::uint8_t, kKeySize>;

    // The key lives in keyFile.
    explicit SodiumSecretBox(const wxString& keyFile);
    // A fixed key held in memory only: for tests.
    explicit SodiumSecretBox(const Key& key);

    // Throws std::runtime_error (naming the key file) when the key cannot be made.
    wxString Seal(const wxString& plain) const override;
    wxString Open(const wxString& stored) const override;
    wxString OpenProblem(const wxString& stored) const override;

private:
    struct Opened {
        wxString plain;
        wxString problem;  // empty when `plain` is what was sealed (or stored in clear)
    };
    Opened TryOpen(const wxString& stored) const;
    // The key file in quotes, for messages.
    std::string KeyName() const;

    // The key, made on first use when `create`; nullopt when there is none to use.
    std::optional<Key> GetKey(bool create) const;

    wxString keyFile_;
    mutable std::mutex mutex_;
    mutable std::optional<Key> key_;
};

}  // namespace velmora
