/*
 * Builds the four page tools' pages and the table that ties each ToolKind to its page, its
 * caption, its control ids and its start buttons. A derived page constructs its list, then calls
 * Finish, which lays out the shared controls in dialog units and binds them. A start runs in
 * order: ReadControls and TakeOptions fill the model, BeginStart checks the fields and names what
 * must be read from disk, startChecks_ reads that beside the window, and FinishStart ends the
 * checks and runs the driver under the progress window. Options windows are shown modeless, and
 * the sheet's modal step stays held until the last one closes.
 */
#include "tools/ui/ToolPages.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iterator>

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/access/LabelTies.h"
#include "controls/ui/access/ReaderName.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/ToolListDialogs.h"
#include "engine/ui/WindowRunView.h"
#include "resources/ids.h"
#include "tools/ToolRun.h"
#include "tools/ui/CToolProgressDlg.h"
#include "tools/ui/DialogTemplate.h"
#include "tools/ui/ToolOptionsDialogs.h"

using velmora::ControlKind;
using velmora::ToolKind;

namespace {

// The lists' chooser opens in the folder the sheet keeps for them.
std::unique_ptr<BuildListDialogs> AddFilesDialogs(const ToolPageServices& services)
{
    return std::make_unique<ToolListDialogs>(services.addFilesFolder);
}

// Gives each row a plain function pointer of the type ToolSheetRow::makePage expects; the page is
// created as a child of `parent`, which destroys it along with itself.
template <class Page>
CToolPageBase* MakePage(wxWindow* parent, const ToolPageServices& services)
{
    return new Page(parent, services);
}

// The page tools' rows, in ToolKind's order.
constexpr ToolSheetRow kSheetRows[] = {
    {ToolKind::kMerger, &MakePage<CPDFToolsPDFFileMergerPropertyPage>, "PDF Merger", ids::tools::kOpenMerger,
     ids::tools::page::kMerger, {"Merge &selected PDF", "&Merge all PDF", 139, 230, 229, 230, 82}},
    {ToolKind::kSplitter, &MakePage<CPDFToolsPDFFileSplitterPropertyPage>, "PDF Splitter", ids::tools::kOpenSplitter,
     ids::tools::page::kSplitter, {"Split &selected PDF", "S&plit all PDF", 139, 230, 229, 230, 82}},
    {ToolKind::kExtractor, &MakePage<CPDFToolsPDFPageExtractorPropertyPage>, "PDF Page Extractor",
     ids::tools::kOpenExtractor, ids::tools::page::kExtractor,
     {"Extract &selected PDF", "&Extract all PDF", 139, 230, 229, 230, 82}},
    {ToolKind::kRemover, &MakePage<CPDFToolsPDFPageRemoverPropertyPage>, "PDF Page Remover", ids::tools::kOpenRemover,
     ids::tools::page::kRemover,
     {"Remove PDF pages from &selected PDF files", "R&emove PDF pages from all PDF files", 137, 230, 137, 248, 174}},
};

// Row i must hold the kind whose ToolIndex is i, because GetToolSheetRow indexes the table
// directly; this runs at compile time through the static_assert below.
constexpr bool InToolKindOrder()
{
    for (std::size_t i = 0; i < std::size(kSheetRows); ++i)
        if (velmora::ToolIndex(kSheetRows[i].kind) != i)
            return false;
    return true;
}

// Together with the order check, every kind has exactly one row at its own index, so a missing or
// reordered row stops the build.
static_assert(std::size(kSheetRows) == velmora::kToolKindCount, "every ToolKind has its row of the sheet");
static_assert(InToolKindOrder(), "the sheet's rows are listed in ToolKind's order");

// How low the source list may become on a low screen, in dialog units: a few rows.
constexpr int kLowestList = 48;

// The naming choice's items, split at the newline: index 0 keeps the source's name, and index 1
// turns on the name edit (see UpdateNameEnabling).
constexpr const char* kNameModes = "Same as source PDF file name\nEnter destination PDF file name (prefix)";

// wxDynamicCast gives null when the id is missing or is not a text control, so it is only used for
// ids that Finish created as edits.
wxTextCtrl* PageEdit(wxWindow* window, int id) { return wxDynamicCast(window->FindWindow(id), wxTextCtrl); }

}  // namespace

