// The data a drag out of a file list carries: the dragged files as a file list, and a
// one-byte block under the program's private format, which marks drags that come from
// this program.
#pragma once
#include <vector>

#include <wx/dataobj.h>

namespace velmora {

constexpr const char* kPrivateDragFormatName = "VelmoraPDFManager_5902A89C-F0E2-49b7-B486-79F8FAFA980D";

// The two formats, the file list first; the caller owns the result.
wxDataObjectComposite* MakeDragData(const std::vector<wxString>& paths);

}  // namespace velmora
