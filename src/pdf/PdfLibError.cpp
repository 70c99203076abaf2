#include "pdf/pdf.h"

#include <malloc.h>

PdfLibError::PdfLibError(int number, const std::string& message)
    : std::runtime_error(message), number_(number)
{
}

void PDF_boot()
{
    // The writer holds each stream's data whole while it writes it (an image at a time).
    // Keeping freed memory up to that size for the next stream saves the system handing
    // out and taking back fresh pages for every image.
    constexpr int kKeep = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kKeep);
    mallopt(M_TRIM_THRESHOLD, kKeep);
}
void PDF_shutdown() {}
