/*
 * Runs the settings sheet's commands and the modal dialog that edits its pages.
 * CPDFSettingsPropertySheet wraps the SettingsPages store: DoModal builds a
 * CPDFSettingsSheetDialog, runs it and writes everything to disk on OK, and the project-file
 * commands save or load through file dialogs and report the outcome through reporter_. The dialog
 * builds one page per tab but initialises a page only the first time it is shown, tracked in
 * shown_. Before any tab change, the page being left must accept its values. At OK only shown
 * pages commit, in tab order, and the OK may wait on folderLook_ while the General page's
 * destination folder is checked.
 */
#include "settings/ui/CPDFSettingsPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/FieldHeights.h"
#include "controls/ui/FileDialogOptions.h"
#include "controls/ui/PageTurnKeys.h"
#include "controls/ui/access/LabelTies.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/WorkArea.h"
#include "settings/ui/CPDFSettingsDocumentInfoPropertyPage.h"
#include "settings/ui/CPDFSettingsFontOptionsPropertyPage.h"
#include "settings/ui/CPDFSettingsGeneralPropertyPage.h"
#include "settings/ui/CPDFSettingsImageLayoutPropertyPage.h"
#include "settings/ui/CPDFSettingsMultipageTIFFImagePropertyPage.h"
#include "settings/ui/CPDFSettingsPDFOptimizeOptionsPropertyPage.h"
#include "settings/ui/CPDFSettingsPDFPageHeaderFooterPropertyPage.h"
#include "settings/ui/CPDFSettingsPDFWatermarksPropertyPage.h"
#include "settings/ui/CPDFSettingsPDFSecurityPropertyPage.h"
#include "settings/ui/CPDFSettingsPDFViewerOptionsPropertyPage.h"
#include "settings/ui/CPDFSettingsPageOptionsPropertyPage.h"

using namespace velmora;

namespace {
constexpr const char* kProjectFilter = "Project Files (*.upr)|*.upr||";

// Maps the sheet's MessageIcon to a wxMessageBox style; any icon not listed here gets the
// exclamation style.
long SheetIconStyle(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return wxICON_ERROR;
    case MessageIcon::Information: return wxICON_INFORMATION;
    case MessageIcon::Warning: return wxICON_WARNING;
    default: return wxICON_EXCLAMATION;
    }
}

// The message, then why (the reason names the file).
wxString WithCause(const wxString& message, const wxString& reason)
{
    // With an empty reason the message stands alone, with no trailing newline; otherwise "Can't
    // load PDF settings." with reason "R" becomes "Can't load PDF settings.\nR".
    return reason.empty() ? message : message + "\n" + reason;
}

// The default reporter_; every message it shows has a single OK button.
void ShowMessageBox(wxWindow* owner, const wxString& message, const wxString& caption, MessageIcon icon)
{
    wxMessageBox(message, caption, wxOK | SheetIconStyle(icon), owner);
}
}  // namespace

// ------------------------------------------------------------------ the sheet

CPDFSettingsPropertySheet::CPDFSettingsPropertySheet(Profile& profile, const SecretBox& secrets,
                                                     std::function<int()> focusedPane, SettingsSheetServices services)
    : SettingsPages(profile, secrets, std::move(focusedPane)), services_(std::move(services)), reporter_(ShowMessageBox)
{
}

// The dialog is built but not shown; the caller owns it, as DoModal's unique_ptr does.
CPDFSettingsSheetDialog* CPDFSettingsPropertySheet::CreateDialog(wxWindow* parent, int firstPage)
{
    return new CPDFSettingsSheetDialog(parent, *this, firstPage);
}

int CPDFSettingsPropertySheet::DoModal(wxWindow* parent, int firstPage)
{
    // Before the page shows empty password boxes: why they are empty.
    TellPasswordProblem(parent);
    // The dialog is destroyed before StoreSettings runs, so the write and its messages happen with
    // no sheet window open.
    std::unique_ptr<CPDFSettingsSheetDialog> dialog(CreateDialog(parent, firstPage));
    const int result = dialog->ShowModal();
    dialog.reset();
    // Written now, not only at exit: a crash loses nothing confirmed, and a program
    // started meanwhile reads what the user chose.
    if (result == wxID_OK)
        StoreSettings(parent);
    return result;
}

void CPDFSettingsPropertySheet::StoreSettings(wxWindow* owner)
{
    wxString error;
    // The password messages come before the write failure's message, and each of them is told at
    // most once.
    const bool written = StoreAllSettings(&error);
    TellPasswordProblem(owner);
    if (!written)
        reporter_(owner, error, "Save Settings", MessageIcon::Warning);
}

