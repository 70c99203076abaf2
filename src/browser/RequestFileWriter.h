// The writer's side of the request file that the program reads when a file manager
// asks it to build: the folder the files were chosen in, the proposed destination
// name, and the chosen names relative to that folder, as raw bytes with CR LF line
// ends. File names are bytes on Linux and travel as they are, in any encoding.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

struct BuildRequest {
    std::string buildingMode;    // "OneToOne" or "AllToOne"; informative only
    std::string currentFolder;   // absolute, without a trailing "/" (but "/" itself)
    std::string destinationPdf;  // a file name without ".pdf"
    std::vector<std::string> names;  // relative to currentFolder
};

// The launcher's request files are named this, followed by mkstemp's six characters.
constexpr const char* kRequestFilePrefix = "velmora-request-";

// Why the request file cannot carry a path.
enum class RefusalReason {
    kLineBreak,  // a CR or LF byte would end its line early and turn the rest into another file
    kTooLong,    // the reader takes at most kMaxRequestLineBytes of a line
};

constexpr std::size_t kMaxRequestLineBytes = 2047;

struct RefusedPath {
    std::string path;
    RefusalReason reason;
};

struct RequestSelection {
    BuildRequest request;
    std::vector<RefusedPath> refused;
};

// The request for these absolute, normalised paths: their common folder and each
// path relative to it. The destination proposed for All to One is that folder's name.
RequestSelection MakeBuildRequest(const std::vector<std::string>& paths, bool allToOne);

// The file's bytes, in the layout the program's reader expects.
std::string FormatBuildRequest(const BuildRequest& request);

}  // namespace velmora
