/*
 * Seals and opens stored passwords with libsodium's crypto_secretbox under a 32-byte key that is
 * read from the key file, or made there, on first use and then cached. Seal and TryOpen share the
 * layout nonce, then MAC plus ciphertext, base64-encoded after the prefix; Open and OpenProblem
 * each run TryOpen and return one half of its result. GetKey is the only path to the key, and its
 * mutex covers both the cache and the key file's creation.
 */
#include "platform/SodiumSecretBox.h"

#include "platform/PrivateFile.h"

#include <sodium.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {
namespace {

void InitSodium()
{
    // The function-local static runs sodium_init at most once, even across threads, but every
    // constructor checks it and throws again if it failed.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The encryption library could not be started.");
}

// Plain text bytes that are wiped when they go.
class WipedBytes {
public:
    // Holds a decrypted password, zeroed on destruction; it cannot be copied, so no copy is left
    // unwiped.
    explicit WipedBytes(size_t size) : bytes_(size) {}
    ~WipedBytes() { sodium_memzero(bytes_.data(), bytes_.size()); }
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    std::uint8_t* data() { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

SodiumSecretBox::SodiumSecretBox(const wxString& keyFile) : keyFile_(keyFile)
{
    InitSodium();
}

SodiumSecretBox::SodiumSecretBox(const Key& key) : key_(key)
{
    InitSodium();
}

std::optional<SodiumSecretBox::Key> SodiumSecretBox::GetKey(bool create) const
{
    std::lock_guard lock(mutex_);
    // A box built from an in-memory key returns it here and never touches a file; with neither a
    // key nor a key file, the result is nullopt.
    if (key_ || keyFile_.empty())
        return key_;
    std::string bytes;
    ReadOutcome outcome = ReadPrivateFile(keyFile_, &bytes);
    // Only a read of exactly kKeySize bytes is a key; the bytes are wiped once they are copied
    // into the cached array.
    if (outcome == ReadOutcome::Read && bytes.size() == kKeySize) {
        Key key;
        std::copy(bytes.begin(), bytes.end(), key.begin());
        sodium_memzero(bytes.data(), bytes.size());
        key_ = key;
        return key_;
    }
    if (!create)
        return std::nullopt;
    // A key file that was read but has the wrong size is renamed to "<keyFile>.damaged" before a
    // new key is made.
    if (outcome == ReadOutcome::Read) {
        std::string aside = std::string(keyFile_.utf8_str()) + ".damaged";
        std::rename(std::string(keyFile_.utf8_str()).c_str(), aside.c_str());
    }
    Key key;
    randombytes_buf(key.data(), key.size());
    std::string keyBytes(key.begin(), key.end());
    // Exclusive creation fails if another process made the file meanwhile, so two processes never
    // end up sealing with different keys.
    bool created = CreatePrivateFileExclusive(keyFile_, keyBytes);
    sodium_memzero(keyBytes.data(), keyBytes.size());
    if (!created) {
        // Another process made the key first: use that one.
        if (ReadPrivateFile(keyFile_, &bytes) != ReadOutcome::Read || bytes.size() != kKeySize)
            throw PrivateFileError("The key file \"" + std::string(keyFile_.utf8_str()) + "\" is not usable.");
        std::copy(bytes.begin(), bytes.end(), key.begin());
        sodium_memzero(bytes.data(), bytes.size());
    }
    key_ = key;
    return key_;
}

wxString SodiumSecretBox::Seal(const wxString& plain) const
{
    if (plain.empty())
        return wxString();
    // Seal asks GetKey to create the key, so the key file first appears when the first non-empty
    // password is sealed.
    const Key key = *GetKey(true);
    wxScopedCharBuffer utf8 = plain.utf8_str();
    const size_t length = utf8.length();

    // With 24 nonce bytes and 16 MAC bytes, a 5-byte UTF-8 password gives 45 bytes, which
    // base64-encode to 60 characters after "sealed:".
    std::vector<std::uint8_t> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + length);
    std::uint8_t* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(utf8.data()), length, nonce, key.data());
    // The UTF-8 copy of the password is zeroed as soon as it has been encrypted.
    sodium_memzero(utf8.data(), length);

    // The encoded-length macro counts the terminating NUL, so FromAscii can read text.data() as a
    // C string.
    std::vector<char> text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    return wxString(kPrefix) + wxString::FromAscii(text.data());
}

std::string SodiumSecretBox::KeyName() const
{
    // A box built from an in-memory key has no file to name in messages.
    return keyFile_.empty() ? std::string("the key") : "the key file \"" + std::string(keyFile_.utf8_str()) + "\"";
}

SodiumSecretBox::Opened SodiumSecretBox::TryOpen(const wxString& stored) const
{
    if (!stored.StartsWith(kPrefix))
        return {stored, {}};  // a plain value from before sealing
    auto notOpened = [](const std::string& problem) { return Opened{wxString(), wxString::FromUTF8(problem)}; };
    std::string base64 = stored.Mid(wxStrlen(kPrefix)).ToStdString(wxConvUTF8);
    // The prefix alone seals nothing (and an empty buffer has no data pointer to decode into).
    if (base64.empty())
        return notOpened("A stored password is damaged.");
    // A buffer as long as the base64 text always holds its decoded bytes.
    std::vector<std::uint8_t> sealed(base64.size());
    size_t sealedLength = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), base64.data(), base64.size(), nullptr,
                          &sealedLength, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0
        || sealedLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return notOpened("A stored password is damaged.");

    std::optional<Key> key;
    try {
        // Opening never creates a key: a missing key file gives nullopt, and a PrivateFileError
        // raised while the key is read becomes the problem text.
        key = GetKey(false);
    } catch (const PrivateFileError& error) {
        return notOpened(error.what());  // no readable key: nothing sealed can be opened
    }
    if (!key)
        return notOpened("The key file \"" + std::string(keyFile_.utf8_str()) + "\" is missing or damaged.");
    const std::uint8_t* nonce = sealed.data();
    const size_t cipherLength = sealedLength - crypto_secretbox_NONCEBYTES;
    WipedBytes plain(cipherLength - crypto_secretbox_MACBYTES);
    // A wrong key and damaged bytes both fail Poly1305 verification, so a single message covers
    // both cases.
    if (crypto_secretbox_open_easy(plain.data(), nonce + crypto_secretbox_NONCEBYTES, cipherLength,
                                   nonce, key->data()) != 0)
        return notOpened("A stored password was sealed with another key than " + KeyName() + ", or is damaged.");
    return {wxString::FromUTF8(reinterpret_cast<const char*>(plain.data()), plain.size()), {}};
}

wxString SodiumSecretBox::Open(const wxString& stored) const
{
    return TryOpen(stored).plain;
}

wxString SodiumSecretBox::OpenProblem(const wxString& stored) const
{
    return TryOpen(stored).problem;
}

}  // namespace velmora
