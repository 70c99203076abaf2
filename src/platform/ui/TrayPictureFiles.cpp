#include "platform/ui/TrayPictureFiles.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdlib.h>
#include <system_error>

#include <glib.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace velmora {

TrayPictureFiles::TrayPictureFiles()
{
    // The runtime folder is the cache folder where the session has none, which a new
    // account may not have yet; the temporary folder is the last resort.
    for (const char* base : {g_get_user_runtime_dir(), g_get_tmp_dir()}) {
        std::string pattern = std::string(base) + "/velmora-tray-XXXXXX";
        if (g_mkdir_with_parents(base, 0700) == 0 && mkdtemp(pattern.data())) {
            folder_ = pattern;
            return;
        }
    }
}

TrayPictureFiles::~TrayPictureFiles()
{
    if (folder_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TrayPictureFiles::NameOf(const wxIcon& icon)
{
    if (folder_.empty() || !icon.IsOk())
        return {};
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    wxMemoryOutputStream png;
    if (!bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG))
        return {};
    std::string bytes(png.GetLength(), '\0');
    png.CopyTo(bytes.data(), bytes.size());
    char name[40];
    std::snprintf(name, sizeof name, "velmora-%016zx", std::hash<std::string>{}(bytes));
    if (written_.count(name))
        return name;
    // Written under another name first, so a host never reads half a picture.
    const std::string path = folder_ + "/" + name + ".png", partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return {};
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !complete || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return {};
    }
    written_.insert(name);
    return name;
}

}  // namespace velmora
