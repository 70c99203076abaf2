// The name a screen reader calls a toolkit control by, where its shown text is a
// symbol ("...", ">>", "Add ->") that says nothing read aloud. The shown text and its
// key letter stay as they are.
#pragma once

class wxString;
class wxWindow;

namespace velmora::access {

// From now on screen readers call `control` `name` (changed again by a later call).
void SetReaderName(wxWindow* control, const wxString& name);

}  // namespace velmora::access
