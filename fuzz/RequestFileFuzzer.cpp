// Request files as the file manager's action writes them, read into build items.
#include <cstdint>

#include "FuzzFile.h"
#include "browser/CBuildingDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = velmora::fuzz::WriteInput("request.txt", data, size);
    CBuildingDlg reader;
    reader.SetRequestFilePath(wxString::FromUTF8(path));
    if (reader.ReadRequest() != 1)
        return 0;
    int count = 0;
    const velmora::IndexList all = reader.GetAllIndexList(&count);
    for (int i : all)
        reader.GetItem(i)->name.length();
    reader.GetDestinationPdf().length();
    reader.GetBuildingMode().length();
    reader.GetCurrentFolder().length();
    return 0;
}
