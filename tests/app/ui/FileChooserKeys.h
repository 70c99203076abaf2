// The toolkit's file chooser of the real program, used as a person does: the whole
// path typed into its location field, Enter.
#pragma once
#include <filesystem>

namespace velmora::test {

class UserInput;

// Waits for the open chooser to take keys, types the path and presses Enter: true
// once the chooser went.
bool ChooseInTheFileChooser(UserInput& in, const std::filesystem::path& file);

}  // namespace velmora::test