// Always in range, because of the two static_asserts above.
const ToolSheetRow& GetToolSheetRow(ToolKind kind)
{
    return kSheetRows[velmora::ToolIndex(kind)];
}

CToolPageBase::CToolPageBase(wxWindow* parent, ToolKind kind, const ToolPageServices& services,
                             std::unique_ptr<velmora::ToolPageModel> model)
    : wxScrolledWindow(parent, wxID_ANY),
      kind_(kind),
      ids_(GetToolSheetRow(kind).ids),
      services_(services),
      model_(std::move(model))
{
    // The checks before a run are read beside the window: one that gets no thread means
    // the run could not start, whatever folder it would have looked at.
    startChecks_.SayNoThreadAs(velmora::ToolNoThreadText(kind));
    // The default shows the failure as a message box owned by the page, with the failure's icon
    // mapped to a wx style.
    showFailure = [this](const velmora::ValidationFailure& failure) {
        wxMessageBox(failure.message, failure.caption, wxOK | velmora::MessageIconStyle(failure.icon), this);
    };
}

CToolPageBase::~CToolPageBase() = default;

void CToolPageBase::Finish(CToolSourceListView* list)
{
    // Must be set before anything below, since the bindings and GiveUpHeight reach the list
    // through list_.
    list_ = list;
    // Screen readers call the list by its group's title.
    list_->GetListCtrl()->SetAccessibleName("Source PDF File List");
    progress_ = std::make_unique<CToolProgressDlg>(this, kind_);
    const ToolStartLook& look = GetToolSheetRow(kind_).look;
    // A page whose ids give nameMode 0 has no naming choice; it gets one wide name edit, and the
    // choice's binding and enabling are skipped.
    const bool merger = ids_.nameMode == 0;
    velmora::BuildControls(this, {
        {ControlKind::kGroup, -1, "Source PDF File List", 5, 6, 312, 162},
        {ControlKind::kButton, ids_.addFiles, "&Add Files", 11, 148, 54, 14},
        {ControlKind::kButton, ids_.addFolders, "Add &Folders", 72, 148, 54, 14},
        {ControlKind::kButton, ids_.moveUp, "Move &Up", 134, 148, 54, 14},
        {ControlKind::kButton, ids_.moveDown, "Move &Down", 196, 148, 54, 14},
        {ControlKind::kButton, ids_.remove, "&Remove", 258, 148, 54, 14},
        {ControlKind::kGroup, -1, "Destination PDF File", 5, 173, 312, 51},
        {ControlKind::kLabel, -1, "File Name:", 16, 191, 41, 8},
    });
    if (merger) {
        // The edit spans x 67 to 289, the same as the location edit; otherwise the choice takes 67
        // to 207 (74 is its drop-down height) and a narrower edit takes 212 to 289.
        velmora::BuildControls(this, {{ControlKind::kEdit, ids_.name, "", 67, 189, 222, 12}});
    } else {
        velmora::BuildControls(this, {
            {ControlKind::kChoice, ids_.nameMode, kNameModes, 67, 189, 140, 74},
            {ControlKind::kEdit, ids_.name, "", 212, 189, 77, 12},
        });
    }
    // The start buttons come from the row's look: for the first three tools the selected button
    // sits at (139,230) and the all button at (229,230), both 82 wide, so 139+82=221 leaves a gap
    // of 8. The remover's longer labels stack at x 137, 174 wide, at y 230 and 248.
    velmora::BuildControls(this, {
        {ControlKind::kLabel, -1, ".pdf", 294, 191, 16, 8},
        {ControlKind::kLabel, -1, "Location:", 16, 207, 41, 8},
        {ControlKind::kEdit, ids_.location, "", 67, 205, 222, 12},
        {ControlKind::kButton, ids_.chooseLocation, ">>", 292, 204, 22, 14},
        {ControlKind::kButton, ids_.options, "&Options", 11, 230, 54, 14},
        {ControlKind::kButton, ids_.startSelected, look.startSelected, look.startSelectedX, look.startSelectedY,
         look.startWidth, 14},
        {ControlKind::kButton, ids_.startAll, look.startAll, look.startAllX, look.startAllY, look.startWidth, 14},
    });
    // The caption is found by its text, so it must stay exactly "File Name:" here and in the
    // control list above.
    if (!merger) {
        // "File Name:" captions the naming list beside it and the name after the list.
        for (wxWindow* child : GetChildren())
            if (auto* caption = dynamic_cast<wxStaticText*>(child); caption && caption->GetLabel() == "File Name:")
                velmora::access::TieCaptionAlso(caption, FindWindow(ids_.name));
    }
    velmora::access::SetReaderName(FindWindow(ids_.chooseLocation), "Browse for the destination");
    // The list fills the group's inside, starting at (11,16) and 300 by 128 dialog units, so it
    // ends at y 144, above the button row at 148.
    list_->SetSize(wxRect(ConvertDialogToPixels(wxPoint(11, 16)), ConvertDialogToPixels(wxSize(300, 128))));
    SetMinSize(velmora::DialogUnitsSize(this, 322, 273));
    // Files dropped anywhere on the page go to its list.
    SetDropTarget(CDragDropFileListCtrl::NewDropTarget(list_));

    // Each list button forwards its command to the list view. The init-capture is needed because a
    // structured binding cannot be captured directly before C++20.
    const std::pair<int, int> listButtons[] = {
        {ids_.addFiles, ids::kListAddFiles}, {ids_.addFolders, ids::kListAddFolders},
        {ids_.moveUp, ids::kListMoveUp},     {ids_.moveDown, ids::kListMoveDown},
        {ids_.remove, ids::kListRemove},
    };
    for (const auto& [button, command] : listButtons)
        Bind(wxEVT_BUTTON, [this, command = command](wxCommandEvent&) { list_->ExecuteCommand(command); }, button);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseLocation(); }, ids_.chooseLocation);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowOptions(); }, ids_.options);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Start(1); }, ids_.startAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Start(0); }, ids_.startSelected);
    if (!merger) {
        Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateNameEnabling(); }, ids_.nameMode);
        // Sets the name edit's first state from the choice's initial selection.
        UpdateNameEnabling();
    }
}

