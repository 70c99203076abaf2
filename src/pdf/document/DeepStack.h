// qpdf walks a document's objects by recursion when it linearises it, one call deeper
// per object and per level of nesting, on the caller's stack: a chain of a hundred
// thousand objects copied from a source ends the process there. Such work runs on a
// thread of its own whose stack is sized for the deepest walk the document allows.
#pragma once
#include <functional>
#include <string>

namespace velmora::pdf {

// Runs `work` on a thread whose stack holds `levels` levels of qpdf's walk, and waits
// for it; what it throws is thrown here. Throws PdfLibError naming `what` when no
// stack that large can be had.
void RunWithStackForWalk(unsigned long long levels, const std::string& what, const std::function<void()>& work);

}  // namespace velmora::pdf
