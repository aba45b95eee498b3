/*
 * Draws the radio button through the style without its focus mark, then lays a plain rectangle
 * where the style would have put that mark.
 */
#include "option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "readable_palette.h"

namespace toolkit {

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool focus = option.state & QStyle::State_HasFocus;
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);
    if (!focus) return;
    option.state |= QStyle::State_HasFocus;
    const QRect outline = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
    painter.setPen(focus_outline(palette(), palette().color(backgroundRole())));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, hence
    // the -1s.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
}

}  // namespace toolkit
