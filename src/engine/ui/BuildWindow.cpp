#include "engine/ui/BuildWindow.h"

#include <future>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include "engine/ui/BuildTrayIcon.h"
#include "engine/ui/CCheckBoxMessageBox.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "resources/ids.h"

namespace velmora {

namespace {

long IconStyle(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return wxICON_INFORMATION;
    case MessageIcon::Stop: return wxICON_ERROR;
    default: return wxICON_WARNING;
    }
}

// One progress group: name line, bar, count and percentage.
struct GroupIds {
    const char* title;
    int name, bar, count, percent;
};
const GroupIds kGroups[] = {
    {"Building...", ids::build::kFileName, ids::build::kFileBar, ids::build::kFileCount, ids::build::kFilePercent},
    {"Multi-page TIFF / PDF File", ids::build::kPageName, ids::build::kPageBar, ids::build::kPageCount,
     ids::build::kPagePercent},
};

const wxArtID kAnimationFrames[] = {wxART_FILE_SAVE, wxART_FILE_SAVE_AS};

}  // namespace

BuildWindow::BuildWindow(wxWindow* parent, const BuildServices& services, const SettingsPagesValues& settings,
                         int allItems)
    : wxDialog(parent, ids::kBuildDialog, "Creating Destination PDF File", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX),
      services_(services), animation_(this)
{
    services_.view = this;
    engine_ = std::make_unique<CPDFBuildingDlg>(services_, settings);
    engine_->SetAllFiles(allItems);

    auto* top = new wxBoxSizer(wxVERTICAL);
    for (const GroupIds& group : kGroups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, group.title);
        wxWindow* parentBox = box->GetStaticBox();
        box->Add(new wxStaticText(parentBox, group.name, wxEmptyString, wxDefaultPosition, wxSize(380, -1),
                                  wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE),
                 0, wxEXPAND | wxALL, 4);
        box->Add(new wxGauge(parentBox, group.bar, 1, wxDefaultPosition, wxSize(380, -1)), 0, wxEXPAND | wxALL, 4);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(parentBox, group.count, "0/0"), 0, wxALL, 4);
        row->AddStretchSpacer();
        row->Add(new wxStaticText(parentBox, group.percent, "0%"), 0, wxALL, 4);
        box->Add(row, 0, wxEXPAND);
        top->Add(box, 0, wxEXPAND | wxALL, 6);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* pause = new wxButton(this, ids::build::kPause, "&Pause");
    buttons->Add(pause, 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kContinue, "&Continue"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kBackground, "&Background"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kCancel, "Ca&ncel"), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizerAndFit(top);
    CentreOnParent();
    pause->SetDefault();
    // Esc presses Cancel, which cancels the run; the window closes only at its end.
    SetEscapeId(ids::build::kCancel);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pause(); }, ids::build::kPause);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Continue(); }, ids::build::kContinue);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToBackground(); }, ids::build::kBackground);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, ids::build::kCancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            Cancel();
        } else {
            event.Skip();
        }
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        animationFrame_ = (animationFrame_ + 1) % 2;
        if (tray_)
            tray_->SetIcon(wxArtProvider::GetIcon(kAnimationFrames[animationFrame_], wxART_OTHER, wxSize(16, 16)),
                           "Building...");
    });

    if (wxTaskBarIcon::IsAvailable())
        tray_ = std::make_unique<BuildTrayIcon>(this);  // shown by "&Background"
}

BuildWindow::~BuildWindow()
{
    animation_.Stop();
    if (tray_)
        tray_->RemoveIcon();
}

int BuildWindow::RunBuild()
{
    if (!engine_->OnInitDialog())
        return wxID_CANCEL;
    return ShowModal();
}

bool BuildWindow::QueryEndSession() { return engine_->OnQueryEndSession(); }

void BuildWindow::QuerySuspend() { Pause(); }

void BuildWindow::Pause()
{
    engine_->OnPause();
    StopAnimation();
}

void BuildWindow::Continue()
{
    engine_->OnContinue();
    if (inBackground_)
        StartAnimation();
}

void BuildWindow::Cancel()
{
    engine_->OnCancel();
    StopAnimation();
}

