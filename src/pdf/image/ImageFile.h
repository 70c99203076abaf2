// Image files are opened only as regular files: a FIFO, socket or device named like an
// image is refused at once instead of blocking the loader.
#pragma once
#include <cstdio>
#include <string>

namespace velmora::pdf {

// The file as a stream for reading ("rb"), which the caller closes with fclose; null
// when it cannot be opened or is not a regular file.
FILE* OpenImageStream(const std::string& path);

// The file's descriptor for a decoder that takes one, which then owns it; -1 as above.
int OpenImageDescriptor(const std::string& path);

}  // namespace velmora::pdf
