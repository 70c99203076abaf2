// The floor for the program's start-up on wxWidgets: a frame of the main window's shape
// (a menu bar, a toolbar, a folder tree beside a file list, a status bar) and nothing
// else, linked to the same wx libraries. bench/start-up-floor.sh times it to its mapped
// window beside the program.
#include <wx/artprov.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

namespace {

class MinimalFrame : public wxFrame {
public:
    MinimalFrame() : wxFrame(nullptr, wxID_ANY, "Start-up floor (wxWidgets)", wxDefaultPosition, wxSize(1000, 700))
    {
        auto* file = new wxMenu;
        file->Append(wxID_OPEN, "&Open...\tCtrl+O");
        file->Append(wxID_EXIT, "E&xit");
        auto* help = new wxMenu;
        help->Append(wxID_ABOUT, "&About");
        auto* bar = new wxMenuBar;
        bar->Append(file, "&File");
        bar->Append(help, "&Help");
        SetMenuBar(bar);

        wxToolBar* tools = CreateToolBar();
        tools->AddTool(wxID_BACKWARD, "Back", wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_TOOLBAR));
        tools->AddTool(wxID_FORWARD, "Forward", wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_TOOLBAR));
        tools->AddTool(wxID_UP, "Up", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR));
        tools->Realize();

        auto* split = new wxSplitterWindow(this);
        auto* tree = new wxTreeCtrl(split);
        const wxTreeItemId root = tree->AddRoot("/");
        tree->AppendItem(root, "home");
        tree->Expand(root);
        auto* list = new wxListCtrl(split, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        list->AppendColumn("Name");
        list->AppendColumn("Size");
        list->AppendColumn("Type");
        list->InsertItem(0, "one.pdf");
        split->SplitVertically(tree, list, 250);
        CreateStatusBar();
    }
};

class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        (new MinimalFrame)->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(MinimalApp);
