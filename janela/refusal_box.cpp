/*
 * Finds the grid box whose number has the greatest magnitude, and brings the focus and a spoken
 * message to a refused box.
 */
#include "refusal_box.h"

#include <QLineEdit>
#include <cmath>

#include "calculo/conversoes.h"
#include "calculo/grade.h"
#include "toolkit/announce.h"
#include "toolkit/focus.h"

namespace janela {

QLineEdit* farthest_from_zero(const std::array<QLineEdit*, 30>& grid, int m, int n) {
    QLineEdit* farthest = nullptr;
    // Below any magnitude, so a block of zeros still yields its first box.
    double largest = -1;
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        if (i > n || j > m) continue;
        const double size = std::abs(calculo::Valor_Texto(grid[k - 1]->text().toStdString()));
        // Strictly greater: of -7 and then 7, the -7 stays.
        if (size > largest) {
            largest = size;
            farthest = grid[k - 1];
        }
    }
    return farthest;
}

void point_at(QLineEdit* box, calculo::Recusa refusal) {
    toolkit::SetFocus(box);
    toolkit::announce(QString::fromUtf8(calculo::message(refusal)));
}

}  // namespace janela
