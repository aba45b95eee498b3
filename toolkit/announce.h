#pragma once
// Telling a screen reader what a step has just shown.

class QString;

namespace toolkit {

// Says the text to assistive technology along with the control that takes
// the focus in the same event, or, when none does, the control that has it.
// Orca on Qt 6.4 speaks a control's name and description as it takes the
// focus, and a new description of the focused control; the bridge drops
// alerts, and a change anywhere else is not spoken. So the text goes before
// the control's own description until the control loses the focus. Texts
// announced in the same event are said in order.
void announce(const QString& text);

}  // namespace toolkit
