/*
 * The address bar is a label next to a history combo box. The combo completes typed text from its
 * history and sends Enter, and paths dropped on it, to the folder tree, which checks the path
 * beside the window. It hands Tab on to the neighbouring pane. Each history entry other than the
 * computer name is passed to checks_, and saving keeps only the entries checks_ keeps. While
 * completing_ is set, text changes made by the combo itself do not start completion.
 */
#include "browser/ui/CAddressBar.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "browser/BrowserPaths.h"
#include "browser/ui/BrowserDialogs.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "browser/ui/PaneFocus.h"
#include "filelists/ui/PathDropTarget.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/Profile.h"
#include "resources/ids.h"

namespace {

// These are the profile section and the key prefix under which the history is stored.
constexpr const char* kSection = "Address Bar";
constexpr const char* kPrefix = "MRU List";

}  // namespace

// ------------------------------------------------------------------ history combo

CHistoryCombo::CHistoryCombo(wxWindow* parent, wxWindowID id, BrowserHost* host, BrowserDialogs* dialogs)
    : CItemTipComboBox(parent, id, wxDefaultSize, wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxTAB_TRAVERSAL),
      host_(host),
      dialogs_(dialogs),
      checks_(velmora::WindowThreadPost())
{
    // A drop on the combo goes to the tree, not into the text.
    SetDropTarget(new velmora::PathDropTarget([this](const std::vector<wxString>& paths) { OnDroppedPaths(paths); }));
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { GoToTypedPath(); });
    // The event is skipped so the default handling still runs. Completion is deferred until the
    // control has taken the new text.
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        if (!completing_)
            CallAfter([this] { CompleteTypedText(); });
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // After Delete or Backspace, the next text change is not completed, so deleting a
        // completed tail does not bring it straight back.
        completeNext_ = key != WXK_DELETE && key != WXK_BACK;
        if (key == WXK_TAB) {
            // Tab is consumed and moves focus to the next pane; Shift+Tab moves to the previous
            // one.
            if (host_)
                velmora::FocusNeighbourPane(*host_, velmora::Pane::AddressBar, !event.ShiftDown());
            return;
        }
        event.Skip();
    });
}

bool CHistoryCombo::IsComputerFolderName(const wxString& text)
{
    return CShellFolderTreeCtrl::IsComputerFolderName(text);
}

void CHistoryCombo::ShowEntries()
{
    completing_ = true;
    const wxString text = GetValue();
    // Set replaces the entries and clears the text, so the text is saved before and put back
    // after.
    Set(wxArrayString(history_.Entries().size(), history_.Entries().data()));
    SetValue(text);
    completing_ = false;
}

int CHistoryCombo::AddToHistory(const wxString& text)
{
    const int index = history_.AddToHistory(text);
    // A negative index means nothing was added; it is returned unchanged and the box is left as it
    // was.
    if (index < 0)
        return index;
    CheckEntry(history_.Entries()[static_cast<size_t>(index)]);
    completing_ = true;
    Set(wxArrayString(history_.Entries().size(), history_.Entries().data()));
    SetSelection(index);
    completing_ = false;
    return index;
}

wxString CHistoryCombo::LoadHistory(const velmora::Profile& profile, const wxString& section, const wxString& prefix,
                                    bool saveCurrentText, const wxString& currentTextKey)
{
    // Each loaded entry is checked. The saved current text then selects its matching entry if
    // there is one; otherwise it is simply shown.
    const wxString current = history_.LoadHistory(profile, section, prefix, saveCurrentText, currentTextKey);
    for (const wxString& entry : history_.Entries())
        CheckEntry(entry);
    ShowEntries();
    if (!current.empty()) {
        completing_ = true;
        const int found = history_.FindExact(current);
        if (found >= 0)
            SetSelection(found);
        else
            SetValue(current);
        completing_ = false;
    }
    return current;
}

void CHistoryCombo::SaveHistory(velmora::Profile& profile) const
{
    history_.SaveHistory(profile,
                         [this](const wxString& entry) { return IsComputerFolderName(entry) || checks_.Keeps(entry); });
}

void CHistoryCombo::CheckEntry(const wxString& entry)
{
    // The computer name is not a path, so it is never checked.
    if (!IsComputerFolderName(entry))
        checks_.Check(entry);
}

