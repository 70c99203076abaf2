// Whether a colour of the desktop theme is dark, so that what is drawn on it or in it
// takes light strokes.
#pragma once
#include <wx/colour.h>

inline bool IsDarkColour(const wxColour& colour)
{
    return colour.IsOk() && colour.GetLuminance() < 0.5;
}
