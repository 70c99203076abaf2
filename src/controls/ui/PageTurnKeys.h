// The keys that turn the pages of a tabbed window: Ctrl+PageDown and Ctrl+Tab to the
// next page, Ctrl+PageUp and Ctrl+Shift+Tab to the one before. They turn the page from
// whatever control holds the keyboard and never reach it, so a drop-down box, a list
// or an edit never reads them as its own keys (a box would pick a value ten rows on).
#pragma once

class wxBookCtrlBase;
class wxWindow;

namespace velmora {

// Lets the keys above turn `book`'s pages anywhere inside `window` (the book's
// top-level window). The book's page-changing handlers still may refuse the turn.
void TurnPagesByKeys(wxWindow* window, wxBookCtrlBase* book);

}  // namespace velmora
