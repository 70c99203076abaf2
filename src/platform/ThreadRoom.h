// Whether the system still gives the program threads. Some toolkit calls (its file and
// folder choosers) start threads of their own and end the whole program when the
// system refuses one; asked first, the program can decline such a call and say why.
#pragma once
#include <string>

namespace velmora {

// Makes `count` small threads at once and ends them: empty when all came, else the
// system's reason (the session's task limit reached). Nothing is left running.
std::string WhyNoThreads(int count);

}  // namespace velmora
