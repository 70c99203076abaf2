// An output file that appears complete or not at all: the data goes to a uniquely named
// temporary file in the destination's folder, which is renamed over the destination
// only when everything was written. The data is written as it comes (stream()), so the
// file grows while the document is built. An output told to keep other files never
// replaces one: it takes its name only while the name is free.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pdf/pdf.h"

class Pipeline;

namespace velmora::pdf {

// The calls that wait for the disk, replaceable by tests that check when they happen:
// one file's data (fsync) and a whole file system (syncfs). Both return 0 or -1 with
// errno.
struct DurabilityCalls {
    int (*syncFile)(int fd);
    int (*syncFileSystem)(int fd);
};
DurabilityCalls& Durability();

// The mode a new file gets (0666 less the umask), read without changing the umask;
// null when the umask cannot be read.
std::optional<unsigned> DefaultFileMode();

// The longest file name the file system of `folder` ("" for the working folder) takes.
std::size_t FileNameLimit(const std::string& folder);

class AtomicOutputFile {
public:
    // Creates the temporary file. Throws PdfLibError kCannotOpenOutput when the folder
    // takes no new file or the destination is a folder or not writable.
    explicit AtomicOutputFile(const std::string& destination);
    // Removes the temporary file unless it was committed.
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    // The name the output is to have: after commit(), the one it took.
    const std::string& destination() const { return destination_; }

    // From now on commit() replaces no file: where a file has taken the destination's
    // name, `taken` is asked where the output goes instead (see PDF_set_name_taken).
    void keepOtherFiles(NameTaken taken) { nameTaken_ = std::move(taken); }

    // The pipeline into the temporary file. A failing write throws PdfLibError
    // kCannotWriteOutput naming the destination.
    Pipeline& stream();

    // Using a second pass over the finished data: reads the finished temporary file and
    // writes the data that is to become the destination.
    using Rewrite = std::function<void(const std::string& finished, Pipeline& out)>;

    // Writes what is buffered and renames the file over the destination (after
    // `rewrite` made a second temporary file from the first, when given), or places it
    // where keepOtherFiles()'s question says. The data is made durable first, unless it
    // takes a new name while an OutputBatch is open on the thread, which then makes it
    // durable. A PdfLibError passes through (kOutputNotPlaced when the question placed
    // it nowhere); any other failure becomes kCannotWriteOutput. On failure the
    // temporary files are removed.
    void commit(const Rewrite& rewrite = {});

    // Removes the temporary file now; the destination stays as it was.
    void discard();

private:
    class Temporary;

    // Places the completed temporary file by the question, from the destination on.
    void placeKeepingOtherFiles(OutputBatch* batch);

    std::string destination_;
    NameTaken nameTaken_;  // empty: the destination is replaced
    std::unique_ptr<Temporary> temporary_;
};

}  // namespace velmora::pdf
