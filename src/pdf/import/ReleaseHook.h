// What runs after a source document lets go of a parse: the hook the program set with
// PDF_set_release_hook, or nothing.
#pragma once

namespace velmora::pdi {

void RunReleaseHook();

}  // namespace velmora::pdi
