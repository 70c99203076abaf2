#include "pdf/pdf.h"

PdfLibError::PdfLibError(int number, const std::string& message)
    : std::runtime_error(message), number_(number)
{
}

void PDF_boot() {}
void PDF_shutdown() {}
