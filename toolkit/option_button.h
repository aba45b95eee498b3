#pragma once
// An option button as a student expects it of the box drawn for it.

#include <QRadioButton>

namespace toolkit {

// Besides Qt's radio button:
// - A click anywhere in the control's rectangle (its size in the layout)
//   checks it; Qt takes only the circle and the caption's text.
// - The focus is a plain outline around the caption, 3:1 against the
//   background; the style's own is a faint tint.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
