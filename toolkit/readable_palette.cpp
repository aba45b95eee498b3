#include "readable_palette.h"

#include "contrast.h"

namespace toolkit {

namespace {

// Above 4.5, so that the smoothed edges of small glyphs still reach 4.5
// where they are strongest.
constexpr double Texto = 5.5;
constexpr double Contorno = 3;

}  // namespace

QPalette readable_palette(const QPalette& palette) {
    QPalette p = palette;
    p.setResolveMask(0);
    const auto ajusta = [&p, &palette](QPalette::ColorGroup g, QPalette::ColorRole papel, const QColor& cor) {
        if (cor != palette.color(g, papel)) p.setColor(g, papel, cor);
    };
    constexpr auto D = QPalette::Disabled;
    const QColor janela = palette.color(D, QPalette::Window);
    ajusta(D, QPalette::Base, janela);
    ajusta(D, QPalette::Text, with_contrast(palette.color(D, QPalette::Text), janela, Texto));
    ajusta(D, QPalette::WindowText, with_contrast(palette.color(D, QPalette::WindowText), janela, Texto));
    // Styles shade a button's face a little lighter and darker than its
    // colour.
    QColor label = palette.color(D, QPalette::ButtonText);
    for (const QColor& face : {palette.color(D, QPalette::Button).lighter(125), palette.color(D, QPalette::Button).darker(105)})
        label = with_contrast(label, face, Texto);
    ajusta(D, QPalette::ButtonText, label);
    for (const auto g : {QPalette::Active, QPalette::Inactive}) {
        QColor destaque = palette.color(g, QPalette::Highlight);
        for (const auto fundo : {QPalette::Window, QPalette::Button, QPalette::Base})
            destaque = with_contrast(destaque, palette.color(g, fundo), Contorno);
        ajusta(g, QPalette::Highlight, destaque);
    }
    return p;
}

QColor focus_outline(const QPalette& palette, const QColor& background) {
    return with_contrast(palette.color(QPalette::Active, QPalette::Highlight), background, Contorno);
}

}  // namespace toolkit
