#pragma once
// The window a dialog stood over, active again when the dialog closes.

namespace toolkit {

// From the call on, whenever one of the program's own windows closes (a
// message box, a file dialog, a window of its own), the window it stood
// over becomes the active window again, with the focus where it was or
// where the handler put it meanwhile. Qt leaves this to the window manager,
// which does not always do it: never on the offscreen platform, and under X
// not while an accessibility client is running, which leaves the window
// without focus, deaf to the keyboard's Tab and shortcuts and silent to the
// screen reader. Menus and tooltips give the focus back themselves.
// Calling it again changes nothing.
void return_to_the_window_after_dialogs();

}  // namespace toolkit
