/*
 * Derives a palette by passing text and highlight colours through with_contrast against the
 * backgrounds they are drawn on, and picks the focus outline's colour the same way.
 */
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
    // With the mask cleared, only the roles set below count as set; a widget given this palette
    // still inherits the others.
    p.setResolveMask(0);
    const auto adjust = [&p, &palette](QPalette::ColorGroup g, QPalette::ColorRole role, const QColor& colour_value) {
        if (colour_value != palette.color(g, role)) p.setColor(g, role, colour_value);
    };
    constexpr auto D = QPalette::Disabled;
    const QColor janela = palette.color(D, QPalette::Window);
    adjust(D, QPalette::Base, janela);
    adjust(D, QPalette::Text, with_contrast(palette.color(D, QPalette::Text), janela, Texto));
    adjust(D, QPalette::WindowText, with_contrast(palette.color(D, QPalette::WindowText), janela, Texto));
    // Styles shade a button's face a little lighter and darker than its
    // colour.
    QColor label = palette.color(D, QPalette::ButtonText);
    // The colour found against the lighter face is the starting point for the darker one.
    for (const QColor& face : {palette.color(D, QPalette::Button).lighter(125), palette.color(D, QPalette::Button).darker(105)})
        label = with_contrast(label, face, Texto);
    adjust(D, QPalette::ButtonText, label);
    for (const auto g : {QPalette::Active, QPalette::Inactive}) {
        QColor highlight = palette.color(g, QPalette::Highlight);
        // Each pass takes up the colour the last one left, so the highlight is measured against
        // window, button and box in turn.
        for (const auto background_colour : {QPalette::Window, QPalette::Button, QPalette::Base})
            highlight = with_contrast(highlight, palette.color(g, background_colour), Contorno);
        adjust(g, QPalette::Highlight, highlight);
    }
    return p;
}

QColor focus_outline(const QPalette& palette, const QColor& background) {
    // The highlight is read from the Active group even when the window is inactive.
    return with_contrast(palette.color(QPalette::Active, QPalette::Highlight), background, Contorno);
}

}  // namespace toolkit
