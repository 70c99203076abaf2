// The file lists' PDF facts, read by the engine: one engine object, and with it one PDF
// object, per call, so any number of threads may read at once.
#pragma once
#include "engine/PdfInfoSource.h"

namespace velmora {

class EnginePdfInfoSource : public PdfInfoSource {
public:
    PdfInfoRecord Read(const wxString& path) override;
};

}  // namespace velmora
