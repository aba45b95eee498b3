#pragma once
// Places and sizes of the layout are written in twips, 15 to the pixel at
// 96 dots per inch. Qt places widgets in device-independent pixels, so the
// converted numbers keep the layout under any scale factor.

#include <QRect>

namespace toolkit {

inline constexpr int TwipsPorPixel = 15;

// Each place and each size, none of them negative, is rounded to the
// nearest pixel on its own. A whole number of twips is never halfway
// between two pixels, 15 being odd.
constexpr int pixels(int twips) { return (twips + TwipsPorPixel / 2) / TwipsPorPixel; }

constexpr QRect pixels(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace toolkit
