// The allocator's settings for the programs that link mimalloc for C++'s new and delete
// (velmora_program_allocator in cmake/Dependencies.cmake; malloc stays the C library's);
// never part of a library, whose users choose their own allocator.
#include <cstdlib>

#include <mimalloc.h>

#include "pdf/pdf.h"

namespace {

// How long memory freed stays with the allocator before it goes back to the system.
// mimalloc's own 25 ms is shorter than one image of a conversion: each image's buffers
// (a few megabytes, grown by doubling) then came back as fresh pages from the system,
// every page faulted in again, which made converting PNG files several times slower
// than with the C library's allocator on a busy machine (a quarter of a second was
// still too short there). A second keeps them between images under load, and an idle
// program still hands its memory back a second after a job.
constexpr long kPurgeDelayMs = 1000;

// After the PDF layer lets go of a source's parse, the allocator's emptied pages go back
// to its free spans at once, so that the next pages' objects fill those instead of
// coming on top of them. Not forced: the allocator hands the spans back to the system
// after its own delay, while a forced hand-back after every release cost a fifth of a
// long merge in system calls (and the flushes of every core's page tables they bring),
// for no lower peak.
void CollectAfterRelease() { mi_collect(false); }

struct ProgramAllocator {
    ProgramAllocator()
    {
        // A delay the person set in the environment is theirs.
        if (!std::getenv("MIMALLOC_DECOMMIT_DELAY"))
            mi_option_set(mi_option_decommit_delay, kPurgeDelayMs);
        PDF_set_release_hook(&CollectAfterRelease);
    }
};

const ProgramAllocator programAllocator;

}  // namespace
