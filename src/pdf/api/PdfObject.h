// What one PDF object holds: the settings made before the document begins, the
// document being written, its images, fonts and imported PDF documents, and the last
// error.
#pragma once
#include <memory>
#include <string>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/AtomicOutputFile.h"
#include "pdf/document/OutputDocument.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/document/ViewerSettings.h"
#include "pdf/font/DocumentFonts.h"
#include "pdf/font/WebLink.h"
#include "pdf/image/ImageTable.h"
#include "pdf/import/ImportErrors.h"
#include "pdf/import/PdiRegistry.h"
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
    bool importLinks = false;  // imported pages carry their links (PDF_fit_pdi_page)

    bool linearize = false;
    int (*closeCancelled)(void*) = nullptr;  // PDF_set_close_cancel
    void* closeCancelData = nullptr;
    int (*openCancelled)(void*) = nullptr;  // PDF_set_open_cancel
    void* openCancelData = nullptr;
    std::unique_ptr<velmora::pdf::AtomicOutputFile> output;  // none for a document in memory
    velmora::pdi::PdiRegistry pdi;
    std::string pdiText;  // the last text PDF_get_pdi_parameter handed out
    std::unique_ptr<velmora::pdf::OutputDocument> document;
    velmora::pdf::ImageTable images;
    // The document's fonts refer to its qpdf object: made with the first font and
    // destroyed before the document.
    std::unique_ptr<velmora::pdf::DocumentFonts> fonts;
    int font = -1;  // set by PDF_setfont
    double fontSize = 0;
    // Characters text lines drew as .notdef because no installed font has them.
    std::u32string missingCharacters;
    std::string parameterText;  // the last text PDF_get_parameter handed out
    velmora::pdf::LinkBorder border;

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
        p->errorNumber = kOutOfMemory;
        p->errorMessage = "Out of memory";
        throw PdfLibError(p->errorNumber, p->errorMessage);
    } catch (const std::exception& e) {
        p->errorNumber = kInternal;
        p->errorMessage = e.what();
        throw PdfLibError(p->errorNumber, p->errorMessage);
    }
}

// Runs a load call that returns a handle. With its warning parameter false, a failure
// of what is loaded (a missing file, a wrong password, a page that cannot be read) is
// remembered in the object and gives -1; a fault of the call itself (a bad option list
// or handle, a call out of scope) still throws.
template <class F>
int LoadOrMinusOne(PDF* p, bool PDF::*warning, F&& load)
{
    return Guarded(p, [&]() -> int {
        try {
            return load();
        } catch (const PdfLibError& e) {
            const int n = e.number();
            // A source that changed while it was read fails the whole import, not a page.
            const bool callFault = n == kBadOptionList || n == kBadParameter || n == kWrongScope || n == kBadHandle ||
                                   n == velmora::pdi::kBadHandle || n == velmora::pdi::kSourceNoLongerReadable;
            if (p->*warning || callFault) throw;
            p->errorNumber = n;
            p->errorMessage = e.what();
            return -1;
        }
    });
}

// The document's fonts, made at their first use; they are written just before the
// document is.
inline DocumentFonts& DocumentFontsOf(PDF& p)
{
    OutputDocument& document = p.doc();
    if (!p.fonts) {
        p.fonts = std::make_unique<DocumentFonts>(document.qpdf());
        document.addFinaliser([fonts = p.fonts.get()] { fonts->finish(); });
    }
    return *p.fonts;
}

inline void AddMissingCharacters(PDF& p, const std::u32string& missing)
{
    for (char32_t c : missing)
        if (p.missingCharacters.find(c) == std::u32string::npos) p.missingCharacters += c;
}

inline std::string Text(const char* text)
{
    return text ? text : "";
}

}  // namespace velmora::pdf
