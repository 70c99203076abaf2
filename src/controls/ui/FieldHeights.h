// The heights the toolkit's fields need for their text, where the framework measures
// them lower at a larger text size (GDK_DPI_SCALE):
// - a drop-down list is measured by what the box shows at that moment: one with no item
//   chosen yet is measured without a line of text, so that the text is cut once an item
//   shows. It is given the height it has with an item shown.
// - a one-line text field is measured lower than the toolkit's own least height for it,
//   so that its text is cut off at top and bottom. It is given that least height.
#pragma once

class wxWindow;

// Fits every such field in `window` and below it.
void FitFieldsToTheirText(wxWindow* window);