int CToolPageBase::GiveUpHeight(int pixels)
{
    // The list shrinks by up to `pixels` but never below kLowestList dialog units, converted to
    // pixels for this window.
    return velmora::GiveUpHeight(this, list_, pixels, ConvertDialogToPixels(wxSize(0, kLowestList)).y);
}

velmora::SourceItem CToolPageBase::ItemAt(int index) const
{
    const velmora::FileListItem* item = list_->GetItem(index);
    velmora::SourceItem source;
    source.fullPath = item->FullPath();
    source.fileName = item->name;
    // A negative size is clamped to 0 before the unsigned cast, so -1 becomes 0 rather than a huge
    // value.
    source.size = static_cast<std::uint64_t>(std::max<std::int64_t>(item->size, 0));
    source.rotation = item->Rotation();
    return source;
}

void CToolPageBase::UpdateNameEnabling()
{
    // The model keeps the mode a start read until the run has taken it.
    auto* mode = wxDynamicCast(FindWindow(ids_.nameMode), wxChoice);
    // Only bound on pages that have the choice. A selection above 0 turns the edit on; 0, or -1
    // when nothing is selected, turns it off.
    PageEdit(this, ids_.name)->Enable(mode->GetSelection() > 0);
}

void CToolPageBase::ReadControls()
{
    model_->name = PageEdit(this, ids_.name)->GetValue();
    model_->location = PageEdit(this, ids_.location)->GetValue();
    // Only a page with the naming choice sets nameMode: any selection above 0 gives 1, and
    // everything else gives 0.
    if (auto* mode = wxDynamicCast(FindWindow(ids_.nameMode), wxChoice))
        model_->nameMode = mode->GetSelection() > 0 ? 1 : 0;
}

