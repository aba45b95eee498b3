#pragma once
// Empty text boxes that a screen reader names as they take the focus.

namespace toolkit {

// From the call on, an empty text box reached by the keyboard takes the
// focus without telling assistive technology of its caret first. Calling it
// again changes nothing.
void name_empty_boxes_as_they_take_the_focus();

}  // namespace toolkit
