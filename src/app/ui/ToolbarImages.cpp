/*
 * Draws toolbar image strips and the program icon with a wxMemoryDC onto a magenta background that
 * later becomes transparent. Each strip is a static list of cell painters chosen by ToolbarStrip.
 * DrawToolbarStrip scales the DC so that every painter works on a 16 x 16 grid, and it moves the
 * device origin to each cell in turn. The hot and disabled looks copy a strip into a PixelBuffer
 * with the channels reversed, run a colour filter keyed on kStripKeyColor, and convert the result
 * back. SplitStrip cuts a strip into per-button bitmaps, masking out the same magenta.
 */
#include "app/ui/ToolbarImages.h"

#include <wx/mstream.h>

#include <functional>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "app/ColorFilters.h"
#include "controls/ui/DarkColour.h"

namespace velmora {

namespace {

// Paints one cell; `ink` is the colour of the strokes that meet the toolbar's own
// background (outlines, arrows, lines); what is drawn on a paper keeps the dark ink.
using CellPainter = std::function<void(wxDC&, const wxColour& ink)>;

// Key colour: strips and the icon are cleared to it first, and SplitStrip and DrawProgramIcon mask
// out the same 255, 0, 255 value.
const wxColour kMagenta(255, 0, 255);
// The default dark ink, which ToolbarInk returns for a light background and which the text lines
// of every page use.
const wxColour kInk(40, 60, 110);
const wxColour kPaper(250, 250, 245);
const wxColour kFolder(230, 180, 60);
const wxColour kPdfRed(200, 30, 30);
const wxColour kGreen(40, 150, 60);

// A sheet of paper; its lines of text stay in the dark ink on the paper whatever the
// outline's colour.
void Page(wxDC& dc, const wxColour& outline = kInk)
{
    // The outline takes the caller's colour; the pen is then reset to kInk, so the text lines stay
    // dark on the light paper even under a light outline.
    dc.SetPen(wxPen(outline));
    dc.SetBrush(wxBrush(kPaper));
    dc.DrawRectangle(3, 1, 10, 14);
    dc.SetPen(wxPen(kInk));
    dc.DrawLine(5, 5, 11, 5);
    dc.DrawLine(5, 8, 11, 8);
    dc.DrawLine(5, 11, 9, 11);
}

void Folder(wxDC& dc, const wxColour& outline)
{
    dc.SetPen(wxPen(outline));
    dc.SetBrush(wxBrush(kFolder));
    dc.DrawRectangle(1, 4, 14, 10);
    dc.DrawRectangle(1, 2, 6, 3);
}

void Arrow(wxDC& dc, bool up, const wxColour& colour = kGreen)
{
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    // Both polygons trace the same seven-point arrow, the down one mirrored about y = 8, so `up`
    // only picks which array is drawn.
    const wxPoint upPoints[] = {{8, 2}, {14, 8}, {10, 8}, {10, 14}, {6, 14}, {6, 8}, {2, 8}};
    const wxPoint downPoints[] = {{8, 14}, {14, 8}, {10, 8}, {10, 2}, {6, 2}, {6, 8}, {2, 8}};
    dc.DrawPolygon(7, up ? upPoints : downPoints);
}

void PdfBadge(wxDC& dc)
{
    dc.SetPen(wxPen(kPdfRed));
    dc.SetBrush(wxBrush(kPdfRed));
    dc.DrawRectangle(6, 9, 9, 6);
}

const std::vector<CellPainter>& Cells(ToolbarStrip strip)
{
    // Each list is built once, on the first call, and lives for the rest of the program, so the
    // returned reference stays valid. The order of the entries is the order of the cells, and so
    // of the button images, in the strip.
    static const std::vector<CellPainter> pdfBuild = {
        [](wxDC& dc, const wxColour& ink) { Folder(dc, ink); Arrow(dc, true, ink); },  // load settings
        [](wxDC& dc, const wxColour& ink) { Folder(dc, ink); Arrow(dc, false, ink); },  // save settings
        [](wxDC& dc, const wxColour& ink) { Page(dc, ink); PdfBadge(dc); },  // build
        [](wxDC& dc, const wxColour& ink) {  // settings
            dc.SetPen(wxPen(ink, 2));
            dc.SetBrush(wxBrush(wxColour(170, 170, 180)));
            dc.DrawCircle(8, 8, 5);
            dc.DrawLine(8, 1, 8, 15);
            dc.DrawLine(1, 8, 15, 8);
            dc.SetBrush(wxBrush(kPaper));
            dc.DrawCircle(8, 8, 2);
        },
        [](wxDC& dc, const wxColour& ink) {  // help
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(60, 110, 200)));
            dc.DrawCircle(8, 8, 7);
            dc.SetPen(wxPen(*wxWHITE, 2));
            dc.DrawLine(6, 5, 10, 5);
            dc.DrawLine(10, 5, 10, 8);
            dc.DrawLine(10, 8, 8, 9);
            dc.DrawPoint(8, 12);
        },
    };
    // In the up, move up and move down cells the arrow keeps its default green whatever the ink,
    // while the folder or page outline follows the ink.
    static const std::vector<CellPainter> folder = {
        [](wxDC& dc, const wxColour& ink) { Folder(dc, ink); Arrow(dc, true); },  // up
        [](wxDC& dc, const wxColour& ink) {  // folders
            dc.SetPen(wxPen(ink));
            dc.DrawLine(3, 2, 3, 13);
            dc.DrawLine(3, 6, 7, 6);
            dc.DrawLine(3, 12, 7, 12);
            dc.SetBrush(wxBrush(kFolder));
            dc.DrawRectangle(7, 4, 7, 5);
            dc.DrawRectangle(7, 10, 7, 5);
        },
        [](wxDC& dc, const wxColour& ink) {  // views
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(120, 160, 220)));
            for (int y : {2, 9})
                for (int x : {2, 9})
                    dc.DrawRectangle(x, y, 5, 5);
        },
        [](wxDC& dc, const wxColour& ink) {  // sort
            Arrow(dc, false, ink);
        },
        [](wxDC& dc, const wxColour& ink) {  // filter
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(120, 160, 220)));
            const wxPoint funnel[] = {{1, 2}, {15, 2}, {10, 8}, {10, 14}, {6, 14}, {6, 8}};
            dc.DrawPolygon(6, funnel);
        },
        [](wxDC& dc, const wxColour& ink) { Page(dc, ink); Arrow(dc, true); },  // move up
        [](wxDC& dc, const wxColour& ink) { Page(dc, ink); Arrow(dc, false); },  // move down
        [](wxDC& dc, const wxColour& ink) {  // remove
            Page(dc, ink);
            dc.SetPen(wxPen(kPdfRed, 2));
            dc.DrawLine(4, 4, 13, 13);
            dc.DrawLine(13, 4, 4, 13);
        },
        [](wxDC& dc, const wxColour&) {  // refresh: green on any theme
            dc.SetPen(wxPen(kGreen, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // Two arcs about the centre (8, 8) with radius 5, meeting at (13, 8) and (3, 8).
            dc.DrawArc(13, 8, 8, 3, 8, 8);
            dc.DrawArc(3, 8, 8, 13, 8, 8);
        },
        [](wxDC& dc, const wxColour& ink) {  // search PDF
            Page(dc, ink);
            // A lens of its own colour, so that a light ink shows on the paper too.
            dc.SetPen(wxPen(ink, 2));
            dc.SetBrush(wxBrush(wxColour(120, 160, 220)));
            dc.DrawCircle(9, 9, 3);
            dc.DrawLine(11, 11, 15, 15);
        },
        [](wxDC& dc, const wxColour& ink) { Page(dc, ink); PdfBadge(dc); },  // PDF only
    };
    static const std::vector<CellPainter> go = {
        [](wxDC& dc, const wxColour&) {  // green on any theme
            dc.SetPen(wxPen(kGreen));
            dc.SetBrush(wxBrush(kGreen));
            const wxPoint arrow[] = {{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}};
            dc.DrawPolygon(7, arrow);
        },
    };
    // ToolbarStrip::Go, and any value outside the three named ones, leaves the switch and gets the
    // single go cell.
    switch (strip) {
    case ToolbarStrip::PdfBuild: return pdfBuild;
    case ToolbarStrip::Folder: return folder;
    case ToolbarStrip::Go: break;
    }
    return go;
}