void CToolPageBase::ChooseLocation()
{
    CFolderDialog dialog(velmora::tooltexts::kLocationTitle, PageEdit(this, ids_.location)->GetValue(), this,
                         CFolderDialog::BIF_RETURNONLYFSDIRS | CFolderDialog::BIF_EDITBOX |
                             CFolderDialog::BIF_NEWDIALOGSTYLE);
    // Running through RunModalStep keeps the sheet disabled while the folder dialog is open; any
    // answer but IDOK leaves the field as it was.
    if (RunModalStep([&] { return dialog.DoModal(); }) != CFolderDialog::IDOK)
        return;
    const wxString& folder = dialog.GetFolderPath();
    // An empty or nonexistent folder is ignored. ChangeValue sets the text without sending a text
    // event.
    if (!folder.empty() && wxDirExists(folder))
        PageEdit(this, ids_.location)->ChangeValue(folder);
}

// Begin and End bracket the step only when a sheet was given; the step's own result is returned
// unchanged.
int CToolPageBase::RunModalStep(const std::function<int()>& step)
{
    if (services_.sheet)
        services_.sheet->BeginModalStep();
    const int result = step();
    if (services_.sheet)
        services_.sheet->EndModalStep();
    return result;
}

void CToolPageBase::ShowOptionsWindow(CToolOptionsDlg* dialog)
{
    // Only the first window begins a modal step. A replaced window loses its handler before it is
    // destroyed, so its close does not end the step, and the one Begin pairs with the newest
    // window's close. optionsWindow_ is a weak reference, so it turns null once a window destroys
    // itself.
    if (optionsWindow_) {
        optionsWindow_->ForgetClosedHandler();
        optionsWindow_->Destroy();
    } else if (services_.sheet) {
        services_.sheet->BeginModalStep();
    }
    optionsWindow_ = dialog;
    dialog->ShowModeless([this] {
        if (services_.sheet)
            services_.sheet->EndModalStep();
    });
}

void CToolPageBase::Start(int all)
{
    // Pressed again while the disk is read: the first start goes on, and the model keeps
    // what it read.
    if (startChecks_.AnyWanted())
        return;
    // The model needs the fields and the committed options before BeginStart checks them.
    ReadControls();
    TakeOptions();
    std::vector<velmora::SourceItem> chosen;
    for (int index : all ? AllIndexes() : SelectedIndexes())
        chosen.push_back(ItemAt(index));
    velmora::DiskChecks toRead;
    // Either a failure is returned, or toRead is filled with what must be read from disk.
    const velmora::CheckResult failure = model_->BeginStart(chosen, services_.shell, &toRead);
    // The fields keep their trimmed form.
    PageEdit(this, ids_.name)->ChangeValue(model_->name);
    PageEdit(this, ids_.location)->ChangeValue(model_->location);
    if (failure) {
        showFailure(*failure);
        return;
    }
    // toRead moves into the reader. The Wanted test lets the reading stop early once DropReadings
    // drops it, and a dropped start never reaches FinishStart.
    startChecks_.Start<velmora::CheckResult>(
        model_->location,
        [toRead = std::move(toRead)](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            return velmora::ReadDiskChecks(toRead, [&ticket] { return ticket.Wanted(); });
        },
        [this, all](velmora::CheckResult answer) { FinishStart(all, std::move(answer)); });
}

void CToolPageBase::DropReadings()
{
    // Drops both the page's pending start and the list's own readings.
    startChecks_.DropAll();
    list_->DropReadings();
}

