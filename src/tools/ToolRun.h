// What a page tool's run hands the engine: the page (its sources and the values of the
// start), the run-state word of its progress window and the window as run view. The
// engine's driver for each tool stands behind ToolDriver; tests use fakes.
#pragma once
#include <memory>

#include "engine/RunControl.h"
#include "engine/RunView.h"
#include "engine/ToolPage.h"
#include "tools/ToolOptions.h"
#include "tools/ToolPageModels.h"
#include "tools/ToolTexts.h"

namespace velmora {

struct ToolRunContext {
    ToolKind kind;
    // The page's sources; `allFiles` 1 takes every listed file, 0 the selected ones.
    const ToolPage& page;
    int allFiles;
    // The values of the start: the merger's destination path, the splitter's parts,
    // the extractor's and remover's page selection, all as checked at the start. The
    // splitter's model also takes each source's page count from the driver.
    ToolPageModel& model;
    // The owner password handling of the options dialog (committed values).
    PasswordOptions password;
    RunControl& run;
    RunView& view;
};

class ToolDriver {
public:
    virtual ~ToolDriver() = default;
    // On the UI thread, before the worker starts: copies what the run reads of the
    // page's list.
    virtual void Prepare(ToolRunContext& context) = 0;
    // On the worker thread: the run itself. Returns when every file is done or the
    // run state has been found cancelled.
    virtual void Run(ToolRunContext& context) = 0;
};

}  // namespace velmora
