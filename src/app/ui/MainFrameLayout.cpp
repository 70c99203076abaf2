// The pane layout of the main window: the folder tree shown or hidden, and the three
// view modes (full, file browser only, build list only) with the sizes panes get when
// they come back.
#include "app/ui/CMainFrame.h"

#include "app/PaneLayout.h"
#include "app/ui/CSizableReBar.h"
#include "app/ui/CSplitters.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/CDragDropFileListView.h"

namespace {
// The folder toolbar, the address bar and the Go button come and go together.
void ShowBrowserBands(CSizableReBar& rebar, bool show)
{
    for (int band : {CMainFrame::kBandFolder, CMainFrame::kBandAddress, CMainFrame::kBandGo})
        rebar.ShowBand(band, show);
}
}  // namespace

bool CMainFrame::IsFolderTreeShown() const
{
    return mainSplitter_->IsSplit() || mainSplitter_->GetWindow1() == treeView_;
}

bool CMainFrame::IsBrowserShown() const
{
    return outerSplitter_->IsSplit() || outerSplitter_->GetWindow1() == mainSplitter_;
}

bool CMainFrame::IsBuildListShown() const
{
    return outerSplitter_->IsSplit() || outerSplitter_->GetWindow1() == buildList_;
}

void CMainFrame::OnShowFolders()
{
    const int total = mainSplitter_->GetClientSize().GetWidth() - mainSplitter_->GetSashSize();
    if (mainSplitter_->IsSplit()) {
        keptTreeWidth_ = mainSplitter_->GetTreeWidth();
        mainSplitter_->Unsplit(treeView_);
        return;
    }
    int width;
    if (!services_.app || services_.app->IsFirstShowFolders()) {
        width = velmora::FirstTreeWidth(mainSplitter_->GetSize().GetWidth());
        if (services_.app)
            services_.app->SetFoldersShown(1);
    } else {
        width = velmora::ClampKeptSize(keptTreeWidth_, total);
    }
    mainSplitter_->SplitVertically(treeView_, rightList_, std::max(width, 1));
}

void CMainFrame::ReLayoutRows()
{
    if (!outerSplitter_->IsSplit())
        return;  // one pane fills the splitter
    const int h = outerSplitter_->GetClientSize().GetHeight();
    const velmora::RowHeights rows = velmora::RowsAfterResize(
        h, outerSplitter_->IsUserDragged(), outerSplitter_->GetKeptTop(), outerSplitter_->GetKeptBottom());
    if (rows.top > 0)
        outerSplitter_->SetSashPosition(rows.top, true);
}

void CMainFrame::ToggleRow(wxWindow* pane, int* keptBrowserHeight)
{
    // Outside full mode the pane goes and the browser's height is kept; in full mode
    // the pane comes back with the kept height, limited to 25 % to 75 %.
    const int total = outerSplitter_->GetClientSize().GetHeight() - outerSplitter_->GetSashSize();
    if (!fullMode_) {
        if (outerSplitter_->IsSplit()) {
            *keptBrowserHeight = outerSplitter_->GetTopHeight();
            outerSplitter_->Unsplit(pane);
        }
    } else if (!outerSplitter_->IsSplit()) {
        const int h = velmora::ClampKeptSize(*keptBrowserHeight, total);
        outerSplitter_->SplitHorizontally(mainSplitter_, buildList_, std::max(h, 1));
    }
}

void CMainFrame::ToggleBrowser()
{
    ToggleRow(mainSplitter_, &keptBrowserHeightForBrowser_);
    ShowBrowserBands(*rebar_, false);
}

void CMainFrame::ToggleBuildList()
{
    ToggleRow(buildList_, &keptBrowserHeightForBuildList_);
    ShowBrowserBands(*rebar_, true);
}

void CMainFrame::ShowBothPanes()
{
    if (!outerSplitter_->IsSplit()) {
        if (IsBuildListShown())
            ToggleBrowser();
        else if (IsBrowserShown())
            ToggleBuildList();
    }
    ShowBrowserBands(*rebar_, true);
}
