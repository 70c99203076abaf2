// Shortens a path to fit a width, for labels that show a path: folders are cut from
// the middle and replaced by an ellipsis ("/home/me/…/Scans/page 1.pdf"), keeping the
// start of the path and as much of its end as fits; the file name goes last, and is
// itself cut at its end only when even "…/name" does not fit.
#pragma once
#include <functional>

#include <wx/string.h>

namespace velmora {

// The width of a text, in whatever unit the caller measures (pixels of a font).
using TextMeasure = std::function<int(const wxString&)>;

wxString CompactPath(const wxString& path, int maxWidth, const TextMeasure& measure);

}  // namespace velmora
