// The toolkit measures a drop-down list's height by what the box shows at that moment:
// a box with no item chosen yet is measured without a line of text, which with large
// text is lower than the line, so that the text is cut once an item shows. Each such
// box in the window is given the height it has with an item shown.
#pragma once

class wxWindow;

void FitDropDownsToTheirText(wxWindow* window);
