/*
 * Puts file copies on the clipboard in two formats, GNOME's copied-files format first as the
 * preferred one and a URI list second, through PutOnClipboard, which takes ownership of the data
 * object.
 */
#include "platform/ui/FileClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/CopiedFiles.h"
#include "platform/NativePath.h"

namespace velmora {

namespace {

// The returned object is owned by whoever adds it to a composite, here the composite itself.
wxCustomDataObject* Bytes(const char* format, const std::string& bytes)
{
    auto* data = new wxCustomDataObject(wxDataFormat(format));
    data->SetData(bytes.size(), bytes.data());
    return data;
}

}  // namespace

bool CopyFilesToClipboard(const std::vector<wxString>& paths)
{
    // With no paths, nothing reaches the clipboard.
    if (paths.empty())
        return false;
    std::vector<std::string> native;
    for (const wxString& path : paths)
        native.push_back(ToNativePath(path));
    auto* data = new wxDataObjectComposite;
    data->Add(Bytes(kGnomeCopiedFilesFormat, GnomeCopiedFiles(native)), true);
    data->Add(Bytes(kUriListFormat, UriList(native)));
    return PutOnClipboard(data);
}

bool PutOnClipboard(wxDataObject* data)
{
    // The clipboard never received the object, so it is deleted here to keep the ownership
    // promise.
    if (!wxTheClipboard->Open()) {
        delete data;
        return false;
    }
    const bool done = wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    return done;
}

}  // namespace velmora
