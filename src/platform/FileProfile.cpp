/*
 * A settings profile held in memory as a wxFileConfig, loaded once from a private file. Reads and
 * writes go to the memory copy under mutex_, and each change is recorded: single keys in
 * changedKeys_, whole groups in replacedGroups_, history lists in changedLists_. Flush takes the
 * folder lock, reads the file on disk again, applies only the recorded changes onto it and writes
 * the result, so values other programs saved in the meantime survive. Unreadable lines are dropped
 * when parsing and reported through loadProblem_. A file that could not be read at load is never
 * overwritten.
 */
#include "platform/FileProfile.h"

#include "platform/FolderLock.h"
#include "platform/PrivateFile.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/thread.h>

#include <algorithm>

namespace velmora {
namespace {

// The group path of a section: "Settings\\GeneralSettings" -> "/Settings/GeneralSettings".
wxString GroupPath(const wxString& section)
{
    wxString path = NormaliseSection(section);
    path.Replace("\\", "/");
    // A section that normalises to an empty string gives "/", the root group, which KeyPath and
    // the list code test for to avoid a doubled slash.
    return "/" + path;
}

wxString KeyPath(const wxString& section, const wxString& entry)
{
    wxString group = GroupPath(section);
    // The entry name is encoded so a "/" in it is not taken as a group separator: group "/A" with
    // entry "x/y" gives "/A/x%2Fy".
    return (group == "/" ? group : group + "/") + EncodeProfileEntryName(entry);
}

// Collects what wxFileConfig reports while parsing, instead of showing it.
class ParseLog : public wxLog {
public:
    // The main thread replaces the global log target, and any other thread only its own target, so
    // what other threads log is not counted here; the destructor puts the previous target back.
    // ParseProfile scopes one of these around the wxFileConfig construction alone.
    ParseLog()
    {
        if (wxThread::IsMain())
            previous_ = wxLog::SetActiveTarget(this);
        else
            previous_ = wxLog::SetThreadActiveTarget(this);
    }
    ~ParseLog() override
    {
        if (wxThread::IsMain())
            wxLog::SetActiveTarget(previous_);
        else
            wxLog::SetThreadActiveTarget(previous_);
    }
    int Count() const { return count_; }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString&) override
    {
        // Only errors and warnings count (lower levels are more severe), each taken as one line
        // that could not be read; nothing is passed on to the previous target, so nothing is
        // shown.
        if (level <= wxLOG_Warning)
            ++count_;
    }

private:
    wxLog* previous_ = nullptr;
    int count_ = 0;
};

// Keeps the lines that are valid UTF-8 without NUL bytes; counts the others.
std::string ReadableLines(const std::string& bytes, int* dropped)
{
    std::string kept;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\n', begin);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(begin, next - begin);
        bool hasNul = line.find('\0') != std::string::npos;
        // Each kept line keeps its newline, and a last line without one is kept as it is. FromUTF8
        // gives an empty string for bytes that are not valid UTF-8, so a non-empty line that
        // converts to empty is dropped: "a=1\n\xff\nb=2" keeps "a=1\nb=2" and adds 1 to *dropped.
        if (!hasNul && (line.empty() || !wxString::FromUTF8(line.data(), line.size()).empty()))
            kept += line;
        else
            ++*dropped;
        begin = next;
    }
    return kept;
}

// Walks the names of one group's entries or subgroups.
template <typename First, typename Next>
std::vector<wxString> ListNames(wxFileConfig& config, const wxString& group, First first, Next next)
{
    std::vector<wxString> names;
    // A group that is not there lists nothing; the root is walked whatever HasGroup says of it.
    if (!config.HasGroup(group) && group != "/")
        return names;
    // The config's current path is restored afterwards, so a walk leaves callers' relative paths
    // as they were; the names come back relative to group.
    wxString old = config.GetPath();
    config.SetPath(group);
    wxString name;
    long cookie = 0;
    // The member pointers choose between entries and subgroups; cookie carries the enumeration's
    // position from one call to the next.
    for (bool more = (config.*first)(name, cookie); more; more = (config.*next)(name, cookie))
        names.push_back(name);
    config.SetPath(old);
    return names;
}

