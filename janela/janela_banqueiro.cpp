/*
 * Builds the banker's window from a table of controls and turns what is typed into runs of the
 * avoidance algorithm. btnCriar_Click fixes the dimensions m_ and n_, and until then scenario()
 * gives nothing and both run buttons return at once. Verificar and Pedir take a fresh copy of the
 * boxes and differ only in the request they hand to run(), which either points at the box at fault
 * or replaces last_run_ and everything shown from it. Listeners learn of changes through
 * scenario_changed and run_changed, sent after the state they read is in place.
 */
#include "janela_banqueiro.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "banker_table.h"
#include "box_fit.h"
#include "calculo/conversoes.h"
#include "calculo/grade.h"
#include "calculo/words.h"
#include "frm_principal.h"
#include "readable_text.h"
#include "refusal_box.h"
#include "spoken.h"
#include "toolkit/face.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/focus.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"
#include "toolkit/twips.h"
#include "window_output.h"

namespace janela {

using toolkit::MsgBox;
using toolkit::SetFocus;

namespace {

constexpr const char* Titulo = "Algoritmo do banqueiro";

// Core texts are UTF-8 in std::string, and both helpers convert as such, so accents survive the
// trip each way.
QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string std_text(const QLineEdit* box) { return box->text().toStdString(); }

// Where a family's member k - 1 is the control named family + k.
template <class T, std::size_t N>
void bind_named(const QHash<QString, QWidget*>& widgets, std::array<T*, N>& family, const char* name) {
    for (std::size_t k = 1; k <= N; ++k) {
        family[k - 1] = dynamic_cast<T*>(widgets.value(name + QString::number(k)));
        // A name missing from the table, or a control of another class, ends the program as the
        // window is made, not at a later click on a null pointer.
        if (!family[k - 1]) qFatal("BankerWindow: no control %s%zu of its kind", name, k);
    }
}

// The same for a control that stands alone: its name carries no number.
template <class T>
void bind_named(const QHash<QString, QWidget*>& widgets, T*& member, const char* name) {
    member = dynamic_cast<T*>(widgets.value(name));
    if (!member) qFatal("BankerWindow: no control %s of its kind", name);
}

// True for box k (1 to 30) when its process and resource both lie within the chosen dimensions:
// with m = 2 and n = 3, for the 6 boxes of processes 1 to 3 and resources 1 to 2.
bool in_block(int k, int m, int n) {
    const auto [i, j] = calculo::box_cell(k);
    return i <= n && j <= m;
}

}  // namespace

BankerWindow::BankerWindow(FrmPrincipal& main_window) : Form(&main_window), main_(main_window) {
    // A child widget would be drawn inside its parent; this flag makes it a window of its own,
    // still deleted with the main one.
    setWindowFlag(Qt::Window);
    setObjectName("JanelaBanqueiro");
    setFont(toolkit::program_face(font()));
    resize(toolkit::pixels(BankerClientWidth), toolkit::pixels(BankerClientHeight));
    // Over the main window, a little down and to the right of it.
    move(main_window.geometry().topLeft() + QPoint(32, 32));

    QHash<QString, QWidget*> widgets;
    QWidget* previous = nullptr;
    for (const Control& c : banker_controls()) {
        // A container has to come before its controls in the table: a name not yet inserted looks
        // up as a null parent.
        QWidget* w = create_unconnected_control(c, c.container.isEmpty() ? this : widgets.value(c.container));
        widgets.insert(c.name, w);
        // The table is in reading order, which the focus follows.
        if (w->focusPolicy() == Qt::NoFocus) continue;
        // setTabOrder links one pair at a time, so each control that takes the focus is chained to
        // the last one that did.
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    // The control pointers have no initial value, so nothing may use them before these calls have
    // filled them.
    bind_named(widgets, optRecursos, "optRecursos");
    bind_named(widgets, optProcessos, "optProcessos");
    bind_named(widgets, btnCriar, "btnCriar");
    bind_named(widgets, btnNovo, "btnNovo");
    bind_named(widgets, lblE, "lblE");
    bind_named(widgets, txtE, "txtE");
    bind_named(widgets, optMaximo, "optMaximo");
    bind_named(widgets, optNecessidades, "optNecessidades");
    bind_named(widgets, FrameDigitada, "FrameDigitada");
    bind_named(widgets, FrameCalculada, "FrameCalculada");
    bind_named(widgets, txtC, "txtC");
    bind_named(widgets, txtDig, "txtDig");
    bind_named(widgets, txtCalc, "txtCalc");
    bind_named(widgets, LabelVD, "LabelVD");
    bind_named(widgets, lblAviso, "lblAviso");
    bind_named(widgets, optPedido, "optPedido");
    bind_named(widgets, txtPedido, "txtPedido");
    bind_named(widgets, lstTranscricao, "lstTranscricao");
    bind_named(widgets, btnVerificar, "btnVerificar");
    bind_named(widgets, FramePedido, "FramePedido");
    // Needed only to connect their clicks below, so they are locals and not members.
    QPushButton* btnPedir = nullptr;
    QPushButton* btnFechar = nullptr;
    bind_named(widgets, btnPedir, "btnPedir");
    bind_named(widgets, btnFechar, "btnFechar");

    // What the program shows, never typed: read with the keyboard only.
    for (QLineEdit* box : txtCalc) box->setReadOnly(true);
    // Takes references to the list and the warning label, so it can only be made once both are
    // bound.
    output_ = std::make_unique<WindowOutput>(*lstTranscricao, *lblAviso);

    connect_click(btnCriar, [this] { btnCriar_Click(); });
    connect_click(btnNovo, [this] { btnNovo_Click(); });
    connect_click(btnVerificar, [this] { btnVerificar_Click(); });
    connect_click(btnPedir, [this] { btnPedir_Click(); });
    connect_click(btnFechar, [this] { close(); });

    // Every box that is typed in reports here; txtCalc is left out, as the program itself fills
    // it.
    const auto changed = [this] { emit scenario_changed(); };
    for (const auto* family : {&txtC, &txtDig})
        for (QLineEdit* box : *family) connect(box, &QLineEdit::textChanged, this, changed);
    for (QLineEdit* box : txtE) connect(box, &QLineEdit::textChanged, this, changed);
    for (QLineEdit* box : txtPedido) connect(box, &QLineEdit::textChanged, this, changed);
    for (QRadioButton* option : optPedido) connect(option, &QRadioButton::toggled, this, changed);
    // toggled fires on checking and on unchecking, so this one connection covers both directions
    // of the choice.
    connect(optNecessidades, &QRadioButton::toggled, this, [this] {
        // The derived grid stood for the other choice.
        for (QLineEdit* box : txtCalc) box->clear();
        show_declared_captions();
        emit scenario_changed();
    });
    // The handler above runs only on a change, so the captions of the initial choice are set here.
    show_declared_captions();
    add_file_actions();
    add_report_actions();
    add_check_action();
    add_graph_action();
    show_title();
    SetFocus(btnCriar);
}

// Defined here, where WindowOutput is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
BankerWindow::~BankerWindow() = default;

QListWidget& BankerWindow::transcript() const { return *lstTranscricao; }

int BankerWindow::checked_resources() const { return toolkit::checked_value(optRecursos[0]); }
int BankerWindow::checked_processes() const { return toolkit::checked_value(optProcessos[0]); }
bool BankerWindow::needs_typed() const { return optNecessidades->isChecked(); }

// The two grids swap roles with the choice: what is typed in one case is derived in the other, so
// frame titles and accessible names change together.
void BankerWindow::show_declared_captions() {
    const bool needs = needs_typed();
    FrameDigitada->setTitle(needs ? "Necessidades (N)" : "Máximo (Max)");
    FrameCalculada->setTitle(needs ? "Máximo (Max = C + N)" : "Necessidades (N = Max - C)");
    // All 30 are named, hidden ones too, so that a change of dimensions needs no renaming. A name
    // reads, for instance, "Máximo, processo 2, recurso 3".
    for (int k = 1; k <= 30; ++k) {
        const auto name = [k](const char* matrix) {
            const auto [i, j] = calculo::box_cell(k);
            return QStringLiteral("%1, processo %2, recurso %3").arg(matrix).arg(i).arg(j);
        };
        txtDig[k - 1]->setAccessibleName(name(needs ? "Necessidade" : "Máximo"));
        txtCalc[k - 1]->setAccessibleName(name(needs ? "Máximo calculado" : "Necessidade calculada"));
    }
}

void BankerWindow::show_title() {
    const QString program = QString(toolkit::TituloPrograma) + " - " + Titulo;
    // The title comes from a scenario, and direction controls in it could reorder the caption on
    // screen, so they are taken out.
    setWindowTitle(title_ ? QString(Titulo) + " - " + without_bidi_controls(qt_text(*title_)) : program);
}

std::optional<calculo::Scenario> BankerWindow::scenario() const {
    // m_ alone tells, since both dimensions are set together and zeroed together.
    if (m_ == 0) return std::nullopt;
    return boxes_scenario(m_, n_);
}

// Copies the texts as typed, without checking them; run_avoidance is what refuses a bad one.
// Hidden boxes may still hold text from larger dimensions, so only those within m and n are read.
calculo::Scenario BankerWindow::boxes_scenario(int m, int n) const {
    calculo::Scenario c;
    c.title = title_;
    c.QtdeRecursos = m;
    c.QtdeProcessos = n;
    for (int r = 1; r <= m; ++r) c.existing[r - 1] = std_text(txtE[r - 1]);
    for (int k = 1; k <= 30; ++k)
        if (in_block(k, m, n)) {
            c.allocation[k - 1] = std_text(txtC[k - 1]);
            c.claims[k - 1] = std_text(txtDig[k - 1]);
        }
    c.declared = needs_typed() ? calculo::Declaracao::Necessidades : calculo::Declaracao::Maximo;
    // Only the first m boxes count, so a text left in a hidden one makes no request. A typed "0"
    // does make one, as the test is for text and not for value.
    const bool asked = std::any_of(txtPedido.begin(), txtPedido.begin() + m,
                                   [](const QLineEdit* box) { return !box->text().isEmpty(); });
    // A request of a process beyond the dimensions is no request of this scenario.
    if (asked && toolkit::checked_value(optPedido[0]) <= n) {
        calculo::Pedido request;
        request.processo = toolkit::checked_value(optPedido[0]);
        for (int j = 1; j <= m; ++j) request.quantidades[j - 1] = std_text(txtPedido[j - 1]);
        c.pedido = std::move(request);
    }
    return c;
}

void BankerWindow::btnCriar_Click() {
    const int m = checked_resources();
    const int n = checked_processes();
    // An opened scenario's title stays while the student goes on with its dimensions.
    if (title_ && (m != m_ || n != n_)) {
        title_.reset();
        show_title();
    }
    // Stored only after the comparison above, which needs the former dimensions.
    m_ = m;
    n_ = n;
    // Boxes are shown or hidden, never emptied: going from 6 resources to 2 and back brings the
    // earlier texts with it.
    for (int r = 1; r <= 6; ++r) {
        lblE[r - 1]->setVisible(r <= m);
        txtE[r - 1]->setVisible(r <= m);
        txtPedido[r - 1]->setVisible(r <= m);
    }
    for (int k = 1; k <= 30; ++k)
        for (const auto* family : {&txtC, &txtDig, &txtCalc}) (*family)[k - 1]->setVisible(in_block(k, m, n));
    for (int i = 1; i <= 5; ++i) optPedido[i - 1]->setVisible(i <= n);
    // With process 5 checked and n = 3, the checked button would now be hidden and Pedir would ask
    // for a process outside the scenario, so the choice falls back to the first.
    if (toolkit::checked_value(optPedido[0]) > n) optPedido[0]->setChecked(true);
    btnNovo->setEnabled(true);
    btnVerificar->setEnabled(true);
    FramePedido->setEnabled(true);
    SetFocus(txtE[0]);
    emit scenario_changed();
}

void BankerWindow::btnNovo_Click() {
    btnNovo->setEnabled(false);
    // Qt moves the focus off a button that is disabled while holding it, so its new place is set
    // explicitly.
    SetFocus(btnCriar);
    btnVerificar->setEnabled(false);
    FramePedido->setEnabled(false);
    lstTranscricao->clear();
    LabelVD->setText({});
    lblAviso->hide();
    // Only the derived values are erased. The typed texts stay in their hidden boxes and show
    // again at the next btnCriar_Click.
    for (QLineEdit* box : txtCalc) box->clear();
    for (const auto* family : {&txtC, &txtDig, &txtCalc})
        for (QLineEdit* box : *family) box->hide();
    for (int r = 1; r <= 6; ++r) {
        lblE[r - 1]->hide();
        txtE[r - 1]->hide();
        txtPedido[r - 1]->hide();
    }
    for (QRadioButton* option : optPedido) option->hide();
    // From here scenario() gives nothing, as before the first choice of dimensions.
    m_ = n_ = 0;
    title_.reset();
    show_title();
    last_run_.reset();
    // Both signals come last, so that a listener asking for scenario() or last_run() finds them
    // already empty.
    emit scenario_changed();
    emit run_changed();
}

void BankerWindow::btnVerificar_Click() {
    auto c = scenario();
    if (!c) return;
    // The state is judged as it stands; a request typed in the row is dropped from this copy,
    // while its boxes keep their text.
    c->pedido.reset();
    run(std::move(*c));
}

void BankerWindow::btnPedir_Click() {
    auto c = scenario();
    if (!c) return;
    // An empty row asks for nothing of each resource type.
    if (!c->pedido) c->pedido = calculo::Pedido{toolkit::checked_value(optPedido[0]), {}};
    run(std::move(*c));
}

// Finds the box to mend from the refusal's key, row and column, or null when no single box can be
// blamed. "maximo" and "necessidades" both lead to txtDig, the one typed grid: row 2, column 3
// gives the box numbered box_number(2, 3), less 1 for the array.
QLineEdit* BankerWindow::box_at(const calculo::RecusaBanqueiro& refusal) const {
    const std::array<QLineEdit*, 30>* grid = refusal.key == "alocacao"                              ? &txtC
                                             : refusal.key == "maximo" || refusal.key == "necessidades" ? &txtDig
                                                                                                        : nullptr;
    // Columns count from 1; 0 means that the refusal names none, so it must be dealt with before
    // any use of j - 1.
    const int j = refusal.column;
    // More allocated than exists: E of that resource type is short.
    if (refusal.refusal == calculo::Recusa::DisponivelNegativo && j > 0) return txtE[j - 1];
    if (j == 0) {
        // A grid's total, or D, out of range: the value farthest from 0 is the one to mend.
        if (refusal.refusal == calculo::Recusa::ForaDoLimite && grid) return farthest_from_zero(*grid, m_, n_);
        return nullptr;
    }
    if (refusal.key == "existentes") return txtE[j - 1];
    if (refusal.key == "pedido") return txtPedido[j - 1];
    // A refusal with a column but no row points at the first process's box in that column.
    return grid ? (*grid)[calculo::box_number(std::max(refusal.row, 1), j) - 1] : nullptr;
}

void BankerWindow::show_refusal(const calculo::RecusaBanqueiro& refusal) {
    MsgBox(QString::fromUtf8(calculo::message(refusal.refusal)));
    if (QLineEdit* box = box_at(refusal)) point_at(box, refusal.refusal);
}

void BankerWindow::run(calculo::Scenario c) {
    auto run_result = calculo::run_avoidance(c);
    // Leaves before anything is touched, so after a refusal the previous run, its transcript and
    // its derived grid all stay.
    if (const auto* refusal = std::get_if<calculo::RecusaBanqueiro>(&run_result)) return show_refusal(*refusal);
    // Both c and run_result are moved from here, so the rest reads the scenario and the result
    // through last_run_.
    last_run_ = LastRun{std::move(c), std::move(std::get<calculo::AvoidanceResult>(run_result))};
    const calculo::AvoidanceResult& result = last_run_->result;

    output_->Clear();
    for (std::size_t k = 0; k < result.transcript.size(); ++k) output_->AddItem(result.transcript[k]);
    const auto& decision = result.outcome.decision;
    const bool refused =
        decision && (decision->result == calculo::Decisao::Recusado || decision->result == calculo::Decisao::Excede);
    // A refused request takes precedence: if the state is unsafe as well, the word shown is
    // "RECUSADO".
    if (refused || !result.outcome.state_safety.safe) {
        // One word at the main window's size, as "DEALOCK" is.
        const QString warning = refused ? "RECUSADO" : "INSEGURO";
        lblAviso->setText(warning);
        lblAviso->setAccessibleName(warning);
        output_->MostraDeadLock();
    }
    LabelVD->setText(qt_text(calculo::vector_caption(result.state.VetorD, m_)));
    show_derived(result, last_run_->scenario);
    output_->set_outcome(spoken_outcome(result, last_run_->scenario.pedido));
    // The transcript takes the focus, to be read at once, its first line with the verdict.
    SetFocus(lstTranscricao);
    // Sent once the list, the labels and the grid all show the new run, so listeners see them
    // agree with last_run().
    emit run_changed();
}

// Fills the read-only grid with the matrix that was not typed. With C = 2 and N = 3 in a cell, it
// shows 5 (the maximum) when needs were typed, and 3 (the need) when maxima were.
void BankerWindow::show_derived(const calculo::AvoidanceResult& result, const calculo::Scenario& c) {
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        QString shown;
        if (in_block(k, c.QtdeRecursos, c.QtdeProcessos)) {
            const double need = calculo::Valor_Texto(result.state.MatrizN[i][j]);
            const double derived = needs_typed() ? calculo::Valor_Texto(result.state.MatrizC[i][j]) + need : need;
            shown = qt_text(calculo::number_text(derived));
        }
        // Boxes outside the dimensions get an empty text, which removes what a larger run left
        // there.
        txtCalc[k - 1]->setText(shown);
    }
}

void BankerWindow::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace janela
