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

namespace {

// The largest picture: the one beside the theme's folders, which a panel scales.
constexpr int kLargest = 96;

std::string PngBytes(const wxBitmapBundle& picture, int pixels)
{
    const wxBitmap bitmap = picture.GetBitmap(wxSize(pixels, pixels));
    if (!bitmap.IsOk())
        return {};
    wxImage image = bitmap.ConvertToImage();
    if (image.GetWidth() != pixels || image.GetHeight() != pixels)
        image.Rescale(pixels, pixels, wxIMAGE_QUALITY_HIGH);
    wxMemoryOutputStream png;
    if (!image.SaveFile(png, wxBITMAP_TYPE_PNG))
        return {};
    std::string bytes(png.GetLength(), '\0');
    png.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string SizeFolder(int size, int scale)
{
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    if (scale != 1)
        name.append("@").append(std::to_string(scale));
    return "hicolor/" + name + "/apps";
}

}  // namespace

const std::vector<int>& TrayPictureFiles::Sizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48};
    return sizes;
}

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

bool TrayPictureFiles::WriteWhole(const std::string& relative, const std::string& bytes)
{
    // Written under another name first, so a panel never reads half a picture.
    const std::string path = folder_ + "/" + relative, partial = path + ".part";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !complete || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool TrayPictureFiles::WriteIndex()
{
    // Where the desktop has no hicolor theme of its own, this tells a panel the sizes.
    std::string directories, sections;
    for (int scale : {1, 2})
        for (int size : Sizes()) {
            const std::string folder = SizeFolder(size, scale).substr(std::string("hicolor/").size());
            directories += (directories.empty() ? "" : ",") + folder;
            sections += "\n[" + folder + "]\nSize=" + std::to_string(size) + "\nScale=" + std::to_string(scale)
                        + "\nContext=Applications\nType=Fixed\n";
        }
    return WriteWhole("hicolor/index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=" + directories + "\n" + sections);
}

std::string TrayPictureFiles::NameOf(const wxBitmapBundle& picture)
{
    if (folder_.empty() || !picture.IsOk())
        return {};
    // An animation hands the same few pictures over and over.
    for (const auto& [known, name] : known_)
        if (known.IsSameAs(picture))
            return name;
    if (!indexWritten_)
        indexWritten_ = WriteIndex();
    const std::string largest = PngBytes(picture, kLargest);
    if (largest.empty())
        return {};
    char name[40];
    std::snprintf(name, sizeof name, "velmora-%016zx", std::hash<std::string>{}(largest));
    if (written_.count(name)) {
        known_.emplace_back(picture, name);
        return name;
    }
    for (int scale : {1, 2})
        for (int size : Sizes()) {
            const std::string bytes = PngBytes(picture, size * scale);
            if (bytes.empty() || !WriteWhole(SizeFolder(size, scale) + "/" + name + ".png", bytes))
                return {};
        }
    if (!WriteWhole(std::string(name) + ".png", largest))
        return {};
    written_.insert(name);
    known_.emplace_back(picture, name);
    return name;
}

}  // namespace velmora
