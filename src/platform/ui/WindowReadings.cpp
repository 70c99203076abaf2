/*
 * Posts readings work through CallAfter; without an application object, the work is dropped unrun.
 */
#include "platform/ui/WindowReadings.h"

#include <wx/app.h>

namespace velmora {

ReadingsBesideWindow::Post WindowThreadPost()
{
    return [](std::function<void()> work) {
        if (wxAppConsole* app = wxTheApp)
            app->CallAfter(std::move(work));
    };
}

}  // namespace velmora
