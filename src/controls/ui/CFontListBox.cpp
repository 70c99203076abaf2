/*
 * Shows font face names in a virtual list box, each row with an optional type picture taken from a
 * strip of 5 pictures. The strip's top row is for normal rows and its bottom row for selected
 * ones. Items come either from the FontManager (Fill) or, in manual mode, from
 * AddFonts/RemoveSelectedFonts. Every change goes through Refill, which keeps the selection by
 * name. Mouse, wheel, selection and show events drive UpdatePreview: it builds lines from the
 * hovered and selected faces and shows a preview window beside the list, which Escape or leaving
 * the list hides.
 */
#include "controls/ui/CFontListBox.h"

#include <algorithm>
#include <set>

#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "controls/ui/CFontPreviewWnd.h"
#include "controls/ui/EscapeCloses.h"
#include "controls/ui/FontFaces.h"

using namespace velmora;

namespace {
constexpr int kPictures = 5;
constexpr int kStripWidth = kPictures * CFontListBox::kPictureWidth;
constexpr int kStripHeight = 2 * CFontListBox::kPictureHeight;
}  // namespace

CFontListBox::CFontListBox(wxWindow* parent, wxWindowID id, unsigned flags, const wxString& recentList, long style,
                           const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, style | wxBORDER_SUNKEN),
      flags_(flags),
      recentList_(recentList),
      types_(DefaultTypeBitmap()),
      access_(std::make_unique<access::VListBoxAccess>(this, [this](size_t item) { return items_[item].name; }))
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetItemCount(0);
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        UpdatePreview(e.GetPosition());
        e.Skip();
    });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        e.Skip();
        // Deferred because the list scrolls only after this handler; the row under the pointer is
        // looked up once the scroll is done.
        CallAfter([this] { UpdatePreview(ScreenToClient(wxGetMousePosition())); });
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        HidePreview();
        e.Skip();
    });
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        UpdatePreview(ScreenToClient(wxGetMousePosition()));
        e.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        if (!e.IsShown())
            HidePreview();
        e.Skip();
    });
}

CFontListBox::~CFontListBox()
{
    // Dropped before the preview goes, so the Escape hook can no longer call HidePreview on a list
    // being destroyed.
    escape_.reset();
    // The preview's parent is the top window, not the list, so the list must destroy it itself.
    if (preview_)
        preview_->Destroy();
}

