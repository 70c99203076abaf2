// The right-hand file list entering a big folder and leaving it again, in every view
// mode, as the window shows it: the time until its first rows are painted, and until
// all of them are (the fill, the layout and the paint, the event queue empty), the
// longest the window's thread was away from its events meanwhile (one event or one
// pass of idle work: a key or a hover waits that long) and the most threads; then a
// sort and a view change at the big folder, and the peak memory. Runs on a display
// (bench/right-list.sh starts one).
//   bench_right_list <big folder> <small folder>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include <wx/evtloop.h>
#include <wx/wx.h>

#include "browser/ui/CRightFileListView.h"
#include "platform/GioShell.h"
#include "platform/ui/NoOpenGlAtStart.h"
#include "support/ui/RightListFrame.h"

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

// The process's peak resident memory so far, in MB.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The process's resident memory now, in MB.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The process's threads now.
int Threads()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return 0;
}

// Whether the list still reads its folder (a list that reads it whole during the fill
// never does).
template <class View>
bool StillListing(View* list)
{
    if constexpr (requires { list->IsListing(); })
        return list->IsListing();
    else
        return false;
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
    // GTK starts as in the program, without OpenGL.
    bool Initialize(int& argc, wxChar** argv) override
    {
        const velmora::NoOpenGlAtStart noOpenGl;
        return wxApp::Initialize(argc, argv);
    }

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
    // One step timed until the window has shown its first rows and all of them.
    void Timed(const char* what, const Mode& mode, CRightFileListView* list, const wxString& folder)
    {
        const double wall = WallSeconds();
        const double cpu = CpuSeconds();
        list->SetCurrentFolder(folder);
        list->FillFromFolder(folder);
        list->SelectRow(0);
        // The parent entry alone is no row of the folder's.
        double first = -1;
        double longestGap = 0;
        int threads = Threads();
        // Each event, each pass of idle work and each paint, timed as the window's
        // thread is away from its events.
        const auto away = [&](auto work) {
            const double start = WallSeconds();
            const bool more = work();
            longestGap = std::max(longestGap, WallSeconds() - start);
            return more;
        };
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        for (;;) {
            // The batches come as posted calls, which the idle handling runs.
            bool busy = false;
            while (loop->Pending()) {
                away([&] { return loop->Dispatch(); });
                busy = true;
            }
            // As the program's idle pass does: the posted calls, then the idle work.
            if (away([&] {
                    wxTheApp->ProcessPendingEvents();
                    return loop->ProcessIdle();
                }))
                busy = true;
            threads = std::max(threads, Threads());
            if (first < 0 && list->GetListCtrl()->GetItemCount() > 1) {
                away([&] { list->GetListCtrl()->ListArea()->Update(); return true; });
                first = WallSeconds() - wall;
            }
            if (!StillListing(list) && !busy)
                break;
            if (!busy)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        away([&] { list->GetListCtrl()->ListArea()->Update(); return true; });
        Drain();
        list->GetListCtrl()->ListArea()->Update();
        printf("%-12s %-6s %6d rows  first rows %7.3f s  all rows %7.3f s (%.3f s CPU)  longest gap %6.3f s  threads %d\n",
               mode.name, what, list->GetListCtrl()->GetItemCount(), first, WallSeconds() - wall, CpuSeconds() - cpu,
               longestGap, threads);
    }

    // A step at the big folder, timed until the window has shown it.
    template <class Step>
    void TimedStep(const char* what, Step step, CRightFileListView* list)
    {
        const double wall = WallSeconds();
        step();
        list->GetListCtrl()->ListArea()->Update();
        Drain();
        list->GetListCtrl()->ListArea()->Update();
        printf("%-26s %6d rows  %7.3f s\n", what, list->GetListCtrl()->GetItemCount(), WallSeconds() - wall);
    }

    void Run()
    {
        velmora::GioShell shell;
        const auto made = velmora::test::MakeRightListFrame(&shell, "right list bench");
        wxFrame* frame = made.frame;
        CRightFileListView* list = made.list;
        frame->Show();
        Drain();
        const double before = ResidentMegabytes();
        bool entered = false;
        for (const Mode& mode : kModes) {
            list->SetCurrentFolder(small_);
            list->FillFromFolder(small_);
            list->SetViewStyle(mode.style);
            Drain();
            Timed("enter", mode, list, big_);
            if (!entered) {
                entered = true;
                printf("memory before entering %.1f MB, peak after %.1f MB\n", before, PeakMegabytes());
            }
            Timed("leave", mode, list, small_);
        }
        // Sorts and view changes at the big folder.
        list->SetViewStyle(CRightFileListView::kReport);
        Timed("enter", kModes[0], list, big_);
        TimedStep("sort by size (Details)", [&] { list->OnColumnClick(1); }, list);
        TimedStep("sort by name (Details)", [&] { list->OnColumnClick(0); }, list);
        TimedStep("view Details -> List", [&] { list->SetViewStyle(CRightFileListView::kList); }, list);
        TimedStep("view List -> Details", [&] { list->SetViewStyle(CRightFileListView::kReport); }, list);
        printf("peak memory %.1f MB\n", PeakMegabytes());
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
