#include "text_box.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace toolkit {

namespace {

// Up to this many characters Qt draws the box.
constexpr qsizetype Longo = 1000;

}  // namespace

TextBox::TextBox(int max_length, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(max_length > 0 ? max_length : MaxLength);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or the box's own menu coming up leaves the user in the
    // same edit, and the menu's Undo needs the history.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // Setting the same text is the one way Qt offers to end the history; the
    // text stays, and the cursor and selection are set anew on the next focus.
    setText(text());
}

}  // namespace toolkit

namespace toolkit {

void TextBox::paintEvent(QPaintEvent* event) {
    const QString texto = text();
    if (hasFocus() || texto.size() <= Longo || echoMode() != Normal) return QLineEdit::paintEvent(event);
    QPainter pintor(this);
    QStyleOptionFrame painel;
    initStyleOption(&painel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &painel, &pintor, this);
    // Qt's own margins inside the contents: 2 pixels across, 1 down.
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &painel, this).marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
    const QFontMetricsF medidas(font());
    qsizetype fim = 0;
    for (qreal x = 0; fim < texto.size() && x <= area.width(); ++fim) x += medidas.horizontalAdvance(texto[fim]);
    const QPalette::ColorGroup grupo = !isEnabled() ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    pintor.setClipRect(area);
    pintor.setPen(palette().color(grupo, QPalette::Text));
    pintor.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto.left(fim + 1));
}

}  // namespace toolkit
