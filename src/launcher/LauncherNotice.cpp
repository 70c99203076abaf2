/*
 * Builds the text that names the files the launcher leaves out. Each refusal goes through Add,
 * which keeps two lines. One is for the message box, where ShowableName turns invalid UTF-8 and
 * control bytes into U+FFFD and shortens long names. The other is raw, for stderr. Text compares
 * the number of kept lines with the number of files chosen to word its summary.
 */
#include "launcher/LauncherNotice.h"

namespace velmora {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t Utf8Length(const std::string& s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) length = 2, min = 0x80, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, min = 0x800, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, min = 0x10000, code = lead & 0x07;
    else return 0;
    // A sequence cut short by the end of the string counts as invalid, so no byte past the end is
    // read.
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string ShowableName(const std::string& bytes, std::size_t maxChars)
{
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8Length(bytes, at);
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        // A tab or a line break is valid one-byte UTF-8, so the control test is needed on top of
        // the length. Each bad byte is replaced on its own: "\xE2\x82A" shows as two U+FFFD
        // characters followed by "A".
        if (length == 0 || c < 0x20 || c == 0x7F) {
            chars.emplace_back(kReplacement);
            ++at;
        } else {
            chars.push_back(bytes.substr(at, length));
            at += length;
        }
    }
    std::string shown;
    if (chars.size() <= maxChars) {
        for (const std::string& ch : chars) shown += ch;
        return shown;
    }
    // With the default maxChars of 120, the first 60 characters and the last 59 are kept, and the
    // ellipsis is the 120th character.
    const std::size_t head = maxChars / 2;
    const std::size_t tail = maxChars - head - 1;
    for (std::size_t i = 0; i < head; ++i) shown += chars[i];
    shown += "\xE2\x80\xA6";  // an ellipsis
    for (std::size_t i = chars.size() - tail; i < chars.size(); ++i) shown += chars[i];
    return shown;
}

void LauncherNotice::Add(const std::string& name, const char* why)
{
    // One refusal always adds one line to lines_ and one to raw_, so LeftOut counts refusals.
    std::string& line = lines_.emplace_back("\"");
    line.append(ShowableName(name)).append("\": ").append(why);
    std::string& raw = raw_.emplace_back("'");
    raw.append(name).append("' is left out: ").append(why);
}

void LauncherNotice::NotLocal(const std::string& argument)
{
    Add(argument, "not a local file");
}

void LauncherNotice::NotBuildable(const std::string& path)
{
    Add(path, "not an image or PDF file");
}

void LauncherNotice::LineBreak(const std::string& path)
{
    Add(path, "a file name with a line break cannot be handed over");
}

void LauncherNotice::TooLong(const std::string& path)
{
    Add(path, "a file name this long cannot be handed over");
}

void LauncherNotice::NothingToBuild()
{
    nothingToBuild_ = true;
    // Adds only a raw line, so LeftOut stays the same, and Text learns of it through
    // nothingToBuild_.
    raw_.emplace_back("no file to build");
}

std::string LauncherNotice::Text(std::size_t chosen) const
{
    const std::size_t leftOut = lines_.size();
    const auto files = [](std::size_t count) { return count == 1 ? std::string(" file") : std::string(" files"); };
    std::string text;
    if (leftOut > 0) {
        // More lines than chosen files also takes this branch. With 1 line and 3 files chosen, the
        // else branch gives "1 of 3 chosen files is left out:".
        if (leftOut >= chosen)
            text = chosen == 1 ? "The chosen file is left out:\n"
                               : "All " + std::to_string(leftOut) + " chosen files are left out:\n";
        else
            text = std::to_string(leftOut) + " of " + std::to_string(chosen) + " chosen" + files(chosen) +
                   (leftOut == 1 ? " is" : " are") + " left out:\n";
        // At most kShownLines (12) names are shown: 15 left out gives 12 lines and then "... and 3
        // more".
        for (std::size_t i = 0; i < leftOut && i < kShownLines; ++i) text += "\n" + lines_[i];
        if (leftOut > kShownLines)
            text += "\n... and " + std::to_string(leftOut - kShownLines) + " more";
        text += "\n\n";
    }
    // Clamped at 0, so having more lines than chosen files does not wrap around.
    const std::size_t built = chosen > leftOut ? chosen - leftOut : 0;
    if (nothingToBuild_ || built == 0)
        text += "There is no file to build.";
    else
        text += built == 1 ? "The other file is built." : "The other " + std::to_string(built) + " files are built.";
    return text;
}

}  // namespace velmora
