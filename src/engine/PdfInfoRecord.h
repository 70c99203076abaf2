// The facts the PDF information reader finds out about one PDF file: page count,
// whether it is password protected, and its document information. Every reading
// fills the record completely.
#pragma once
#include <cstddef>

#include <wx/string.h>

namespace velmora {

struct PdfInfoRecord {
    // Longest texts the reader stores; longer values are cut to these lengths.
    static constexpr std::size_t kPageCountTextChars = 7;
    static constexpr std::size_t kStatusTextChars = 23;
    static constexpr std::size_t kInfoTextChars = 255;      // title, author, subject
    static constexpr std::size_t kKeywordsTextChars = 511;

    // Page count; -1 when the file cannot be read, -2 when it is password protected.
    int pageCount = 0;
    // 1 when the file is password protected, else 0.
    int isProtected = 0;
    // The count as "%d", "*" when protected, "-" when unreadable, empty after a
    // failure of the PDF layer itself.
    wxString pageCountText;
    // "Unprotected", "Password protected", "Can't Access PDF", or empty after a
    // failure of the PDF layer itself.
    wxString statusText;
    wxString title;
    wxString author;
    wxString subject;
    wxString keywords;
};

}  // namespace velmora
