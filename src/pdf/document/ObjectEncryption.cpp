/*
 * Builds the standard security handler from the passwords and permissions, meaning the /Encrypt
 * dictionary and the file key, and encrypts strings and streams with a key derived per object at
 * generation 0. Whole values go through encrypt. Streams sent in pieces go through the Pipeline
 * that encrypting returns, which yields exactly encryptedLength bytes. Every path drives the one
 * crypto_ implementation and sets up its cipher state anew, so only one encryption may be in
 * progress at a time.
 */
#include "pdf/document/ObjectEncryption.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFCryptoImpl.hh>
#include <qpdf/QPDFCryptoProvider.hh>
#include <qpdf/QUtil.hh>

#include "pdf/document/SecuritySettings.h"

#include <memory>
#include <vector>

namespace velmora::pdf {

namespace {

std::string Hex(const std::string& bytes)
{
    // O and U are raw bytes, so the dictionary holds them as hex strings.
    return std::string("<").append(QUtil::hex_encode(bytes)).append(">");
}

constexpr size_t kAesBlock = 16;

// RC4 over the data as it comes.
class Rc4Encrypting : public Pipeline {
public:
    Rc4Encrypting(Pipeline& next, QPDFCryptoImpl& crypto, const std::string& key)
        : Pipeline("RC4 stream data", nullptr), next_(next), crypto_(crypto)
    {
        crypto_.RC4_init(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
    }
    void write(unsigned char const* data, size_t size) override
    {
        out_.resize(size);
        crypto_.RC4_process(data, size, out_.data());
        next_.write(out_.data(), size);
    }
    // Ends the cipher only; next is left unfinished, as the header requires.
    void finish() override { crypto_.RC4_finalize(); }

private:
    Pipeline& next_;
    QPDFCryptoImpl& crypto_;
    std::vector<unsigned char> out_;
};

// AES-128 in CBC mode over the data as it comes, as ObjectEncryption::encrypt does over
// all of it: the random first block, then whole blocks, the last one padded.
class AesEncrypting : public Pipeline {
public:
    AesEncrypting(Pipeline& next, QPDFCryptoImpl& crypto, const std::string& key)
        : Pipeline("AES stream data", nullptr), next_(next), crypto_(crypto)
    {
        unsigned char iv[kAesBlock];
        crypto_.provideRandomData(iv, kAesBlock);
        // The random first block goes out at once, so next must accept data as soon as this is
        // constructed.
        next_.write(iv, kAesBlock);
        crypto_.rijndael_init(true, reinterpret_cast<const unsigned char*>(key.data()), key.size(), true, iv);
    }
    void write(unsigned char const* data, size_t size) override
    {
        pending_.insert(pending_.end(), data, data + size);
        // Only whole blocks are encrypted, and the rest waits in pending_: a write of 20 bytes
        // sends 16 and keeps 4, and a following write of 12 sends another 16 and keeps none.
        const size_t whole = pending_.size() - pending_.size() % kAesBlock;
        out_.resize(whole);
        for (size_t offset = 0; offset < whole; offset += kAesBlock)
            crypto_.rijndael_process(pending_.data() + offset, out_.data() + offset);
        if (whole > 0) next_.write(out_.data(), whole);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(whole));
    }
    void finish() override
    {
        // pending_ holds fewer than 16 bytes here, so padding is 1 to 16; with nothing pending a
        // whole block of value 16 is added, which keeps the total that encryptedLength gives.
        const size_t padding = kAesBlock - pending_.size();
        pending_.insert(pending_.end(), padding, static_cast<unsigned char>(padding));
        unsigned char last[kAesBlock];
        crypto_.rijndael_process(pending_.data(), last);
        next_.write(last, kAesBlock);
        pending_.clear();
        crypto_.rijndael_finalize();
    }

private:
    Pipeline& next_;
    QPDFCryptoImpl& crypto_;
    std::vector<unsigned char> pending_, out_;
};

}  // namespace

ObjectEncryption::ObjectEncryption(const SecuritySettings& security, const std::string& fileId)
    : crypto_(QPDFCryptoProvider::getImpl())
{
    const int compatibility = security.compatibility();
    // The compatibility value picks version, revision and key size: 13 gives RC4 with a 5-byte
    // key, up to 15 gives RC4 with 16 bytes, and anything above gives AES with 16 bytes and crypt
    // filters.
    if (compatibility == 13) {
        version_ = 1, revision_ = 2, keyBytes_ = 5;
    } else if (compatibility <= 15) {
        version_ = 2, revision_ = 3, keyBytes_ = 16;
    } else {
        version_ = 4, revision_ = 4, keyBytes_ = 16, aes_ = true;
    }
    permissions_ = security.permissionBits();
    const std::string user = security.userPasswordBytes();
    const std::string owner = security.masterPasswordBytes();
    std::string o, u;
    // The file key is computed from the user password and data holding O and U, so it can only
    // follow this call.
    QPDF::compute_encryption_O_U(user.c_str(), owner.c_str(), version_, revision_, keyBytes_, permissions_, true,
                                 fileId, o, u);
    QPDF::EncryptionData data(version_, revision_, keyBytes_, permissions_, o, u, "", "", "", fileId, true);
    fileKey_ = QPDF::compute_encryption_key(user, data);

    dictionary_ = "<< /Filter /Standard /V " + std::to_string(version_) + " /R " + std::to_string(revision_) +
                  " /Length " + std::to_string(keyBytes_ * 8) + " /P " + std::to_string(permissions_) + " /O " +
                  Hex(o) + " /U " + Hex(u);
    if (aes_)
        dictionary_ += " /CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV2 /Length 16 >> >>"
                       " /StmF /StdCF /StrF /StdCF";
    dictionary_ += " >>";
}

ObjectEncryption::~ObjectEncryption() = default;

void ObjectEncryption::encrypt(int objectNumber, std::string& data) const
{
    // The per-object key mixes the object number into the file key; the generation is always 0.
    const std::string key = QPDF::compute_data_key(fileKey_, objectNumber, 0, aes_, version_, revision_);
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    if (!aes_) {
        crypto_->RC4_init(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
        crypto_->RC4_process(bytes, data.size(), bytes);
        crypto_->RC4_finalize();
        return;
    }
    // AES-128 in CBC mode: a random first block, then the data padded to whole blocks
    // with the count of padding bytes in each of them.
    const size_t padding = kAesBlock - data.size() % kAesBlock;
    // For example, 5 bytes get 11 bytes of value 11, and 16 bytes get an extra block of value 16;
    // out then holds the 16-byte random block followed by the encrypted padded data.
    data.append(padding, static_cast<char>(padding));
    std::string out(kAesBlock + data.size(), '\0');
    auto* iv = reinterpret_cast<unsigned char*>(out.data());
    crypto_->provideRandomData(iv, kAesBlock);
    unsigned char chain[kAesBlock];
    std::copy(iv, iv + kAesBlock, chain);
    crypto_->rijndael_init(true, reinterpret_cast<const unsigned char*>(key.data()), key.size(), true, chain);
    for (size_t offset = 0; offset < data.size(); offset += kAesBlock)
        crypto_->rijndael_process(reinterpret_cast<unsigned char*>(data.data()) + offset, iv + kAesBlock + offset);
    crypto_->rijndael_finalize();
    data.swap(out);
}

std::unique_ptr<Pipeline> ObjectEncryption::encrypting(int objectNumber, Pipeline& next) const
{
    const std::string key = QPDF::compute_data_key(fileKey_, objectNumber, 0, aes_, version_, revision_);
    if (aes_) return std::make_unique<AesEncrypting>(next, *crypto_, key);
    return std::make_unique<Rc4Encrypting>(next, *crypto_, key);
}

unsigned long long ObjectEncryption::encryptedLength(unsigned long long length) const
{
    // Matches encrypt: 16 bytes for the first block plus the data padded up to the next whole
    // block, so 20 bytes become 16 + 32 = 48. RC4 keeps the length.
    return aes_ ? kAesBlock + (length / kAesBlock + 1) * kAesBlock : length;
}

}  // namespace velmora::pdf
