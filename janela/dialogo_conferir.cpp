#include "dialogo_conferir.h"

#include <QAction>
#include <QCheckBox>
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

#include "calculo/conferencia.h"
#include "calculo/notacao.h"
#include "calculo/recuperacao.h"
#include "calculo/scenario_run.h"
#include "frm_principal.h"
#include "toolkit/announce.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"

namespace janela {

namespace {

// The instructions: the reader's accepted forms, as a sentence.
QString how_to_write() {
    QString forms = QString::fromUtf8(calculo::NotationForms.data(), static_cast<qsizetype>(calculo::NotationForms.size()));
    forms[0] = forms[0].toUpper();
    return forms + ".";
}

// Orca 43 reads a placeholder after the text: the box has it only while it shows.
void show_example_while_empty(QLineEdit* box, const QString& example) {
    box->setPlaceholderText(example);
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, example](const QString& text) { box->setPlaceholderText(text.isEmpty() ? example : QString()); });
}

}  // namespace

AnswerCheckDialog::AnswerCheckDialog(Scenario scenario, QWidget* parent) : QDialog(parent), scenario_(std::move(scenario)) {
    setObjectName("DialogoConferir");
    setWindowTitle("Conferir minha resposta");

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
    txtBloqueados->setEnabled(false);
    connect(chkBloqueados, &QCheckBox::toggled, txtBloqueados, &QWidget::setEnabled);
    typed_in_ = txtOrdem;
    for (QLineEdit* box : {txtOrdem, txtBloqueados})
        connect(box, &QLineEdit::textEdited, this, [this, box] { typed_in_ = box; });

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
    check_button->setDefault(true);
    btnMostrarResposta = buttons->addButton("&Mostrar a resposta", QDialogButtonBox::ActionRole);
    btnMostrarResposta->setObjectName("btnMostrarResposta");
    btnMostrarResposta->setEnabled(false);
    QPushButton* close_action = buttons->addButton("&Fechar", QDialogButtonBox::RejectRole);
    close_action->setObjectName("btnFechar");
    connect(check_button, &QPushButton::clicked, this, [this] { btnConferir_Click(); });
    connect(btnMostrarResposta, &QPushButton::clicked, this, [this] { btnMostrarResposta_Click(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* order_label = new QLabel("&Ordem de execução:", this);
    order_label->setBuddy(txtOrdem);
    auto* form_widget = new QFormLayout;
    form_widget->addRow(order_label, txtOrdem);
    form_widget->addRow(chkBloqueados, txtBloqueados);
    auto* answer_label = new QLabel("&Resultado:", this);
    answer_label->setBuddy(txtResposta);
    auto* how = new QLabel(how_to_write(), this);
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
    txtOrdem->setFocus();
    txtOrdem->selectAll();
}

void AnswerCheckDialog::show_result(const QStringList& lines) {
    const QString text = lines.join('\n');
    txtResposta->setPlainText(text);
    txtResposta->setAccessibleDescription(text);
}

void AnswerCheckDialog::focus_typed_in() {
    // The blocked set's box may have been turned off since it was typed in.
    (typed_in_->isEnabled() ? typed_in_ : txtOrdem)->setFocus();
}

void AnswerCheckDialog::btnConferir_Click() {
    show_result({});
    withheld_.clear();
    btnMostrarResposta->setEnabled(false);
    // A box the reader refuses is named in the result, with the forms it takes, and gets the focus.
    const auto read = [this](QLineEdit* box, const char* what) -> std::optional<std::vector<int>> {
        auto processes = calculo::read_processes(box->text().toStdString());
        if (auto* list = std::get_if<std::vector<int>>(&processes)) return std::move(*list);
        const QString message = QString::fromUtf8(what) + ": " +
                                QString::fromStdString(std::get<calculo::NotationError>(processes).message) + ".";
        show_result({message});
        typed_in_ = box;
        box->setFocus();
        toolkit::announce(message);
        return std::nullopt;
    };
    const auto order = read(txtOrdem, "Ordem de execução");
    if (!order) return;
    std::optional<std::vector<int>> blocked;
    if (chkBloqueados->isChecked()) {
        blocked = read(txtBloqueados, "Bloqueados");
        if (!blocked) return;
    }

    const auto state = scenario_();
    if (const auto* refusal = std::get_if<calculo::Recusa>(&state)) {
        toolkit::MsgBox(QString::fromUtf8(calculo::message(*refusal)));
        // The box took the focus; the answer is typed again once the grid is mended.
        activateWindow();
        txtOrdem->setFocus();
        return;
    }
    const auto& before = std::get<calculo::EstadoCalculo>(state);
    const calculo::Verdict verdict = calculo::check_answer(before, {*order, blocked});
    const auto to_text = [](QStringList& text, const std::vector<std::string>& lines) {
        for (const auto& line : lines) text << QString::fromStdString(line);
    };
    // A wrong answer gets its hint; the answer, and the recovery that would tell the blocked set, wait for the button.
    QStringList shown;
    to_text(shown, calculo::hint_lines(verdict));
    to_text(verdict.right ? shown : withheld_, calculo::answer_lines(verdict));
    to_text(verdict.right ? shown : withheld_, calculo::recovery_lines(before));
    show_result(shown);
    btnMostrarResposta->setEnabled(!verdict.right);
    // The focus stays where the answer was typed, for the next try, and the
    // verdict is said there at once; Tab reaches the result, to be read line
    // by line from its first.
    focus_typed_in();
    toolkit::announce(shown.join(' '));
}

void AnswerCheckDialog::btnMostrarResposta_Click() {
    show_result(QStringList{txtResposta->toPlainText()} + withheld_);
    btnMostrarResposta->setEnabled(false);
    focus_typed_in();
    // Once the focus has left the button, which its turning off moves on.
    toolkit::announce(withheld_.join(' '));
    withheld_.clear();
}

void FrmPrincipal::add_check_action() {
    auto* action = new QAction("Conferir minha resposta…", this);
    action->setObjectName("acaoConferirResposta");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(action, &QAction::triggered, this, [this] { open_check_dialog(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addAction(action);
}

void FrmPrincipal::open_check_dialog() {
    if (!answer_check_dialog_) answer_check_dialog_ = new AnswerCheckDialog([this] { return scenario_for_check(); }, this);
    answer_check_dialog_->show();
    answer_check_dialog_->raise();
    answer_check_dialog_->activateWindow();
}

std::variant<calculo::Recusa, calculo::EstadoCalculo> FrmPrincipal::scenario_for_check() const {
    // The dimensions checked and the boxes' texts, as a saved scenario holds them.
    calculo::Scenario scenario = boxes_scenario();
    scenario.QtdeRecursos = toolkit::checked_value(Option[0]);
    scenario.QtdeProcessos = toolkit::checked_value(Option[6]);
    auto run = calculo::run_scenario(scenario);
    if (const auto* refusal = std::get_if<calculo::Refusal>(&run)) return refusal->refusal;
    return std::move(std::get<calculo::Result>(run).before);
}

}  // namespace janela
