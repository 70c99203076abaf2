#include "tools/ui/CPDFToolsPropertySheet.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "controls/ui/PageTurnKeys.h"
#include "platform/Profile.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/WorkArea.h"
#include "resources/ids.h"
#include "tools/ui/CPDFToolsPDFDocInfoFinderAdvancedPropertyPage.h"
#include "tools/ui/DialogTemplate.h"

CPDFToolsPropertySheet::CPDFToolsPropertySheet(wxWindow* parent, velmora::Profile* profile,
                                               const ToolPageServices& services)
    : wxDialog(parent, wxID_ANY, "PDF Tools (Velmora PDF Manager)", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      profile_(profile), services_(services)
{
    services_.sheet = this;
    services_.addFilesFolder = &values_.addFilesFolder;
    notebook_ = new wxNotebook(this, wxID_ANY);
    for (std::size_t i = 0; i < velmora::kToolKindCount; ++i) {
        const ToolSheetRow& row = GetToolSheetRow(static_cast<velmora::ToolKind>(i));
        pages_.push_back({row.makePage(notebook_, services_), row.openCommand, row.caption});
    }
    finder_ = new CPDFToolsPDFDocInfoFinderAdvancedPropertyPage(notebook_, services_);
    pages_.push_back({finder_, ids::tools::kOpenFinder, "PDF Document Info Finder"});
    std::vector<wxScrolledWindow*> pageWindows;
    for (const SheetPage& page : pages_) {
        notebook_->AddPage(page.page, page.caption);
        pageWindows.push_back(page.page);
    }

    alwaysOnTopBox_ = new wxCheckBox(this, ids::tools::kAlwaysOnTop, "Always on top");
    // Not the default button: Enter in a field never closes the sheet. Made under an id
    // of its own, so that the toolkit gives it its plain text, not the stock "_OK" whose
    // Alt+O would clash with "&Options"; it answers to OK from then on.
    auto* ok = new wxButton(this, wxID_ANY, "OK");
    ok->SetId(wxID_OK);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(alwaysOnTopBox_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook_, 1, wxEXPAND | wxALL, 6);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    // A screen too low for the pages (large text): their lists give up rows first, so
    // that every control shows; what is still too much then scrolls.
    const wxSize excess = velmora::ExcessOverWorkArea(this, top->GetMinSize());
    if (excess != wxSize(0, 0)) {
        for (std::size_t i = 0; i < velmora::kToolKindCount; ++i)
            GetToolPage(static_cast<velmora::ToolKind>(i))->GiveUpHeight(excess.y);
        finder_->GiveUpHeight(excess.y);
        // Too narrow: the pages keep no room right of their controls, nor the sheet beside them.
        if (excess.x > 0) {
            for (const SheetPage& page : pages_)
                velmora::GiveUpWidth(page.page, excess.x);
            top->GetItem(notebook_)->SetBorder(2);
        }
        top->SetSizeHints(this);
    }
    velmora::KeepInWorkArea(this, pageWindows);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        values_.alwaysOnTop = event.IsChecked() ? 1 : 0;
        ApplyAlwaysOnTop();
    }, ids::tools::kAlwaysOnTop);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_OK);
    // A hidden sheet's readings die with it: no tool starts, no chooser opens and no
    // records come when they answer, on every page the sheet holds.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            return;
        for (std::size_t i = 0; i < notebook_->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CToolPageBase*>(notebook_->GetPage(i)))
                page->DropReadings();
        finder_->DropReadings();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        Hide();
    });
    // The file lists take PageDown and PageUp for themselves, so the notebook would never
    // see Ctrl+PageDown.
    velmora::TurnPagesByKeys(this, notebook_);
    // A page's options or progress window disables the sheet, which loses its focused
    // control; it gets it back when the window closes.
    focusReturn_ = std::make_unique<velmora::FocusReturn>(this, [this] { return notebook_->GetCurrentPage(); });
    // The sheet has no Cancel button: Esc presses OK, which only hides the sheet.
    SetEscapeId(wxID_OK);
    CentreOnScreen();
}

CPDFToolsPropertySheet::~CPDFToolsPropertySheet() = default;

void CPDFToolsPropertySheet::LoadSettings(const wxString& section, const wxString& prefix)
{
    if (section.empty() || !profile_)
        return;
    section_ = section;
    prefix_ = prefix;
    velmora::ReadFields(*profile_, velmora::FieldPlace{section_, prefix_}, velmora::ToolSheetFields(), values_);
    alwaysOnTopBox_->SetValue(values_.alwaysOnTop == 1);
    ApplyAlwaysOnTop();
}

void CPDFToolsPropertySheet::SaveSettings()
{
    if (section_.empty() || !profile_)
        return;
    velmora::WriteFields(*profile_, velmora::FieldPlace{section_, prefix_}, velmora::ToolSheetFields(), values_);
}

void CPDFToolsPropertySheet::ApplyAlwaysOnTop()
{
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(values_.alwaysOnTop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
}

CToolPageBase* CPDFToolsPropertySheet::GetToolPage(velmora::ToolKind kind) const
{
    return static_cast<CToolPageBase*>(pages_.at(velmora::ToolIndex(kind)).page);
}

void CPDFToolsPropertySheet::OpenOnPage(int commandId)
{
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].openCommand == commandId)
            notebook_->SetSelection(i);
    }
}

void CPDFToolsPropertySheet::BeginModalStep()
{
    ++modalSteps_;
    if (values_.alwaysOnTop)
        SetWindowStyleFlag(GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
    Disable();
}

void CPDFToolsPropertySheet::EndModalStep()
{
    // A run whose checks answered while the options window was open ends inside that
    // window's step: the sheet waits for the outer one.
    if (--modalSteps_ > 0)
        return;
    ApplyAlwaysOnTop();
    Enable();
    focusReturn_->Restore();
}
