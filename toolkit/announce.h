#pragma once
// Telling a screen reader what a step has just shown.

class QString;

namespace toolkit {

// Says the text to assistive technology along with the control that takes
// the focus in the same event, or, when none does, at once, where the focus
// is. Orca on Qt 6.4 speaks a control's name and description as it takes
// the focus, but neither a new description nor an alert (the bridge sends
// the one without its text and drops the other): so the text goes before
// the control's own description until the control loses the focus, or else
// it is shown as a notification of the window, which the reader says as it
// shows. Texts announced in the same event are said in order.
void announce(const QString& text);

}  // namespace toolkit
