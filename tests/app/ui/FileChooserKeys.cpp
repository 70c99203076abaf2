#include "FileChooserKeys.h"

#include "ProgramRun.h"
#include "support/ui/UserInput.h"

namespace velmora::test {

namespace {
constexpr const char* kFileChooser = "Add Files";  // the tool pages' chooser
}  // namespace

bool ChooseInTheFileChooser(UserInput& in, const std::filesystem::path& file)
{
    if (!WaitUntil([] { return WindowActive(kFileChooser); }))
        return false;
    in.Type(file.string().c_str());
    Settle(300);  // the chooser's location field completes what was typed
    in.Key(WXK_RETURN);
    return WaitUntil([] { return !WindowShown(kFileChooser); });
}

}  // namespace velmora::test
