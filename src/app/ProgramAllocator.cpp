// The allocator's settings for the programs that link mimalloc for C++'s new and delete
// (velmora_program_allocator in cmake/Dependencies.cmake; malloc stays the C library's);
// never part of a library, whose users choose their own allocator.
#include <cstdlib>

#include <mimalloc.h>

namespace {

// How long memory freed stays with the allocator before it goes back to the system.
// mimalloc's own 25 ms is shorter than one image of a conversion: each image's buffers
// (a few megabytes, grown by doubling) then came back as fresh pages from the system,
// every page faulted in again, which made converting PNG files several times slower
// than with the C library's allocator on a busy machine (a quarter of a second was
// still too short there). A second keeps them between images under load, and an idle
// program still hands its memory back a second after a job.
constexpr long kPurgeDelayMs = 1000;

struct ProgramAllocator {
    ProgramAllocator()
    {
        // A delay the person set in the environment is theirs.
        if (!std::getenv("MIMALLOC_DECOMMIT_DELAY"))
            mi_option_set(mi_option_decommit_delay, kPurgeDelayMs);
    }
};

const ProgramAllocator programAllocator;

}  // namespace
