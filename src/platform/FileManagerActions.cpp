#include "platform/FileManagerActions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "pdf/pdf.h"

namespace velmora {

namespace {

// Every file of ours carries this key (or, in a script, this comment line).
constexpr const char* kMarkerKey = "X-Velmora-PDF-Manager-Action=true";
constexpr const char* kScriptMarker = "# Velmora PDF Manager file manager action";
constexpr const char* kThunarIdPrefix = "velmora-pdf-manager-";
constexpr const char* kIconName = "velmora-pdf-manager";
// The program's entry under its desktop id, written only where no installed entry of
// that id is: one of ours in the user's folder would hide the installed one (a smaller
// icon, and no longer the package's).
const std::string kApplicationEntry = std::string("applications/") + kDesktopId + ".desktop";
// Where earlier versions wrote the program's entry; removed where it is ours.
constexpr const char* kEarlierApplicationEntry = "applications/velmora-pdf-manager.desktop";
// The folders enable made, NUL-separated in the order made, for disable to remove.
constexpr const char* kMadeFoldersRecord = "velmora-pdf-manager/file-manager-folders";

struct Action {
    const char* verb;     // the launcher's first argument
    const char* key;      // a name for ids and file names
    const char* label;
    const char* comment;
};

constexpr std::array kActions{
    Action{"one-to-one", "OneToOne", "Build one PDF per file",
           "Build a PDF file from each chosen file with Velmora PDF Manager"},
    Action{"all-to-one", "AllToOne", "Build all into one PDF",
           "Build one PDF file from all chosen files with Velmora PDF Manager"},
    Action{"settings", "Settings", "PDF settings", "Open the PDF settings of Velmora PDF Manager"},
};

// The files the program builds from, as MIME types and as name patterns.
constexpr const char* kMimeTypes =
    "image/jpeg;image/jp2;image/jpx;image/tiff;image/bmp;image/x-bmp;image/png;image/gif;application/pdf;";
constexpr std::array kExtensions{"jpg", "jpeg", "jp2", "jpf", "tif", "tiff", "bmp", "png", "gif", "pdf"};

enum class Kind { Script, KeyFile, Icon };

struct ActionFile {
    std::string path;
    Kind kind;
    mode_t mode;
    std::string bytes;
};

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// ---------------------------------------------------------------- quoting

// A word for sh and for GLib's shell parser (Thunar, Nemo): single quotes, with each
// single quote closed, escaped and reopened.
std::string ShellWord(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Thunar and Nemo read "%" as the start of a field code.
std::string EscapePercent(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    return escaped;
}

// A program path in a desktop entry's Exec key: quoted where it holds a reserved
// character, then escaped for a string value, with "%" doubled.
std::string DesktopExecWord(const std::string& word)
{
    static const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    if (word.find_first_of(kReserved) == std::string::npos) {
        arg = word;
    } else {
        arg = "\"";
        for (char c : word) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') arg += '\\';
            arg += c;
        }
        arg += "\"";
    }
    std::string value;
    for (char c : arg) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else if (c == '\n')
            value += "\\n";
        else
            value += c;
    }
    return value;
}

std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// ---------------------------------------------------------------- the files

std::string NautilusScript(const FileManagerActionPlaces& places, const Action& action)
{
    std::ostringstream out;
    out << "#!/bin/sh\n" << kScriptMarker << ": " << action.label << "\n"
        << "# GNOME Files passes the chosen files as arguments; they reach the launcher untouched.\n"
        << "exec " << ShellWord(places.launcher) << " " << action.verb << " -- \"$@\"\n";
    return out.str();
}

std::string DolphinServiceMenu(const FileManagerActionPlaces& places)
{
    std::ostringstream out;
    out << "[Desktop Entry]\nType=Service\nName=" << kProgramName << "\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
        << "MimeType=" << kMimeTypes << "\nActions=";
    for (const Action& action : kActions) out << action.key << ";";
    out << "\nX-KDE-Submenu=" << kProgramName << "\n" << kMarkerKey << "\n";
    for (const Action& action : kActions) {
        out << "\n[Desktop Action " << action.key << "]\nName=" << action.label << "\nIcon=" << kIconName
            << "\nExec=" << DesktopExecWord(places.launcher) << " " << action.verb << " -- %F\n";
    }
    return out.str();
}

std::string NemoAction(const FileManagerActionPlaces& places, const Action& action)
{
    std::ostringstream out;
    // Nemo shows the actions without a submenu, so each names the program.
    out << "[Nemo Action]\nActive=true\nName=" << kProgramName << ": " << action.label << "\nComment=" << action.comment
        << "\nExec=" << EscapePercent(ShellWord(places.launcher)) << " " << action.verb << " -- %F\n"
        << "Icon-Name=" << kIconName << "\nSelection=notnone\nMimetypes=" << kMimeTypes << "\n"
        << kMarkerKey << "\n";
    return out.str();
}

std::string ApplicationEntry(const FileManagerActionPlaces& places)
{
    std::ostringstream out;
    out << "[Desktop Entry]\nType=Application\nName=" << kProgramName << "\nGenericName=PDF Manager\n"
        << "Comment=Turn images and PDF files into PDF files, and merge, split and edit PDF files\n"
        << "Exec=" << DesktopExecWord(places.launcher) << "\nIcon=" << kIconName << "\nTerminal=false\n"
        << "Categories=Office;\nStartupWMClass=" << kDesktopId << "\n" << kMarkerKey << "\n";
    return out.str();
}

// Thunar matches its patterns with case, and they know no character classes: every
// spelling of each extension gets a pattern of its own ("*.jpg;*.jpG;...;*.JPG").
std::string ThunarPatterns()
{
    std::string patterns;
    for (const std::string extension : kExtensions) {
        for (unsigned spelling = 0; spelling < (1u << extension.size()); ++spelling) {
            std::string pattern = "*.";
            for (std::size_t i = 0; i < extension.size(); ++i) {
                const bool upper = (spelling >> (extension.size() - 1 - i)) & 1u;
                pattern += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(extension[i])))
                                 : extension[i];
            }
            // A digit has one spelling only.
            if (patterns.find(pattern + ";") == std::string::npos)
                patterns += pattern + ";";
        }
    }
    patterns.pop_back();
    return patterns;
}

