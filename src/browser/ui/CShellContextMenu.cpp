/*
 * Puts a file manager's commands for one path into a caller's menu and runs the one that is
 * picked. SetContextMenu stores the path and clears the id range. QueryContextMenu then inserts
 * the kCommands entries from firstId on and records firstId_ and lastId_, which IsInRange,
 * GetCommandOffset, GetCommandHelpText and InvokeCommand use to map an id back to its offset. Open
 * With becomes a submenu whose applications take ids from kOpenWithOffset upward and are kept in
 * appChoices_. Properties are read by propertiesReadings_ and shown in a box when the reading
 * ends, and AttachToWindow sends highlighted commands' help text to the host.
 */
#include "browser/ui/CShellContextMenu.h"

#include <algorithm>

#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "browser/OpenWithApps.h"
#include "browser/PropertiesText.h"
#include "browser/ui/BrowserDialogs.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/TrashOrDelete.h"
#include "platform/Shell.h"
#include "platform/ui/FileClipboard.h"

namespace {

// A command's id is the first id plus offset; text labels the menu item and helpText goes to the
// status bar.
struct ShellCommand {
    int offset;
    const char* text;
    const char* helpText;
};

// The commands in menu order. The offsets are fixed, so a caller can recognise one.
const ShellCommand kCommands[] = {
    {0, "&Open", "Opens the item with its default application."},
    {CShellContextMenu::kOpenWithOffset, "Open &With", "Opens the item with another application."},
    {1, "&Copy", "Copies the item to the clipboard."},
    {2, "Copy &Path", "Copies the item's full path to the clipboard as text."},
    {CShellContextMenu::kTrashOffset, "Move to &Trash", "Moves the item to the trash."},
    {18, "P&roperties", "Shows the item's properties."},
};

// Linear search. Offsets held by no entry give null, such as 5, which only an Open With
// application can have.
const ShellCommand* CommandAt(int offset)
{
    for (const ShellCommand& command : kCommands) {
        if (command.offset == offset)
            return &command;
    }
    return nullptr;
}

}  // namespace

CShellContextMenu::CShellContextMenu(velmora::Shell* shell, BrowserDialogs* dialogs, velmora::OpenWithApps* apps)
    : shell_(shell), dialogs_(dialogs), apps_(apps ? apps : &velmora::DesktopOpenWithApps())
{
}

// Unbinding the highlight handler keeps the owner window from calling into this object after it is
// destroyed.
CShellContextMenu::~CShellContextMenu()
{
    AttachToWindow(nullptr, nullptr);
}

// Zeroed ids keep IsInRange false until QueryContextMenu runs again, so ids from the previous
// path's menu are no longer recognised.
bool CShellContextMenu::SetContextMenu(const wxString& path, bool isFolder)
{
    path_ = path;
    isFolder_ = isFolder;
    firstId_ = lastId_ = 0;
    appChoices_.clear();
    return IsValid();
}

// The loop stops at the first id beyond lastId. With firstId 20000 and lastId 20010, it inserts
// Open, Open With, Copy and Copy Path, then stops at the trash (20017), so Properties (20018) is
// left out as well.
bool CShellContextMenu::QueryContextMenu(wxMenu* menu, int position, int firstId, int lastId)
{
    if (!IsValid() || !menu) {
        firstId_ = lastId_ = 0;
        return false;
    }
    firstId_ = firstId;
    // lastId_ only rises to the highest id that was actually inserted.
    lastId_ = firstId;
    int inserted = 0;
    for (const ShellCommand& command : kCommands) {
        const int id = firstId + command.offset;
        if (id > lastId)
            break;
        if (command.offset == kOpenWithOffset)
            InsertOpenWith(menu, position + inserted, firstId, lastId);
        else
            menu->Insert(static_cast<size_t>(position + inserted), id, command.text);
        lastId_ = std::max(lastId_, id);
        ++inserted;
    }
    // No insertion happens when even Open's id exceeds lastId; zeroed ids keep every id out of
    // range.
    if (inserted == 0)
        firstId_ = lastId_ = 0;
    return inserted > 0;
}

void CShellContextMenu::InsertOpenWith(wxMenu* menu, int position, int firstId, int lastId)
{
    appChoices_ = apps_->ApplicationsFor(path_, isFolder_);
    // The room is the ids from firstId+3 to lastId, at most 14. For lastId 20010 that is
    // 20010-20003+1 = 8; for a wide range it is 20003 to 20016, just below the trash.
    const int room = std::min(kMaxOpenWithApps, lastId - (firstId + kOpenWithOffset) + 1);
    if (static_cast<int>(appChoices_.size()) > room)
        appChoices_.resize(static_cast<size_t>(std::max(room, 0)));
    const int id = firstId + kOpenWithOffset;
    if (appChoices_.empty()) {
        menu->Insert(static_cast<size_t>(position), id, CommandAt(kOpenWithOffset)->text);
        menu->Enable(id, false);
        return;
    }
    auto* submenu = new wxMenu;
    for (size_t i = 0; i < appChoices_.size(); ++i)
        submenu->Append(id + static_cast<int>(i), appChoices_[i].name);
    // The submenu entry gets wxID_ANY; only the application items carry command ids.
    menu->Insert(static_cast<size_t>(position), wxID_ANY, CommandAt(kOpenWithOffset)->text, submenu);
    lastId_ = std::max(lastId_, id + static_cast<int>(appChoices_.size()) - 1);
}

