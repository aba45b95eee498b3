#include "frame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace toolkit {

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QSize text = metrics.size(Qt::TextShowMnemonic, title());
    const QRect caption(metrics.averageCharWidth(), 0, text.width(), metrics.height());

    // An etched line in the palette's shades; the style's own frame would
    // start below the caption.
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(caption.adjusted(-2, 0, 2, 0)));
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    painter.restore();

    style()->drawItemText(&painter, caption, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

}  // namespace toolkit