// Copies every group and entry of `from` (below `group`) into `to`: what remains of a
// damaged file without the lines that could not be read, so they are not written back.
void CopyValues(wxFileConfig& from, wxFileConfig& to, const wxString& group)
{
    const wxString prefix = group == "/" ? group : group + "/";
    for (const wxString& entry : ListNames(from, group, &wxFileConfig::GetFirstEntry, &wxFileConfig::GetNextEntry)) {
        wxString value;
        from.Read(prefix + entry, &value);
        to.Write(prefix + entry, value);
    }
    // Depth first: the group's own entries are copied, then each subgroup in full.
    for (const wxString& child : ListNames(from, group, &wxFileConfig::GetFirstGroup, &wxFileConfig::GetNextGroup))
        CopyValues(from, to, prefix + child);
}

std::unique_ptr<wxFileConfig> EmptyConfig()
{
    wxMemoryInputStream empty("", 0);
    auto config = std::make_unique<wxFileConfig>(empty, wxConvUTF8);
    // No file is attached, so only FileProfile's own code saves. Environment expansion is off so a
    // value such as "$HOME/x" is kept as written, and autosave is off so destroying a config
    // writes nothing.
    config->SetExpandEnvVars(false);
    config->DisableAutoSave();
    return config;
}

// The values of a profile file's bytes; *dropped counts the lines that could not be
// read, which are left out.
std::unique_ptr<wxFileConfig> ParseProfile(const std::string& bytes, int* dropped)
{
    *dropped = 0;
    // Two passes of dropping: first the byte lines that are not readable text, then the lines
    // wxFileConfig itself warns about.
    std::string readable = ReadableLines(bytes, dropped);
    wxMemoryInputStream in(readable.data(), readable.size());
    std::unique_ptr<wxFileConfig> config;
    {
        ParseLog log;
        config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
        *dropped += log.Count();
    }
    config->SetExpandEnvVars(false);
    config->DisableAutoSave();
    if (*dropped == 0)
        return config;
    // With anything dropped, only the parsed groups and entries are copied into a fresh config, so
    // a later Save does not write back the lines that failed.
    auto clean = EmptyConfig();
    CopyValues(*config, *clean, "/");
    return clean;
}

wxString FolderOf(const wxString& path)
{
    int slash = path.Find('/', true);
    // "/a/b.ini" gives "/a". A path whose only slash is the first character, or one with no slash
    // at all (Find returns -1), gives "/".
    return slash <= 0 ? wxString("/") : path.Left(slash);
}

}  // namespace

wxString EncodeProfileEntryName(const wxString& entry)
{
    wxString stored = entry;
    // "%" is escaped first so a name that already holds "%2F" is stored as "%252F" and decodes
    // back to "%2F", not to "/".
    stored.Replace("%", "%25");
    stored.Replace("/", "%2F");
    return stored;
}

wxString DecodeProfileEntryName(const wxString& stored)
{
    wxString entry = stored;
    // The reverse order of EncodeProfileEntryName: "%252F" has no "%2F" in it, so only "%25" is
    // replaced and it becomes "%2F" again.
    entry.Replace("%2F", "/");
    entry.Replace("%25", "%");
    return entry;
}

FileProfile::FileProfile(const wxString& path) : path_(path)
{
    // Loading never throws: an unreadable or damaged file leaves the defaults or what could be
    // read, with loadProblem_ set for the caller to show.
    Load();
}

FileProfile::~FileProfile() = default;

void FileProfile::Load()
{
    std::string bytes;
    try {
        // A missing file is an empty profile and stays writable.
        if (ReadPrivateFile(path_, &bytes) == ReadOutcome::Missing)
            bytes.clear();
    } catch (const PrivateFileError& e) {
        // The profile runs on defaults, and FlushChanges refuses to replace the file it could not
        // read.
        writable_ = false;
        loadProblem_ = wxString::Format(
            "The settings file cannot be read, so the program uses its default settings "
            "and leaves the file as it is.\n%s", wxString::FromUTF8(e.what()));
        bytes.clear();
    }

    int dropped = 0;
    config_ = ParseProfile(bytes, &dropped);
    // The ".damaged" copy the message names is written by MergeIntoFileOnDisk, when a flush with
    // changes reads the file again and still drops lines.
    if (dropped > 0)
        loadProblem_ = wxString::Format(
            "The settings file \"%s\" is damaged: %d line(s) could not be read and the "
            "settings in them are back to their defaults. The file as it was is kept as "
            "\"%s.damaged\".", path_, dropped, path_);
}