// Offset 5 gives index 2. Offsets 0 to 2 give a negative index and so null.
const velmora::AppChoice* CShellContextMenu::AppAt(int offset) const
{
    const int index = offset - kOpenWithOffset;
    return index >= 0 && index < static_cast<int>(appChoices_.size()) ? &appChoices_[static_cast<size_t>(index)]
                                                                       : nullptr;
}

int CShellContextMenu::GetCommandOffset(int id) const
{
    // Out-of-range ids give 0, which is also Open's offset.
    return IsInRange(id) ? (id - firstId_) & 0xFFFF : 0;
}

bool CShellContextMenu::GetCommandHelpText(int id, wxString* text) const
{
    if (!IsInRange(id))
        return false;
    // Applications are tried first because they share offsets from kOpenWithOffset upward. With no
    // applications, offset 3 falls through to CommandAt and gets the Open With text.
    if (const velmora::AppChoice* app = AppAt(id - firstId_)) {
        *text = "Opens the item with " + app->name + ".";
        return true;
    }
    const ShellCommand* command = CommandAt(id - firstId_);
    if (!command)
        return false;
    *text = command->helpText;
    return true;
}

bool CShellContextMenu::InvokeCommand(int id, wxWindow* owner)
{
    if (!IsInRange(id))
        return false;
    if (const velmora::AppChoice* app = AppAt(id - firstId_)) {
        // As with Open, a failed start is not reported.
        wxString error;
        return apps_->OpenWith(app->id, path_, &error);
    }
    switch (id - firstId_) {
    case 0: {
        wxString error;
        return shell_ && shell_->OpenWithDefaultApplication(path_, &error);
    }
    case 1: return velmora::CopyFilesToClipboard({path_});
    case 2: return velmora::PutOnClipboard(new wxTextDataObject(path_));
    case kTrashOffset: {
        // A missing shell or dialogs, or a refused confirmation, returns false, so the tree does
        // not refresh the list.
        if (!shell_ || !dialogs_ || !dialogs_->ConfirmTrash(owner, {path_}))
            return false;
        wxString error;
        const velmora::DeleteOutcome outcome = velmora::TrashOrDelete(*shell_, *dialogs_, owner, path_, &error);
        if (outcome == velmora::DeleteOutcome::Failed)
            dialogs_->ShowMessage(owner, "Access violation. Can't delete current object.\n" + error, "Delete",
                                  wxOK | wxICON_ERROR);
        // Only Failed shows a message; every outcome other than Deleted returns false.
        return outcome == velmora::DeleteOutcome::Deleted;
    }
    // True is returned at once, before the reading ends.
    case 18: ShowProperties({path_}, owner); return true;
    default: return false;
    }
}

void CShellContextMenu::ShowProperties(const std::vector<wxString>& paths, wxWindow* owner)
{
    if (paths.empty())
        return;
    // Clone gives deep copies, so the reading beside the window shares no string data with the
    // window thread.
    std::vector<wxString> copies;
    for (const wxString& path : paths)
        copies.push_back(path.Clone());
    const velmora::Shell* shell = shell_;
    propertiesReadings_.Start<wxString>(
        paths.front(),
        [copies = std::move(copies), shell](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            // The reader checks ticket.Wanted(), so it can stop once the reading is no longer
            // wanted.
            return velmora::ReadPropertiesText(copies, shell, [&ticket] { return ticket.Wanted(); });
        },
        [owner](wxString text) {
            wxMessageDialog box(owner, text, "Properties", wxOK | wxICON_INFORMATION);
            box.ShowModal();
        });
}

void CShellContextMenu::AttachToWindow(wxWindow* window, BrowserHost* host)
{
    // The old owner is unbound first, so at most one window is bound at a time.
    if (owner_)
        owner_->Unbind(wxEVT_MENU_HIGHLIGHT, &CShellContextMenu::OnMenuHighlight, this);
    owner_ = window;
    host_ = host;
    if (owner_)
        owner_->Bind(wxEVT_MENU_HIGHLIGHT, &CShellContextMenu::OnMenuHighlight, this);
}

void CShellContextMenu::OnMenuHighlight(wxMenuEvent& event)
{
    wxString text;
    if (host_ && GetCommandHelpText(event.GetMenuId(), &text)) {
        host_->ShowMenuHelp(text);
        return;
    }
    // A separator clears the text; the program's own items are the frame's business.
    if (host_ && event.GetMenuId() == wxID_SEPARATOR) {
        host_->ShowMenuHelp(wxString());
        return;
    }
    // Skipping lets the frame handle highlights of the program's own menu items.
    event.Skip();
}
