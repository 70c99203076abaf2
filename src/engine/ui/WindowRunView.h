// The run-view operations that every run window answers alike: progress controls found
// by id in the window and written on the UI thread, and messages and questions asked
// there while the worker waits for the answer. The build window and the tools'
// progress windows forward their RunView calls here.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "engine/RunView.h"
#include "platform/ui/UiCaller.h"

class wxWindow;

namespace velmora {

// The message box style of an icon.
long MessageIconStyle(MessageIcon icon);

class WindowRunView {
public:
    WindowRunView(wxWindow* window, UiCaller ui)
        : window_(window), ui_(std::move(ui)), shown_(std::make_shared<ShownProgress>())
    {
    }

    void SetProgressRange(int controlId, int maximum);
    void SetProgressPos(int controlId, int position);
    void SetText(int controlId, const wxString& text);
    void SetPathText(int controlId, const wxString& text);
    void ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon);
    CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption, const wxString& checkBoxText);
    NewNameAnswer AskNewName(const NewNameRequest& request);
    OwnerPasswordAnswer AskOwnerPassword(const OwnerPasswordRequest& request);

private:
    // The latest value a run gave each progress control, shown by one post at a time:
    // a run that reports thousands of pages a second keeps one post waiting for the
    // window's thread, not one per page, and the window shows the newest values.
    struct ShownProgress {
        std::mutex lock;
        // What to show, by kind of change and control, in the order of their last change.
        std::vector<std::pair<std::pair<int, int>, std::function<void()>>> updates;
        bool posted = false;
    };
    void Show(int kind, int controlId, std::function<void()> show);

    wxWindow* window_;
    UiCaller ui_;
    std::shared_ptr<ShownProgress> shown_;
};

}  // namespace velmora
