// Decoded image rows, top to bottom, in PDF sample layout (rows padded to whole bytes,
// 16-bit samples big-endian). A decoding format opens a fresh source whenever the rows
// are needed: once to check the file at load time, once per write.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/image/ImageDescription.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Fills rowBytes bytes; throws when the file cannot be decoded.
    virtual void readRow(unsigned char* out) = 0;
};

using RowSourceFactory = std::function<std::unique_ptr<RowSource>()>;

// Bytes per row of width samples of `components` components at `bits` bits.
size_t RowBytes(int width, int components, int bits);

// Reads every row once and discards it; throws PdfLibError kImageCannotLoad naming the
// file when decoding fails anywhere.
void CheckRows(const RowSourceFactory& open, int rows, size_t rowBytes, const std::string& path);

// Produces Flate-compressed rows at write time.
std::shared_ptr<QPDFObjectHandle::StreamDataProvider>
MakeFlateRowsProvider(RowSourceFactory open, int rows, size_t rowBytes, std::string path);

// Checks the image's rows (image.height of them) now and makes them its data, Flate-
// compressed when the document is written.
void UseFlateRows(ImageDescription& image, const RowSourceFactory& open, size_t rowBytes, const std::string& path);

// Makes the whole file the image's data, of the file's length, read again at write time;
// writing fails with kSourceChanged when the file changed size since it was loaded.
void UseFileBytes(ImageDescription& image, const std::string& path);

// Produces bytes gathered by a function that writes them to a pipeline at write time.
std::shared_ptr<QPDFObjectHandle::StreamDataProvider>
MakeFunctionProvider(std::function<void(Pipeline*)> produce, std::string path);

// The error of the last provider that failed on this thread, once; the writer raises it
// in place of qpdf's wrapped message.
std::optional<PdfLibError> TakeSourceFailure();

// Reads a whole file's size; throws kImageCannotLoad naming the file.
unsigned long long FileSize(const std::string& path);

}  // namespace velmora::pdf