void CPDFSettingsPropertySheet::TellPasswordProblem(wxWindow* owner)
{
    // Each flag is set before its message, so each problem is told at most once per sheet object,
    // however often DoModal, StoreSettings or LoadProjectFrom call this.
    if (!StoredPasswordProblem().empty() && !storedPasswordProblemTold_) {
        storedPasswordProblemTold_ = true;
        reporter_(owner,
                  "Stored passwords cannot be read: " + StoredPasswordProblem() +
                      "\nThey are kept as they are; the PDF security passwords stay empty until they can be "
                      "read or new ones are entered.",
                  "PDF Security", MessageIcon::Warning);
    }
    // This check does not depend on the first, so one call can show both messages.
    if (PasswordProblem().empty() || passwordProblemTold_)
        return;
    passwordProblemTold_ = true;
    reporter_(owner,
              "Stored passwords cannot be kept: " + PasswordProblem() +
                  "\nThe PDF security passwords are not saved; every other setting is.",
              "Save Settings", MessageIcon::Warning);
}

void CPDFSettingsPropertySheet::SaveProjectCommand(wxWindow* owner)
{
    // The first argument false makes this a save dialog, with "upr" as the default extension.
    CQXFileDialog dialog(false, "upr", wxEmptyString, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                         kProjectFilter, owner);
    dialog.SetTitle("Save Settings");
    // Cancel, or an OK with an empty path, does nothing.
    if (dialog.DoModal() != CQXFileDialog::IDOK || dialog.GetChosenPath().empty())
        return;
    // The dialog asked before a file there could be replaced; a file that takes the
    // name after that is kept.
    const wxString path = dialog.GetChosenPath();
    SaveProjectTo(owner, path, wxFileExists(path) ? ExistingProject::Replace : ExistingProject::Keep);
}

void CPDFSettingsPropertySheet::LoadProjectCommand(wxWindow* owner)
{
    // The first argument true makes this an open dialog, and the chosen file must already exist.
    CQXFileDialog dialog(true, "upr", wxEmptyString, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                         kProjectFilter, owner);
    dialog.SetTitle("Load Settings");
    if (dialog.DoModal() != CQXFileDialog::IDOK || dialog.GetChosenPath().empty())
        return;
    LoadProjectFrom(owner, dialog.GetChosenPath());
}

void CPDFSettingsPropertySheet::SaveProjectTo(wxWindow* owner, const wxString& path, ExistingProject existing)
{
    // The current settings are stored first; a failure there is reported on its own, before the
    // project file's result.
    StoreSettings(owner);
    wxString reason;
    if (SaveSettingsToProjectFile(path, &reason, existing)) {
        reporter_(owner, "PDF settings save to file successful.", "Save Settings", MessageIcon::Information);
        return;
    }
    reporter_(owner, WithCause("Can't save PDF settings.", reason), "Save Settings", MessageIcon::Warning);
}

void CPDFSettingsPropertySheet::LoadProjectFrom(wxWindow* owner, const wxString& path)
{
    wxString reason;
    // The reason is filled in by the load and is appended to the failure message only when it is
    // not empty.
    if (LoadSettingsFromProjectFile(path, &reason)) {
        // The password report comes before the success message.
        TellPasswordProblem(owner);
        reporter_(owner, "PDF settings load from file successful.", "Load Settings", MessageIcon::Information);
    } else {
        reporter_(owner, WithCause("Can't load PDF settings.", reason), "Load Settings", MessageIcon::Warning);
    }
    // This runs on success and on failure alike, so the profile is read back into the pages either
    // way.
    LoadAllSettings();
}

// ------------------------------------------------------------------ the dialog

