/*
 * Tells whether the texts of a scenario could have been typed into the boxes of the window that
 * will show it. The limits come from the same control tables that describe the windows, the
 * presence of a declared matrix choosing between the two. The answer is the message for the first
 * text that does not fit, or an empty string when all do. Both windows ask before they touch a
 * box, so a refused scenario leaves what was typed in place.
 */
#include "box_fit.h"

#include <QList>
#include <QString>

#include <stdexcept>

#include "banker_table.h"
#include "calculo/grade.h"
#include "cenario/fault_text.h"
#include "control_table.h"

namespace janela {

namespace {

// What a text box holds when its table gives no limit: QLineEdit's own.
constexpr int LongestBoxText = 32767;

// Searches the main window's table unless another is given, so checks for the banker's window must
// pass theirs. A missing box means code and table disagree, hence the exception.
const Control& box(const char* family_name, int k, const std::vector<Control>& table = all_controls()) {
    const QString name = family_name + QString::number(k);
    for (const Control& control : table)
        if (control.name == name) return control;
    throw std::logic_error("no box " + name.toStdString());
}

int longest(const Control& box) { return box.max_length > 0 ? box.max_length : LongestBoxText; }

// What typing could put into the box: its length limit and its key filter.
bool fits_in(const Control& box, const std::string& utf8) {
    // The length is counted in UTF-16 units but the filter below gets whole code points: a
    // character outside the basic plane counts as two for the limit and is filtered once.
    const QString t = QString::fromStdString(utf8);
    if (t.size() > longest(box)) return false;
    if (!box.key_press) return true;
    for (const char32_t code : t.toUcs4()) {
        // The filter takes the code by reference and sets it to 0 to refuse the key, so each
        // character gets its own variable. An empty text never reaches it.
        int KeyAscii = static_cast<int>(code);
        box.key_press(KeyAscii);
        if (KeyAscii == 0) return false;
    }
    return true;
}

std::string at_most(const Control& box, const char* units) {
    return "a caixa comporta no máximo " + std::to_string(longest(box)) + " " + units;
}

// The banker's window's boxes: E, C, the declared grid and the request row.
std::string fits_the_banker_boxes(const cenario::Scenario& c) {
    const auto& table = banker_controls();
    for (int r = 1; r <= c.QtdeRecursos; ++r) {
        if (!fits_in(box("txtE", r, table), c.existing[r - 1]))
            return cenario::place_text("existentes", 0, r) + ": " + at_most(box("txtE", r, table), "dígitos");
        // The request is optional; without one its row is not checked.
        if (c.pedido && !fits_in(box("txtPedido", r, table), c.pedido->quantidades[r - 1]))
            return cenario::place_text("pedido", 0, r) + ": " + at_most(box("txtPedido", r, table), "caracteres");
    }
    // Both kinds of claims go into the same txtDig boxes; only the name in the message differs.
    // The caller has already checked that declared holds a value.
    const char* declared = *c.declared == calculo::Declaracao::Maximo ? "maximo" : "necessidades";
    for (int i = 1; i <= c.QtdeProcessos; ++i)
        for (int j = 1; j <= c.QtdeRecursos; ++j) {
            const int k = calculo::box_number(i, j);
            if (!fits_in(box("txtC", k, table), c.allocation[k - 1]))
                return cenario::place_text("alocacao", i, j) + ": " + at_most(box("txtC", k, table), "caracteres");
            if (!fits_in(box("txtDig", k, table), c.claims[k - 1]))
                return cenario::place_text(declared, i, j) + ": " + at_most(box("txtDig", k, table), "caracteres");
        }
    return {};
}

}  // namespace

std::string fits_the_boxes(const cenario::Scenario& c) {
    if (c.declared) return fits_the_banker_boxes(c);
    for (int r = 1; r <= c.QtdeRecursos; ++r)
        if (!fits_in(box("txtR", r), c.existing[r - 1]))
            return cenario::place_text("existentes", 0, r) + ": " + at_most(box("txtR", r), "dígitos");
    for (int i = 1; i <= c.QtdeProcessos; ++i)
        for (int j = 1; j <= c.QtdeRecursos; ++j) {
            // Boxes are numbered from 1 and the scenario's arrays from 0, hence k - 1. Cells
            // outside the dimensions are not checked, since opening a scenario blanks their boxes.
            const int k = calculo::box_number(i, j);
            if (!fits_in(box("txtLinha", k), c.allocation[k - 1]))
                return cenario::place_text("alocacao", i, j) + ": " + at_most(box("txtLinha", k), "caracteres");
            if (!fits_in(box("txtReq", k), c.requests[k - 1]))
                return cenario::place_text("requisicoes", i, j) + ": " + at_most(box("txtReq", k), "caracteres");
        }
    return {};
}

}  // namespace janela
