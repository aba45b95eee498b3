#pragma once
// The option buttons of one frame as the keyboard reaches them.

class QRadioButton;

namespace toolkit {

// Puts the option button into the group of the other buttons of its frame,
// in the order they join. Tab and Shift+Tab stop at the group's checked
// button only, and the four arrow keys move to the next (Right, Down) or
// previous (Left, Up) button of the group, round from the last to the
// first, and check it.
void JoinOptionGroup(QRadioButton* option);

}  // namespace toolkit
