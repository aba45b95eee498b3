/*
 * Builds, on the first request, the rows that describe every control of the banker's window, and
 * finds a row by its name. rows() appends them one after the other through a local helper that
 * numbers them, so the order of the statements is itself data: it gives the focus order and puts
 * each container before its contents. Limits, key filter and label widths of the E boxes are read
 * from the main window's table, which keeps both windows alike. The finished table is never
 * changed, so references to its rows stay good until the program exits.
 */
#include "banker_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calculo/grade.h"

namespace janela {

namespace {

// The number is appended in plain decimal, without padding: "txtC" and 7 give "txtC7". Lookups by
// name build the same text, so the form must not change.
QString numbered_name(const char* family_name, int k) { return family_name + QString::number(k); }

// "1 recurso", "2 recursos".
QString count_text(int k, const char* thing) { return QStringLiteral("%1 %2%3").arg(k).arg(thing, k == 1 ? "" : "s"); }

std::vector<Control> rows() {
    std::vector<Control> t;
    int tab = 0;
    const auto add = [&t, &tab](Control c) {
        // Overwrites whatever tab_index the row came with. Frames and labels use up a number too,
        // so a row inserted in the middle shifts all the later ones.
        c.tab_index = tab++;
        t.push_back(std::move(c));
    };

    // The choice of the dimensions, as the main window has it.
    add({.name = "FrameEscolha", .kind = Kind::EtchedFrame, .accessible_name = "Escolha das quantidades", .left = 0,
         .top = 120, .width = 4455, .height = 1935});
    add({.name = "FrameRecursos", .kind = Kind::Frame, .caption = "Qtde de Recursos",
         .accessible_name = "Quantidade de recursos", .left = 120, .top = 240, .width = 4095, .height = 735});
    // The gaps are uneven, hence a list instead of a formula. It needs one entry for each k of the
    // loop, read at k - 1: option 4 stands at 2040.
    constexpr std::array resource_lefts{120, 720, 1320, 2040, 2640, 3360};
    // Exactly one option of the group starts checked, here 3 resources. The value is the quantity
    // itself, not an index from 0.
    for (int k = 1; k <= 6; ++k)
        add({.name = numbered_name("optRecursos", k), .kind = Kind::Option, .container = "FrameRecursos",
             .caption = QString::number(k), .accessible_name = count_text(k, "recurso"),
             .left = resource_lefts[k - 1], .top = 240, .width = 500, .height = 250, .checked = k == 3, .value = k});
    add({.name = "FrameProcessos", .kind = Kind::Frame, .caption = "Qtde de processos",
         .accessible_name = "Quantidade de processos", .left = 120, .top = 1200, .width = 3255, .height = 735});
    constexpr std::array process_lefts{120, 600, 1200, 1800, 2400};
    // The same scheme with 5 processes checked at the start.
    for (int k = 1; k <= 5; ++k)
        add({.name = numbered_name("optProcessos", k), .kind = Kind::Option, .container = "FrameProcessos",
             .caption = QString::number(k), .accessible_name = count_text(k, "processo"),
             .left = process_lefts[k - 1], .top = 360, .width = 500, .height = 250, .checked = k == 5, .value = k});
    add({.name = "btnCriar", .kind = Kind::Button, .caption = "&Ok",
         .description = "Abre um cenário do banqueiro com as quantidades escolhidas", .left = 3480, .top = 1080,
         .width = 840, .height = 855});

    // E, in the main window's boxes: digits only, two at most, by the same filter.
    const Control& main_box = control_named("txtR1");
    add({.name = "FrameRecExistente", .kind = Kind::Frame, .caption = "Recursos Existentes", .left = 4560, .top = 0,
         .width = 2475, .height = 2055});
    const auto column = [](int r) { return r % 2 == 1 ? 0 : 720; };
    const auto line = [](int r) { return 360 + 360 * ((r - 1) / 2); };
    for (int r = 1; r <= 6; ++r) {
        const Control& main_label = control_named(numbered_name("lblRec", r));
        add({.name = numbered_name("lblE", r), .kind = Kind::Label, .container = "FrameRecExistente",
             .caption = QString::number(r), .left = 120 + column(r), .top = line(r), .width = main_label.width,
             .height = 240, .hidden = true});
        // All six boxes are in the table whatever the dimensions, and start hidden, as do the
        // grids' boxes and the request's.
        add({.name = numbered_name("txtE", r), .kind = Kind::TextBox, .container = "FrameRecExistente",
             .accessible_name = numbered_name("Recurso existente ", r), .description = main_box.description,
             .left = 240 + column(r), .top = line(r), .width = 500, .height = 285, .hidden = true,
             .max_length = main_box.max_length, .key_press = main_box.key_press});
    }

    // Which grid the student types: the maximum claims or the needs.
    add({.name = "FrameDigitar", .kind = Kind::Frame, .caption = "Digitar", .accessible_name = "Matriz digitada",
         .left = 7140, .top = 0, .width = 1695, .height = 2055});
    // Checked at the start, so the captions first given to the typed and calculated grids below
    // have to be those of this choice.
    add({.name = "optMaximo", .kind = Kind::Option, .container = "FrameDigitar", .caption = "Máximo",
         .accessible_name = "Digitar o máximo", .description = "A necessidade é calculada: N = Max - C", .left = 120,
         .top = 480, .width = 1455, .height = 285, .checked = true, .value = 0});
    add({.name = "optNecessidades", .kind = Kind::Option, .container = "FrameDigitar", .caption = "Necessidades",
         .accessible_name = "Digitar as necessidades", .description = "O máximo é calculado: Max = C + N",
         .left = 120, .top = 960, .width = 1455, .height = 285, .value = 1});

    add({.name = "btnFechar", .kind = Kind::Button, .caption = "&Fechar",
         .description = "Fecha esta janela; as caixas guardam o que foi digitado", .left = 8955, .top = 240,
         .width = 1215, .height = 855});
    // Starts disabled, like "&Verificar estado" and the request frame.
    add({.name = "btnNovo", .kind = Kind::Button, .caption = "&Limpar",
         .description = "Apaga a transcrição, o vetor disponível, a matriz calculada e o aviso", .left = 8955,
         .top = 1200, .width = 1215, .height = 855, .disabled = true});

    // The three grids side by side: the focus runs along each row, then to the next.
    const auto grid = [&add](const char* frame, const char* caption, int left, const char* family_name,
                             const char* matrix, const QString& description) {
        add({.name = frame, .kind = Kind::Frame, .caption = caption, .left = left, .top = 2160, .width = 3300,
             .height = 2535});
        // Thirty boxes cover the largest choice, 5 processes by 6 resource types. The process sets
        // the top and the resource the left: cell (2, 3) stands at left 120 + 480 * 2 = 1080 and
        // top 600 + 360 * 1 = 960, measured inside its frame.
        for (int k = 1; k <= 30; ++k) {
            const auto [i, j] = calculo::box_cell(k);
            add({.name = numbered_name(family_name, k), .kind = Kind::TextBox, .container = frame,
                 .accessible_name = QStringLiteral("%1, processo %2, recurso %3").arg(matrix).arg(i).arg(j),
                 .description = description, .left = 120 + 480 * (j - 1), .top = 600 + 360 * (i - 1),
                 .width = 500, .height = 285, .hidden = true});
        }
    };
    grid("FrameAloCorrente", "Alocação Corrente (C)", 0, "txtC", "Alocação", {});
    // Their captions and names follow the choice of what is typed.
    grid("FrameDigitada", "Máximo (Max)", 3420, "txtDig", "Máximo", {});
    // Only this grid carries a description, repeated on each of its boxes to tell that they are
    // calculated.
    grid("FrameCalculada", "Necessidades (N = Max - C)", 6840, "txtCalc", "Necessidade", "Calculada");

    add({.name = "btnVerificar", .kind = Kind::Button, .caption = "&Verificar estado",
         .description = "Calcula D, a matriz calculada e o algoritmo de segurança", .left = 120, .top = 4800,
         .width = 4335, .height = 495, .disabled = true});
    add({.name = "LabelVD", .kind = Kind::VectorLabel, .accessible_name = "Vetor disponível", .left = 120,
         .top = 5400, .width = 4335, .height = 735});
    add({.name = "lblAviso", .kind = Kind::WarningLabel, .caption = "INSEGURO",
         .description = "O estado não é seguro, ou o pedido foi recusado", .left = 120, .top = 6240,
         .width = 4335, .height = 615, .hidden = true});

    // A request: its process and how much it asks of each resource type.
    add({.name = "FramePedido", .kind = Kind::Frame, .caption = "Pedido", .left = 0, .top = 6960, .width = 4455,
         .height = 2280, .disabled = true});
    add({.name = "FrameProcessoPedido", .kind = Kind::Frame, .container = "FramePedido", .caption = "Processo",
         .accessible_name = "Processo que pede", .left = 120, .top = 240, .width = 3135, .height = 735});
    for (int k = 1; k <= 5; ++k)
        add({.name = numbered_name("optPedido", k), .kind = Kind::Option, .container = "FrameProcessoPedido",
             .caption = numbered_name("P", k), .accessible_name = numbered_name("Processo ", k),
             .left = 120 + 600 * (k - 1), .top = 360, .width = 560, .height = 250, .hidden = true,
             .checked = k == 1, .value = k});
    // The lefts use the grids' formula, and this frame starts at 0 like that of C, so each request
    // box stands below its resource's column in C. These rows give no length limit or key filter.
    for (int j = 1; j <= 6; ++j)
        add({.name = numbered_name("txtPedido", j), .kind = Kind::TextBox, .container = "FramePedido",
             .accessible_name = numbered_name("Pedido, recurso ", j), .left = 120 + 480 * (j - 1), .top = 1200,
             .width = 500, .height = 285, .hidden = true});
    add({.name = "btnPedir", .kind = Kind::Button, .container = "FramePedido", .caption = "&Pedir",
         .description = "Decide se o pedido pode ser atendido", .left = 3360, .top = 240, .width = 975,
         .height = 1935});

    // Ends at 4560 + 5580 = 10140 across and 4800 + 4440 = 9240 down, which leaves 120 twips to
    // the client area's right and bottom edges.
    add({.name = "lstTranscricao", .kind = Kind::List, .accessible_name = "Transcrição do banqueiro", .left = 4560,
         .top = 4800, .width = 5580, .height = 4440});
    return t;
}

}  // namespace

const std::vector<Control>& banker_controls() {
    // Built once, by the first call; later calls return the same vector.
    static const std::vector<Control> table = rows();
    return table;
}

const Control& banker_control_named(const QString& name) {
    const auto& table = banker_controls();
    const auto row = std::find_if(table.begin(), table.end(), [&name](const Control& c) { return c.name == name; });
    // qFatal ends the program, so the end iterator is never dereferenced below. A wrong name is a
    // programming error, not a case for callers to handle.
    if (row == table.end()) qFatal("no control %s in the banker's table", qPrintable(name));
    return *row;
}

}  // namespace janela