bool FileProfile::ReadText(const wxString& section, const wxString& entry, wxString* text) const
{
    std::lock_guard lock(mutex_);
    wxString key = KeyPath(section, entry);
    // A missing key reports false without reading anything into *text.
    if (!config_->HasEntry(key))
        return false;
    return config_->Read(key, text);
}

void FileProfile::WriteText(const wxString& section, const wxString& entry, const wxString& text)
{
    std::lock_guard lock(mutex_);
    // WriteKey takes no lock itself: every caller must already hold mutex_.
    WriteKey(KeyPath(section, entry), text);
}

void FileProfile::WriteKey(const wxString& key, const wxString& text)
{
    // Writing back what is held changes nothing: such a value is not this profile's to
    // impose on the file.
    wxString held;
    // Writing the value already held records nothing, so a flush keeps whatever the file holds by
    // then.
    const bool holds = config_->HasEntry(key) && config_->Read(key, &held);
    if (holds && held == text)
        return;
    // Only a value this profile had none of (none loaded, only gaps filled since) can
    // fill a gap, and only with the text it was read as: another text is the user's.
    const auto changed = changedKeys_.find(key);
    // A key's flag, once recorded, carries on to later writes; otherwise the key holds none when
    // it is absent now. A flag of false stays false from then on.
    const bool heldNone = changed != changedKeys_.end() ? changed->second : !holds;
    const auto assumed = assumedTexts_.find(key);
    // True means "fill a gap only": at flush the value goes in only where the file still lacks the
    // key. For example, a key never loaded, noted as assumed "x" and then written "x", gives true;
    // written "y", it gives false and overwrites the file. A key loaded as "a" and written "b"
    // also gives false.
    changedKeys_[key] = heldNone && (assumed == assumedTexts_.end() || assumed->second == text);
    config_->Write(key, text);
}

void FileProfile::NoteAssumedText(const wxString& section, const wxString& entry, const wxString& assumed) const
{
    std::lock_guard lock(mutex_);
    // try_emplace keeps the first assumed text noted for a key; later notes do not replace it.
    assumedTexts_.try_emplace(KeyPath(section, entry), assumed);
}

void FileProfile::WriteTextList(const wxString& section, const wxString& name, const std::vector<wxString>& entries,
                                int maxEntries)
{
    std::lock_guard lock(mutex_);
    const wxString group = GroupPath(section);
    const wxString prefix = group == "/" ? group : group + "/";
    auto keyOf = [&](int i) { return prefix + EncodeProfileEntryName(ListEntryName(name, i)); };
    std::vector<wxString> held;
    // The held list runs from index 0 up to the first missing or unreadable entry.
    for (int i = 0; i <= kMaxListIndex; ++i) {
        wxString text;
        if (!config_->HasEntry(keyOf(i)) || !config_->Read(keyOf(i), &text))
            break;
        held.push_back(text);
    }
    // The change is keyed by the list's first entry, so repeated writes of the same list before a
    // flush share one record and build up its added texts.
    ListChange& list = changedLists_[keyOf(0)];
    list.group = group;
    list.name = name;
    list.maxEntries = maxEntries;
    // A history grows at its top: what stands above the held entries (those that are
    // still there, in their order) was put there now.
    std::ptrdiff_t top = static_cast<std::ptrdiff_t>(entries.size());
    std::ptrdiff_t lowestHeld = static_cast<std::ptrdiff_t>(held.size());
    // Walks up from the bottom, matching each entry against the held ones in order,
    // case-insensitively. Held ["b","c"] with entries ["a","b","c"] stops at top 1, so "a" is new.
    // Entries ["c","b"] also stop at top 1, because "c" has nothing held above "b"; the moved "c"
    // counts as newly put at the top.
    while (top > 0) {
        const wxString& text = entries[static_cast<std::size_t>(top - 1)];
        std::ptrdiff_t found = lowestHeld - 1;
        while (found >= 0 && !held[static_cast<std::size_t>(found)].IsSameAs(text, false))
            --found;
        if (found < 0)
            break;
        lowestHeld = found;
        --top;
    }
    for (std::ptrdiff_t i = 0; i < top; ++i) {
        const wxString& text = entries[static_cast<std::size_t>(i)];
        // Added texts are kept once each, case-insensitively, across calls until a successful
        // flush clears changedLists_.
        if (std::none_of(list.added.begin(), list.added.end(), [&](const wxString& a) { return a.IsSameAs(text, false); }))
            list.added.push_back(text);
    }
    // Held as written; the file gets the merged list when this profile flushes.
    const int count = static_cast<int>(std::min<std::size_t>(entries.size(), kMaxListIndex));
    for (int i = 0; i < count; ++i)
        config_->Write(keyOf(i), entries[static_cast<std::size_t>(i)]);
    // Held entries past the new length are deleted, up to the first index that is already absent.
    for (int i = count; i <= kMaxListIndex && config_->HasEntry(keyOf(i)); ++i)
        config_->DeleteEntry(keyOf(i), false);
}

