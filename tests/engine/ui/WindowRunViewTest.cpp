// A run's progress reaches its window as the newest values, however fast the run
// reports: one post waits for the window's thread at a time, not one per page.
#include "engine/ui/WindowRunView.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "platform/ui/UiCaller.h"

namespace velmora {
namespace {

constexpr int kCountId = 7001;
constexpr int kBarId = 7002;

// A label that counts how often it is written.
class CountedLabel : public wxStaticText {
public:
    CountedLabel(wxWindow* parent, int id) : wxStaticText(parent, id, "") {}
    void SetLabel(const wxString& label) override
    {
        ++writes;
        wxStaticText::SetLabel(label);
    }
    int writes = 0;
};

TEST(WindowRunViewTest, ARunOfThousandsOfPagesLeavesOneWriteWaitingAndTheWindowShowsTheNewestValues)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "run");
    auto* count = new CountedLabel(frame, kCountId);
    auto* bar = new wxGauge(frame, kBarId, 10);
    UiCallOwner owner;
    WindowRunView view(frame, owner.GetCaller());

    // The window's thread is busy (here: waiting for the worker) while the run reports
    // 20,000 pages, a range that grows with them, and a position past the first range.
    constexpr int kPages = 20000;
    std::thread worker([&] {
        for (int page = 1; page <= kPages; ++page) {
            view.SetText(kCountId, std::to_string(page) + "/" + std::to_string(kPages));
            view.SetProgressPos(kBarId, page);
            if (page == kPages / 2) view.SetProgressRange(kBarId, kPages);
        }
    });
    worker.join();
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(count->GetLabel(), "20000/20000");
    EXPECT_LE(count->writes, 1) << "one write per page floods the window's thread";
    EXPECT_EQ(bar->GetRange(), kPages);
    EXPECT_EQ(bar->GetValue(), kPages) << "the new range is set before the position that needs it";

    // Later progress is shown too.
    view.SetText(kCountId, "done");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(count->GetLabel(), "done");
    frame->Destroy();
}

}  // namespace
}  // namespace velmora
