// The reader of the request files that the file manager's "build PDF" action hands
// over: the folder the user was in, the proposed destination PDF, and the names of
// the files selected there. It opens no window: the right-hand file list reads the
// request with it and then serves its items as the source of that one build.
//
// A request file is 8-bit text with CR LF line ends: "<Building Mode>",
// "<Current Folder>" and "<Destination PDF File>" each followed by a value line, then
// "<Current Selected Files>" and one name per line, relative to the current folder.
// It is read in chunks of kChunkBytes; header blocks must lie in the first chunk.
#pragma once
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"
#include "filelists/IndexList.h"

class CBuildingDlg {
public:
    static constexpr size_t kChunkBytes = 102400;
    // Longest value or name line taken; longer lines are cut to this many bytes.
    static constexpr size_t kMaxLineBytes = 2047;

    void SetRequestFilePath(const wxString& path) { requestPath_ = path; }
    // 1 when the file was read (also when it named no file), 0 when the path names
    // nothing or the file cannot be opened; the items are then those of the last read.
    int ReadRequest();

    // The destination named in the request; a relative one is taken from the request
    // file's folder, wherever the program was started.
    wxString GetDestinationPdf() const;
    // Whether the destination's name, without its ".pdf", is empty ("", "/dir/",
    // "/dir/.pdf"): building it would write a hidden ".pdf".
    bool IsDestinationNameEmpty() const;
    wxString GetBuildingMode() const { return buildingMode_; }
    // The current folder with a trailing "/" (empty when the request named none).
    wxString GetCurrentFolder() const { return currentFolder_; }
    int GetSelectedFileCount() const { return static_cast<int>(selectedFiles_.size()); }
    const std::vector<wxString>& GetSelectedFiles() const { return selectedFiles_; }
    // 0 .. n-1 over the request's items.
    velmora::IndexList GetAllIndexList(int* count) const;
    const velmora::FileListItem* GetItem(int i) const { return order_[static_cast<size_t>(i)]; }

private:
    // lastChunk: the text runs to the end of the file, so a last name without its CR LF
    // is still a name.
    void ParseChunk(const char* text, size_t length, int chunkNumber, bool lastChunk);
    void BuildItems();

    wxString requestPath_;
    wxString currentFolder_;
    wxString buildingMode_;
    wxString destinationPdf_;
    std::vector<wxString> selectedFiles_;
    std::vector<velmora::FileListItem> items_;
    std::vector<const velmora::FileListItem*> order_;
};

namespace velmora {
// The request file's 8-bit text as a string: UTF-8 as text, any other byte kept as it
// is, so that a name opens the file it named whatever its encoding.
wxString DecodeRequestText(const char* bytes, size_t length);
}  // namespace velmora
