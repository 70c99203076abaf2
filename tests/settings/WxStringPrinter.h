// Shows wxString values as text in test failures.
#pragma once
#include <ostream>

#include <wx/string.h>

inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
