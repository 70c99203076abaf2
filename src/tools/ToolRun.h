// How a page tool's progress window runs the tool: the driver takes the run's inputs
// (ToolRunInputs, made by the page on the UI thread) and the window's view and run-state
// word, then runs on the window's worker thread. The engine stands behind
// EngineToolDriver; tests use fakes.
#pragma once
#include <memory>

#include "engine/RunControl.h"
#include "engine/RunView.h"
#include "engine/ToolRunInputs.h"
#include "tools/ToolTexts.h"

class CPDFBuildingDlg;

namespace velmora {

class Power;

class ToolDriver {
public:
    virtual ~ToolDriver() = default;
    // On the UI thread, before the worker starts: the run's inputs, and where it reports.
    virtual void Prepare(ToolKind kind, ToolRunInputs inputs, RunView& view, RunControl& control) = 0;
    // On the worker thread: returns when every file is done or the run state has been
    // found cancelled.
    virtual void Run(ToolKind kind) = 0;
    // After Run: false when an output could not be written or an error ended the run
    // (it has been reported); the run then has no success message.
    virtual bool Succeeded() const { return true; }
    // After Run: the sources that could not be read and were left out (each reported by
    // name during the run), of how many; the run then ends with the tool's message that
    // says so instead of its success message.
    virtual int LeftOutCount() const { return 0; }
    virtual int SourceCount() const { return 0; }
    // After Run: the outputs not written because the person cancelled the question for
    // a new name, and whether any output was written; the run then ends with the tool's
    // message that says so instead of its success message.
    virtual int NamesNotGiven() const { return 0; }
    virtual bool WroteAny() const { return true; }
};

// The engine's tool drivers: one engine object per run, made by Prepare and dropped
// when the run is over.
class EngineToolDriver : public ToolDriver {
public:
    // `power`, when given, is held off shutdown and suspend while a run writes.
    explicit EngineToolDriver(Power* power = nullptr);
    ~EngineToolDriver() override;
    void Prepare(ToolKind kind, ToolRunInputs inputs, RunView& view, RunControl& control) override;
    void Run(ToolKind kind) override;
    bool Succeeded() const override { return succeeded_; }
    int LeftOutCount() const override { return leftOut_; }
    int SourceCount() const override { return sources_; }
    int NamesNotGiven() const override { return namesNotGiven_; }
    bool WroteAny() const override { return wroteAny_; }

private:
    Power* power_;
    bool succeeded_ = true;
    int leftOut_ = 0;
    int sources_ = 0;
    int namesNotGiven_ = 0;
    bool wroteAny_ = false;
    std::unique_ptr<CPDFBuildingDlg> engine_;
};

}  // namespace velmora
