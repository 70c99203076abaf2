/*
 * Shared plumbing for the image formats: row sizes, a load-time pass over decoded rows, and stream
 * data providers. At write time a provider either Flate-compresses rows from a freshly opened
 * RowSource or copies a file's bytes. Every provider goes through ProducingProvider, which turns
 * any exception into a kSourceChanged error, keeps it for this thread and rethrows it;
 * TakeSourceFailure hands it out once. Formats call UseFlateRows or UseFileBytes at load time, and
 * the providers run whenever the document is written.
 */
#include "pdf/image/RowSource.h"
#include "pdf/image/ImageFile.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include <qpdf/Pl_Flate.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// qpdf reports a provider's exception as its own error; the original is kept here, per
// thread, so the writer can raise it with its number.
thread_local std::optional<PdfLibError> lastSourceFailure;

// Every failure while the document is written becomes an error that names the source.
class ProducingProvider : public QPDFObjectHandle::StreamDataProvider {
public:
    ProducingProvider(std::function<void(Pipeline*)> produce, std::string path)
        : produce_(std::move(produce)), path_(std::move(path))
    {
    }

    // Any exception, a decoding failure included, is reported as the source having changed.
    void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override
    {
        try {
            produce_(pipeline);
        } catch (const std::exception& e) {
            lastSourceFailure = PdfLibError(kSourceChanged, "Image '" + path_ + "' cannot be read again: " + e.what());
            // Throws a copy, so the stored error is still there for TakeSourceFailure after qpdf
            // has wrapped the thrown one.
            throw *lastSourceFailure;
        }
    }

private:
    std::function<void(Pipeline*)> produce_;
    std::string path_;
};

}  // namespace

// Rounds the bit count up to whole bytes: 5 pixels of 1-bit grey take 1 byte, and 10 pixels of
// 4-bit RGB take 15.
size_t RowBytes(int width, int components, int bits)
{
    return (static_cast<size_t>(width) * components * bits + 7) / 8;
}

// Errors that are already a PdfLibError keep their own number; all others become kImageCannotLoad.
void CheckRows(const RowSourceFactory& open, int rows, size_t rowBytes, const std::string& path)
{
    try {
        std::unique_ptr<RowSource> source = open();
        std::vector<unsigned char> row(rowBytes);
        for (int y = 0; y < rows; ++y) source->readRow(row.data());
    } catch (const PdfLibError&) {
        throw;
    } catch (const std::exception& e) {
        throw PdfLibError(kImageCannotLoad, "Image '" + path + "' cannot be decoded: " + e.what());
    }
}

// Each write opens a fresh source and deflates its rows straight into the pipeline; finish()
// flushes the last compressed bytes.
std::shared_ptr<QPDFObjectHandle::StreamDataProvider>
MakeFlateRowsProvider(RowSourceFactory open, int rows, size_t rowBytes, std::string path)
{
    return MakeFunctionProvider(
        [open = std::move(open), rows, rowBytes](Pipeline* pipeline) {
            std::unique_ptr<RowSource> source = open();
            Pl_Flate flate("image rows", pipeline, Pl_Flate::a_deflate);
            std::vector<unsigned char> row(rowBytes);
            for (int y = 0; y < rows; ++y) {
                source->readRow(row.data());
                flate.write(row.data(), row.size());
            }
            flate.finish();
        },
        std::move(path));
}

void UseFlateRows(ImageDescription& image, const RowSourceFactory& open, size_t rowBytes, const std::string& path)
{
    // Decodes every row now, so a damaged file fails at load time and not while the document is
    // being written.
    CheckRows(open, image.height, rowBytes, path);
    image.filter = "/FlateDecode";
    image.data = MakeFlateRowsProvider(open, image.height, rowBytes, path);
}

unsigned long long FileSize(const std::string& path)
{
    std::error_code ec;
    // The error_code form reports a failure instead of throwing.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw PdfLibError(kImageCannotLoad, "Cannot read image '" + path + "': " + ec.message());
    return size;
}

void UseFileBytes(ImageDescription& image, const std::string& path)
{
    const unsigned long long expected = FileSize(path);
    image.dataLength = expected;
    image.data = MakeFunctionProvider(
        [path, expected](Pipeline* pipeline) {
            // The writer sends the data on in pieces as they come (dataLength is known),
            // so the file goes to it through a small buffer.
            std::vector<unsigned char> buffer(1 << 16);
            const size_t piece = buffer.size();
            std::unique_ptr<FILE, int (*)(FILE*)> file(OpenImageStream(path), &std::fclose);
            if (!file) throw std::runtime_error("the file cannot be opened");
            // Unbuffered, because reads already go through the 64 KiB buffer; setvbuf has to come
            // before any read.
            std::setvbuf(file.get(), nullptr, _IONBF, 0);
            unsigned long long total = 0;
            size_t n;
            while ((n = std::fread(buffer.data(), 1, piece, file.get())) > 0) {
                total += n;
                // Stops before writing more than the loaded length; the check below then reports
                // the change.
                if (total > expected) break;
                pipeline->write(buffer.data(), n);
            }
            if (std::ferror(file.get()) || total != expected)
                throw std::runtime_error("the file changed since it was loaded");
        },
        path);
}

std::optional<PdfLibError> TakeSourceFailure()
{
    // Moving out of an optional leaves it holding a moved-from value, hence the reset.
    std::optional<PdfLibError> failure = std::move(lastSourceFailure);
    lastSourceFailure.reset();
    return failure;
}

std::shared_ptr<QPDFObjectHandle::StreamDataProvider>
MakeFunctionProvider(std::function<void(Pipeline*)> produce, std::string path)
{
    return std::make_shared<ProducingProvider>(std::move(produce), std::move(path));
}

}  // namespace velmora::pdf
