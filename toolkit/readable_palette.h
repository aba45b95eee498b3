#pragma once
// The colours of a window in which locked controls and the focus can be read.

#include <QPalette>

namespace toolkit {

// The palette with, for locked controls, text at least 4.5:1 against its
// background (Qt's own greys give 1.5:1) and a locked box drawn on the
// window's colour, as a label is, not on the white of a box to type into;
// and a highlight, which the style draws the focus of boxes and buttons
// with, at least 3:1 against the window, the buttons and the boxes. Colours
// that read well already stay as they are; only those roles are set.
QPalette readable_palette(const QPalette& palette);

// The colour of a focus outline drawn on the background.
QColor focus_outline(const QPalette& palette, const QColor& background);

}  // namespace toolkit
