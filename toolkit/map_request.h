#pragma once
// A window's request to be mapped, asked again while a window manager that
// was starting may have dropped it.

class QWidget;

namespace toolkit {

// A window manager that takes over the screen while a window asks to be
// mapped can drop the request: openbox started a few milliseconds after the
// program leaves the window unmapped for good, and nothing asks again. From
// the window's first show until it is first exposed, this asks again after
// 0.5 s, then after 1, 2 and 4 s more. Under X only: elsewhere the server is
// the window manager.
void ask_again_until_exposed(QWidget& window);

}  // namespace toolkit