void FileProfile::MergeList(const ListChange& list, wxFileConfig& merged) const
{
    const wxString prefix = list.group == "/" ? list.group : list.group + "/";
    auto keyOf = [&](int i) { return prefix + EncodeProfileEntryName(ListEntryName(list.name, i)); };
    auto read = [&](wxFileConfig& config) {
        std::vector<wxString> texts;
        for (int i = 0; i <= kMaxListIndex; ++i) {
            wxString text;
            // An empty text ends a list just as a missing key does.
            if (!config.HasEntry(keyOf(i)) || !config.Read(keyOf(i), &text) || text.empty())
                break;
            texts.push_back(text);
        }
        return texts;
    };
    const std::vector<wxString> mine = read(*config_);
    const std::vector<wxString> stored = read(merged);
    // The texts added here, most recent first; then the file's, which hold what other
    // programs added; then the rest of this profile's.
    std::vector<wxString> result;
    auto take = [&](const wxString& text) {
        if (static_cast<int>(result.size()) >= list.maxEntries)
            return;
        if (std::none_of(result.begin(), result.end(), [&](const wxString& r) { return r.IsSameAs(text, false); }))
            result.push_back(text);
    };
    // Example: mine ["a","b","c"], added ["a"], stored ["x","b"], maxEntries 3: the result is
    // ["a","x","b"]. The duplicate "b" is skipped and "c" falls beyond the cap.
    for (const wxString& text : mine)
        if (std::any_of(list.added.begin(), list.added.end(), [&](const wxString& a) { return a.IsSameAs(text, false); }))
            take(text);
    for (const wxString& text : stored)
        take(text);
    for (const wxString& text : mine)
        take(text);
    for (std::size_t i = 0; i < result.size(); ++i)
        merged.Write(keyOf(static_cast<int>(i)), result[i]);
    // The file's entries past the merged length go, so a shorter list does not leave stale entries
    // after it.
    for (int i = static_cast<int>(result.size()); i <= kMaxListIndex && merged.HasEntry(keyOf(i)); ++i)
        merged.DeleteEntry(keyOf(i), false);
}

std::vector<wxString> FileProfile::Entries(const wxString& section) const
{
    std::lock_guard lock(mutex_);
    std::vector<wxString> names = ListNames(*config_, GroupPath(section),
                                            &wxFileConfig::GetFirstEntry, &wxFileConfig::GetNextEntry);
    // Only entry names are encoded; subgroup names from Subsections come back as stored.
    for (wxString& name : names)
        name = DecodeProfileEntryName(name);
    return names;
}

std::vector<wxString> FileProfile::Subsections(const wxString& section) const
{
    std::lock_guard lock(mutex_);
    return ListNames(*config_, GroupPath(section), &wxFileConfig::GetFirstGroup, &wxFileConfig::GetNextGroup);
}

