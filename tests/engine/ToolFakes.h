// Stand-ins for the PDF tools pages a tool driver reads: a source list of real files,
// a progress dialog with a recording view and a run-state word, options with the
// password mode, and each tool's fields.
#pragma once
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "engine/CPDFBuildingDlg.h"
#include "engine/ToolPage.h"
#include "support/FakePower.h"

namespace velmora::test {

class FakeProgressDialog : public ToolProgressDialog {
public:
    explicit FakeProgressDialog(const RunStateCodes& codes) : run(codes) {}
    RunView& GetRunView() override { return view; }
    RunControl& GetRunControl() override { return run; }
    FakeRunView view;
    RunControl run;
};

class FakeToolOptions : public ToolOptionsDialog {
public:
    int GetPasswordMode() const override { return passwordMode; }
    wxString GetOwnerPassword() const override { return ownerPassword; }
    int passwordMode = 0;
    wxString ownerPassword;
};

template <class Page>
class FakeToolPage : public Page {
public:
    explicit FakeToolPage(const RunStateCodes& codes) : progress(codes) {}

    void Add(const std::filesystem::path& path, bool selected = true)
    {
        if (selected)
            this->selected.push_back(static_cast<int>(items.size()));
        items.push_back(SourceItem{Wx(path), Wx(path.filename()), 1000, "0"});
    }

    int GetAllItemCount() const override { return static_cast<int>(items.size()); }
    int GetSelectedItemCount() const override { return static_cast<int>(selected.size()); }
    std::vector<int> GetAllItemIndexes() const override
    {
        std::vector<int> all;
        for (std::size_t i = 0; i < items.size(); ++i)
            all.push_back(static_cast<int>(i));
        return all;
    }
    std::vector<int> GetSelectedItemIndexes() const override { return selected; }
    SourceItem GetItemAt(int index) const override { return items.at(static_cast<std::size_t>(index)); }
    ToolProgressDialog& GetProgressDialog() const override { return progress; }
    const ToolOptionsDialog& GetOptionsDialog() const override { return options; }

    FakeRunView& View() { return progress.view; }

    std::vector<SourceItem> items;
    std::vector<int> selected;
    mutable FakeProgressDialog progress;
    FakeToolOptions options;
};

class FakeMergerPage : public FakeToolPage<MergerToolPage> {
public:
    FakeMergerPage() : FakeToolPage(kMergerRunStates) {}
    wxString GetDestinationPDFFilePath() const override { return destination; }
    wxString destination;
};

template <class Page>
class FakeNamedPage : public FakeToolPage<Page> {
public:
    using FakeToolPage<Page>::FakeToolPage;
    wxString GetDestinationPDFFileNamePrefix() const override { return prefix; }
    wxString GetDestinationPDFFileLocation() const override { return location; }
    int GetDestinationNameMode() const override { return nameMode; }
    wxString prefix;
    wxString location;
    int nameMode = 0;
};

// The splitter page's own arithmetic: a from..to range or all pages, split into parts
// of so many pages or into so many parts.
class FakeSplitterPage : public FakeNamedPage<SplitterToolPage> {
public:
    FakeSplitterPage() : FakeNamedPage(kSplitterRunStates) {}
    void SetCurrentFilePageCount(int pageCount) override
    {
        currentPageCount = pageCount < 0 ? 0 : pageCount;
        pageCounts.push_back(currentPageCount);
    }
    int GetRangeFromPage(int) const override { return fromToRange ? fromPage : 1; }
    int GetRangeToPage(int) const override { return fromToRange ? toPage : currentPageCount; }
    int GetPagesPerPart(int) const override
    {
        const int pages = fromToRange ? std::abs(toPage - fromPage) + 1 : currentPageCount;
        const int perPart = byPartCount ? pages / n + (pages % n ? 1 : 0) : std::min(pages, n);
        return perPart < 1 ? 1 : perPart;
    }
    bool fromToRange = false;
    int fromPage = 1, toPage = 1;
    bool byPartCount = false;  // n parts, else parts of n pages
    int n = 1;
    int currentPageCount = 0;
    std::vector<int> pageCounts;
};

template <class Page>
class FakeSelectionPage : public FakeNamedPage<Page> {
public:
    using FakeNamedPage<Page>::FakeNamedPage;
    void SetList(const wxString& text)
    {
        listText = text;
        ParsePageNumberList(text, &table);
    }
    wxString GetPageNumberListText() const override { return listText; }
    const ParsedPageTable& GetParsedPageTable() const override { return table; }
    int GetParsedPageCount() const override { return table.count; }
    int rangeMode = 0, fromPage = 1, toPage = 1, presetIndex = 0;
    wxString listText;
    ParsedPageTable table;
};

class FakeExtractorPage : public FakeSelectionPage<ExtractorToolPage> {
public:
    FakeExtractorPage() : FakeSelectionPage(kExtractorRunStates) {}
    int GetExtractMode() const override { return extractMode; }
    int GetExtractRangeMode() const override { return rangeMode; }
    int GetExtractFromPage() const override { return fromPage; }
    int GetExtractToPage() const override { return toPage; }
    int GetExtractPresetIndex() const override { return presetIndex; }
    int extractMode = 1;
};

class FakeRemoverPage : public FakeSelectionPage<RemoverToolPage> {
public:
    FakeRemoverPage() : FakeSelectionPage(kRemoverRunStates) {}
    int GetRemoveRangeMode() const override { return rangeMode; }
    int GetRemoveFromPage() const override { return fromPage; }
    int GetRemoveToPage() const override { return toPage; }
    int GetRemovePresetIndex() const override { return presetIndex; }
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
    engine.SetAllFiles(1);
    (engine.*prepare)(page);
    (engine.*driver)(page);
    // Ended: the shutdown delay is let go, and a log-off is no longer refused.
    EXPECT_EQ(power.delaysHeld, 0);
    EXPECT_TRUE(engine.OnQueryEndSession());
    return ToolRunEnd{engine.RunFailed(), engine.LeftOutCount()};
}

}  // namespace velmora::test
