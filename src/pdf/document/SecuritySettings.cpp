/*
 * Validates and holds the PDF version, passwords and denied permissions of an output, and converts
 * them into what the encryption takes: PDFDocEncoding password bytes and the /P integer. Each
 * setter throws at once on bad input. check() then tests the combinations, so it belongs after all
 * setters and before the values are read for writing. The permission words set bits of a private
 * mask, which permissionBits maps onto the standard handler's bit numbers.
 * PdfPasswordUnusableCharacters, outside the namespace, reports the characters that the password
 * setters refuse.
 */
#include "pdf/document/SecuritySettings.h"

#include <array>
#include <sstream>

#include <qpdf/QUtil.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/font/Utf8.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// These positions belong to permissionsDenied_ only; they are not the /P bit numbers that
// permissionBits produces.
enum Permission : unsigned {
    kNoPrint = 1 << 0,
    kNoModify = 1 << 1,
    kNoCopy = 1 << 2,
    kNoAnnots = 1 << 3,
    kNoAssemble = 1 << 4,
    kNoAccessible = 1 << 5,
    kNoForms = 1 << 6,
    kNoHiresPrint = 1 << 7,
};

struct PermissionWord {
    const char* word;
    unsigned bit;
    bool needs128Bit;
};

// needs128Bit marks the permissions that check() rejects at PDF 1.3.
constexpr std::array kPermissionWords{
    PermissionWord{"noprint", kNoPrint, false},         PermissionWord{"nomodify", kNoModify, false},
    PermissionWord{"nocopy", kNoCopy, false},           PermissionWord{"noannots", kNoAnnots, false},
    PermissionWord{"noassemble", kNoAssemble, true},    PermissionWord{"noaccessible", kNoAccessible, true},
    PermissionWord{"noforms", kNoForms, true},          PermissionWord{"nohiresprint", kNoHiresPrint, true},
};

// Passwords of these encryption kinds are bytes in PDFDocEncoding, which is what viewers
// make of the characters typed. The setters refuse any other character, so the
// conversion always succeeds here.
std::string PasswordBytes(const std::string& utf8)
{
    std::string pdfDoc;
    QUtil::utf8_to_pdf_doc(utf8, pdfDoc);
    return pdfDoc;
}

// The password is stored as UTF-8. It is converted to bytes only when it is read, through
// PasswordBytes.
std::string CheckedPassword(const std::string& password, const char* which)
{
    const std::string unusable = PdfPasswordUnusableCharacters(password);
    if (!unusable.empty())
        throw PdfLibError(kBadParameter, std::string("The ") + which + " password holds characters that " +
                                             "PDF passwords cannot hold: " + unusable);
    return password;
}

}  // namespace

void SecuritySettings::setUserPassword(const std::string& password)
{
    userPassword_ = CheckedPassword(password, "user");
}

void SecuritySettings::setMasterPassword(const std::string& password)
{
    masterPassword_ = CheckedPassword(password, "master");
}

void SecuritySettings::setCompatibility(const std::string& version)
{
    // Only an exact match counts, so "1.50" or " 1.5" is refused.
    static constexpr std::array kVersions{"1.3", "1.4", "1.5", "1.6", "1.7"};
    for (size_t i = 0; i < kVersions.size(); ++i) {
        if (version == kVersions[i]) {
            // The index becomes the stored number: "1.5" sits at index 2 and gives 15, and
            // compatibilityText turns 15 back into "1." plus 5.
            compatibility_ = 13 + static_cast<int>(i);
            return;
        }
    }
    throw PdfLibError(kBadParameter, "Unknown PDF compatibility '" + version + "' (1.3 to 1.7)");
}

std::string SecuritySettings::compatibilityText() const
{
    return "1." + std::to_string(compatibility_ - 10);
}

void SecuritySettings::setPermissions(const std::string& list)
{
    // The mask is built locally and stored only after every word is known, so an unknown word
    // throws and leaves the earlier permissions as they were. Each call replaces the mask, and an
    // empty list clears it.
    unsigned denied = 0;
    std::istringstream words(list);
    std::string word;
    while (words >> word) {
        std::string lower = LowerAscii(word);
        const PermissionWord* found = nullptr;
        for (const PermissionWord& p : kPermissionWords)
            if (lower == p.word) found = &p;
        if (!found) throw PdfLibError(kBadParameter, "Unknown permission '" + word + "'");
        denied |= found->bit;
    }
    permissionsDenied_ = denied;
}

void SecuritySettings::check() const
{
    // Denied permissions throw without a master password, even when a user password is set.
    if (permissionsDenied_ != 0 && masterPassword_.empty())
        throw PdfLibError(kSecurity, "Permissions need a master password");
    for (const PermissionWord& p : kPermissionWords)
        if (p.needs128Bit && (permissionsDenied_ & p.bit) && compatibility_ < 14)
            throw PdfLibError(kNeedsNewerPdf, std::string("Permission '") + p.word + "' needs PDF 1.4 or above");
}

std::string SecuritySettings::userPasswordBytes() const
{
    return PasswordBytes(userPassword_);
}

std::string SecuritySettings::masterPasswordBytes() const
{
    // With no master password the user password serves for both.
    return PasswordBytes(masterPassword_.empty() ? userPassword_ : masterPassword_);
}

int SecuritySettings::permissionBits() const
{
    // Bits are numbered from 1 for the lowest. Bits 1 and 2 are always clear, every bit
    // not named here is set. 40-bit encryption knows only bits 3 to 6.
    auto denied = [&](unsigned bit) { return (permissionsDenied_ & bit) != 0; };
    // clear collects the bits to leave at 0, starting with bits 1 and 2; the return value is its
    // complement, so every other bit of the 32 is set and the int is negative. Example: nocopy
    // alone at 1.6 gives clear 0x13 (bits 1, 2, 5) and returns ~0x13, which is -20.
    unsigned clear = (1u << 0) | (1u << 1);
    auto clearBit = [&](int number) { clear |= 1u << (number - 1); };
    if (denied(kNoPrint)) clearBit(3);
    if (denied(kNoModify)) clearBit(4);
    if (denied(kNoCopy)) clearBit(5);
    if (denied(kNoAnnots)) clearBit(6);
    // At 1.3 the four newer denials are left out; check() has already refused them there.
    if (compatibility_ >= 14) {
        if (denied(kNoForms)) clearBit(9);
        if (denied(kNoAccessible)) clearBit(10);
        if (denied(kNoAssemble)) clearBit(11);
        // Bit 12 is also cleared by noprint, so denying printing denies high-resolution printing
        // as well.
        if (denied(kNoPrint) || denied(kNoHiresPrint)) clearBit(12);
    }
    return static_cast<int>(~clear);
}

}  // namespace velmora::pdf

// Each code point is re-encoded alone and tested for conversion, and each one that fails is
// collected once, in order of first appearance. An empty result means the whole password is
// usable.
std::string PdfPasswordUnusableCharacters(std::string_view password)
{
    std::u32string unusable;
    for (char32_t c : velmora::pdf::DecodeUtf8(password)) {
        std::string ignored;
        const std::string character = velmora::pdf::EncodeUtf8(std::u32string(1, c));
        if (unusable.find(c) == std::u32string::npos && !QUtil::utf8_to_pdf_doc(character, ignored))
            unusable += c;
    }
    return velmora::pdf::EncodeUtf8(unusable);
}
