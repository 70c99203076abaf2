/*
 * Shows a sort arrow through the list control's own sort indicator. Init must succeed first: until
 * then every SetSortImage call returns false.
 */
#include "controls/ui/CSortHeaderCtrl.h"

#include <wx/listctrl.h>
#include <wx/log.h>

bool CSortHeaderCtrl::Init(wxListCtrl* list)
{
    if (!list || !list->InReportView()) {
        wxLogDebug("Unable to subclass existing header!");
        return false;
    }
    list_ = list;
    return true;
}

bool CSortHeaderCtrl::SetSortImage(int column, int image)
{
    if (!list_ || column < 0 || column >= list_->GetColumnCount())
        return false;
    if (image == kAscending || image == kDescending)
        list_->ShowSortIndicator(column, image == kAscending);
    else if (list_->GetSortIndicator() == column)
        list_->RemoveSortIndicator();
    return true;
}
