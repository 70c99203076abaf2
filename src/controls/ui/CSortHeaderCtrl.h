// The sort arrow of a list view's header: marks the sorted column and its direction.
#pragma once

class wxListCtrl;

class CSortHeaderCtrl {
public:
    static constexpr int kAscending = 0;
    static constexpr int kDescending = 1;
    static constexpr int kNoSortImage = -1;

    // Attaches to the list's header; false when there is no list in report view.
    bool Init(wxListCtrl* list);
    // kAscending or kDescending shows the arrow on `column`, kNoSortImage removes it
    // there; false when the column does not exist.
    bool SetSortImage(int column, int image);

private:
    wxListCtrl* list_ = nullptr;
};
