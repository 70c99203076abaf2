// What the engine reads of one listed source file.
#pragma once
#include <cstdint>

#include <wx/string.h>

namespace velmora {

struct SourceItem {
    wxString fullPath;
    wxString fileName;
    std::uint64_t size = 0;
    wxString rotation = "0";  // "0", "90", "180" or "270"
};

}  // namespace velmora
