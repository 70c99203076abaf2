// The PDF facts a list shows of a PDF file, as texts cut to the record's lengths.
#pragma once
#include <wx/string.h>

namespace velmora {

struct PdfFactTexts {
    wxString title;
    wxString author;
    wxString subject;
    wxString keywords;
    // The page count, "-" for a file that could not be read, "*" for one that needs a password.
    wxString pageCountText;
    wxString securityText;

    // The facts of a record that has none: every text empty.
    static const PdfFactTexts& None()
    {
        static const PdfFactTexts none;
        return none;
    }
};

}  // namespace velmora
