// A frame that holds only a right-hand file list, filling it: what the list's pace tests
// and its benchmark look at. Header-only, so the benchmark takes it without linking the
// tests' support.
#pragma once
#include <wx/frame.h>
#include <wx/sizer.h>

#include "browser/ui/CRightFileListView.h"
#include "resources/ids.h"

namespace velmora::test {

struct RightListFrame {
    wxFrame* frame;
    CRightFileListView* list;
};

// Not shown yet; the list reads folders through `shell`, with no main window, profile
// or PDF facts behind it.
inline RightListFrame MakeRightListFrame(velmora::Shell* shell, const wxString& title)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1000, 700));
    auto* list = new CRightFileListView(frame, nullptr, shell, nullptr, nullptr, ids::launch::kNormal);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    return {frame, list};
}

}  // namespace velmora::test
