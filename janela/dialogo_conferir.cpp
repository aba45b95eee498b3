/*
 * Checks an answer typed by the user against the program's own calculation, in one form for
 * detection and another for avoidance. The dialog keeps a function and not a scenario, so each
 * check works on what the window's boxes hold at that moment. A check gives, for each answer,
 * lines to show at once and lines to withhold; the withheld ones wait in the dialog until the
 * button that reveals them is pressed. The two windows at the end make their dialog at its first
 * use, supply the function and keep the dialog for later uses.
 */
#include "dialogo_conferir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calculo/avoidance_run.h"
#include "calculo/conferencia.h"
#include "calculo/conferencia_banqueiro.h"
#include "calculo/notacao.h"
#include "calculo/recuperacao.h"
#include "calculo/scenario_run.h"
#include "frm_principal.h"
#include "janela_banqueiro.h"
#include "toolkit/announce.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"

namespace janela {

namespace {

// The instructions: the reader's accepted forms, as a sentence.
QString how_to_write() {
    QString forms = QString::fromUtf8(calculo::NotationForms.data(), static_cast<qsizetype>(calculo::NotationForms.size()));
    // Raises the first letter to begin a sentence, which needs NotationForms not to be empty.
    forms[0] = forms[0].toUpper();
    return forms + ".";
}

// Orca 43 reads a placeholder after the text: the box has it only while it shows.
void show_example_while_empty(QLineEdit* box, const QString& example) {
    box->setPlaceholderText(example);
    // The slot runs long after this function has returned, so it holds copies of the pointer and
    // the example. With the box as context, the connection ends when the box does.
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, example](const QString& text) { box->setPlaceholderText(text.isEmpty() ? example : QString()); });
}

}  // namespace

// The alternative is chosen by its position, and btnConferir_Click reads that index to pick the
// check: 0 is detection, 1 avoidance. This form makes no cboPedido and no chkSequencia, so code
// shared by both forms tests them for null.
AnswerCheckDialog::AnswerCheckDialog(Scenario scenario, QWidget* parent)
    : QDialog(parent), scenario_(std::in_place_index<0>, std::move(scenario)) {
    txtOrdem = new QLineEdit(this);
    txtOrdem->setObjectName("txtOrdem");
    txtOrdem->setAccessibleName("Ordem em que os processos executaram");
    show_example_while_empty(txtOrdem, "ex.: 2 1 3");
    chkBloqueados = new QCheckBox("Conferir também os &bloqueados:", this);
    chkBloqueados->setObjectName("chkBloqueados");
    txtBloqueados = new QLineEdit(this);
    txtBloqueados->setObjectName("txtBloqueados");
    txtBloqueados->setAccessibleName("Processos que ficam bloqueados");
    show_example_while_empty(txtBloqueados, "ex.: P1, P3");
    // toggled is sent only on a change, so the box is turned off here to agree with the check box,
    // which starts unticked.
    txtBloqueados->setEnabled(false);
    connect(chkBloqueados, &QCheckBox::toggled, txtBloqueados, &QWidget::setEnabled);
    // textEdited is sent for the user's typing and not for text set by code. The box typed in last
    // is where the focus returns after a check.
    for (QLineEdit* box : {txtOrdem, txtBloqueados})
        connect(box, &QLineEdit::textEdited, this, [this, box] { typed_in_ = box; });
    auto* order_label = new QLabel("&Ordem de execução:", this);
    // The buddy is what the label's access key moves the focus to.
    order_label->setBuddy(txtOrdem);
    build(how_to_write(), {{order_label, txtOrdem}, {chkBloqueados, txtBloqueados}});
}

