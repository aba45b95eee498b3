/*
 * Measures how far two colours stand apart in luminance and, where that is too little, walks one
 * of them towards black or white. Each candidate is tested with contrast_ratio itself, so search
 * and measure agree. Alpha plays no part in the measure.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

double luminance(const QColor& c) {
    // Undoes the sRGB curve, as the weights hold for linear light only; they add up to 1, so white
    // gives 1.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t), a.alphaF());
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Larger over smaller, so the arguments may be swapped; black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor with_contrast(const QColor& colour, const QColor& background, double ratio) {
    if (contrast_ratio(colour, background) >= ratio) return colour;
    const QColor target = contrast_ratio(Qt::black, background) > contrast_ratio(Qt::white, background) ? QColor(Qt::black)
                                                                                          : QColor(Qt::white);
    // Contrast grows steadily along the way; 1/64 steps are finer than
    // the 8-bit channels.
    constexpr int Passos = 64;
    // Starts at 1 because the unmixed colour has already failed; k = 16 is a quarter of the way.
    for (int k = 1; k < Passos; ++k) {
        const QColor c = mix(colour, target, static_cast<double>(k) / Passos);
        if (contrast_ratio(c, background) >= ratio) return c.toRgb();
    }
    return target;
}

}  // namespace toolkit