// Pictures over the key colour are drawn without smoothed edges: a pixel blended
// from magenta and the picture would be neither transparent nor the picture's own
// colour, and would show as a pink fringe.
void DrawHardEdges(wxMemoryDC& dc)
{
    // When the memory DC has no graphics context, nothing is changed.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
}

// wxImage data is packed three bytes per pixel, red, green, blue, row by row; the copy reverses
// each pixel's bytes into blue, green, red order in the buffer.
PixelBuffer ToPixels(const wxImage& image)
{
    PixelBuffer buffer(image.GetWidth(), image.GetHeight());
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            // The offset is computed in size_t so that a large image cannot overflow int
            // arithmetic.
            const unsigned char* in = rgb + (static_cast<std::size_t>(y) * buffer.width + x) * 3;
            std::uint8_t* out = buffer.Pixel(x, y);
            out[0] = in[2], out[1] = in[1], out[2] = in[0];
        }
    return buffer;
}

// The reverse of ToPixels: the same byte swap puts each pixel back in red, green, blue order.
wxImage ToImage(const PixelBuffer& buffer)
{
    wxImage image(buffer.width, buffer.height);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            const std::uint8_t* in = buffer.Pixel(x, y);
            unsigned char* out = rgb + (static_cast<std::size_t>(y) * buffer.width + x) * 3;
            out[0] = in[2], out[1] = in[1], out[2] = in[0];
        }
    return image;
}

