#include "platform/CopiedFiles.h"

namespace velmora {

std::string FileUri(const std::string& nativePath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : nativePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // The high four bits, then the low four: a byte 0xE9 becomes "%E9", and a space (0x20)
            // becomes "%20".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::string GnomeCopiedFiles(const std::vector<std::string>& nativePaths)
{
    std::string text = "copy";
    for (const std::string& path : nativePaths) text.append("\n").append(FileUri(path));
    return text;
}

std::string UriList(const std::vector<std::string>& nativePaths)
{
    std::string text;
    for (const std::string& path : nativePaths) text += FileUri(path) + "\r\n";
    return text;
}

}  // namespace velmora
