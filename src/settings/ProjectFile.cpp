/*
 * Saves and loads project files and swaps a loaded group into the live profile. SaveProjectFile
 * builds hive bytes and writes them, either overwriting or creating exclusively. ReadProjectFile
 * reads at most kMaxProjectFileBytes and hands hive files to ReadHiveProject. Any other file must
 * be UTF-8 text within the group and value limits. It must then parse with no logged problem, hold
 * the header with the expected format, have no stray root entries or groups, and match the
 * header's value count. Only after all of that are its values staged. ReplaceGroup then moves the
 * staged group into the live profile and restores the old one if the flush fails.
 */
#include "settings/ProjectFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "pdf/pdf.h"
#include "platform/PrivateFile.h"
#include "settings/HiveProject.h"

namespace velmora {
namespace {
constexpr const char* kHeaderGroup = "/VelmoraProject";
constexpr const char* kFormatEntry = "Format";
constexpr const char* kValuesEntry = "Values";
constexpr long kFormat = 1;

struct StoredValue {
    wxString section;
    wxString entry;
    wxString text;
};

// Walks the section tree depth first, naming child sections with a backslash: "Group\Sub".
void CollectValues(const Profile& profile, const wxString& section, std::vector<StoredValue>* values)
{
    for (const wxString& entry : profile.Entries(section)) {
        wxString text;
        if (profile.ReadText(section, entry, &text))
            values->push_back({section, entry, text});
    }
    for (const wxString& child : profile.Subsections(section))
        CollectValues(profile, section + "\\" + child, values);
}

// Counts what the text-format parser complains about while it reads a file.
class ProblemCounter : public wxLog {
public:
    // Becomes the active log target for its lifetime and puts the previous target back when
    // destroyed. Warnings and errors are only counted, never passed on.
    ProblemCounter() : previous_(wxLog::SetActiveTarget(this)) {}
    ~ProblemCounter() override { wxLog::SetActiveTarget(previous_); }
    int Problems() const { return problems_; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            ++problems_;
    }

private:
    wxLog* previous_;
    int problems_ = 0;
};

bool WriteAtomically(const wxString& path, const std::string& bytes, ExistingProject existing, wxString* error)
{
    // A project file goes only where the user chose: a missing folder is an error.
    try {
        // Replace overwrites the file; otherwise creation fails when a file of that name already
        // exists.
        if (existing == ExistingProject::Replace) {
            WritePrivateFile(path, bytes, MissingFolder::Fail);
            return true;
        }
        if (CreatePrivateFileExclusive(path, bytes, MissingFolder::Fail))
            return true;
        *error = wxString::Format("Can't save \"%s\": another file has taken its name", path);
        return false;
    } catch (const PrivateFileError& failure) {
        *error = wxString::FromUTF8(failure.what());
        return false;
    }
}

// The whole file, read without blocking on what is no regular file (a pipe, a device)
// and without reading a file far larger than any project file.
bool ReadWholeFile(const wxString& path, std::string* bytes, wxString* error)
{
    pdf::RegularFile file(std::string(path.fn_str()));
    if (!file.ok()) {
        *error = wxString::Format("Can't open \"%s\": %s", path, wxString::FromUTF8(file.reason()));
        return false;
    }
    // The size is checked before reading and again while reading, since the file can grow in
    // between.
    if (file.size() < 0 || static_cast<unsigned long long>(file.size()) > kMaxProjectFileBytes) {
        *error = wxString::Format("\"%s\" is not a project file (too large).", path);
        return false;
    }
    bytes->clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = wxString::Format("Can't read \"%s\": %s", path, wxString::FromUTF8(std::strerror(errno)));
            return false;
        }
        if (n == 0)
            return true;
        bytes->append(buffer, static_cast<size_t>(n));
        if (bytes->size() > kMaxProjectFileBytes) {
            *error = wxString::Format("\"%s\" is not a project file (too large).", path);
            return false;
        }
    }
}

// Reading a text file into a profile takes time that grows with the square of its
// groups and values, so a file far beyond ours (20000 groups: minutes) is refused
// before it is parsed.
bool WithinProjectLimits(const std::string& bytes)
{
    // Counts lines without parsing them. A line whose first non-blank is '[' is a group; any other
    // line that is not blank and does not start with ';' or '#' is a value.
    int groups = 0, values = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        size_t first = bytes.find_first_not_of(" \t\r", start);
        if (first < end && bytes[first] == '[') {
            int depth = 0;
            bool inName = false;
            // The depth is the number of names between slashes: "[a/b/c]" has depth 3, and "[/a]"
            // has depth 1.
            for (size_t i = first + 1; i < end && bytes[i] != ']'; ++i) {
                if (bytes[i] == '/')
                    inName = false;
                else if (!inName)
                    inName = true, ++depth;
            }
            if (++groups > kMaxProjectGroups || depth > kMaxProjectGroupDepth)
                return false;
        } else if (first < end && bytes[first] != ';' && bytes[first] != '#') {
            if (++values > kMaxProjectValues)
                return false;
        }
        start = end + 1;
    }
    return true;
}

