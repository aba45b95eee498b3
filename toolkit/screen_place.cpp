/*
 * Fits a window frame into the screen area, each axis on its own.
 */
#include "screen_place.h"

#include <algorithm>

namespace toolkit {

namespace {

int fit(int start, int length, int area_start, int area_length) {
    if (length >= area_length) return area_start;
    // The return above keeps clamp's bounds in order. Length 300 at 900 in an area from 0 to 1000
    // gives 700.
    return std::clamp(start, area_start, area_start + area_length - length);
}

}  // namespace

QPoint fit_to_screen(const QRect& frame, const QRect& available) {
    return {fit(frame.x(), frame.width(), available.x(), available.width()),
            fit(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace toolkit
