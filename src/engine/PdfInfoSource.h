// Where a list gets the PDF facts of a file from. The engine's information reader
// stands behind it in the program; tests use a fake. Read may be called on a worker
// thread, and by several threads at once.
#pragma once
#include <wx/string.h>

#include "engine/PdfInfoRecord.h"

namespace velmora {

class PdfInfoSource {
public:
    virtual ~PdfInfoSource() = default;
    virtual PdfInfoRecord Read(const wxString& path) = 0;
};

}  // namespace velmora
