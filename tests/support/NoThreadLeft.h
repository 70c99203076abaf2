// Work done where the system gives no more threads: in a child process of the test's,
// at a task limit of one. The limit binds a process of a user other than root only, so
// a test run by root runs the child as nobody (what it reads must be open to others).
#pragma once
#include <functional>
#include <string>

namespace velmora::test {

// Runs `work` in the child and returns what it returned, or "(the work threw: ...)";
// when the child died instead (an abort), "(the child ended: ...)" with how.
std::string WithNoThreadLeft(const std::function<std::string()>& work);

}  // namespace velmora::test
