#pragma once
// The program's face, in the window and in its printed report.

#include <QFont>

namespace toolkit {

// A narrow face, so that the transcript's banners and D with six two-digit
// values fit their controls; where it is missing, Qt takes the nearest
// sans-serif face. `base` gives every other attribute.
inline QFont program_face(QFont base = {}) {
    base.setFamily("Liberation Sans");
    base.setPointSizeF(8.25);
    return base;
}

}  // namespace toolkit
