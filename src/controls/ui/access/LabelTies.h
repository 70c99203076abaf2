// Ties each caption of a window laid out by sizers to the field it captions, so that a
// screen reader reads a field with its own caption and the caption's key letter goes
// to that field. The toolkit ties a caption to whatever window was made next, which is
// another field wherever a page makes its fields before their captions.
#pragma once

class wxWindow;

namespace velmora::access {

// A caption's field is the item that follows it in its sizer (the first window of a
// nested sizer): a caption followed by no field captions nothing. A group's title is
// tied to its group. A field made of fields (a password edit that can show its text)
// has each of them tied to the caption.
void TieLabelsToTheirFields(wxWindow* window);

// Screen readers read `field` with `caption` too, where the caption is no text of its
// own but a radio button or check box that names the field beside or below it, or a
// text that names a second field. The caption's key letter stays where it is.
void TieCaptionAlso(wxWindow* caption, wxWindow* field);

}  // namespace velmora::access
