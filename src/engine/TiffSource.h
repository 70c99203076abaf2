// What the engine finds out about a TIFF source before adding its pages, and the
// temporary copy that makes a multi-page file with old-style JPEG pages readable page
// by page: every page rewritten with new-style JPEG compression.
#pragma once
#include <functional>
#include <string>

namespace velmora {

struct TiffSourceFacts {
    static constexpr int kNoOldJpeg = 1;
    static constexpr int kHasOldJpeg = 6;   // at least one page uses compression 6
    static constexpr int kNotOpened = -1;

    int pageCount = 0;
    int compressionMark = kNotOpened;
};

// Counts the pages (image directories) and looks for old-style JPEG pages; false (and
// the mark kNotOpened) when libtiff cannot open the file.
bool CountTiffPages(const std::string& path, TiffSourceFacts& facts);

// A new empty file named after `fileName` that no other file in `folder` has, never
// replacing one; its descriptor, or -1 with `path` empty.
int CreateUniqueFile(const std::string& folder, const std::string& fileName, std::string& path);

struct TiffRewriteCallbacks {
    std::function<void(int pageIndex)> showPage;
    std::function<bool()> cancelled;
};

enum TiffRewriteResult {
    kRewriteCopyNotCreated = -2,
    kRewriteSourceNotOpened = -3,
    kRewriteFault = -1,
    kRewriteFirstPageFailed = 0,
    kRewriteDone = 1,  // also when a later page could not be read or the run was cancelled
    // A write to the copy failed or came up short (its file system full, an I/O error):
    // the pages after it are missing, so the copy is no good at all.
    kRewriteCopyNotWritten = -4,
};

// Writes every page of `source` into the copy open as `copyFd` (taken over and closed)
// as JPEG with quality 30, stopping before the next page once the run is cancelled. When
// the copy cannot be written, `writeFailure` (when given) gets the system's reason.
int RewriteTiffCopy(const std::string& source, int copyFd, const std::string& copyPath,
                    const TiffRewriteCallbacks& callbacks, std::string* writeFailure = nullptr);

}  // namespace velmora
