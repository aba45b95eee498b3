#pragma once
// Shift+F10, the context-menu key of keyboards without a Menu key.

namespace toolkit {

// From the call on, Shift+F10 opens the context menu of the focused
// control, or of the first of its parents that has one, exactly where the
// Menu key opens it (Qt on X knows only the Menu key). Calling it again
// changes nothing.
void open_context_menu_on_shift_f10();

}  // namespace toolkit
