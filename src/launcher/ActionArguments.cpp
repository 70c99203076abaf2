#include "launcher/ActionArguments.h"

#include <cstring>
#include <vector>

#include "engine/SupportedExtensions.h"

namespace velmora {

namespace {

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // A '%' needs two characters after it: a text ending in "%4" fails the whole decode
        // instead of being kept as it is.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example "%41" gives 4 * 16 + 1 = 65, the byte 'A'.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // A decoded NUL would cut the path short when it reaches the file system.
    if (bytes.find('\0') != std::string::npos) return std::nullopt;
    return bytes;
}

// "." and empty parts dropped, ".." takes the part before it away (never above "/").
std::string Normal(const std::string& absolute)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    // The `<=` lets the part after the last slash be read too. For "/a/b" the parts are "", "a"
    // and "b", and the loop stops when `at` reaches 5.
    while (at <= absolute.size()) {
        std::size_t slash = absolute.find('/', at);
        if (slash == std::string::npos) slash = absolute.size();
        const std::string part = absolute.substr(at, slash - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

}  // namespace

std::optional<std::string> ChosenPath(const std::string& argument, const std::string& workingFolder)
{
    if (argument.empty()) return std::nullopt;
    std::string path = argument;
    const std::string scheme = "file://";
    if (argument.compare(0, scheme.size(), scheme) == 0) {
        std::string rest = argument.substr(scheme.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos) return std::nullopt;
        const std::string host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;
        std::optional<std::string> decoded = PercentDecoded(rest.substr(slash));
        if (!decoded) return std::nullopt;
        path = *decoded;
    } else if (argument.find("://") != std::string::npos && argument.find('/') > argument.find("://")) {
        return std::nullopt;  // smb://, sftp://, trash://...: not a local file
    }
    // "a/../b" with working folder "/home/u" becomes "/home/u/a/../b", which Normal turns into
    // "/home/u/b".
    if (path.front() != '/') path = workingFolder + "/" + path;
    return Normal(path);
}

bool IsBuildablePath(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A name with no dot, a trailing dot or a space after its last dot has no usable extension.
    if (dot == std::string::npos || dot + 1 == name.size() || name.find(' ', dot) != std::string::npos)
        return false;
    std::string key = ".";
    for (char c : name.substr(dot + 1))
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    key += ' ';
    // "Photo.Jpg" gives the key ".jpg ". The leading dot and the trailing space keep it from
    // matching only part of an entry in the list, as long as the list holds its entries in that
    // same form.
    return std::strstr(kAllSupportedExtensions, key.c_str()) != nullptr;
}

}  // namespace velmora