// Here each answer has its own check box, and either one or both may be checked at once. The
// sequence starts ticked and the request does not.
AnswerCheckDialog::AnswerCheckDialog(AvoidanceScenario scenario, QWidget* parent)
    : QDialog(parent), scenario_(std::in_place_index<1>, std::move(scenario)) {
    chkSequencia = new QCheckBox("Conferir a &sequência segura:", this);
    chkSequencia->setObjectName("chkSequencia");
    chkSequencia->setChecked(true);
    txtOrdem = new QLineEdit(this);
    txtOrdem->setObjectName("txtOrdem");
    txtOrdem->setAccessibleName("Sequência segura");
    show_example_while_empty(txtOrdem, "ex.: 2 1 3");
    connect(chkSequencia, &QCheckBox::toggled, txtOrdem, &QWidget::setEnabled);
    connect(txtOrdem, &QLineEdit::textEdited, this, [this] { typed_in_ = txtOrdem; });
    chkPedido = new QCheckBox("Conferir o &pedido:", this);
    chkPedido->setObjectName("chkPedido");
    cboPedido = new QComboBox(this);
    cboPedido->setObjectName("cboPedido");
    cboPedido->setAccessibleName("O pedido pode ser atendido?");
    // On Linux Qt names a combo box by its current item; the question is said as its description.
    cboPedido->setAccessibleDescription("O pedido pode ser atendido?");
    // Each item carries its answer as a number, which check_avoidance reads back, so the order and
    // the wording of the items can change without touching the check.
    for (const auto answer : {calculo::Decisao::Atendido, calculo::Decisao::Espera, calculo::Decisao::Recusado,
                              calculo::Decisao::Excede}) {
        QString text = QString::fromStdString(calculo::request_answer_text(answer));
        text[0] = text[0].toUpper();
        cboPedido->addItem(text, static_cast<int>(answer));
    }
    cboPedido->setEnabled(false);
    connect(chkPedido, &QCheckBox::toggled, cboPedido, &QWidget::setEnabled);
    // Connected after the items are in: adding the first one changes the current index from -1 to
    // 0, which is not a choice made by the user.
    connect(cboPedido, &QComboBox::currentIndexChanged, this, [this] {
        typed_in_ = cboPedido;
        // Orca 43 says nothing of a Qt 6.4 combo box's item chosen by the arrows: it is said here.
        if (cboPedido->hasFocus()) toolkit::announce(cboPedido->currentText());
    });
    build(how_to_write() + " Num estado inseguro, a sequência é \"nenhuma\".",
          {{chkSequencia, txtOrdem}, {chkPedido, cboPedido}});
}

// Finishes the dialog for both constructors, which must have made their answer controls before.
// Each row pairs what stands on the left, a label or a check box, with the control it belongs to.
void AnswerCheckDialog::build(const QString& instructions, const std::vector<std::pair<QWidget*, QWidget*>>& rows) {
    setObjectName("DialogoConferir");
    setWindowTitle("Conferir minha resposta");
    typed_in_ = txtOrdem;

    txtResposta = new QPlainTextEdit(this);
    txtResposta->setObjectName("txtResposta");
    txtResposta->setAccessibleName("Resultado da conferência");
    txtResposta->setReadOnly(true);
    // Reached by Tab and read by keyboard too; Tab leaves it.
    txtResposta->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtResposta->setTabChangesFocus(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* check_button = buttons->addButton("&Conferir", QDialogButtonBox::ActionRole);
    check_button->setObjectName("btnConferir");
    // As the default button it is pressed by Enter in an answer's box, so an answer can be typed
    // and checked without leaving the box.
    check_button->setDefault(true);
    btnMostrarResposta = buttons->addButton("&Mostrar a resposta", QDialogButtonBox::ActionRole);
    btnMostrarResposta->setObjectName("btnMostrarResposta");
    btnMostrarResposta->setEnabled(false);
    QPushButton* close_action = buttons->addButton("&Fechar", QDialogButtonBox::RejectRole);
    close_action->setObjectName("btnFechar");
    connect(check_button, &QPushButton::clicked, this, [this] { btnConferir_Click(); });
    connect(btnMostrarResposta, &QPushButton::clicked, this, [this] { btnMostrarResposta_Click(); });
    // Closing only hides the dialog. The window keeps it, and the answers typed are still there
    // when it is shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form_widget = new QFormLayout;
    for (const auto& [label, field] : rows) form_widget->addRow(label, field);
    auto* answer_label = new QLabel("&Resultado:", this);
    answer_label->setBuddy(txtResposta);
    auto* how = new QLabel(instructions, this);
    how->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(how);
    column->addLayout(form_widget);
    column->addWidget(answer_label);
    column->addWidget(txtResposta);
    column->addWidget(buttons);
    resize(520, 320);
}

void AnswerCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only chkSequencia turns this box off, so in this branch it is there to take the focus.
    if (!txtOrdem->isEnabled()) {
        chkSequencia->setFocus();
        return;
    }
    txtOrdem->setFocus();
    // The earlier answer is selected, so that typing replaces it.
    txtOrdem->selectAll();
}

