// Tells the main window which folder the person waits for while it does not answer: the
// place of the reading asked for last among those the program's lanes find waiting on a
// folder that does not answer (ReadingLanes::NotAnswering). It looks twice a second, on
// the window's thread, at the lanes' table in memory; no file is touched.
#pragma once
#include <functional>

#include <wx/string.h>
#include <wx/timer.h>

#include "platform/ReadingLanes.h"

namespace velmora {

class FolderWaitWatch : public wxTimer {
public:
    // `show` gets the text to show when it changes: what is waited for, or an empty text
    // once nothing waits.
    explicit FolderWaitWatch(std::function<void(const wxString& text)> show,
                             ReadingLanes& lanes = ReadingLanes::Program());
    void Notify() override;

private:
    std::function<void(const wxString&)> show_;
    ReadingLanes& lanes_;
    wxString shown_;
};

}  // namespace velmora