wxBitmap CFontListBox::DefaultTypeBitmap()
{
    // Picture 0 marks TrueType, picture 3 OpenType; the first pixel of each row is the
    // colour that stays transparent.
    wxBitmap strip(kStripWidth, kStripHeight);
    wxMemoryDC dc(strip);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 0, 255)));
    // Makes the bottom (selected) row magenta and leaves the top row white; the marks are drawn
    // over these backgrounds.
    dc.DrawRectangle(0, kPictureHeight, kStripWidth, kPictureHeight);
    for (int row = 0; row < 2; ++row) {
        DrawTrueTypeMark(dc, 4, row * kPictureHeight + 1, row == 1);
        // Bottom-row marks use white so that they show on the selection colour.
        dc.SetPen(wxPen(row ? *wxWHITE : wxColour(0, 110, 0), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawEllipse(3 * kPictureWidth + 5, row * kPictureHeight + 1, 10, 10);
    }
    dc.SelectObject(wxNullBitmap);
    return strip;
}

bool CFontListBox::LoadTypeBitmap(const wxBitmap& bitmap)
{
    // Only a bitmap of exactly 5 pictures by 2 rows is taken; on false the current strip stays.
    if (!bitmap.IsOk() || bitmap.GetWidth() != kStripWidth || bitmap.GetHeight() != kStripHeight)
        return false;
    types_ = bitmap.GetSubBitmap(wxRect(0, 0, kStripWidth, kStripHeight));
    RefreshAll();
    return true;
}

// Keeps a pointer to the manager, not a copy, so the manager must outlive the list's use of it. In
// manual mode the list starts empty.
void CFontListBox::Initialize(const FontManager& manager)
{
    manager_ = &manager;
    if (!(flags_ & kManualList))
        Fill();
}

unsigned CFontListBox::SetFlags(unsigned flags)
{
    const unsigned previous = flags_;
    // The recent-mode bits can't be changed here: they keep their old values whatever is passed.
    // The old flags are returned.
    flags_ = (flags & ~kRecentModeMask) | (previous & kRecentModeMask);
    if (!(flags_ & kPreview))
        HidePreview();
    // Leaving manual mode reloads every face from the manager; entering it empties the list.
    if ((previous & kManualList) && !(flags_ & kManualList))
        Fill();
    else if (!(previous & kManualList) && (flags_ & kManualList))
        Refill({});
    RefreshAll();
    return previous;
}

void CFontListBox::Fill()
{
    if (!manager_)
        return;
    std::vector<Item> items;
    items.reserve(manager_->Entries().size());
    // Items keep the manager's order.
    for (const FontEntry& entry : manager_->Entries())
        items.push_back({entry.faceName, entry.iconIndex});
    Refill(std::move(items));
}

void CFontListBox::Refill(std::vector<Item> items)
{
    // Items move when others are inserted or removed: the selection follows the names.
    const std::vector<wxString> selected = GetSelectedNames();
    items_ = std::move(items);
    Freeze();
    SetItemCount(items_.size());
    if (HasMultipleSelection())
        DeselectAll();
    else
        SetSelection(wxNOT_FOUND);
    for (const wxString& name : selected) {
        // Matched exactly and case-sensitively; a selected name missing from the new list is
        // dropped.
        int index = FindString(name);
        if (index == wxNOT_FOUND)
            continue;
        if (HasMultipleSelection())
            Select(index, true);
        else
            SetSelection(index);
    }
    Thaw();
    RefreshAll();
    access_->ItemsChanged();
}

bool CFontListBox::AddFont(const wxString& faceName)
{
    return AddFonts({faceName}) == 1;
}

int CFontListBox::AddFonts(const std::vector<wxString>& faceNames)
{
    if (!(flags_ & kManualList) || !manager_)
        return 0;
    // Works on a copy and calls Refill once, so the selection is restored a single time however
    // many names are added.
    std::vector<Item> items = items_;
    int added = 0;
    for (const wxString& name : faceNames) {
        const FontEntry* entry = manager_->Find(name);
        if (!entry)
            continue;
        // Inserts before the first name that compares greater or equal (case-sensitive), which
        // keeps a sorted list sorted. With {Arial, Times}, Courier goes before Times, and a second
        // Arial is skipped as a duplicate.
        auto place = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name.compare(name) >= 0; });
        if (place != items.end() && place->name == name)
            continue;
        // The manager's spelling of the face is stored, not the caller's.
        items.insert(place, {entry->faceName, entry->iconIndex});
        ++added;
    }
    if (added)
        Refill(std::move(items));
    return added;
}

int CFontListBox::RemoveSelectedFonts()
{
    if (!(flags_ & kManualList) || !manager_)
        return 0;
    std::vector<Item> items = items_;
    int removed = 0;
    for (const wxString& name : GetSelectedNames()) {
        // Selected names the manager does not know stay in the list.
        if (!manager_->Find(name))
            continue;
        // Matched without case; only the first match is removed for each selected name.
        auto found = std::find_if(items.begin(), items.end(),
                                  [&](const Item& item) { return item.name.IsSameAs(name, false); });
        if (found != items.end()) {
            items.erase(found);
            ++removed;
        }
    }
    if (removed)
        Refill(std::move(items));
    return removed;
}

int CFontListBox::FindString(const wxString& name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].name == name)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

int CFontListBox::GetSelectionCount() const
{
    if (HasMultipleSelection())
        return static_cast<int>(wxVListBox::GetSelectedCount());
    return GetSelection() == wxNOT_FOUND ? 0 : 1;
}

std::vector<wxString> CFontListBox::GetSelectedNames() const
{
    std::vector<wxString> names;
    if (!HasMultipleSelection()) {
        // Checked against items_ because the box's selection can run past items_ for a moment
        // while the list is being rebuilt.
        if (GetSelection() != wxNOT_FOUND && static_cast<size_t>(GetSelection()) < items_.size())
            names.push_back(items_[GetSelection()].name);
        return names;
    }
    for (size_t i = 0; i < items_.size() && i < GetItemCount(); ++i)
        if (IsSelected(i))
            names.push_back(items_[i].name);
    return names;
}

std::vector<wxString> CFontListBox::PreviewLines(const wxString& hovered) const
{
    std::vector<wxString> lines;
    // The hovered face comes first, and only when the manager knows it.
    if ((flags_ & kPreviewFollowsMouse) && !hovered.empty() && manager_ && manager_->Find(hovered))
        lines.push_back(hovered);
    if (flags_ & kPreviewSelected) {
        std::vector<wxString> selected = GetSelectedNames();
        std::sort(selected.begin(), selected.end(), [](const wxString& a, const wxString& b) {
            return a.CmpNoCase(b) < 0;
        });
        // Sorting ignores case but std::unique compares exactly, so only identical duplicates go.
        // With 5 selected and a limit of 3, the preview gets 3 names and then kMoreLine.
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
        for (size_t i = 0; i < selected.size() && i < static_cast<size_t>(kPreviewLimit); ++i)
            lines.push_back(selected[i]);
        if (selected.size() > static_cast<size_t>(kPreviewLimit))
            lines.push_back(CFontPreviewWnd::kMoreLine);
    }
    return lines;
}

