#include "pdf/document/DeepStack.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// A level of qpdf's walk took up to about 650 bytes of stack (linearising a chain of
// 100,000 objects needed more than 32 MB and less than 64 MB).
constexpr unsigned long long kBytesPerLevel = 1024;
constexpr unsigned long long kLeastStack = 16ULL << 20;
// Reserved, not used: only the pages the walk reaches are ever touched.
constexpr unsigned long long kMostStack = 4ULL << 30;

struct Work {
    const std::function<void()>* work;
    std::exception_ptr thrown;
};

void* RunWork(void* argument)
{
    auto* run = static_cast<Work*>(argument);
    try {
        (*run->work)();
    } catch (...) {
        run->thrown = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void RunWithStackForWalk(unsigned long long levels, const std::string& what, const std::function<void()>& work)
{
    const unsigned long long size = kLeastStack + std::min(levels, kMostStack / kBytesPerLevel) * kBytesPerLevel;
    if (levels > (kMostStack - kLeastStack) / kBytesPerLevel)
        throw PdfLibError(kCannotWriteOutput, "Cannot optimise " + what +
                                                  " for fast web view: its objects refer to one another too deeply");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int failed = pthread_attr_setstacksize(&attributes, static_cast<size_t>(size));
    Work run{&work, nullptr};
    pthread_t thread;
    if (failed == 0) failed = pthread_create(&thread, &attributes, RunWork, &run);
    pthread_attr_destroy(&attributes);
    if (failed != 0)
        throw PdfLibError(kCannotWriteOutput, "Cannot optimise " + what + " for fast web view: " + std::strerror(failed));
    pthread_join(thread, nullptr);
    if (run.thrown) std::rethrow_exception(run.thrown);
}

}  // namespace velmora::pdf
