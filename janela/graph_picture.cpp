/*
 * Parses the SVG for either format, so unreadable data gives empty bytes even without a PNG.
 */
#include "graph_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace janela {

QByteArray graph_picture(const QByteArray& svg, bool as_png) {
    QSvgRenderer drawing(svg);
    if (!drawing.isValid() || drawing.defaultSize().isEmpty()) return {};
    if (!as_png) return svg;
    QImage image(drawing.defaultSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Given no bounds, it scales the drawing to the whole doubled image.
    drawing.render(&painter);
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    return image.save(&png, "PNG") ? png.data() : QByteArray();
}

}  // namespace janela
