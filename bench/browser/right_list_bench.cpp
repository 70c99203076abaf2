// The right-hand file list entering a big folder and leaving it again, in every view
// mode, as the window shows it: the fill, the layout and the first paint, until the
// event queue is empty. Runs on a display (bench/right-list.sh starts one).
//   bench_right_list <big folder> <small folder>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include "browser/ui/CRightFileListView.h"
#include "platform/GioShell.h"
#include "resources/ids.h"

namespace {

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the event loop until nothing is pending and idle time asks for nothing more.
void Drain()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    do {
        while (loop->Pending())
            loop->Dispatch();
    } while (loop->ProcessIdle() || loop->Pending());
}

struct Mode {
    const char* name;
    int style;
};
const Mode kModes[] = {
    {"Details", CRightFileListView::kReport},
    {"List", CRightFileListView::kList},
    {"Tiles", CRightFileListView::kIcon},
    {"Small icons", CRightFileListView::kSmallIcon},
};

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc != 3) {
            fprintf(stderr, "usage: bench_right_list <big folder> <small folder>\n");
            return false;
        }
        big_ = argv[1];
        small_ = argv[2];
        CallAfter([this] { Run(); });
        return true;
    }

private:
    // One step timed until the window has shown it.
    void Timed(const char* what, const Mode& mode, CRightFileListView* list, const wxString& folder)
    {
        const double wall = WallSeconds();
        const double cpu = CpuSeconds();
        list->SetCurrentFolder(folder);
        list->FillFromFolder(folder);
        list->SelectRow(0);
        list->GetListCtrl()->Update();
        Drain();
        list->GetListCtrl()->Update();
        printf("%-12s %-6s %6d rows  %7.3f s (%.3f s CPU)\n", mode.name, what, list->GetListCtrl()->GetItemCount(),
               WallSeconds() - wall, CpuSeconds() - cpu);
    }

    void Run()
    {
        velmora::GioShell shell;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "right list bench", wxDefaultPosition, wxSize(1000, 700));
        auto* list = new CRightFileListView(frame, nullptr, &shell, nullptr, nullptr, ids::launch::kNormal);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        Drain();
        for (const Mode& mode : kModes) {
            list->SetCurrentFolder(small_);
            list->FillFromFolder(small_);
            list->SetViewStyle(mode.style);
            Drain();
            Timed("enter", mode, list, big_);
            Timed("leave", mode, list, small_);
        }
        frame->Destroy();
        ExitMainLoop();
    }

    wxString big_;
    wxString small_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv);
}
