// Files put on the clipboard the way the desktop's file managers paste them: GNOME
// Files, Nemo and Thunar read "x-special/gnome-copied-files" (the word "copy", then one
// file URI a line), Dolphin and most other programs "text/uri-list" (one URI a line,
// each ended by CR LF).
#pragma once
#include <string>
#include <vector>

namespace velmora {

constexpr const char* kGnomeCopiedFilesFormat = "x-special/gnome-copied-files";
constexpr const char* kUriListFormat = "text/uri-list";

// A file:// URI of a path as the system holds it (bytes): every byte other than a
// letter, a digit, "-._~" or "/" written as %XX, so any name survives the trip.
std::string FileUri(const std::string& nativePath);

std::string GnomeCopiedFiles(const std::vector<std::string>& nativePaths);
std::string UriList(const std::vector<std::string>& nativePaths);

}  // namespace velmora