std::string ThunarActions(const FileManagerActionPlaces& places)
{
    std::ostringstream out;
    for (const Action& action : kActions) {
        out << "<action>\n\t<icon>" << kIconName << "</icon>\n\t<name>" << XmlText(action.label)
            << "</name>\n\t<submenu>" << kProgramName << "</submenu>\n\t<unique-id>" << kThunarIdPrefix
            << action.verb << "</unique-id>\n\t<command>"
            << XmlText(EscapePercent(ShellWord(places.launcher)) + " " + action.verb + " -- %F")
            << "</command>\n\t<description>" << XmlText(action.comment) << "</description>\n\t<range></range>\n"
            << "\t<patterns>" << ThunarPatterns() << "</patterns>\n\t<image-files/>\n\t<other-files/>\n"
            << "</action>\n";
    }
    return out.str();
}

std::string NautilusFolder(const FileManagerActionPlaces& places)
{
    return Join(places.dataHome, std::string("nautilus/scripts/") + kProgramName);
}

std::string ThunarFile(const FileManagerActionPlaces& places)
{
    return Join(places.configHome, "Thunar/uca.xml");
}

// ---------------------------------------------------------------- our files and the installed entry

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWhole(const std::string& path, std::string* bytes, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return ReadResult::Missing;
        *error = std::strerror(errno);
        return ReadResult::Failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = "it cannot be read";
        return ReadResult::Failed;
    }
    *bytes = text.str();
    return ReadResult::Read;
}

bool IsOurs(const ActionFile& file, const std::string& bytes)
{
    switch (file.kind) {
    case Kind::Script: return bytes.find(kScriptMarker) != std::string::npos;
    case Kind::KeyFile: return bytes.find(kMarkerKey) != std::string::npos;
    case Kind::Icon: return true;  // a name of ours alone
    }
    return false;
}

ActionFile ApplicationEntryFile(const FileManagerActionPlaces& places)
{
    return {Join(places.dataHome, kApplicationEntry), Kind::KeyFile, 0644, ApplicationEntry(places)};
}

// An entry of the program's id in a system data folder that is not one of ours.
bool HasInstalledEntry(const FileManagerActionPlaces& places)
{
    for (const std::string& folder : places.dataDirs) {
        if (folder.empty() || folder == places.dataHome) continue;
        ActionFile installed = ApplicationEntryFile(places);
        installed.path = Join(folder, kApplicationEntry);
        std::string bytes, error;
        if (ReadWhole(installed.path, &bytes, &error) != ReadResult::Missing && !IsOurs(installed, bytes)) return true;
    }
    return false;
}

