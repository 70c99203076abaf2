// The standard security handler of an output: the /Encrypt dictionary made from the
// passwords and permissions, and the encryption of each string and stream as its object
// is written. The compatibility chooses the kind: 1.3 RC4 40-bit (R2), 1.4 and 1.5 RC4
// 128-bit (R3), 1.6 and above AES 128-bit (R4).
#pragma once
#include <memory>
#include <string>

class QPDFCryptoImpl;
class Pipeline;

namespace velmora::pdf {

class SecuritySettings;

class ObjectEncryption {
public:
    // `fileId` is the first element of the trailer's /ID, which the keys depend on.
    ObjectEncryption(const SecuritySettings& security, const std::string& fileId);
    ~ObjectEncryption();

    // The body of the /Encrypt dictionary ("<< ... >>"), written unencrypted.
    const std::string& dictionary() const { return dictionary_; }

    // Encrypts `data` in place for object `objectNumber` (generation 0).
    void encrypt(int objectNumber, std::string& data) const;

    // The same encryption for data sent in pieces: what `encrypting` returns passes the
    // encrypted data on to `next` as it comes, `encryptedLength` of it in all once it is
    // finished (which does not finish `next`). One at a time, between other calls.
    std::unique_ptr<Pipeline> encrypting(int objectNumber, Pipeline& next) const;
    unsigned long long encryptedLength(unsigned long long length) const;

    // The permission bits the dictionary's /P holds.
    int permissions() const { return permissions_; }

private:
    int version_ = 0, revision_ = 0, keyBytes_ = 0;
    int permissions_ = 0;
    bool aes_ = false;
    std::string fileKey_;
    std::string dictionary_;
    std::shared_ptr<QPDFCryptoImpl> crypto_;
};

}  // namespace velmora::pdf
