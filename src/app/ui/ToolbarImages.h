// The toolbars' image strips, drawn here (16 x 16 cells, magenta where transparent, and
// 32 x 32 for screens of twice the pixels),
// and the hot and disabled looks made from a strip by the colour filters.
#pragma once
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace velmora {

constexpr int kToolImageSize = 16;
constexpr unsigned long kStripKeyColor = 0xFF00FF;  // magenta, 0x00BBGGRR

enum class ToolbarStrip { PdfBuild, Folder, Go };

// The colour of the strokes that stand on a toolbar's background: the program's dark
// ink on a light background, the theme's text colour (or a light grey) on a dark one.
wxColour ToolbarInk(const wxColour& background, const wxColour& text);

// The strip of one toolbar, one cell per button image, its free strokes in `ink`, each
// cell kToolImageSize pixels times `scale` wide: drawn at that size, so that a screen of
// twice the pixels shows sharp pictures, not 16-pixel ones doubled.
wxBitmap DrawToolbarStrip(ToolbarStrip strip, const wxColour& ink = ToolbarInk(*wxWHITE, *wxBLACK), int scale = 1);

// The strip with the filters of the disabled or the hot look applied; the strip
// itself when the filters fail.
wxBitmap MakeDisabledStrip(const wxBitmap& strip);
wxBitmap MakeHotStrip(const wxBitmap& strip);

// Cuts a strip of cells kToolImageSize times `scale` pixels wide into its cells,
// magenta made transparent.
std::vector<wxBitmap> SplitStrip(const wxBitmap& strip, int scale = 1);

// The program's icon (window, tray and About box).
wxBitmap DrawProgramIcon(int size);
// The same icon as the bytes of a PNG file (for the desktop entry's icon).
std::string ProgramIconPng(int size);

}  // namespace velmora
