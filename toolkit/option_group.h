#pragma once
// The option buttons of one frame as the keyboard reaches them.

class QRadioButton;

namespace toolkit {

// Puts the option button into the group of the other buttons of its frame
// (a QButtonGroup), in the order they join, with the value it stands for as
// its id. Tab and Shift+Tab stop at the group's checked button only, and
// the four arrow keys move to the next (Right, Down) or previous (Left, Up)
// button of the group, round from the last to the first, and check it.
void join_option_group(QRadioButton* option, int value);

// The value of the checked button of the option's group, -1 when none is.
int checked_value(const QRadioButton* option);

}  // namespace toolkit
