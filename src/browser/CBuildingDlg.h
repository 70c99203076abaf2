// The reader of the request files that the file manager's "build PDF" action hands
// over: the folder the user was in, the proposed destination PDF, and the names of
// the files selected there. It opens no window: the right-hand file list reads the
// request with it and then serves its items as the source of that one build.
//
// A request file is 8-bit text with CR LF line ends: "<Building Mode>",
// "<Current Folder>" and "<Destination PDF File>" each followed by a value line, then
// "<Current Selected Files>" and one name per line, relative to the current folder.
// It is read in chunks of kChunkBytes; header blocks must lie in the first chunk.
//
// A request may name millions of files. Opening it reads the header only; the names
// are read in one pass over the file, keeping just where each name starts, and every
// item is made from the file when asked for. The file stays open, so the launcher's
// request may be removed as soon as it has been opened. A file changed after that pass
// (cut short, written over) would hand the build other names than the ones read: each
// name made later is checked against the pass, and any difference is a fault that
// stops the build.
#pragma once
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "engine/SourceList.h"
#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"
#include "pdf/pdf.h"


class CBuildingDlg : public velmora::SourceSequence {
public:
    CBuildingDlg();
    ~CBuildingDlg() override;

    static constexpr size_t kChunkBytes = 102400;
    // Longest value or name line taken; longer lines are cut to this many bytes.
    static constexpr size_t kMaxLineBytes = 2047;

    void SetRequestFilePath(const wxString& path) { requestPath_ = path; }
    // 1 when the file was read (also when it named no file), 0 when the path names
    // nothing or the file cannot be opened; the items are then those of the last read.
    int ReadRequest();
    // Opens the file and reads its header, as ReadRequest does; the names are read at
    // the first question about them, or by Read.
    int OpenRequest();

    // The destination named in the request. A bare name stays a name, whose folder is
    // the build's own choice; a path with folders lies under the current folder; an
    // absolute one stays as written.
    wxString GetDestinationPdf() const;
    // Whether the destination's name, without its ".pdf", is empty ("", "/dir/",
    // "/dir/.pdf"): building it would write a hidden ".pdf".
    bool IsDestinationNameEmpty() const;
    wxString GetBuildingMode() const { return buildingMode_; }
    // The current folder with a trailing "/" (empty when the request named none).
    wxString GetCurrentFolder() const { return currentFolder_; }
    int GetSelectedFileCount() const;
    // Every name as a full path (made from the file: for a few names only).
    std::vector<wxString> GetSelectedFiles() const;
    // 0 .. n-1 over the request's items.
    velmora::IndexList GetAllIndexList(int* count) const;
    // The item made from the file, held until the next call (user-interface thread).
    const velmora::FileListItem* GetItem(int i) const;

    // ---- SourceSequence: the names with an accepted extension, read on any thread
    bool Read(const wxString& acceptedExtensions, const Progress& progress) override;
    std::size_t ListedCount() const override;
    std::size_t Count() const override { return sources_.size(); }
    velmora::SourceItem ItemAt(std::size_t i) const override;
    // Set once a name made from the file no longer matches the reading of the names
    // (the file changed while it was built); empty while every name did.
    wxString Fault() const override;

private:
    // The open request file as it is now.
    std::optional<velmora::pdf::FileIdentity> StampNow() const;

    // One pass over the names: where each starts and, with `acceptedExtensions`, which
    // of them are sources. False when the progress stopped it.
    bool ReadNames(const wxString* acceptedExtensions, const Progress& progress) const;
    void EnsureNamesRead() const;
    // lastChunk: the text runs to the end of the file, so a last name without its CR LF
    // is still a name. `at` is where the chunk lies in the file. False when a line ends
    // otherwise than with CR LF (a bare LF, a lone CR, a zero byte): the list of names
    // ends there, for the whole file.
    bool ParseNames(const char* text, size_t length, std::uint64_t at, bool lastChunk,
                    const wxString* acceptedExtensions) const;
    void ParseHeader(const char* text, size_t length);
    // The i-th name as a full path, read back from the file; empty, with the fault set,
    // when it is not what the reading of the names saw. The last name made is kept: a
    // build asks for the same source many times, and must get the same one each time.
    wxString NameAt(std::size_t i) const;
    void ForgetLastName() const;
    velmora::FileListItem MakeItem(const wxString& path) const;

    wxString requestPath_;
    wxString currentFolder_;
    wxString buildingMode_;
    wxString destinationPdf_;
    std::unique_ptr<velmora::pdf::RegularFile> file_;
    // Where each name starts in the file, and the positions of the sources among them;
    // read at the first question about the names.
    mutable bool namesRead_ = false;
    mutable std::vector<std::uint64_t> nameOffsets_;
    // The length of each name's line without its line end (before a cut to kMaxLineBytes).
    mutable std::vector<std::uint32_t> nameLengths_;
    // The file's last name has no CR LF: it ends where the file ends.
    mutable bool lastNameUnended_ = false;
    // What the reading of the names saw of the file; any later difference means the
    // file changed under the build.
    mutable std::optional<velmora::pdf::FileIdentity> stamp_;
    mutable std::atomic<bool> changed_{false};
    mutable std::mutex lastNameMutex_;
    mutable std::size_t lastNameIndex_ = std::numeric_limits<std::size_t>::max();
    mutable wxString lastName_;
    mutable std::vector<std::uint32_t> sources_;
    mutable velmora::FileListItem shownItem_;
};

namespace velmora {
// The request file's 8-bit text as a string: UTF-8 as text, any other byte kept as it
// is, so that a name opens the file it named whatever its encoding.
wxString DecodeRequestText(const char* bytes, size_t length);
}  // namespace velmora
