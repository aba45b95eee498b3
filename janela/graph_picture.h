#pragma once
// The bytes of a file of the graph's picture, from the SVG it is drawn as.

#include <QByteArray>

namespace janela {

// The SVG itself, or a PNG drawn from it at twice its own size on white so
// that it prints sharp. Empty when Qt cannot read the SVG (one that is not
// XML, say) or it has no size, so that no empty or broken picture is saved
// over an old file.
QByteArray graph_picture(const QByteArray& svg, bool as_png);

}  // namespace janela
