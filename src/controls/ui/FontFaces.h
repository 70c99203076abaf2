// Fonts to draw a face's name in its own typeface, made once per face and height.
#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

namespace velmora {

// The face at a pixel height; not IsOk() when the face cannot be made.
const wxFont& FaceFont(const wxString& faceName, int pixelHeight);

// The small mark drawn before TrueType names.
void DrawTrueTypeMark(wxDC& dc, int x, int y, bool selected);

}  // namespace velmora
