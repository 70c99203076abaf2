#include "app/LaunchMode.h"

#include "resources/ids.h"

namespace velmora {

namespace {
struct Verb {
    const char* text;
    int mode;
    bool takesRequestFile;
};

constexpr Verb kVerbs[] = {
    {"VelmoraExt_ShlInvoke_FileList_OneToOne", ids::launch::kExplorerOneToOne, true},
    {"VelmoraExt_ShlInvoke_FileList_AllToOne", ids::launch::kExplorerAllToOne, true},
    {"VelmoraExt_ShlInvoke_PDFSettings", ids::launch::kExplorerSettings, false},
};
}  // namespace

LaunchRequest ParseLaunchArguments(const std::vector<std::string>& arguments)
{
    LaunchRequest request{ids::launch::kNormal, {}};
    if (arguments.size() < 2)
        return request;
    for (const Verb& verb : kVerbs) {
        if (arguments[1] != verb.text)
            continue;
        request.mode = verb.mode;
        if (verb.takesRequestFile && arguments.size() > 2)
            request.requestPath = arguments[2];
        break;
    }
    return request;
}

}  // namespace velmora
