// Source PDF files for the import tests, made with qpdf: every page draws marks that
// differ from page to page and are not symmetric, so a render shows a wrong page, turn,
// mirror or offset.
#pragma once
#include <qpdf/QPDFObjectHandle.hh>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct FixturePage {
    QPDFObjectHandle::Rectangle mediaBox{0, 0, 200, 300};
    std::optional<QPDFObjectHandle::Rectangle> cropBox;
    int rotate = 0;
};

enum class FixtureEncryption { None, R2, R3, R4, R4Aes, R6 };

struct FixturePdf {
    std::vector<FixturePage> pages{FixturePage{}};
    // Put resources, media box, crop box and rotation of the first page on the page
    // tree node above the pages, which all inherit them from there.
    bool inheritAttributes = false;
    // Document information: key ("/Title") to the string's raw bytes.
    std::map<std::string, std::string> info;
    // Forced header version; empty leaves qpdf's choice.
    std::string version;
    bool objectStreams = false;
    FixtureEncryption encryption = FixtureEncryption::None;
    std::string userPassword;
    std::string ownerPassword;

    void write(const std::filesystem::path& path) const;
};

// A PDF file of `pages` plain pages (with distinct marks) and nothing else.
void WriteSimplePdf(const std::filesystem::path& path, int pages = 1, const std::string& title = "");

// A PDF file of `pages` plain pages, encrypted with the two passwords.
void WriteEncryptedPdf(const std::filesystem::path& path, int pages, FixtureEncryption encryption,
                       const std::string& userPassword, const std::string& ownerPassword);

// UTF-16BE bytes with the byte order mark, as PDF text strings hold them.
std::string Utf16BeText(const std::u16string& text);

}  // namespace velmora::test