// An empty list clears both the text and its description, as btnConferir_Click does before each
// check.
void AnswerCheckDialog::show_result(const QStringList& lines) {
    const QString text = lines.join('\n');
    txtResposta->setPlainText(text);
    txtResposta->setAccessibleDescription(text);
}

// Takes the first control that exists and is enabled, beginning with the one last used. If the
// sequence was typed and then unticked, txtOrdem is off: the focus goes to cboPedido when the
// request is ticked, else to chkSequencia, which is not turned off.
void AnswerCheckDialog::focus_typed_in() {
    // The box may have been turned off since it was typed in.
    for (QWidget* w : {typed_in_, static_cast<QWidget*>(txtOrdem), static_cast<QWidget*>(cboPedido),
                       static_cast<QWidget*>(chkSequencia)})
        if (w && w->isEnabled()) {
            w->setFocus();
            return;
        }
}

// Gives the processes read from the box, or nothing once the error has been shown, announced and
// the focus put in the box. A caller then has only to return.
std::optional<std::vector<int>> AnswerCheckDialog::read_box(QLineEdit* box, const char* what) {
    auto processes = calculo::read_processes(box->text().toStdString());
    if (auto* list = std::get_if<std::vector<int>>(&processes)) return std::move(*list);
    // Named in the result, with the forms it takes.
    const QString message = QString::fromUtf8(what) + ": " +
                            QString::fromStdString(std::get<calculo::NotationError>(processes).message) + ".";
    show_result({message});
    typed_in_ = box;
    box->setFocus();
    toolkit::announce(message);
    return std::nullopt;
}

// For a scenario that the calculation refuses, as opposed to an answer that cannot be read. The
// message goes to a box of its own, and the result stays empty as btnConferir_Click left it.
void AnswerCheckDialog::refused(const QString& message) {
    toolkit::MsgBox(message);
    // The box took the focus; the answer is typed again once the grid is mended.
    activateWindow();
    typed_in_ = txtOrdem;
    focus_typed_in();
}

void AnswerCheckDialog::btnConferir_Click() {
    // Enter pressed in an answer's control makes it the one the focus comes back to.
    for (QWidget* answer : {static_cast<QWidget*>(txtOrdem), static_cast<QWidget*>(txtBloqueados), static_cast<QWidget*>(cboPedido)})
        if (answer && answer == focusWidget()) typed_in_ = answer;
    // Cleared before anything can fail. Otherwise an unreadable answer or a refused scenario would
    // leave the earlier verdict on show, and the button could still reveal lines of a scenario
    // since changed.
    show_result({});
    checked_.clear();
    btnMostrarResposta->setEnabled(false);
    auto checked = scenario_.index() == 0 ? check_detection(std::get<0>(scenario_)) : check_avoidance(std::get<1>(scenario_));
    // No value means that the check could not be made, and the function called has already told
    // the user why.
    if (!checked) return;
    checked_ = std::move(*checked);
    QStringList shown;
    bool withheld = false;
    for (const Checked& answer : checked_) {
        shown += answer.shown;
        withheld = withheld || !answer.withheld.isEmpty();
    }
    show_result(shown);
    // A right order or sequence withholds nothing, so the button comes on only when some answer
    // still has lines to reveal.
    btnMostrarResposta->setEnabled(withheld);
    // The focus stays where the answer was typed, for the next try, and the
    // verdict is said there at once; Tab reaches the result, to be read line
    // by line from its first.
    focus_typed_in();
    toolkit::announce(shown.join(' '));
}

