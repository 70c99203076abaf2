// Every extension a build takes, recognised without regard to case: each with a leading
// dot and a trailing blank. Plain C++, for the launcher too.
#pragma once

namespace velmora {

inline constexpr const char* kAllSupportedExtensions = ".jpg .jpeg .jp2 .jpf .tif .tiff .bmp .png .gif .pdf ";

}  // namespace velmora
