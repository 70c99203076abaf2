/*
 * On each timer tick, takes the first place the lanes list as not answering, formats it as waiting
 * text, and hands it to the callback only when it differs from the last text sent.
 */
#include "app/ui/FolderWaitWatch.h"

#include <wx/strconv.h>

#include "app/StatusTotals.h"

namespace velmora {

FolderWaitWatch::FolderWaitWatch(std::function<void(const wxString& text)> show, ReadingLanes& lanes)
    : show_(std::move(show)), lanes_(lanes)
{
}

void FolderWaitWatch::Notify()
{
    const std::vector<std::string> places = lanes_.NotAnswering();
    const wxString text = places.empty() ? wxString() : FormatWaitingText(wxString(places.front().c_str(), *wxConvFileName));
    // An unchanged text, including empty after empty, is not sent again.
    if (text == shown_)
        return;
    shown_ = text;
    show_(text);
}

}  // namespace velmora