namespace {

void to_text(QStringList& text, const std::vector<std::string>& lines) {
    for (const auto& line : lines) text << QString::fromStdString(line);
}

}  // namespace

std::optional<std::vector<AnswerCheckDialog::Checked>> AnswerCheckDialog::check_detection(const Scenario& scenario) {
    // The answers are read before the scenario is asked for, so a slip in typing is told first and
    // the calculation is not run for it.
    const auto order = read_box(txtOrdem, "Ordem de execução");
    if (!order) return std::nullopt;
    // Without a value the blocked set was not answered, which is not the same as answering with an
    // empty set.
    std::optional<std::vector<int>> blocked;
    if (chkBloqueados->isChecked()) {
        blocked = read_box(txtBloqueados, "Bloqueados");
        if (!blocked) return std::nullopt;
    }

    const auto state = scenario();
    if (const auto* refusal = std::get_if<calculo::Recusa>(&state)) {
        refused(QString::fromUtf8(calculo::message(*refusal)));
        return std::nullopt;
    }
    const auto& before = std::get<calculo::EstadoCalculo>(state);
    const calculo::Verdict verdict = calculo::check_answer(before, {*order, blocked});
    // A wrong answer gets its hint; the answer, and the recovery that would tell the blocked set, wait for the button.
    Checked checked;
    to_text(checked.shown, calculo::hint_lines(verdict));
    to_text(verdict.right ? checked.shown : checked.withheld, calculo::answer_lines(verdict));
    to_text(verdict.right ? checked.shown : checked.withheld, calculo::recovery_lines(before));
    // One entry even when the blocked set was given too, since both parts are judged in a single
    // verdict.
    return std::vector{checked};
}

// The tests begin with what the dialog can tell by itself, that something is ticked and the
// sequence can be read, and go on to the scenario: that there is one, that it has the request
// asked about, and that the calculation accepts it. Verdicts are made only after all of them, so a
// failure never leaves half a result.
std::optional<std::vector<AnswerCheckDialog::Checked>> AnswerCheckDialog::check_avoidance(const AvoidanceScenario& scenario) {
    const bool request_asked = chkPedido->isChecked();
    if (!chkSequencia->isChecked() && !request_asked) {
        show_result({"Marque o que conferir: a sequência segura, o pedido ou ambos."});
        return std::nullopt;
    }
    std::optional<std::vector<int>> sequence;
    if (chkSequencia->isChecked()) {
        sequence = read_box(txtOrdem, "Sequência segura");
        if (!sequence) return std::nullopt;
    }
    const std::optional<calculo::Scenario> typed = scenario();
    // The window gives no scenario while its quantities have not been chosen, which is told in the
    // result and not as a refusal.
    if (!typed) {
        show_result({"Ainda não há cenário: escolha os tipos de recurso e os processos e clique em Ok."});
        focus_typed_in();
        return std::nullopt;
    }
    const calculo::Scenario& boxes = *typed;
    // The request is dereferenced further down, which is allowed only because its absence ends the
    // check here. A scenario without a request can still have its sequence checked.
    if (request_asked && !boxes.pedido) {
        show_result({"Não há pedido a conferir: o cenário não tem pedido."});
        focus_typed_in();
        return std::nullopt;
    }
    const auto run = calculo::run_avoidance(boxes);
    if (const auto* refusal = std::get_if<calculo::RecusaBanqueiro>(&run)) {
        refused(QString::fromUtf8(calculo::message(refusal->refusal)));
        return std::nullopt;
    }

    // The state as given, before the request; a wrong answer's answer waits for the button.
    const auto& result = std::get<calculo::AvoidanceResult>(run);
    std::vector<Checked> checked;
    if (sequence) {
        const calculo::SequenceVerdict verdict = calculo::check_sequence(result.state, *sequence);
        // The reference is used only inside this block: the next emplace_back may move the entries
        // and leave it dangling.
        Checked& lines = checked.emplace_back();
        to_text(lines.shown, calculo::hint_lines(verdict));
        to_text(verdict.right ? lines.shown : lines.withheld, calculo::answer_lines(verdict));
    }
    if (request_asked) {
        // The number stored with the item when the list was filled, turned back into the answer it
        // stands for.
        const auto answer = static_cast<calculo::Decisao::Resultado>(cboPedido->currentData().toInt());
        const calculo::RequestVerdict verdict =
            calculo::check_request(result.state, *boxes.pedido, *result.outcome.decision, answer);
        Checked& lines = checked.emplace_back();
        to_text(lines.shown, calculo::hint_lines(verdict));
        // Withheld whether the answer is right or wrong, unlike the sequence's lines above, so a
        // right request can also leave the button on.
        to_text(lines.withheld, calculo::answer_lines(verdict));
    }
    return checked;
}