void CToolPageBase::FinishStart(int all, velmora::CheckResult diskAnswer)
{
    // Nothing is read again here: the run copies the list when it starts, names a source
    // it cannot open and passes over it, and refuses a destination that is one of its
    // sources, whether that changed before the run or during it.
    if (const velmora::CheckResult failure = model_->FinishStart(std::move(diskAnswer))) {
        showFailure(*failure);
        return;
    }
    // With no driver the checks still run, but nothing is started.
    if (!services_.driver)
        return;
    // The progress window runs modally with the sheet disabled. Its inputs are gathered here,
    // after the disk answered, from the list as it is now.
    RunModalStep([&] { return progress_->RunTool(*services_.driver, RunInputs(all)); });
}

velmora::ToolRunInputs CToolPageBase::RunInputs(int all) const
{
    // allFiles and the sources are added to what the model took at the start. The password comes
    // from the committed options, so unsaved edits in an open options window do not reach the run.
    velmora::ToolRunInputs inputs = model_->RunInputs();
    inputs.allFiles = all != 0;
    for (int index : all ? AllIndexes() : SelectedIndexes())
        inputs.sources.push_back(ItemAt(index));
    const velmora::PasswordOptions& password = CommittedPassword();
    inputs.passwordUse = velmora::PasswordUseOf(password.mode);
    inputs.ownerPassword = password.password;
    return inputs;
}

// ------------------------------------------------------------------ the pages

void CPasswordOptionsToolPage::ShowOptions()
{
    // Passes the page's kind so that a tool using this page shows its own caption in the options
    // window.
    ShowOptionsWindow(new CPDFFileMergerOptionsDlg(this, GetKind(), options_));
}

CPDFToolsPDFFileMergerPropertyPage::CPDFToolsPDFFileMergerPropertyPage(wxWindow* parent,
                                                                       const ToolPageServices& services)
    : CPasswordOptionsToolPage(parent, ToolKind::kMerger, services,
                               std::make_unique<velmora::ToolPageModel>(ToolKind::kMerger))
{
    // Finish is called only after the base is built and the tool's list exists, as Finish
    // requires.
    Finish(new CDragDropFileListViewForPDFMerger(this, services.lists, AddFilesDialogs(services)));
}

CPDFToolsPDFFileSplitterPropertyPage::CPDFToolsPDFFileSplitterPropertyPage(wxWindow* parent,
                                                                           const ToolPageServices& services)
    : CToolPage(parent, ToolKind::kSplitter, services, std::make_unique<velmora::SplitterPageModel>())
{
    Finish(new CDragDropFileListViewForPDFSplitter(this, services.lists, AddFilesDialogs(services)));
}

void CPDFToolsPDFFileSplitterPropertyPage::ShowOptions()
{
    // Each call creates a new window, and ShowOptionsWindow destroys any window still open.
    ShowOptionsWindow(new CPDFFileSplitterOptionsDlg(this, options_));
}

CPDFToolsPDFPageExtractorPropertyPage::CPDFToolsPDFPageExtractorPropertyPage(wxWindow* parent,
                                                                             const ToolPageServices& services)
    : CToolPage(parent, ToolKind::kExtractor, services, std::make_unique<velmora::ExtractorPageModel>())
{
    Finish(new CDragDropFileListViewForPDFPageExtractor(this, services.lists, AddFilesDialogs(services)));
}

void CPDFToolsPDFPageExtractorPropertyPage::ShowOptions()
{
    ShowOptionsWindow(new CPDFPageExtractorOptionsDlg(this, options_));
}

CPDFToolsPDFPageRemoverPropertyPage::CPDFToolsPDFPageRemoverPropertyPage(wxWindow* parent,
                                                                         const ToolPageServices& services)
    : CToolPage(parent, ToolKind::kRemover, services, std::make_unique<velmora::RemoverPageModel>())
{
    Finish(new CDragDropFileListViewForPDFPageRemover(this, services.lists, AddFilesDialogs(services)));
}

void CPDFToolsPDFPageRemoverPropertyPage::ShowOptions()
{
    ShowOptionsWindow(new CPDFPageRemoverOptionsDlg(this, options_));
}
