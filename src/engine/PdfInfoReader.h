// The PDF facts the file lists show (page count, protection, document information) of
// one file, read without any engine object: shows nothing, keeps no state, safe on any
// thread.
#pragma once
#include <wx/string.h>

#include "engine/PdfInfoRecord.h"

namespace velmora {

// Fills the record whatever happens; 1 when the file was opened.
int ReadPdfFileInfo(const wxString& path, PdfInfoRecord& record);

// The facts of a file that could not be read as a PDF ("-", "Can't Access PDF"), for a
// caller that refuses a file (a FIFO, a device, a folder) before any reading.
PdfInfoRecord UnreadablePdfInfo();

}  // namespace velmora
