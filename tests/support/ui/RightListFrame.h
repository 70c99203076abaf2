// A frame that holds only a right-hand file list, filling it: what the list's pace tests
// and its benchmark look at. Below the list is the main window's status bar, which the
// list has refreshed as the main window does: after rows show, and after each key and
// click in the list. Header-only, so the benchmark takes it without linking the tests'
// support.
#pragma once
#include <functional>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "app/ui/CMainStatusBar.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CRightFileListView.h"
#include "resources/ids.h"

namespace velmora::test {

// The main window as the list sees it: the status bar's totals, and nothing else.
class StatusBarHost : public BrowserHost {
public:
    CRightFileListView* GetRightFileListView() override { return list; }
    CLeftDirectoryTreeView* GetLeftDirectoryTreeView() override { return nullptr; }
    CAddressBar* GetAddressBar() override { return nullptr; }
    CDragDropFileListView* GetDragDropFileListView() override { return nullptr; }
    void StartBuildOfRightList(bool) override {}
    void OpenSettings() override {}
    bool IsRecursiveBuild() const override { return false; }
    void ToggleRecursiveBuild() override {}
    void UpdateStatusBar() override
    {
        const auto show = [this] {
            bar->ShowTotal(*list);
            bar->ShowSelected(*list);
        };
        if (watch)
            watch(show);
        else
            show();
    }
    void ShowMenuHelp(const wxString&) override {}
    void PrepareShellInvokeBuild(const CBuildingDlg&, int) override {}
    void StartShellInvokeBuild() override {}
    void CloseOnRefusedRequest() override {}
    void ClearOtherDragSourceFlags() override {}

    CRightFileListView* list = nullptr;
    CMainStatusBar* bar = nullptr;
    // Runs each refresh of the bar, as the list's piece watch runs its pieces.
    std::function<void(const std::function<void()>&)> watch;
};

// The frame keeps the host until its windows, the list among them, have gone.
class RightListHostFrame : public wxFrame {
public:
    using wxFrame::wxFrame;
    ~RightListHostFrame() override { DestroyChildren(); }
    StatusBarHost host;
};

struct RightListFrame {
    wxFrame* frame;
    CRightFileListView* list;
    StatusBarHost* host;
};

// Not shown yet; the list reads folders through `shell`, with no folder tree, profile
// or PDF facts behind it.
inline RightListFrame MakeRightListFrame(velmora::Shell* shell, const wxString& title)
{
    auto* frame = new RightListHostFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1000, 700));
    auto* list = new CRightFileListView(frame, &frame->host, shell, nullptr, nullptr, ids::launch::kNormal);
    frame->host.list = list;
    frame->host.bar = new CMainStatusBar(frame);
    frame->SetStatusBar(frame->host.bar);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    return {frame, list, &frame->host};
}

}  // namespace velmora::test