CPDFSettingsSheetDialog::CPDFSettingsSheetDialog(wxWindow* parent, CPDFSettingsPropertySheet& sheet, int firstPage)
    : sheet_(sheet)
{
    // The base class is default-constructed, so the window is created here, resizable, before any
    // button or page is added.
    Create(parent, wxID_ANY, CPDFSettingsPropertySheet::kCaption, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The sheet takes the icons of the parent's top-level window; with no parent, or a top that is
    // not a wxTopLevelWindow, it keeps its default icons.
    if (wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(top))
            SetIcons(frame->GetIcons());
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();

    // The General page is also kept typed in general_, because GetBuildModeFromControls asks it
    // directly.
    general_ = new CPDFSettingsGeneralPropertyPage(book, *this, *sheet.GetGeneralPage());
    pages_[kTabGeneral] = general_;
    pages_[kTabPageOptions] = new CPDFSettingsPageOptionsPropertyPage(book, *this, *sheet.GetPageOptionsPage());
    pages_[kTabHeaderFooter] = new CPDFSettingsPDFPageHeaderFooterPropertyPage(book, *this, *sheet.GetHeaderFooterPage());
    pages_[kTabDocumentInfo] = new CPDFSettingsDocumentInfoPropertyPage(book, *this, *sheet.GetDocumentInfoPage());
    pages_[kTabSecurity] = new CPDFSettingsPDFSecurityPropertyPage(book, *this, *sheet.GetSecurityPage());
    pages_[kTabImageLayout] = new CPDFSettingsImageLayoutPropertyPage(book, *this, *sheet.GetImageLayoutPage());
    pages_[kTabTiffOptions] = new CPDFSettingsMultipageTIFFImagePropertyPage(book, *this, *sheet.GetTIFFImagePage());
    pages_[kTabViewerOptions] = new CPDFSettingsPDFViewerOptionsPropertyPage(book, *this, *sheet.GetViewerOptionsPage());
    pages_[kTabWatermarks] = new CPDFSettingsPDFWatermarksPropertyPage(book, *this, *sheet.GetWatermarksPage());
    pages_[kTabFontEmbedding] = new CPDFSettingsFontOptionsPropertyPage(book, *this, *sheet.GetFontOptionsPage());
    pages_[kTabOptimizing] = new CPDFSettingsPDFOptimizeOptionsPropertyPage(book, *this, *sheet.GetOptimizeOptionsPage());
    for (int tab = 0; tab < kSettingsTabCount; ++tab) {
        // Tab labels take "&" as a mnemonic mark; a doubled one shows as itself.
        wxString caption = wxString::FromUTF8(kSettingsPageInfos[tab].caption);
        // For example, "A & B" becomes "A && B" and shows as "A & B" with no mnemonic.
        caption.Replace("&", "&&");
        book->AddPage(pages_[tab], caption);
        // Labels are tied and fields are sized per page after it is in the book, before any layout
        // measures it.
        velmora::access::TieLabelsToTheirFields(pages_[tab]);
        FitFieldsToTheirText(pages_[tab]);
    }
    LayoutDialog();
    // A screen too narrow for the pages (large text): they lay themselves out narrower,
    // so that every control shows; what is still too wide then scrolls.
    if (const int excess = ExcessOverWorkArea(this, GetSizer()->GetMinSize()).x; excess > 0) {
        int widest = 0;
        for (SettingsPropertyPage* page : pages_)
            widest = std::max(widest, page->GetBestSize().x);
        for (SettingsPropertyPage* page : pages_) {
            page->GiveUpWidth(page->GetBestSize().x - (widest - excess));
            page->InvalidateBestSize();
        }
        LayoutDialog();
    }
    KeepInWorkArea(this, {pages_.begin(), pages_.end()});

    // The General page is always set up: the TIFF page follows its build mode.
    ShowPage(kTabGeneral);
    if (firstPage > kTabGeneral && firstPage < kSettingsTabCount) {
        book->ChangeSelection(firstPage);
        ShowPage(firstPage);
    }

    // Changing lets the page being left veto; Changed initialises or activates the page being
    // entered.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CPDFSettingsSheetDialog::OnPageChanging, this);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CPDFSettingsSheetDialog::OnPageChanged, this);
    // A font box or a list would read Ctrl+PageDown as its own PageDown.
    TurnPagesByKeys(this, book);
    // A message box or a chooser disables the sheet, which loses its focused control;
    // it gets it back when the box closes.
    focusReturn_ = std::make_unique<FocusReturn>(this, [book] { return book->GetCurrentPage(); });
    // These handlers do not Skip, so the dialog's default OK and Cancel handling never runs;
    // closing goes only through ConfirmSheet and CancelSheet.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ConfirmSheet(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelSheet(); }, wxID_CANCEL);
    // However the sheet goes, the look at its folder goes with it: nothing is applied
    // when the folder answers later.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Skip keeps the base class's show handling running.
        event.Skip();
        if (!event.IsShown())
            folderLook_.DropAll();
    });
}

int CPDFSettingsSheetDialog::GetCurrentTab() const
{
    // Returns wxNOT_FOUND when no page is selected, which every caller checks.
    return const_cast<CPDFSettingsSheetDialog*>(this)->GetBookCtrl()->GetSelection();
}

void CPDFSettingsSheetDialog::ShowPage(int tab)
{
    // InitPage runs once per tab for the dialog's life; OnSetActive runs each time the tab is
    // shown.
    if (!shown_[tab]) {
        shown_[tab] = true;
        pages_[tab]->InitPage();
    }
    pages_[tab]->OnSetActive();
}

