// The PDF layer: writes, imports and queries PDF files through plain functions on an
// opaque PDF object. Depends on nothing else of the program.
#pragma once
#include <stdexcept>
#include <string>

struct PDF;

// A failing call throws this; the PDF object keeps the number and message too.
class PdfLibError : public std::runtime_error {
public:
    PdfLibError(int number, const std::string& message);
    int number() const { return number_; }

private:
    int number_;
};

void PDF_boot();
void PDF_shutdown();
