// Error numbers of PDF import and queries. Every failure throws PdfLibError with one of
// these, or with the layer's kEncryptedNoOwnerRights, and a message that names the file
// concerned.
#pragma once

#include "pdf/ErrorNumbers.h"

namespace velmora::pdi {

enum ImportErrorNumber : int {
    // The file cannot be read as a PDF document: missing, unreadable, not a PDF, or
    // damaged beyond what recovery can rebuild.
    kUnreadableSource = 3050,
    // The document has no page of the number asked for.
    kNoSuchPage = 3060,
    // The page exists but its objects cannot be read or copied.
    kUnreadablePage = 3062,
    // The file changed (rewritten, cut short, replaced) or could not be read while its
    // pages were imported: nothing more is taken from it, whatever the warning settings.
    kSourceNoLongerReadable = 3066,
    // A document opened for queries only (information mode) cannot give pages.
    kPageOfInfoDocument = 3064,
    // A document or page handle that is not open.
    kBadHandle = 3070,
    // A query key that is not one of the known paths.
    kUnknownQueryKey = 3080,
};

}  // namespace velmora::pdi
