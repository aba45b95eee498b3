#pragma once
// Contrast between colours, as the readability guidelines (WCAG 2) measure it.

#include <QColor>

namespace toolkit {

// From 1 (the same colour) to 21 (black on white). Text reads well from
// 4.5, a line around a control shows from 3.
double contrast_ratio(const QColor& a, const QColor& b);

// The colour moved towards black or white, whichever stands further from
// the background, only as far as gives the contrast (or all the way, when
// even black or white would not).
QColor with_contrast(const QColor& colour, const QColor& background, double ratio);

}  // namespace toolkit
