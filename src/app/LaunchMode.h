// How this process was started: a normal start or one of the file manager's verbs.
#pragma once
#include <string>
#include <vector>

namespace velmora {

struct LaunchRequest {
    int mode;                 // ids::launch::k...
    std::string requestPath;  // the request file of the two build verbs, else empty
    std::string message;      // the text the launcher's message verb asks to show
};

// Reads the program's arguments (argv[0] first). The verbs are compared exactly; a
// build verb without a following argument leaves the request path empty, the message
// verb without one leaves the message empty.
LaunchRequest ParseLaunchArguments(const std::vector<std::string>& arguments);

}  // namespace velmora
