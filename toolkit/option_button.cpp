#include "option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "readable_palette.h"

namespace toolkit {

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    const bool foco = opcao.state & QStyle::State_HasFocus;
    opcao.state &= ~QStyle::State_HasFocus;
    pintor.drawControl(QStyle::CE_RadioButton, opcao);
    if (!foco) return;
    opcao.state |= QStyle::State_HasFocus;
    const QRect contorno = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &opcao, this);
    pintor.setPen(focus_outline(palette(), palette().color(backgroundRole())));
    pintor.drawRect(contorno.adjusted(0, 0, -1, -1));
}

}  // namespace toolkit
