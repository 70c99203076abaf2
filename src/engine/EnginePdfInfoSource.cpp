/*
 * Reads one file's PDF facts into a fresh record on each call, sharing nothing between calls.
 */
#include "engine/EnginePdfInfoSource.h"

#include "engine/PdfInfoReader.h"

namespace velmora {

PdfInfoRecord EnginePdfInfoSource::Read(const wxString& path)
{
    PdfInfoRecord record;
    ReadPdfFileInfo(path, record);
    return record;
}

}  // namespace velmora
