// Numbers typed into the settings pages, read in the C locale whatever the process
// locale is.
#pragma once
#include <wx/string.h>

namespace velmora {

// The whole text (blanks around it allowed) as a finite decimal number.
bool ParseDecimal(const wxString& text, double* value);
// The whole text as a whole number within the range of long.
bool ParseInteger(const wxString& text, long* value);
// The number at the start of the text, as the pages' previews and spin steps read it:
// 0 when the text does not start with one.
double LeadingDecimal(const wxString& text);

}  // namespace velmora
