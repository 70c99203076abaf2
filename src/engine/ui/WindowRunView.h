// The run-view operations that every run window answers alike: progress controls found
// by id in the window and written on the UI thread, and messages and questions asked
// there while the worker waits for the answer. The build window and the tools'
// progress windows forward their RunView calls here.
#pragma once
#include <wx/string.h>

#include "engine/RunView.h"
#include "platform/ui/UiCaller.h"

class wxWindow;

namespace velmora {

// The message box style of an icon.
long MessageIconStyle(MessageIcon icon);

class WindowRunView {
public:
    WindowRunView(wxWindow* window, UiCaller ui) : window_(window), ui_(std::move(ui)) {}

    void SetProgressRange(int controlId, int maximum);
    void SetProgressPos(int controlId, int position);
    void SetText(int controlId, const wxString& text);
    void SetPathText(int controlId, const wxString& text);
    void ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon);
    CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption, const wxString& checkBoxText);
    NewNameAnswer AskNewName(const NewNameRequest& request);

private:
    wxWindow* window_;
    UiCaller ui_;
};

}  // namespace velmora
