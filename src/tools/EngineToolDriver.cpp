/*
 * Runs one tool through a build engine that lives only for that run. Prepare creates the engine
 * with default page values and hands it the run's inputs, view and control. Run executes the tool,
 * copies the outcome counts into the driver and destroys the engine, so each Run needs a Prepare
 * before it.
 */
#include "engine/CPDFBuildingDlg.h"
#include "tools/ToolRun.h"

#include <utility>

namespace velmora {

EngineToolDriver::EngineToolDriver(Power* power) : power_(power) {}
EngineToolDriver::~EngineToolDriver() = default;

void EngineToolDriver::Prepare(ToolKind kind, ToolRunInputs inputs, RunView& view, RunControl& control)
{
    BuildServices services;
    services.power = power_;  // a run holds off shutdown and suspend until its outputs are written
    // The engine is built with default page values.
    engine_ = std::make_unique<CPDFBuildingDlg>(services, SettingsPagesValues{});
    engine_->PrepareToolSources(kind, std::move(inputs), view, control);
}

void EngineToolDriver::Run(ToolKind kind)
{
    succeeded_ = false;
    leftOut_ = 0;
    namesNotGiven_ = 0;
    engine_->RunTool(kind);
    succeeded_ = !engine_->RunFailed();
    leftOut_ = engine_->LeftOutCount();
    sources_ = engine_->SourceCount();
    namesNotGiven_ = engine_->NamesNotGiven();
    wroteAny_ = engine_->ConvertedCount() > 0;
    // The results have been copied out, so the engine can go; the next Run needs a new Prepare.
    engine_.reset();
}

}  // namespace velmora
