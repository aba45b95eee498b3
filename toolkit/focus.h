#pragma once
// The SetFocus operation of the handlers.

class QWidget;

namespace toolkit {

// The control takes the keyboard focus. A text box then has its whole text
// selected, as when Tab reaches it, so that what is typed next replaces the
// text of an earlier scenario instead of running on from it.
void SetFocus(QWidget* control);

}  // namespace toolkit
