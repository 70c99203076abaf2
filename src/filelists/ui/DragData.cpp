/*
 * Builds a drag's data: every path in the file-list format, which is preferred, plus a one-byte
 * zero block under the private format.
 */
#include "filelists/ui/DragData.h"

namespace velmora {

wxDataObjectComposite* MakeDragData(const std::vector<wxString>& paths)
{
    auto* files = new wxFileDataObject;
    for (const wxString& path : paths)
        files->AddFile(path);
    auto* marker = new wxCustomDataObject(wxDataFormat(kPrivateDragFormatName));
    const char zero = 0;
    marker->SetData(1, &zero);

    auto* data = new wxDataObjectComposite;
    data->Add(files, true);
    data->Add(marker);
    return data;
}

}  // namespace velmora
