// What one PDF object holds: the settings made before the document begins, the
// document being written, its images, and the last error.
#pragma once
#include <memory>
#include <string>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/AtomicOutputFile.h"
#include "pdf/document/OutputDocument.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/document/ViewerSettings.h"
#include "pdf/image/ImageTable.h"
#include "pdf/pdf.h"

struct PDF {
    int errorNumber = 0;
    std::string errorMessage;

    velmora::pdf::SecuritySettings security;
    velmora::pdf::ViewerSettings viewer;
    bool imageWarning = true;
    bool fontWarning = true;
    bool pdiWarning = false;
    bool autoSubsetting = true;
    bool userCoordinates = false;

    bool linearize = false;
    std::unique_ptr<velmora::pdf::AtomicOutputFile> output;  // none for a document in memory
    std::unique_ptr<velmora::pdf::OutputDocument> document;
    velmora::pdf::ImageTable images;

    // The document being written; throws kWrongScope outside a document.
    velmora::pdf::OutputDocument& doc()
    {
        if (!document) throw PdfLibError(velmora::pdf::kWrongScope, "No document is open");
        return *document;
    }
};

namespace velmora::pdf {

// Runs one call of the interface: a failure is remembered in the object and thrown as
// PdfLibError, whatever exception it started as.
template <class F>
auto Guarded(PDF* p, F&& call) -> decltype(call())
{
    if (!p) throw PdfLibError(kBadParameter, "No PDF object");
    try {
        return call();
    } catch (const PdfLibError& e) {
        p->errorNumber = e.number();
        p->errorMessage = e.what();
        throw;
    } catch (const std::bad_alloc&) {
        p->errorNumber = kWrongScope + 1;
        p->errorMessage = "Out of memory";
        throw PdfLibError(p->errorNumber, p->errorMessage);
    } catch (const std::exception& e) {
        p->errorNumber = kBadParameter;
        p->errorMessage = e.what();
        throw PdfLibError(p->errorNumber, p->errorMessage);
    }
}

inline std::string Text(const char* text)
{
    return text ? text : "";
}

}  // namespace velmora::pdf
