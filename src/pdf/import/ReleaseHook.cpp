/*
 * One program-wide hook is kept in an atomic pointer; RunReleaseHook calls it when set and does
 * nothing while it is null.
 */
#include "pdf/import/ReleaseHook.h"

#include <atomic>

#include "pdf/pdf.h"

namespace {

std::atomic<void (*)()> releaseHook{nullptr};

}  // namespace

void PDF_set_release_hook(void (*hook)()) { releaseHook.store(hook); }

namespace velmora::pdi {

void RunReleaseHook()
{
    if (void (*hook)() = releaseHook.load(std::memory_order_relaxed))
        hook();
}

}  // namespace velmora::pdi