void CPDFSettingsSheetDialog::OnPageChanging(wxBookCtrlEvent& event)
{
    // wxNOT_FOUND means no page was selected before, so there is nothing to leave.
    int current = event.GetOldSelection();
    if (current != wxNOT_FOUND && !pages_[current]->ExchangeFromControls())
        event.Veto();
}

void CPDFSettingsSheetDialog::OnPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetSelection() != wxNOT_FOUND)
        ShowPage(event.GetSelection());
}

bool CPDFSettingsSheetDialog::SwitchToTab(int tab)
{
    // ChangeSelection sends no events, so the leaving check and ShowPage are done here, as the
    // event handlers would do them.
    int current = GetCurrentTab();
    if (tab == current)
        return true;
    if (current != wxNOT_FOUND && !pages_[current]->ExchangeFromControls())
        return false;
    GetBookCtrl()->ChangeSelection(tab);
    ShowPage(tab);
    return true;
}

// False means either that a page refused or that the folder is being looked at; in the second case
// the callback finishes the OK later.
bool CPDFSettingsSheetDialog::ConfirmSheet()
{
    // OK again while the folder is looked at: the first OK goes on.
    if (folderLook_.AnyWanted())
        return false;
    int current = GetCurrentTab();
    if (current != wxNOT_FOUND && !pages_[current]->ExchangeFromControls())
        return false;
    // The folder is asked for only when the General page has been shown; otherwise no look starts.
    const wxString folder = shown_[kTabGeneral] ? sheet_.GetGeneralPage()->FolderToLookAt() : wxString();
    if (folder.empty())
        return ApplyPages();
    // A folder on a mount that does not answer holds up this OK only, never the window.
    folderLook_.Start<bool>(
        folder, [folder = folder.Clone()](const velmora::ReadingsBesideWindow::Ticket&) { return wxFileName::DirExists(folder); },
        [this, folder](bool there) {
            // The General page gets the answer before ApplyPages, so the answer is in place when
            // its values commit.
            sheet_.GetGeneralPage()->FolderFound(folder, there);
            ApplyPages();
        });
    return false;
}

bool CPDFSettingsSheetDialog::ApplyPages()
{
    // Pages commit in tab order; the first that refuses keeps the sheet open on itself,
    // and the pages before it stay committed.
    for (int tab = 0; tab < kSettingsTabCount; ++tab)
        if (shown_[tab] && !pages_[tab]->ApplyDialogValues())
            return false;
    // Close picks EndModal or Hide, depending on how the dialog is running.
    Close(wxID_OK);
    return true;
}

void CPDFSettingsSheetDialog::CancelSheet()
{
    // Dropping any pending look means its later answer applies nothing after Cancel.
    folderLook_.DropAll();
    // Only shown pages are cancelled, since only they were initialised.
    for (int tab = 0; tab < kSettingsTabCount; ++tab)
        if (shown_[tab])
            pages_[tab]->CancelDialogValues();
    Close(wxID_CANCEL);
}

void CPDFSettingsSheetDialog::Close(int result)
{
    // A dialog from CreateDialog that is not modal only records its result and hides; the caller
    // destroys it.
    if (IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
        Hide();
    }
}

// Pages are matched by pointer; a window that is not a page, or is already current, changes
// nothing.
void CPDFSettingsSheetDialog::ActivatePage(wxWindow* page)
{
    for (int tab = 0; tab < kSettingsTabCount; ++tab)
        if (pages_[tab] == page && GetCurrentTab() != tab) {
            GetBookCtrl()->ChangeSelection(tab);
            ShowPage(tab);
        }
}

void CPDFSettingsSheetDialog::ReportMessage(wxWindow* owner, const wxString& message, const wxString& caption,
                                            MessageIcon icon)
{
    // Page messages go through the sheet's reporter, so a reporter set with SetMessageReporter
    // receives them too.
    sheet_.GetMessageReporter()(owner, message, caption, icon);
}

const FontManager& CPDFSettingsSheetDialog::Fonts()
{
    const SettingsSheetServices& services = sheet_.GetServices();
    // Without an installedFonts service the program-wide TheFontManager is used. Otherwise the
    // service is called once, at first use, and its fonts are cached for the dialog's life.
    if (!services.installedFonts)
        return TheFontManager();
    if (!fonts_)
        fonts_.emplace(services.installedFonts());
    return *fonts_;
}

int CPDFSettingsSheetDialog::GetBuildModeFromControls()
{
    return general_->GetBuildModeFromControls();
}
