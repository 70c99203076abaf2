// Helpers of the file-list tests: files with chosen sizes and times, and fake PDF
// and file-type services.
#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <vector>
#include <mutex>
#include <string>
#include <fstream>
#include <sys/stat.h>
#include <fcntl.h>

#include <wx/string.h>

#include "engine/PdfInfoRecord.h"
#include "filelists/FileItemStore.h"
#include "engine/ExtensionKey.h"
#include "filelists/PathsToAdd.h"
#include "filelists/PdfInfoSource.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"

namespace velmora::test {

// Answers with the record set for the file's name; unknown names read as unprotected
// one-page files titled after their name. Counts the reads.
class FakePdfInfo : public PdfInfoSource {
public:
    PdfInfoRecord Read(const wxString& path) override;
    void Set(const wxString& name, PdfInfoRecord record) { records_[name] = std::move(record); }
    int reads() const { return reads_; }

private:
    std::mutex mutex_;
    std::map<wxString, PdfInfoRecord> records_;
    int reads_ = 0;
};

inline PdfInfoRecord PdfFacts(const wxString& pages, const wxString& status, const wxString& title = "",
                              const wxString& author = "", const wxString& subject = "",
                              const wxString& keywords = "");

// A desktop shell that knows PDF and JPEG files and counts the type lookups.
class CountingShell : public FakeShell {
public:
    CountingShell() { typeNames = {{"pdf", "PDF document"}, {"jpg", "JPEG image"}}; }
    wxString GetTypeName(const wxString& path) const override
    {
        ++typeLookups;
        return FakeShell::GetTypeName(path);
    }
    mutable int typeLookups = 0;
};

// Writes a file of `size` bytes with the modification time `mtimeSeconds` (0: now).
inline wxString MakeFile(const std::filesystem::path& path, size_t size = 0, long mtimeSeconds = 0)
{
    std::ofstream(path) << std::string(size, 'x');
    if (mtimeSeconds != 0) {
        const timespec times[2] = {{mtimeSeconds, 0}, {mtimeSeconds, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    return wxString::FromUTF8(path.string());
}

inline wxString MakeFolder(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path);
    return wxString::FromUTF8(path.string());
}

// A source whose reading of one file blocks until the test lets it go (a file on a
// mount that stopped answering), and that can rewrite a file while it reads it.
class HeldPdfInfo : public FakePdfInfo {
public:
    PdfInfoRecord Read(const wxString& path) override
    {
        bool rewrite = false;
        {
            // The worker reads with several threads: what they share is read under the lock.
            std::unique_lock<std::mutex> lock(mutex_);
            asked_.push_back(path.AfterLast('/'));
            if (path.AfterLast('/') == held_)
                released_.wait_for(lock, std::chrono::seconds(30), [this] { return held_.empty(); });
            if (rewriteOnce_ && path.AfterLast('/') == *rewriteOnce_) {
                rewriteOnce_.reset();
                rewrite = true;
            }
        }
        PdfInfoRecord record = FakePdfInfo::Read(path);
        if (rewrite) {
            MakeFile(std::string(path.utf8_str()), 4321);
            record.title = "old version";
        }
        return record;
    }
    // Rewrites `name` while it is read the first time (set before the reading starts).
    void RewriteOnce(const wxString& name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rewriteOnce_ = name;
    }
    void Hold(const wxString& name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = name;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
    }
    std::vector<wxString> Asked()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

private:
    std::optional<wxString> rewriteOnce_;
    std::mutex mutex_;
    std::condition_variable released_;
    wxString held_;
    std::vector<wxString> asked_;
};

inline PdfInfoRecord FakePdfInfo::Read(const wxString& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++reads_;
    const wxString name = path.AfterLast('/');
    auto found = records_.find(name);
    if (found != records_.end())
        return found->second;
    return PdfFacts("1", "Unprotected", name);
}

inline PdfInfoRecord PdfFacts(const wxString& pages, const wxString& status, const wxString& title,
                              const wxString& author, const wxString& subject, const wxString& keywords)
{
    PdfInfoRecord record;
    record.pageCountText = pages;
    record.statusText = status;
    record.title = title;
    record.author = author;
    record.subject = subject;
    record.keywords = keywords;
    return record;
}

// One add batch of the paths' records, read as a list's add reads them; returns how
// many records were added.
inline int AddPaths(FileItemStore& store, const std::vector<PathToAdd>& paths, RowStates* states)
{
    store.BeginAddItems();
    std::vector<FileListItem> records = ReadPathsToAdd(paths, [] { return true; });
    for (FileListItem& record : records)
        store.AddItem(std::move(record));
    store.EndAddItems(states);
    return static_cast<int>(records.size());
}

// One add batch of chosen files.
inline void AddFiles(FileItemStore& store, const std::vector<wxString>& paths, RowStates* states)
{
    std::vector<PathToAdd> files;
    for (const wxString& path : paths)
        files.push_back({path, PathGiven::kFile});
    AddPaths(store, files, states);
}

// The names of the store's rows in display order.
inline std::vector<wxString> Names(const FileItemStore& store)
{
    std::vector<wxString> names;
    for (int i = 0; i < store.GetCount(); ++i)
        names.push_back(store.GetItem(i).name);
    return names;
}

}  // namespace velmora::test
