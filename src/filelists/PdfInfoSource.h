// The PDF facts a list shows, taken from what its information source read.
#pragma once
#include "engine/PdfInfoSource.h"
#include "filelists/FileListItem.h"

namespace velmora {

// Copies the facts a list shows (page count and security texts, document information)
// into the record, each cut to the record's length.
void CopyPdfFacts(const PdfInfoRecord& info, FileListItem& item);

}  // namespace velmora
