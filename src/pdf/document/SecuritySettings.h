// PDF version, passwords and permissions of an output, and how they set up the writer.
// The version chooses the encryption: 1.3 RC4 40-bit, 1.4 and 1.5 RC4 128-bit, 1.6 and
// above AES 128-bit.
#pragma once
#include <string>

namespace velmora::pdf {

class SecuritySettings {
public:
    // "1.3" to "1.7"; throws kBadParameter otherwise.
    void setCompatibility(const std::string& version);
    int compatibility() const { return compatibility_; }  // 13 .. 17
    std::string compatibilityText() const;

    // Throw kBadParameter for a password with characters outside PDFDocEncoding: the
    // file would open in no reader, since readers encode what is typed that way.
    void setUserPassword(const std::string& password);
    void setMasterPassword(const std::string& password);
    // A blank list of noprint nomodify nocopy noannots noassemble noaccessible noforms
    // nohiresprint; throws kBadParameter for an unknown word.
    void setPermissions(const std::string& list);

    bool encrypts() const { return !userPassword_.empty() || !masterPassword_.empty(); }
    // Throws kSecurity when permissions were given without a master password, and
    // kNeedsNewerPdf for a permission the 40-bit encryption of PDF 1.3 cannot express.
    void check() const;

    // The passwords as the encryption takes them (PDFDocEncoding); with only a user password, the master password is the user password.
    std::string userPasswordBytes() const;
    std::string masterPasswordBytes() const;
    // The /P value: the permission bits of the standard security handler.
    int permissionBits() const;

private:
    int compatibility_ = 16;
    std::string userPassword_;
    std::string masterPassword_;
    unsigned permissionsDenied_ = 0;
};

}  // namespace velmora::pdf
