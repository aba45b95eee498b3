#pragma once
// Where a window opens on the screen.

#include <QPoint>
#include <QRect>

namespace toolkit {

// The top-left corner of a window's frame, given the frame at the window's
// own place and the screen's available area (without panels). Along each
// axis the frame keeps its place when it lies inside the area there, moves
// just far enough to come inside when it fits, and starts at the area's edge
// when it is longer than the area, which keeps the title bar and the
// top-left corner on the screen.
QPoint fit_to_screen(const QRect& frame, const QRect& available);

}  // namespace toolkit