std::vector<ActionFile> OwnFiles(const FileManagerActionPlaces& places)
{
    std::vector<ActionFile> files;
    for (const Action& action : kActions)
        files.push_back({Join(NautilusFolder(places), action.label), Kind::Script, 0755,
                         NautilusScript(places, action)});
    files.push_back({Join(places.dataHome, "kio/servicemenus/velmora-pdf-manager.desktop"), Kind::KeyFile, 0755,
                     DolphinServiceMenu(places)});
    for (const Action& action : kActions)
        files.push_back({Join(places.dataHome, std::string("nemo/actions/velmora-pdf-manager-") + action.verb +
                                                   ".nemo_action"),
                         Kind::KeyFile, 0644, NemoAction(places, action)});
    files.push_back(ApplicationEntryFile(places));
    files.push_back({Join(places.dataHome, std::string("icons/hicolor/48x48/apps/") + kIconName + ".png"),
                     Kind::Icon, 0644, places.iconPng});
    return files;
}

// The files enable writes: all of ours but the program's entry where an installed one is.
std::vector<ActionFile> WantedFiles(const FileManagerActionPlaces& places)
{
    std::vector<ActionFile> files = OwnFiles(places);
    if (HasInstalledEntry(places)) {
        const std::string entry = ApplicationEntryFile(places).path;
        std::erase_if(files, [&](const ActionFile& file) { return file.path == entry; });
    }
    return files;
}

// ---------------------------------------------------------------- file system

// Makes the folder and those above it that are missing; each one made is added to
// *made, in the order made, when a list is given.
bool MakeFolders(const std::string& folder, std::string* error, std::vector<std::string>* made = nullptr)
{
    std::string sofar;
    std::size_t at = 0;
    while (at != std::string::npos) {
        const std::size_t next = folder.find('/', at + 1);
        sofar = folder.substr(0, next);
        at = next;
        if (sofar.empty()) continue;
        if (mkdir(sofar.c_str(), 0755) == 0) {
            if (made) made->push_back(sofar);
        } else if (errno != EEXIST) {
            *error = sofar + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = folder + ": not a folder";
        return false;
    }
    return true;
}

// Writes the file through a temporary one in the same folder, renamed over it when
// complete, so an action is never half written. A file that already holds these bytes
// is left alone.
bool WriteFile(const std::string& path, const std::string& bytes, mode_t mode, std::string* error,
               std::vector<std::string>* madeFolders = nullptr)
{
    std::string existing, ignored;
    struct stat info {};
    if (ReadWhole(path, &existing, &ignored) == ReadResult::Read && existing == bytes &&
        stat(path.c_str(), &info) == 0 && (info.st_mode & 07777) == mode)
        return true;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!MakeFolders(folder, error, madeFolders)) return false;
    pdf::OwnTemporary temp(folder);
    if (!temp.ok()) {
        *error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(temp.fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false; else done += static_cast<std::size_t>(n);
    }
    ok = ok && fchmod(temp.fd(), mode) == 0 && temp.placeAt(path);
    if (!ok) *error = std::strerror(errno);
    return ok;
}

// ---------------------------------------------------------------- the folders enable made

std::string MadeFoldersRecord(const FileManagerActionPlaces& places)
{
    return Join(places.dataHome, kMadeFoldersRecord);
}

std::vector<std::string> ReadMadeFolders(const std::string& record, FileManagerActionOutcome* outcome)
{
    std::string bytes, error;
    std::vector<std::string> folders;
    switch (ReadWhole(record, &bytes, &error)) {
    case ReadResult::Missing: return folders;
    case ReadResult::Failed: outcome->failures.push_back(record + ": " + error); return folders;
    case ReadResult::Read: break;
    }
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find('\0', from)) != std::string::npos; from = end + 1)
        if (end > from) folders.push_back(bytes.substr(from, end - from));
    return folders;
}

// Adds the folders this enable made to those an earlier one made. The record's own
// folder, where enable made it, is among them.
void RecordMadeFolders(const FileManagerActionPlaces& places, std::vector<std::string> made,
                       FileManagerActionOutcome* outcome)
{
    const std::string record = MadeFoldersRecord(places);
    std::string error;
    if (!MakeFolders(record.substr(0, record.rfind('/')), &error, &made)) {
        outcome->failures.push_back(record + ": " + error);
        return;
    }
    std::vector<std::string> folders = ReadMadeFolders(record, outcome);
    std::string bytes;
    for (const std::string& folder : folders) bytes += folder + '\0';
    for (const std::string& folder : made)
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) bytes += folder + '\0';
    if (!WriteFile(record, bytes, 0644, &error)) outcome->failures.push_back(record + ": " + error);
}

