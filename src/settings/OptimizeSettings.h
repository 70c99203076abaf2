// Whether built PDF files are linearized for fast web viewing.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct OptimizeValues {
    int fastWebView = 0;
    bool operator==(const OptimizeValues&) const = default;
};

class OptimizeSettings : public TablePage<OptimizeValues> {
public:
    int GetOptimizePDFForFastWebViewEnabled() const { return committed_.fastWebView; }

protected:
    const std::vector<Field<OptimizeValues>>& Fields() const override;
};

}  // namespace velmora
