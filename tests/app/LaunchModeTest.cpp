/*
 * Checks that ParseLaunchArguments takes the first argument after the program name as a verb that
 * picks the launch mode. For the file-list verbs the next argument becomes the request file, and
 * for the message verb it becomes the message. Later arguments are ignored.
 */
#include "app/LaunchMode.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// message defaults to empty, so only the message cases need to give it.
struct Case {
    std::vector<std::string> arguments;
    int mode;
    std::string requestPath;
    std::string message = "";
};

// The verb must match in case: the lower-case spelling, like a plain path, starts normally. A
// file-list or message verb with no next argument gives an empty path or message.
TEST(LaunchModeTest, VerbsAndTheirRequestFiles)
{
    const Case cases[] = {
        {{"prog"}, ids::launch::kNormal, ""},
        {{"prog", "/home/u/a.pdf"}, ids::launch::kNormal, ""},
        {{"prog", "velmoraext_shlinvoke_pdfsettings"}, ids::launch::kNormal, ""},
        {{"prog", "VelmoraExt_ShlInvoke_PDFSettings", "x", "y"}, ids::launch::kExplorerSettings, ""},
        {{"prog", "VelmoraExt_ShlInvoke_FileList_OneToOne", "/tmp/r.txt"}, ids::launch::kExplorerOneToOne, "/tmp/r.txt"},
        {{"prog", "VelmoraExt_ShlInvoke_FileList_AllToOne", "/tmp/r.txt", "z"}, ids::launch::kExplorerAllToOne, "/tmp/r.txt"},
        {{"prog", "VelmoraExt_ShlInvoke_FileList_AllToOne"}, ids::launch::kExplorerAllToOne, ""},
        {{"prog", "VelmoraExt_ShlInvoke_Message", "\"x\": not a local file"}, ids::launch::kLauncherMessage, "",
         "\"x\": not a local file"},
        {{"prog", "VelmoraExt_ShlInvoke_Message"}, ids::launch::kLauncherMessage, ""},
    };
    for (const Case& c : cases) {
        LaunchRequest request = ParseLaunchArguments(c.arguments);
        // The last argument names the failing case.
        EXPECT_EQ(request.mode, c.mode) << c.arguments.back();
        EXPECT_EQ(request.requestPath, c.requestPath) << c.arguments.back();
        EXPECT_EQ(request.message, c.message) << c.arguments.back();
    }
}

}  // namespace
}  // namespace velmora
