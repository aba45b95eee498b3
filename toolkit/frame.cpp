#include "frame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace toolkit {

void Frame::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const QFontMetrics medidas = fontMetrics();
    const QSize texto = medidas.size(Qt::TextShowMnemonic, title());
    const QRect legenda(medidas.averageCharWidth(), 0, texto.width(), medidas.height());

    // An etched line in the palette's shades; the style's own frame would
    // start below the caption.
    pintor.save();
    pintor.setClipRegion(QRegion(rect()).subtracted(legenda.adjusted(-2, 0, 2, 0)));
    qDrawShadeRect(&pintor, rect().adjusted(0, medidas.height() / 2, 0, 0), palette(), true, 1, 0);
    pintor.restore();

    style()->drawItemText(&pintor, legenda, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

}  // namespace toolkit