// Removes the record and then the folders it names, the last made first; rmdir leaves
// a folder that holds anything, and a folder enable did not make is never named.
void RemoveMadeFolders(const FileManagerActionPlaces& places, FileManagerActionOutcome* outcome)
{
    const std::string record = MadeFoldersRecord(places);
    const std::vector<std::string> folders = ReadMadeFolders(record, outcome);
    if (unlink(record.c_str()) != 0 && errno != ENOENT) {
        outcome->failures.push_back(record + ": " + std::strerror(errno));
        return;
    }
    auto within = [](const std::string& folder, const std::string& base) {
        return !base.empty() && folder.compare(0, base.size(), base) == 0 &&
               (folder.size() == base.size() || folder[base.size()] == '/');
    };
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (within(*folder, places.dataHome) || within(*folder, places.configHome)) rmdir(folder->c_str());
}

// ---------------------------------------------------------------- Thunar's shared list

struct Block {
    std::size_t begin, end;  // [begin, end) including the line's indentation and newline
};

// The <action> elements of the list, with the text around each that belongs to it.
std::vector<Block> ActionBlocks(const std::string& xml)
{
    std::vector<Block> blocks;
    std::size_t at = 0;
    while ((at = xml.find("<action", at)) != std::string::npos) {
        const char after = at + 7 < xml.size() ? xml[at + 7] : '\0';
        if (after != '>' && after != ' ' && after != '\t' && after != '\n') {
            at += 7;
            continue;
        }
        const std::size_t close = xml.find("</action>", at);
        if (close == std::string::npos) break;
        std::size_t begin = at;
        while (begin > 0 && (xml[begin - 1] == ' ' || xml[begin - 1] == '\t')) --begin;
        std::size_t end = close + 9;
        if (end < xml.size() && xml[end] == '\n') ++end;
        blocks.push_back({begin, end});
        at = end;
    }
    return blocks;
}

bool IsOurBlock(const std::string& xml, const Block& block)
{
    return xml.substr(block.begin, block.end - block.begin).find(std::string("<unique-id>") + kThunarIdPrefix) !=
           std::string::npos;
}

std::string WithoutOurBlocks(const std::string& xml, bool* othersLeft)
{
    std::string kept;
    std::size_t from = 0;
    *othersLeft = false;
    for (const Block& block : ActionBlocks(xml)) {
        if (!IsOurBlock(xml, block)) {
            *othersLeft = true;
            continue;
        }
        kept += xml.substr(from, block.begin - from);
        from = block.end;
    }
    return kept + xml.substr(from);
}

void MergeThunar(const FileManagerActionPlaces& places, FileManagerActionOutcome* outcome,
                 std::vector<std::string>* madeFolders)
{
    const std::string path = ThunarFile(places);
    std::string xml, error;
    mode_t mode = 0644;
    switch (ReadWhole(path, &xml, &error)) {
    case ReadResult::Failed: outcome->failures.push_back(path + ": " + error); return;
    case ReadResult::Missing: xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n"; break;
    case ReadResult::Read: {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;
        break;
    }
    }
    bool othersLeft = false;
    std::string merged = WithoutOurBlocks(xml, &othersLeft);
    const std::size_t end = merged.rfind("</actions>");
    if (end == std::string::npos) {
        // Not a list we understand: leave the user's file exactly as it is.
        outcome->failures.push_back(path + ": not a Thunar action list");
        return;
    }
    merged.insert(end, ThunarActions(places));
    if (!WriteFile(path, merged, mode, &error, madeFolders)) outcome->failures.push_back(path + ": " + error);
}

void UnmergeThunar(const FileManagerActionPlaces& places, FileManagerActionOutcome* outcome)
{
    const std::string path = ThunarFile(places);
    std::string xml, error;
    switch (ReadWhole(path, &xml, &error)) {
    case ReadResult::Missing: return;
    case ReadResult::Failed: outcome->failures.push_back(path + ": " + error); return;
    case ReadResult::Read: break;
    }
    bool othersLeft = false;
    const std::string rest = WithoutOurBlocks(xml, &othersLeft);
    if (rest == xml) return;
    if (!othersLeft) {
        // The list held only our actions: it goes as it came.
        if (unlink(path.c_str()) != 0) outcome->failures.push_back(path + ": " + std::strerror(errno));
        return;
    }
    struct stat info {};
    const mode_t mode = stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    if (!WriteFile(path, rest, mode, &error)) outcome->failures.push_back(path + ": " + error);
}

