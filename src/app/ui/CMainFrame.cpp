#include "app/ui/CMainFrame.h"

#include "resources/ids.h"

#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxSize(1000, 700))
{
    CreatePanes();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, ids::kStatusBar);
}

void CMainFrame::CreatePanes()
{
    outerSplitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxSP_3D);
    innerSplitter_ = new wxSplitterWindow(outerSplitter_, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
    treePane_ = new wxPanel(innerSplitter_);
    rightListPane_ = new wxPanel(innerSplitter_);
    buildListPane_ = new wxPanel(outerSplitter_);

    innerSplitter_->SetMinimumPaneSize(20);
    outerSplitter_->SetMinimumPaneSize(20);
    innerSplitter_->SplitVertically(treePane_, rightListPane_, 250);
    outerSplitter_->SplitHorizontally(innerSplitter_, buildListPane_, -200);
    outerSplitter_->SetSashGravity(1.0);
}
