/*
 * Queues work onto the UI thread through the application's CallAfter, where the wrapper that Post
 * adds checks the owner's flag again.
 */
#include "platform/ui/UiCaller.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace velmora {

bool UiCaller::OnUiThread()
{
    return wxThread::IsMain();
}

bool UiCaller::Queue(std::function<void()> work)
{
    wxAppConsole* app = wxTheApp;
    if (app == nullptr)
        return false;
    app->CallAfter(std::move(work));
    return true;
}

void UiCaller::Post(std::function<void()> work) const
{
    if (!IsOpen())
        return;
    // The captured state outlives the owner, so the flag stays readable.
    Queue([state = state_, work = std::move(work)] {
        if (state->open)
            work();
    });
}

}  // namespace velmora
