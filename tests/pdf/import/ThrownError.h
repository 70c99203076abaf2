// What a PDF layer call throws, for tests that check the error number and message.
#pragma once
#include "pdf/pdf.h"

#include <optional>

namespace velmora::test {

// The PdfLibError that `work` throws, or nothing when it succeeds.
template <typename Work>
std::optional<PdfLibError> ThrownError(Work&& work)
{
    try {
        work();
    } catch (const PdfLibError& e) {
        return e;
    }
    return std::nullopt;
}

// The number of the PdfLibError that `work` throws, or 0 when it succeeds.
template <typename Work>
int ThrownErrorNumber(Work&& work)
{
    const std::optional<PdfLibError> error = ThrownError(std::forward<Work>(work));
    return error ? error->number() : 0;
}

}  // namespace velmora::test
