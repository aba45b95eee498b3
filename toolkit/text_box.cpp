#include "text_box.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace toolkit {

namespace {

// Up to this many characters Qt draws the box.
constexpr qsizetype Longo = 1000;

bool carries_files(const QDropEvent* event) { return event->mimeData() && event->mimeData()->hasUrls(); }

}  // namespace

TextBox::TextBox(int max_length, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(max_length);
}

// Ignored, the drag goes on to the parents.
void TextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (carries_files(event)) return event->ignore();
    QLineEdit::dragEnterEvent(event);
}

void TextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (carries_files(event)) return event->ignore();
    QLineEdit::dragMoveEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
    if (carries_files(event)) return event->ignore();
    QLineEdit::dropEvent(event);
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
    const QString text_value = text();
    if (hasFocus() || text_value.size() <= Longo || echoMode() != Normal) return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // Where Qt puts the text: 2 pixels in from the contents, centred down,
    // the glyphs allowed into the margins.
    const QRect content =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetricsF metrics(font());
    const int height = fontMetrics().height();
    const QRect line(content.x() + 2, content.y() + (content.height() - height + 1) / 2, content.width() - 4,
                      height);
    qsizetype ending = 0;
    for (qreal x = 0; ending < text_value.size() && x <= content.width(); ++ending) x += metrics.horizontalAdvance(text_value[ending]);
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    painter.setClipRect(content);
    painter.setPen(palette().color(group, QPalette::Text));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text_value.left(ending + 1));
}

}  // namespace toolkit
