#include "engine/CPDFBuildingDlg.h"
#include "tools/ToolRun.h"

namespace velmora {

EngineToolDriver::EngineToolDriver(Power* power) : power_(power) {}
EngineToolDriver::~EngineToolDriver() = default;

void EngineToolDriver::Prepare(ToolKind kind, ToolPage& page, int allFiles)
{
    BuildServices services;
    services.power = power_;  // a run holds off shutdown and suspend until its outputs are written
    engine_ = std::make_unique<CPDFBuildingDlg>(services, SettingsPagesValues{});
    engine_->SetAllFiles(allFiles);
    switch (kind) {
    case ToolKind::kMerger: engine_->PrepareMergerSources(page); break;
    case ToolKind::kSplitter: engine_->PrepareSplitterSources(page); break;
    case ToolKind::kExtractor: engine_->PrepareExtractorSources(page); break;
    case ToolKind::kRemover: engine_->PrepareRemoverSources(page); break;
    }
}

void EngineToolDriver::Run(ToolKind kind, ToolPage& page)
{
    succeeded_ = false;
    switch (kind) {
    case ToolKind::kMerger: engine_->RunFileMerger(dynamic_cast<MergerToolPage&>(page)); break;
    case ToolKind::kSplitter: engine_->RunFileSplitter(dynamic_cast<SplitterToolPage&>(page)); break;
    case ToolKind::kExtractor: engine_->RunPageExtractor(dynamic_cast<ExtractorToolPage&>(page)); break;
    case ToolKind::kRemover: engine_->RunPageRemover(dynamic_cast<RemoverToolPage&>(page)); break;
    }
    succeeded_ = !engine_->RunFailed();
    engine_.reset();
}

}  // namespace velmora
