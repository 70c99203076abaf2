/*
 * Looks up argv[1] in a table of verbs; the matching verb gives the launch mode, and its argument
 * kind decides whether argv[2] becomes the request path, the message, or is ignored.
 */
#include "app/LaunchMode.h"

#include "resources/ids.h"

namespace velmora {

namespace {
enum class Argument { kNone, kRequestFile, kMessage };

struct Verb {
    const char* text;
    int mode;
    Argument argument;
};

constexpr Verb kVerbs[] = {
    {"VelmoraExt_ShlInvoke_FileList_OneToOne", ids::launch::kExplorerOneToOne, Argument::kRequestFile},
    {"VelmoraExt_ShlInvoke_FileList_AllToOne", ids::launch::kExplorerAllToOne, Argument::kRequestFile},
    {"VelmoraExt_ShlInvoke_PDFSettings", ids::launch::kExplorerSettings, Argument::kNone},
    {"VelmoraExt_ShlInvoke_Message", ids::launch::kLauncherMessage, Argument::kMessage},
};
}  // namespace

LaunchRequest ParseLaunchArguments(const std::vector<std::string>& arguments)
{
    LaunchRequest request{ids::launch::kNormal, {}, {}};
    if (arguments.size() < 2)
        return request;
    // An unknown verb or no verb at all leaves the normal mode with both strings empty; arguments
    // after argv[2] are never read.
    for (const Verb& verb : kVerbs) {
        if (arguments[1] != verb.text)
            continue;
        request.mode = verb.mode;
        if (arguments.size() > 2 && verb.argument == Argument::kRequestFile)
            request.requestPath = arguments[2];
        if (arguments.size() > 2 && verb.argument == Argument::kMessage)
            request.message = arguments[2];
        break;
    }
    return request;
}

}  // namespace velmora
