/*
 * Panels for the folder tree and the right-hand file list that each show one grey note, plus an
 * address bar panel that holds a label and a CItemTipComboBox. The right-hand list answers the
 * build-source and status-totals queries by forwarding them to a CDragDropFileListView. It does so
 * only after SetDragDropListView has given it a view and SetBuildFromDragDropList(true) has been
 * called. Until then it reports no files, empty index lists, all supported extensions and zero
 * sizes.
 */
#include "app/ui/PlaceholderPanes.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/CItemTipComboBox.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/ByteSize.h"

namespace {

void AddNote(wxPanel* panel, const wxString& text)
{
    // The panel takes the system window colour and the note the system grey-text colour, with an
    // 8-pixel border on every side.
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticText(panel, wxID_ANY, text);
    note->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    sizer->Add(note, 0, wxALL, 8);
    panel->SetSizer(sizer);
}

std::uint64_t SizeOf(const CDragDropFileListView& view, const std::vector<int>& rows)
{
    std::uint64_t total = 0;
    auto& store = const_cast<CDragDropFileListView&>(view).GetStore();
    // Rows outside the store's range are skipped rather than read, and a negative item size counts
    // as 0.
    for (int row : rows)
        if (row >= 0 && row < store.GetCount())
            total += static_cast<std::uint64_t>(std::max<std::int64_t>(store.GetItem(row).size, 0));
    return total;
}

}  // namespace

PlaceholderTreeView::PlaceholderTreeView(wxWindow* parent) : wxPanel(parent)
{
    AddNote(this, "Folders");
}

PlaceholderRightFileList::PlaceholderRightFileList(wxWindow* parent) : wxPanel(parent)
{
    AddNote(this, "Files of the current folder");
}

velmora::SourceItem PlaceholderRightFileList::GetBuildItem(int index) const
{
    velmora::SourceItem item;
    const CDragDropFileListView* view = Source();
    // With no source or an index out of range, the default-constructed item is returned.
    if (!view || index < 0 || index >= view->GetFileCount())
        return item;
    const velmora::FileListItem& record = const_cast<CDragDropFileListView*>(view)->GetStore().GetItem(index);
    item.fullPath = record.fullPath;
    item.fileName = record.name;
    item.size = static_cast<std::uint64_t>(std::max<std::int64_t>(record.size, 0));
    item.rotation = record.rotation;
    return item;
}

int PlaceholderRightFileList::GetFileCount() const
{
    // Source() is null unless the drag-and-drop list is both set and chosen, so each forwarding
    // method checks it first.
    return Source() ? Source()->GetFileCount() : 0;
}

int PlaceholderRightFileList::GetSelectedCount() const
{
    return Source() ? Source()->GetSelectedCount() : 0;
}

std::vector<int> PlaceholderRightFileList::GetAllBuildIndices() const
{
    return Source() ? Source()->GetAllIndices() : std::vector<int>();
}

std::vector<int> PlaceholderRightFileList::GetSelectedBuildIndices() const
{
    return Source() ? Source()->GetSelectedIndices() : std::vector<int>();
}

wxString PlaceholderRightFileList::GetAcceptedExtensions() const
{
    // Without a source the list accepts every supported extension rather than none.
    return Source() ? Source()->GetAcceptedExtensions() : velmora::GetAllSupportedExtensions();
}

wxString PlaceholderRightFileList::GetTotalSizeText() const
{
    // Without a source the total formats a size of 0.
    return velmora::FormatByteSize(Source() ? SizeOf(*Source(), Source()->GetAllIndices()) : 0);
}

wxString PlaceholderRightFileList::GetSelectedSizeText() const
{
    return velmora::FormatByteSize(Source() ? SizeOf(*Source(), Source()->GetSelectedIndices()) : 0);
}

PlaceholderAddressBar::PlaceholderAddressBar(wxWindow* parent) : wxPanel(parent, 59397)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, kLabelId, "Address"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    // The combo starts 480 pixels wide at the default height, and its stretch factor of 1 lets it
    // take the rest of the row.
    combo_ = new CItemTipComboBox(this, kComboId, wxSize(480, -1));
    row->Add(combo_, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 2);
    // The panel is sized to fit the row.
    SetSizerAndFit(row);
}
