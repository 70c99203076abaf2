// Stand-ins for what a PDF tools page hands a tool run: a source list of real files and
// each tool's fields, made into the run's inputs as a page makes them at a start, and a
// progress window's recording view and run-state word.
#pragma once
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "engine/CPDFBuildingDlg.h"
#include "engine/ToolPolicy.h"
#include "engine/ToolRunInputs.h"
#include "support/FakePower.h"

namespace velmora::test {

struct FakeProgressWindow {
    explicit FakeProgressWindow(const RunStateCodes& codes) : run(codes) {}
    FakeRunView view;
    RunControl run;
};

struct FakeToolOptions {
    int passwordMode = 0;
    wxString ownerPassword;
};

class FakeToolPage {
public:
    explicit FakeToolPage(const RunStateCodes& codes) : progress(codes) {}
    virtual ~FakeToolPage() = default;

    void Add(const std::filesystem::path& path, bool selected = true)
    {
        if (selected)
            this->selected.push_back(static_cast<int>(items.size()));
        items.push_back(SourceItem{Wx(path), Wx(path.filename()), 1000, "0"});
    }

    // The run's inputs: every listed file or the selected ones, the password and the
    // tool's own fields.
    ToolRunInputs Inputs(bool allFiles = true) const
    {
        ToolRunInputs inputs;
        inputs.allFiles = allFiles;
        if (allFiles)
            inputs.sources = items;
        else
            for (int index : selected)
                inputs.sources.push_back(items.at(static_cast<std::size_t>(index)));
        inputs.passwordUse = PasswordUseOf(options.passwordMode);
        inputs.ownerPassword = options.ownerPassword;
        AddToolInputs(inputs);
        return inputs;
    }

    // Prepares `engine` for a run of this page's tool (`prepare`: PrepareMergerSources, ...).
    template <class Prepare>
    int PrepareOn(CPDFBuildingDlg& engine, Prepare prepare, bool allFiles = true)
    {
        return (engine.*prepare)(Inputs(allFiles), progress.view, progress.run);
    }

    FakeRunView& View() { return progress.view; }

    std::vector<SourceItem> items;
    std::vector<int> selected;
    FakeProgressWindow progress;
    FakeToolOptions options;

protected:
    virtual void AddToolInputs(ToolRunInputs&) const {}
};

class FakeMergerPage : public FakeToolPage {
public:
    FakeMergerPage() : FakeToolPage(ToolPolicyOf(ToolKind::kMerger).RunStates()) {}
    wxString destination;

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override { inputs.destinationPath = destination; }
};

class FakeNamedPage : public FakeToolPage {
public:
    using FakeToolPage::FakeToolPage;
    wxString prefix;
    wxString location;
    int nameMode = 0;

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override
    {
        inputs.naming = ToolNaming{location, prefix, ToolNameModeOf(nameMode)};
    }
};

// The splitter's options: a from..to range or all pages, split into parts of so many
// pages or into so many parts.
class FakeSplitterPage : public FakeNamedPage {
public:
    FakeSplitterPage() : FakeNamedPage(ToolPolicyOf(ToolKind::kSplitter).RunStates()) {}
    bool fromToRange = false;
    int fromPage = 1, toPage = 1;
    bool byPartCount = false;  // n parts, else parts of n pages
    int n = 1;

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override
    {
        FakeNamedPage::AddToolInputs(inputs);
        inputs.split.range = fromToRange ? SplitRange::kFromTo : SplitRange::kEveryPage;
        inputs.split.fromPage = fromPage;
        inputs.split.toPage = toPage;
        inputs.split.parts = byPartCount ? SplitParts::kPartCount : SplitParts::kPagesPerPart;
        inputs.split.partCount = inputs.split.pagesPerPart = n;
    }
};

class FakeSelectionPage : public FakeNamedPage {
public:
    using FakeNamedPage::FakeNamedPage;
    void SetList(const wxString& text)
    {
        listText = text;
        ParsePageNumberList(text, &table);
    }
    int rangeMode = 0, fromPage = 1, toPage = 1, presetIndex = 0;
    wxString listText;
    ParsedPageTable table;

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override
    {
        FakeNamedPage::AddToolInputs(inputs);
        inputs.selection = PageSelectionInputs{rangeMode, fromPage, toPage, presetIndex, listText, table};
    }
};

class FakeExtractorPage : public FakeSelectionPage {
public:
    FakeExtractorPage() : FakeSelectionPage(ToolPolicyOf(ToolKind::kExtractor).RunStates()) {}
    int extractMode = 1;

protected:
    void AddToolInputs(ToolRunInputs& inputs) const override
    {
        FakeSelectionPage::AddToolInputs(inputs);
        inputs.extractOutput = ExtractOutputOf(extractMode);
    }
};

class FakeRemoverPage : public FakeSelectionPage {
public:
    FakeRemoverPage() : FakeSelectionPage(ToolPolicyOf(ToolKind::kRemover).RunStates()) {}
};

// How a tool run ended: whether an error ended it, and the sources it left out.
struct ToolRunEnd {
    bool failed = false;
    int leftOut = 0;
};

// One tool run as its worker makes it: an engine of its own, the sources, the driver.
template <class Page, class Prepare, class Driver>
ToolRunEnd RunToolOnItsOwnEngine(Page& page, FakePower& power, Prepare prepare, Driver driver)
{
    BuildServices services;
    services.power = &power;
    CPDFBuildingDlg engine(services, SettingsPagesValues{});
    page.PrepareOn(engine, prepare);
    (engine.*driver)();
    // Ended: the shutdown delay is let go, and a log-off is no longer refused.
    EXPECT_EQ(power.delaysHeld, 0);
    EXPECT_TRUE(engine.OnQueryEndSession());
    return ToolRunEnd{engine.RunFailed(), engine.LeftOutCount()};
}

}  // namespace velmora::test
