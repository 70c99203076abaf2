// An output file that appears complete or not at all: the data goes to a uniquely named
// temporary file in the destination's folder, which is renamed over the destination
// only when everything was written.
#pragma once
#include <functional>
#include <string>

class Pipeline;

namespace velmora::pdf {

class AtomicOutputFile {
public:
    // Creates the temporary file. Throws PdfLibError kCannotOpenOutput when the folder
    // takes no new file or the destination is a folder or not writable.
    explicit AtomicOutputFile(const std::string& destination);
    // Removes the temporary file unless it was committed.
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    const std::string& destination() const { return destination_; }

    // Calls write with a pipeline into the temporary file, then makes the data durable
    // and renames the file. A PdfLibError from write passes through; any other failure
    // becomes kCannotWriteOutput. On failure the temporary file is removed.
    void commit(const std::function<void(Pipeline&)>& write);

private:
    void discard();

    std::string destination_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace velmora::pdf
