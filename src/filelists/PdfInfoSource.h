// Where a list gets the PDF facts of a file from. The engine's information reader
// stands behind it in the program; tests use a fake. Read may be called on a worker
// thread, and by several threads at once.
#pragma once
#include <wx/string.h>

#include "engine/PdfInfoRecord.h"
#include "filelists/FileListItem.h"

namespace velmora {

class PdfInfoSource {
public:
    virtual ~PdfInfoSource() = default;
    virtual PdfInfoRecord Read(const wxString& path) = 0;
};

// Copies the facts a list shows (page count and security texts, document information)
// into the record, each cut to the record's length.
void CopyPdfFacts(const PdfInfoRecord& info, FileListItem& item);

}  // namespace velmora
