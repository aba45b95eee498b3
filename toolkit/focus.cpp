#include "focus.h"

#include <QLineEdit>

namespace toolkit {

void SetFocus(QWidget* control) {
    control->setFocus();
    // Also when the box had the focus already, which Qt's own selection on
    // Tab would not cover.
    if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
}

}  // namespace toolkit
