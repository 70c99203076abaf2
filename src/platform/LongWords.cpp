#include "platform/LongWords.h"

namespace velmora {

namespace {

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Columns a character takes in a message: two for the wide East Asian scripts.
std::size_t Columns(wxUniChar c)
{
    const unsigned long code = c.GetValue();
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
    return wide ? 2 : 1;
}

}  // namespace

wxString BreakLongWords(const wxString& text, std::size_t widest)
{
    if (widest < 2)
        widest = 2;
    wxString result;
    wxString piece;           // the current word's characters since its last break
    std::size_t width = 0;    // their columns
    std::size_t afterSlash = 0, widthAtSlash = 0;  // length and width of the piece up to its last slash
    for (wxUniChar c : text) {
        if (IsBlank(c)) {
            result += piece;
            result += c;
            piece.clear();
            width = afterSlash = widthAtSlash = 0;
            continue;
        }
        const std::size_t columns = Columns(c);
        if (width + columns > widest) {
            // Break after the last slash when that keeps a fair piece on this line.
            const bool atSlash = afterSlash > 0 && widthAtSlash * 2 >= widest;
            const std::size_t keep = atSlash ? afterSlash : piece.length();
            result += piece.Left(keep);
            result += '\n';
            piece = piece.Mid(keep);
            width = atSlash ? width - widthAtSlash : 0;
            afterSlash = widthAtSlash = 0;
        }
        piece += c;
        width += columns;
        if (c == '/') {
            afterSlash = piece.length();
            widthAtSlash = width;
        }
    }
    result += piece;
    return result;
}

}  // namespace velmora
