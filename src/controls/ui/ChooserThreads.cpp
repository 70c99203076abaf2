#include "controls/ui/ChooserThreads.h"

#include <wx/log.h>

#include "platform/ThreadRoom.h"

namespace velmora {

namespace {
// More than the threads a chooser starts at once (its settings' worker, the toolkit's
// file and bus workers and the readings of its folder).
constexpr int kChooserThreads = 4;
}  // namespace

bool ChooserMayOpen(const wxString& chooser)
{
    const std::string why = WhyNoThreads(kChooserThreads);
    if (why.empty())
        return true;
    wxLogError("The %s could not open: the system gives the program no more threads (%s).", chooser,
               wxString::FromUTF8(why));
    return false;
}

}  // namespace velmora
