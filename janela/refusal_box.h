#pragma once
// The box a refused step points at, after its message.

#include <array>

#include "calculo/recusa.h"

class QLineEdit;

namespace janela {

// The box of the n x m block that holds the value farthest from 0, the one a
// value out of range comes from; the first of them in the order of the boxes.
QLineEdit* farthest_from_zero(const std::array<QLineEdit*, 30>& grid, int m, int n);

// A refusal, after its message: the box it comes from takes the focus, and
// the message is said again with its name.
void point_at(QLineEdit* box, calculo::Recusa refusal);

}  // namespace janela
