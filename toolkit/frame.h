#pragma once
// A frame with a caption.

#include <QGroupBox>

namespace toolkit {

// The border runs through the middle of the caption's line, broken where
// the caption stands, so that what is placed just under the caption sits
// inside the frame. Places inside count from the frame's top-left corner.
class Frame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
