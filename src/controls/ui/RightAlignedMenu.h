// A popup menu opened under a button with its right edge at the button's right edge
// (or at the screen's right edge when the button reaches past it).
#pragma once

class wxMenu;
class wxWindow;

// The width the toolkit will give `menu`, in pixels; 0 when it cannot tell.
int MenuWidth(wxMenu& menu);

// Shows `menu` below `button`, right-aligned to it; the commands go to `button`'s
// event handlers and up from there.
void PopupMenuRightAligned(wxWindow* button, wxMenu& menu);
