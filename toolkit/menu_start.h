#pragma once
// Context menus that a screen reader says at every opening.

namespace toolkit {

// From the call on, a control whose context menu lists its actions opens
// one menu of its own, kept from one opening to the next, and every menu of
// the program opens with its first item active: a screen reader says the
// menu as it opens, and Return takes that item at once. Calling it again
// changes nothing.
void open_menus_on_their_first_item();

}  // namespace toolkit
