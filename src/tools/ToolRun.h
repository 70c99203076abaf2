// How a page tool's progress window runs the tool: the driver copies what the run
// reads of the page's list on the UI thread, then runs on the window's worker thread.
// The engine stands behind EngineToolDriver; tests use fakes.
#pragma once
#include <memory>

#include "engine/ToolPage.h"
#include "tools/ToolTexts.h"

class CPDFBuildingDlg;

namespace velmora {

class Power;

class ToolDriver {
public:
    virtual ~ToolDriver() = default;
    // On the UI thread, before the worker starts. `allFiles` 1 takes every listed
    // file, 0 the selected ones.
    virtual void Prepare(ToolKind kind, ToolPage& page, int allFiles) = 0;
    // On the worker thread: returns when every file is done or the page's run state
    // has been found cancelled.
    virtual void Run(ToolKind kind, ToolPage& page) = 0;
    // After Run: false when an output could not be written or an error ended the run
    // (it has been reported); the run then has no success message.
    virtual bool Succeeded() const { return true; }
    // After Run: the sources that could not be read and were left out (each reported by
    // name during the run), of how many; the run then ends with the tool's message that
    // says so instead of its success message.
    virtual int LeftOutCount() const { return 0; }
    virtual int SourceCount() const { return 0; }
};

// The engine's tool drivers: one engine object per run, made by Prepare and dropped
// when the run is over. `page` must be the tool's own page type (MergerToolPage, ...).
class EngineToolDriver : public ToolDriver {
public:
    // `power`, when given, is held off shutdown and suspend while a run writes.
    explicit EngineToolDriver(Power* power = nullptr);
    ~EngineToolDriver() override;
    void Prepare(ToolKind kind, ToolPage& page, int allFiles) override;
    void Run(ToolKind kind, ToolPage& page) override;
    bool Succeeded() const override { return succeeded_; }
    int LeftOutCount() const override { return leftOut_; }
    int SourceCount() const override { return sources_; }

private:
    Power* power_;
    bool succeeded_ = true;
    int leftOut_ = 0;
    int sources_ = 0;
    std::unique_ptr<CPDFBuildingDlg> engine_;
};

}  // namespace velmora