void CFontListBox::HidePreview()
{
    escape_.reset();
    if (preview_)
        preview_->Hide();
}

void CFontListBox::UpdatePreview(const wxPoint& mouse)
{
    if (!(flags_ & kPreview) || !IsShownOnScreen()) {
        HidePreview();
        return;
    }
    int item = wxNOT_FOUND;
    if (flags_ & kPreviewFollowsMouse) {
        // Following the mouse uses the row under the pointer; otherwise the current row, and only
        // while the pointer is over the list.
        item = VirtualHitTest(mouse.y);
    } else if (GetClientRect().Contains(mouse)) {
        for (size_t i = 0; i < items_.size() && item == wxNOT_FOUND; ++i)
            if (IsCurrent(i))
                item = static_cast<int>(i);
    }
    if (item == wxNOT_FOUND || static_cast<size_t>(item) >= items_.size() ||
        !IsRowVisible(static_cast<size_t>(item))) {
        HidePreview();
        return;
    }
    std::vector<wxString> lines = PreviewLines(items_[item].name);
    if (lines.empty()) {
        HidePreview();
        return;
    }
    // Tells the preview whether its first line is the hovered face, as opposed to a selected one.
    const bool hovered = (flags_ & kPreviewFollowsMouse) && lines.front() == items_[item].name;
    // A child window would stop the list taking the focus (by a click or Tab) once
    // the preview had shown: the preview belongs to the list's top window instead.
    if (!preview_)
        preview_ = new CFontPreviewWnd(wxGetTopLevelParent(this));
    preview_->SetLines(std::move(lines), hovered);
    const int row = item - static_cast<int>(GetVisibleRowsBegin());
    // Every row has the same height (OnMeasureItem ignores the item), so the row's height times
    // its visible position plus one puts the preview at the bottom of that row, 5 pixels right of
    // the list.
    wxPoint origin = ClientToScreen(wxPoint(GetSize().x + 5, OnGetRowHeight(item) * (row + 1)));
    preview_->Move(origin);
    preview_->Show();
    // One Escape hook is kept while the preview is shown; HidePreview drops it.
    if (!escape_)
        escape_ = std::make_unique<EscapeCloses>([this] { HidePreview(); });
}

wxCoord CFontListBox::OnMeasureItem(size_t) const
{
    int height = GetCharHeight();
    // With character height 16 and none of these flags set, the text takes 14 pixels. The row is
    // then max(16, picture height + 2).
    if (!(flags_ & (0x100 | kRecentModeMask | kFullItemHeight)))
        height -= 2;
    return std::max(height + 2, kPictureHeight + 2);
}

void CFontListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const
{
    const bool selected = IsSelected(item);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(rect);
    if (IsCurrent(item) && HasFocus())
        wxRendererNative::Get().DrawFocusRect(const_cast<CFontListBox*>(this), dc, rect);
}

void CFontListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const
{
    const Item& entry = items_[item];
    const bool selected = IsSelected(item);
    wxColour text = wxSystemSettings::GetColour(selected    ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                : !IsEnabled() ? wxSYS_COLOUR_GRAYTEXT
                                                               : wxSYS_COLOUR_WINDOWTEXT);
    // Rows without an icon, or with an index past the strip's 5 pictures, get no picture but keep
    // its space.
    if (entry.icon != kNoFontIcon && entry.icon < kPictures) {
        wxBitmap picture = types_.GetSubBitmap(
            wxRect(entry.icon * kPictureWidth, selected ? kPictureHeight : 0, kPictureWidth, kPictureHeight));
        wxImage image = picture.ConvertToImage();
        // The transparent colour is each picture's own top-left pixel, so a mark must never cover
        // that pixel.
        image.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
        dc.DrawBitmap(wxBitmap(image), rect.x, rect.y + (rect.height - kPictureHeight) / 2, true);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(text);
    wxSize extent = dc.GetTextExtent(entry.name);
    // Text always starts one picture width in, so names line up whether or not a row has a
    // picture.
    dc.DrawText(entry.name, rect.x + kPictureWidth, rect.y + (rect.height - extent.y) / 2);
}
