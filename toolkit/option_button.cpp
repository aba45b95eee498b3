#include "option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "readable_palette.h"

namespace toolkit {

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool focus = option.state & QStyle::State_HasFocus;
    option.state &= ~QStyle::State_HasFocus;
    pintor.drawControl(QStyle::CE_RadioButton, option);
    if (!focus) return;
    option.state |= QStyle::State_HasFocus;
    const QRect outline = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
    pintor.setPen(focus_outline(palette(), palette().color(backgroundRole())));
    pintor.drawRect(outline.adjusted(0, 0, -1, -1));
}

}  // namespace toolkit
