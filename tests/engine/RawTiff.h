// Small TIFF files written byte by byte, for pages libtiff's writer will not make:
// old-style JPEG pages, pages of an unknown encoding, pages of different widths.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

enum class RawTiffKind { Rgb, OldJpeg, Unreadable };

struct RawTiffPage {
    int width = 40;
    int height = 30;
    RawTiffKind kind = RawTiffKind::Rgb;
    int orientation = 0;  // the Orientation tag when not 0
};

// One image directory per page, in order; every page a solid colour, old-style JPEG
// pages the fixtures' four quadrants.
void WriteRawTiff(const std::filesystem::path& path, const std::vector<RawTiffPage>& pages);

// Pages of the given widths, all of one kind.
std::vector<RawTiffPage> PagesOfWidths(std::initializer_list<int> widths, RawTiffKind kind = RawTiffKind::Rgb);

}  // namespace velmora::test
