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
    engine_->PrepareToolSources(kind, page);
}

void EngineToolDriver::Run(ToolKind kind, ToolPage& page)
{
    succeeded_ = false;
    leftOut_ = 0;
    engine_->RunTool(kind, page);
    succeeded_ = !engine_->RunFailed();
    leftOut_ = engine_->LeftOutCount();
    sources_ = engine_->SourceCount();
    engine_.reset();
}

}  // namespace velmora