// Every entry below `configPath` of the parsed file, as profile sections.
bool CollectConfigValues(wxFileConfig& config, const wxString& configPath, std::vector<StoredValue>* values)
{
    config.SetPath(configPath);
    // "/Group/Sub" becomes the profile section "Group\Sub".
    wxString section = configPath.Mid(1);
    section.Replace("/", "\\");
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        wxString text;
        if (!config.Read(name, &text))
            return false;
        values->push_back({section, name, text});
    }
    // Group names are gathered before the recursion, because the recursion changes the config path
    // that this enumeration reads from.
    std::vector<wxString> groups;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& group : groups)
        if (!CollectConfigValues(config, configPath + "/" + group, values))
            return false;
    return true;
}
}  // namespace

bool IsPlainProjectName(const wxString& name)
{
    // Refuses an empty name, "." and "..", slashes of either kind, control characters and DEL.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name)
        if (c == '/' || c == '\\' || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    return true;
}

bool SaveProjectFile(const Profile& profile, const wxString& group, const StoredKinds& kinds, const wxString& path,
                     wxString* error, ExistingProject existing)
{
    std::string bytes;
    if (!MakeHiveProject(profile, group, kinds, &bytes, error)) {
        *error = wxString::Format("Can't save \"%s\": %s", path, *error);
        return false;
    }
    return WriteAtomically(path, bytes, existing, error);
}

bool ReadProjectFile(const wxString& path, const wxString& group, const StoredKinds& kinds, MemoryProfile* staged,
                     wxString* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, &bytes, error))
        return false;
    // A hive file is recognised from its bytes and never goes through the text parser.
    if (LooksLikeHive(bytes))
        return ReadHiveProject(bytes, path, group, kinds, staged, error);
    const wxString notOurs = wxString::Format("\"%s\" is not a project file or is damaged.", path);
    // FromUTF8 gives an empty string for invalid UTF-8, so non-empty bytes that come back empty
    // are not UTF-8 text.
    if ((!bytes.empty() && wxString::FromUTF8(bytes.data(), bytes.size()).empty()) || !WithinProjectLimits(bytes)) {
        *error = notOurs;  // not UTF-8 text, or far larger than any project file
        return false;
    }

    std::vector<StoredValue> values;
    long format = 0, count = -1;
    {
        // The counter lives only for this block, so its log target covers exactly the parse.
        ProblemCounter problems;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxFileConfig config(in, wxConvUTF8);
        // Without this, text such as "$HOME" inside a value would be expanded.
        config.SetExpandEnvVars(false);
        config.SetPath(kHeaderGroup);
        bool header = config.Read(kFormatEntry, &format) && config.Read(kValuesEntry, &count);
        config.SetPath("/");
        wxString name;
        long cookie = 0;
        bool strayEntries = config.GetFirstEntry(name, cookie);
        bool strayGroups = false;
        // Any root group other than the requested group and the header makes the file foreign.
        for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
            if (name != group && "/" + name != kHeaderGroup)
                strayGroups = true;
        // A file without the group still passes when its header counts 0 values.
        bool collected = !config.HasGroup("/" + group) || CollectConfigValues(config, "/" + group, &values);
        if (!header || format != kFormat || strayEntries || strayGroups || !collected || problems.Problems() > 0 ||
            count != static_cast<long>(values.size())) {
            *error = notOurs;
            return false;
        }
    }
    // Nothing is staged until every check has passed. Values from unknown sections or with names
    // that are not plain are dropped without an error.
    for (const StoredValue& value : values)
        if (kinds.HasSection(value.section) && IsPlainProjectName(value.entry))
            staged->WriteText(value.section, value.entry, value.text);
    return true;
}

bool ReplaceGroup(Profile& live, const MemoryProfile& staged, const wxString& group, wxString* error)
{
    // Both groups are copied out before anything is deleted, so the old values can be written
    // back.
    std::vector<StoredValue> previous, incoming;
    CollectValues(live, group, &previous);
    CollectValues(staged, group, &incoming);

    auto replaceWith = [&](const std::vector<StoredValue>& values, wxString* flushError) {
        live.DeleteSection(group);
        for (const StoredValue& value : values)
            live.WriteText(value.section, value.entry, value.text);
        return live.Flush(flushError);
    };
    if (replaceWith(incoming, error))
        return true;
    wxString ignored;
    // The restore's own flush error is ignored; the caller gets the error of the failed
    // replacement.
    replaceWith(previous, &ignored);
    return false;
}

}  // namespace velmora
