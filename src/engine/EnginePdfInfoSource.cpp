#include "engine/EnginePdfInfoSource.h"

#include "engine/CPDFBuildingDlg.h"

namespace velmora {

PdfInfoRecord EnginePdfInfoSource::Read(const wxString& path)
{
    PdfInfoRecord record;
    CPDFBuildingDlg engine(BuildServices{}, SettingsPagesValues{});
    engine.ReadPDFFileInfo(path, record, 0);
    return record;
}

}  // namespace velmora