void FileProfile::DeleteSection(const wxString& section)
{
    std::lock_guard lock(mutex_);
    wxString group = GroupPath(section);
    // Deleting the root section empties the whole profile.
    if (group == "/")
        config_->DeleteAll();
    else
        config_->DeleteGroup(group);
    // At flush the group on disk is replaced wholesale by what this profile then holds under it.
    replacedGroups_.push_back(group);
}

void FileProfile::DeleteEntry(const wxString& section, const wxString& entry)
{
    std::lock_guard lock(mutex_);
    // The section stays even when this was its last value, as a registry key would.
    const wxString key = KeyPath(section, entry);
    // false keeps the group even when it is left empty. A false flag makes the flush delete the
    // key on disk, since config_ no longer holds it; nothing is recorded when there was no entry
    // to delete.
    if (config_->DeleteEntry(key, false))
        changedKeys_[key] = false;
}

std::unique_ptr<wxFileConfig> FileProfile::MergeIntoFileOnDisk()
{
    std::string bytes;
    // Unlike Load, a PrivateFileError here propagates to FlushChanges, which reports it and writes
    // nothing.
    if (ReadPrivateFile(path_, &bytes) == ReadOutcome::Missing)
        bytes.clear();
    int dropped = 0;
    std::unique_ptr<wxFileConfig> merged = ParseProfile(bytes, &dropped);
    if (dropped > 0)
        WritePrivateFile(path_ + ".damaged", bytes);

    // Replaced groups go first, so later key and list changes apply on top of them. A group
    // deleted here and never written again is removed from the file.
    for (const wxString& group : replacedGroups_) {
        if (group == "/")
            merged->DeleteAll();
        else
            merged->DeleteGroup(group);
        CopyValues(*config_, *merged, group);
    }
    for (const auto& [key, fillsAGapOnly] : changedKeys_) {
        wxString value;
        if (config_->HasEntry(key) && config_->Read(key, &value)) {
            // A gap-only value yields to any value the file already has, such as one another
            // program saved.
            if (!fillsAGapOnly || !merged->HasEntry(key))
                merged->Write(key, value);
        } else {
            merged->DeleteEntry(key, false);
        }
    }
    for (const auto& [key, list] : changedLists_)
        MergeList(list, *merged);
    return merged;
}

bool FileProfile::Flush(wxString* error)
{
    std::lock_guard lock(mutex_);
    wxString failure;
    const bool flushed = FlushChanges(&failure);
    // A success clears the failure stored from an earlier flush.
    lastFlushFailure_ = flushed ? wxString() : failure;
    if (!flushed && error)
        *error = failure;
    return flushed;
}

bool FileProfile::FlushChanges(wxString* error)
{
    // When HasChanges reports none, the file is neither read nor written, and the flush succeeds.
    if (!HasChanges())
        return true;
    if (!writable_) {
        if (error)
            *error = wxString::Format("The settings file \"%s\" could not be read when the "
                                      "program started, so it is not overwritten.", path_);
        return false;
    }
    try {
        // The folder is made before the lock is taken in it. The lock lasts to the end of the try
        // block, covering the re-read, the merge and the write.
        MakePrivateFolder(FolderOf(path_));
        FolderLock folderLock(FolderOf(path_));
        std::unique_ptr<wxFileConfig> merged = MergeIntoFileOnDisk();
        wxMemoryOutputStream out;
        if (!merged->Save(out, wxConvUTF8)) {
            if (error)
                *error = wxString::Format("The settings for \"%s\" could not be prepared for saving.", path_);
            return false;
        }
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        WritePrivateFile(path_, bytes);
    } catch (const PrivateFileError& e) {
        if (error)
            *error = wxString::FromUTF8(e.what());
        return false;
    }
    // The change records are cleared only after the file is written; on any failure they stay, so
    // a later Flush tries the same changes again. assumedTexts_ is kept.
    changedKeys_.clear();
    replacedGroups_.clear();
    changedLists_.clear();
    return true;
}

}  // namespace velmora