void AnswerCheckDialog::btnMostrarResposta_Click() {
    // Each answer's withheld lines under its own hint.
    QStringList all, withheld;
    // The shown lines are gathered again because show_result replaces the whole text, while the
    // withheld ones are also kept apart so that only what is new is announced. With two answers
    // the order is hint 1, answer 1, hint 2, answer 2.
    for (const Checked& answer : checked_) {
        all += answer.shown + answer.withheld;
        withheld += answer.withheld;
    }
    show_result(all);
    btnMostrarResposta->setEnabled(false);
    focus_typed_in();
    // Once the focus has left the button, which its turning off moves on.
    toolkit::announce(withheld.join(' '));
    // Nothing is left to reveal until the next check fills it again; the text on show stays.
    checked_.clear();
}

namespace {

// "Conferir minha resposta…" (Ctrl+K), which opens the dialog or brings it up.
QAction* check_action(QWidget* window, std::function<AnswerCheckDialog*()> dialog) {
    // The window owns the action. The dialog comes from a function called on each trigger, so none
    // is made until it is first asked for.
    auto* action = new QAction("Conferir minha resposta…", window);
    action->setObjectName("acaoConferirResposta");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QObject::connect(action, &QAction::triggered, window, [dialog] {
        AnswerCheckDialog* shown = dialog();
        // show does nothing for a dialog already open behind another window, so it is also raised
        // and made active.
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    return action;
}

}  // namespace

void FrmPrincipal::add_check_action() {
    QAction* action = check_action(this, [this] { return check_dialog(); });
    // One action serves both widgets; two actions with the same shortcut would be ambiguous to Qt,
    // and neither would be triggered.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addAction(action);
}

AnswerCheckDialog* FrmPrincipal::check_dialog() {
    // The window is the dialog's parent and outlives it, which the captured pointer relies on. The
    // lambda is called at each check, so changes made in the boxes meanwhile are seen.
    if (!answer_check_dialog_) answer_check_dialog_ = new AnswerCheckDialog([this] { return scenario_for_check(); }, this);
    return answer_check_dialog_;
}

void BankerWindow::add_check_action() {
    add_action(check_action(this, [this] {
        // Naming the type AvoidanceScenario picks the second constructor, and with it the sequence
        // and request form.
        if (!answer_check_dialog_)
            answer_check_dialog_ = new AnswerCheckDialog(AnswerCheckDialog::AvoidanceScenario([this] { return scenario(); }), this);
        return answer_check_dialog_;
    }));
}

std::variant<calculo::Recusa, calculo::EstadoCalculo> FrmPrincipal::scenario_for_check() const {
    // The dimensions checked and the boxes' texts, as a saved scenario holds them.
    calculo::Scenario scenario = boxes_scenario();
    // One option is enough to ask for its group's chosen number: index 0 lies among the six
    // resource options, and index 6 is the first of the process options that follow them.
    scenario.QtdeRecursos = toolkit::checked_value(Option[0]);
    scenario.QtdeProcessos = toolkit::checked_value(Option[6]);
    // The whole calculation is run, which is what can refuse the scenario, but only the state
    // before its first step is handed on. A refusal is returned for check_detection to tell.
    auto run = calculo::run_scenario(scenario);
    if (const auto* refusal = std::get_if<calculo::Refusal>(&run)) return refusal->refusal;
    return std::move(std::get<calculo::Result>(run).before);
}

}  // namespace janela
