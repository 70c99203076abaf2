// Request files as the file manager's action writes them, read into build items.
#include <cstdint>

#include "FuzzFile.h"
#include "browser/CBuildingDlg.h"
#include "engine/BuildSource.h"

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

    // The way a build reads it: opened, then the names read in one pass by offset, and
    // each source made from the file when asked for.
    CBuildingDlg sequence;
    sequence.SetRequestFilePath(wxString::FromUTF8(path));
    if (sequence.OpenRequest() != 1)
        return 0;
    if (!sequence.Read(velmora::GetAllSupportedExtensions(), [](std::uint64_t, std::uint64_t, std::size_t) { return true; }))
        return 0;
    for (std::size_t i = 0; i < sequence.Count(); ++i)
        sequence.ItemAt(i).fullPath.length();
    // Nothing changed the file: every name read back must match its reading.
    if (!sequence.Fault().empty())
        __builtin_trap();
    return 0;
}