void CHistoryCombo::CompleteTypedText()
{
    if (!completionOn_ || !completeNext_)
        return;
    const wxString typed = GetValue();
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    // Example: with "/ho" typed and FindPrefix finding "/home/user", the text becomes "/home/user"
    // with "me/user" selected, from position 3 to the end. An exact match changes nothing.
    const int found = typed.empty() ? -1 : history_.FindPrefix(typed);
    if (found < 0 || history_.Entries()[static_cast<size_t>(found)] == typed)
        return;
    const wxString completed = history_.Entries()[static_cast<size_t>(found)];
    completing_ = true;
    // The typed part keeps its letters; the completed rest is selected, so typing on
    // replaces it. Typing inside the text keeps the caret where it was.
    const bool typingInside = from >= 0 && to < static_cast<long>(typed.length());
    ChangeValue(typed + completed.Mid(typed.length()));
    if (typingInside)
        SetSelection(from, to);
    else
        SetSelection(static_cast<long>(typed.length()), -1);
    completing_ = false;
}

void CHistoryCombo::GoToTypedPath()
{
    if (!host_)
        return;
    GoToTypedPath(velmora::NormaliseTypedPath(GetValue()), [this](const wxString& message) {
        // Without dialogs, the answer is never Retry.
        return dialogs_ && dialogs_->AskRetry(this, message, "Error");
    });
}

void CHistoryCombo::GoToTypedPath(const wxString& text, AskRetry askRetry)
{
    CLeftDirectoryTreeView* tree = host_->GetLeftDirectoryTreeView();
    // The computer name goes into the history at once, and the tree goes to the computer, which is
    // the empty path.
    if (IsComputerFolderName(text)) {
        AddToHistory(text);
        if (tree)
            tree->GoTo(wxString());
        return;
    }
    if (!tree)
        return;
    // The path is looked at beside the window: one that does not answer holds up only
    // this going there.
    tree->GoToTyped(
        text, [this, text] { AddToHistory(text); },
        [this, text, askRetry] {
            if (askRetry(wxString::Format("Path \"%s\" is not accessible", text)))
                GoToTypedPath(text, askRetry);
        },
        [this] { ShowListFolder(); });
}

void CHistoryCombo::ShowListFolder()
{
    CRightFileListView* list = host_->GetRightFileListView();
    if (!list)
        return;
    // This is set while the text is replaced, so no completion follows.
    completing_ = true;
    ChangeValue(list->GetCurrentFolder());
    completing_ = false;
}

void CHistoryCombo::OnDroppedPaths(const std::vector<wxString>& paths)
{
    // Only the first dropped path is used; the tree decides whether to go to it or to the folder
    // holding it.
    if (!host_ || paths.empty() || paths.front().empty())
        return;
    if (CLeftDirectoryTreeView* tree = host_->GetLeftDirectoryTreeView())
        tree->GoToDropped(paths.front());
}

// ------------------------------------------------------------------ the bar

CAddressBar::CAddressBar(wxWindow* parent, BrowserHost* host, std::unique_ptr<BrowserDialogs> dialogs)
    : wxPanel(parent, ids::browser::kAddressBar, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WxBrowserDialogs>())
{
    label_ = new wxStaticText(this, ids::browser::kAddressLabel, "Address");
    combo_ = new CHistoryCombo(this, ids::browser::kAddressCombo, host, dialogs_.get());
    // A narrow bar keeps the combo box at a usable width instead of squeezing it.
    const int minimumWidth = std::max(20, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    combo_->SetMinSize(wxSize(minimumWidth, -1));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(label_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // A proportion of 1 gives the combo all the width the label does not use.
    sizer->Add(combo_, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 3);
    SetSizer(sizer);
}

CAddressBar::~CAddressBar() = default;

wxString CAddressBar::LoadHistory(const velmora::Profile& profile)
{
    // true asks for the current text to be saved too; the key for it is the default one.
    return combo_->LoadHistory(profile, kSection, kPrefix, true);
}

void CAddressBar::SaveHistory(velmora::Profile& profile)
{
    combo_->SaveHistory(profile);
}