void BuildWindow::GoToBackground()
{
    engine_->OnBackgroundClicked();
    inBackground_ = true;
    if (services_.mainWindow)
        services_.mainWindow->MinimiseToTray();
    MinimiseToTray();
    if (!engine_->GetRunControl().IsPaused())
        StartAnimation();
}

void BuildWindow::MinimiseToTray()
{
    // Without a tray the window is minimised, so it can always be reached again.
    if (tray_) {
        tray_->SetIcon(wxArtProvider::GetIcon(kAnimationFrames[0], wxART_OTHER, wxSize(16, 16)), "Building...");
        Hide();
    } else {
        Iconize(true);
    }
}

void BuildWindow::RestoreFromTray()
{
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
}

void BuildWindow::StartAnimation()
{
    if (tray_ && tray_->IsIconInstalled())
        animation_.Start(100);
}

void BuildWindow::StopAnimation() { animation_.Stop(); }

wxGauge* BuildWindow::Gauge(int controlId) const { return wxDynamicCast(FindWindow(controlId), wxGauge); }

template <class F>
void BuildWindow::OnUiThread(F&& work)
{
    if (wxThread::IsMain())
        work();
    else
        CallAfter(std::forward<F>(work));
}

template <class R, class F>
R BuildWindow::AskOnUiThread(F&& ask)
{
    if (wxThread::IsMain())
        return ask();
    // The worker waits for the answer; the UI thread asks when it gets to it.
    std::promise<R> answer;
    std::future<R> result = answer.get_future();
    CallAfter([&answer, &ask] { answer.set_value(ask()); });
    return result.get();
}

void BuildWindow::SetProgressRange(int controlId, int maximum)
{
    OnUiThread([this, controlId, maximum] {
        if (wxGauge* gauge = Gauge(controlId))
            gauge->SetRange(std::max(maximum, 1));
    });
}

void BuildWindow::SetProgressPos(int controlId, int position)
{
    OnUiThread([this, controlId, position] {
        if (wxGauge* gauge = Gauge(controlId))
            gauge->SetValue(std::min(std::max(position, 0), gauge->GetRange()));
    });
}

void BuildWindow::SetText(int controlId, const wxString& text)
{
    OnUiThread([this, controlId, text] {
        if (wxWindow* control = FindWindow(controlId))
            control->SetLabel(text);
    });
}

void BuildWindow::SetPathText(int controlId, const wxString& text)
{
    // The name lines ellipsize in the middle to fit their width.
    SetText(controlId, text);
}

void BuildWindow::ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon)
{
    AskOnUiThread<int>([&] { return wxMessageBox(text, caption, wxOK | IconStyle(icon), this); });
}

CheckBoxAnswer BuildWindow::AskWithCheckBox(const wxString& text, const wxString& caption, const wxString& checkBoxText)
{
    return AskOnUiThread<CheckBoxAnswer>([&] {
        CCheckBoxMessageBox box(this);
        CCheckBoxMessageBox::SetCheckBoxTexts(checkBoxText, checkBoxText);
        const int pressed = box.DoMessageBox(text, wxYES_NO | wxICON_EXCLAMATION, caption);
        return CheckBoxAnswer{pressed == wxYES, box.GetCheckState() != 0};
    });
}

NewNameAnswer BuildWindow::AskNewName(const NewNameRequest& request)
{
    return AskOnUiThread<NewNameAnswer>([&] {
        wxBell();
        CGetNewPDFFileNameDlg dialog(this, request);
        if (dialog.ShowModal() != wxID_OK)
            return NewNameAnswer{};
        return NewNameAnswer{true, dialog.GetChoice(), dialog.GetNewName()};
    });
}

void BuildWindow::SetTrayTip(const wxString& tip)
{
    OnUiThread([this, tip] {
        if (tray_ && tray_->IsIconInstalled())
            tray_->SetIcon(wxArtProvider::GetIcon(kAnimationFrames[animationFrame_], wxART_OTHER, wxSize(16, 16)), tip);
    });
}

void BuildWindow::RestoreFromBackground()
{
    OnUiThread([this] {
        StopAnimation();
        if (!IsShown() || IsIconized())
            RestoreFromTray();
        inBackground_ = false;
    });
}

void BuildWindow::EndRun()
{
    OnUiThread([this] {
        if (IsModal())
            EndModal(wxID_OK);
    });
}

}  // namespace velmora