wxBitmap Filtered(const wxBitmap& strip, bool (*make)(PixelBuffer*, std::uint32_t))
{
    PixelBuffer pixels = ToPixels(strip.ConvertToImage());
    // When the filter returns false, the unfiltered strip is handed back rather than a
    // half-processed one.
    if (!make(&pixels, kStripKeyColor))
        return strip;
    return wxBitmap(ToImage(pixels));
}

}  // namespace

wxColour ToolbarInk(const wxColour& background, const wxColour& text)
{
    // IsDarkColour judges the theme by the background; a light one gets kInk whatever the text
    // colour is.
    if (!IsDarkColour(background))
        return kInk;
    // A dark theme: the strokes take its text colour, or a light grey if that is dark too.
    return text.IsOk() && !IsDarkColour(text) ? text : wxColour(220, 220, 220);
}

wxBitmap DrawToolbarStrip(ToolbarStrip strip, const wxColour& ink, int scale)
{
    const std::vector<CellPainter>& cells = Cells(strip);
    // Example: scale 2 gives 32-pixel cells, so the five pdfBuild cells make a 160 x 32 bitmap,
    // and cell 3 starts at device x 96.
    const int cell = kToolImageSize * scale;
    // The bitmap has 24 bits per pixel and no alpha; its transparency comes only from the magenta
    // key, applied later.
    wxBitmap bitmap(cell * static_cast<int>(cells.size()), cell, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kMagenta));
    // Every pixel is filled with magenta first, so whatever a painter leaves undrawn ends up
    // transparent.
    dc.Clear();
    DrawHardEdges(dc);
    // The cells are drawn on a 16 x 16 grid, scaled to the pixels asked for.
    dc.SetUserScale(scale, scale);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The device origin is in pixels and is not scaled, so it moves by whole cells while each
        // painter keeps drawing from 0 to 16 in user units.
        dc.SetDeviceOrigin(static_cast<int>(i) * cell, 0);
        cells[i](dc, ink);
    }
    // Deselecting the bitmap ends the DC's hold on it before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap MakeDisabledStrip(const wxBitmap& strip) { return Filtered(strip, MakeDisabled); }
wxBitmap MakeHotStrip(const wxBitmap& strip) { return Filtered(strip, MakeHot); }

std::vector<wxBitmap> SplitStrip(const wxBitmap& strip, int scale)
{
    std::vector<wxBitmap> cells;
    wxImage image = strip.ConvertToImage();
    // The mask is set once on the whole image, and GetSubImage carries it into each cell.
    image.SetMaskColour(255, 0, 255);
    const int cell = kToolImageSize * scale;
    // Only whole cells are cut: a trailing part narrower than a cell is dropped, and a strip
    // narrower than one cell gives an empty vector.
    for (int x = 0; x + cell <= image.GetWidth(); x += cell)
        cells.emplace_back(image.GetSubImage(wxRect(x, 0, cell, cell)));
    return cells;
}

wxBitmap DrawProgramIcon(int size)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kMagenta));
    dc.Clear();
    DrawHardEdges(dc);
    // A floating-point factor maps the 16-unit drawing onto any size; a size of 48 gives a factor
    // of 3.0.
    dc.SetUserScale(size / 16.0, size / 16.0);
    // Page keeps its default kInk outline here, so the icon does not follow the toolbar theme.
    Page(dc);
    PdfBadge(dc);
    dc.SelectObject(wxNullBitmap);
    // The bitmap is converted to an image so the magenta mask can be set, then turned back into a
    // bitmap.
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
}

std::string ProgramIconPng(int size)
{
    wxMemoryOutputStream out;
    // The PNG is written to an in-memory stream, and the string is then sized to the stream's
    // length and filled by CopyTo, serving as a byte buffer.
    DrawProgramIcon(size).ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace velmora