// Removes the file where it carries our marker: a file of somebody else's under the
// same name stays.
void RemoveIfOurs(const ActionFile& file, FileManagerActionOutcome* outcome)
{
    std::string bytes, error;
    switch (ReadWhole(file.path, &bytes, &error)) {
    case ReadResult::Missing: return;
    case ReadResult::Failed: outcome->failures.push_back(file.path + ": " + error); return;
    case ReadResult::Read: break;
    }
    if (!IsOurs(file, bytes)) return;
    if (unlink(file.path.c_str()) != 0) outcome->failures.push_back(file.path + ": " + std::strerror(errno));
}

// The program's entry under the name earlier versions gave it would show the program
// twice beside the one under its desktop id.
void RemoveEarlierApplicationEntry(const FileManagerActionPlaces& places, FileManagerActionOutcome* outcome)
{
    RemoveIfOurs({Join(places.dataHome, kEarlierApplicationEntry), Kind::KeyFile, 0644, {}}, outcome);
}

// Our block of the action in Thunar's list runs this launcher. Thunar rewrites the
// list in its own layout when the person edits an action, so the block is compared by
// its command alone.
bool ThunarRunsThisLauncher(const FileManagerActionPlaces& places, const std::string& xml, const Action& action)
{
    const std::string id = std::string("<unique-id>") + kThunarIdPrefix + action.verb + "</unique-id>";
    const std::string command =
        "<command>" + XmlText(EscapePercent(ShellWord(places.launcher)) + " " + action.verb + " -- %F") + "</command>";
    for (const Block& block : ActionBlocks(xml)) {
        const std::string text = xml.substr(block.begin, block.end - block.begin);
        if (text.find(id) != std::string::npos) return text.find(command) != std::string::npos;
    }
    return false;
}

}  // namespace

std::vector<std::string> FileManagerActionFiles(const FileManagerActionPlaces& places)
{
    std::vector<std::string> paths;
    for (const ActionFile& file : WantedFiles(places)) paths.push_back(file.path);
    paths.push_back(ThunarFile(places));
    return paths;
}

FileManagerActionOutcome InstallFileManagerActions(const FileManagerActionPlaces& places)
{
    FileManagerActionOutcome outcome;
    if (access(places.launcher.c_str(), X_OK) != 0) {
        outcome.failures.push_back(places.launcher + ": the launcher is missing");
        return outcome;
    }
    std::vector<std::string> madeFolders;
    for (const ActionFile& file : WantedFiles(places)) {
        std::string error;
        if (!WriteFile(file.path, file.bytes, file.mode, &error, &madeFolders))
            outcome.failures.push_back(file.path + ": " + error);
    }
    MergeThunar(places, &outcome, &madeFolders);
    RecordMadeFolders(places, madeFolders, &outcome);
    RemoveEarlierApplicationEntry(places, &outcome);
    if (HasInstalledEntry(places)) RemoveIfOurs(ApplicationEntryFile(places), &outcome);
    return outcome;
}

FileManagerActionOutcome RemoveFileManagerActions(const FileManagerActionPlaces& places)
{
    FileManagerActionOutcome outcome;
    for (const ActionFile& file : OwnFiles(places)) RemoveIfOurs(file, &outcome);
    RemoveEarlierApplicationEntry(places, &outcome);
    UnmergeThunar(places, &outcome);
    RemoveMadeFolders(places, &outcome);
    return outcome;
}

bool FileManagerActionsInstalled(const FileManagerActionPlaces& places)
{
    // An entry of ours that hides an installed one is put right by enabling again.
    if (HasInstalledEntry(places)) {
        std::string bytes, error;
        const ActionFile entry = ApplicationEntryFile(places);
        if (ReadWhole(entry.path, &bytes, &error) == ReadResult::Read && IsOurs(entry, bytes)) return false;
    }
    for (const ActionFile& file : WantedFiles(places)) {
        std::string bytes, error;
        if (ReadWhole(file.path, &bytes, &error) != ReadResult::Read) return false;
        // The icon is the program's picture, whichever program drew it; every other
        // file must be what enable writes for this launcher, so that actions naming a
        // launcher elsewhere (a program moved, another copy) show as not installed.
        if (file.kind == Kind::Icon ? !IsOurs(file, bytes) : bytes != file.bytes) return false;
    }
    std::string xml, error;
    if (ReadWhole(ThunarFile(places), &xml, &error) != ReadResult::Read) return false;
    for (const Action& action : kActions)
        if (!ThunarRunsThisLauncher(places, xml, action)) return false;
    return true;
}

}  // namespace velmora
