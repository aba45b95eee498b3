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

#include <string>
#include <utility>

#include "calculo/conferencia.h"
#include "calculo/recuperacao.h"
#include "frm_principal.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"

namespace janela {

namespace {

constexpr const char* ComoEscrever = "Escreva os processos pelo número, separados por espaços ou vírgulas (por exemplo: 3 2 1).";

}  // namespace

AnswerCheckDialog::AnswerCheckDialog(Scenario scenario, QWidget* parent) : QDialog(parent), scenario_(std::move(scenario)) {
    setObjectName("DialogoConferir");
    setWindowTitle("Conferir minha resposta");

    txtOrdem = new QLineEdit(this);
    txtOrdem->setObjectName("txtOrdem");
    txtOrdem->setAccessibleName("Ordem em que os processos executaram");
    txtOrdem->setPlaceholderText("3 2 1");
    chkBloqueados = new QCheckBox("Conferir também os &bloqueados:", this);
    chkBloqueados->setObjectName("chkBloqueados");
    txtBloqueados = new QLineEdit(this);
    txtBloqueados->setObjectName("txtBloqueados");
    txtBloqueados->setAccessibleName("Processos que ficam bloqueados");
    txtBloqueados->setEnabled(false);
    connect(chkBloqueados, &QCheckBox::toggled, txtBloqueados, &QWidget::setEnabled);

    txtResposta = new QPlainTextEdit(this);
    txtResposta->setObjectName("txtResposta");
    txtResposta->setAccessibleName("Resultado da conferência");
    txtResposta->setReadOnly(true);
    // Read by keyboard too: the focus stays on it, Tab leaves it.
    txtResposta->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtResposta->setTabChangesFocus(true);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* conferir = botoes->addButton("&Conferir", QDialogButtonBox::ActionRole);
    conferir->setObjectName("btnConferir");
    conferir->setDefault(true);
    QPushButton* fechar = botoes->addButton("&Fechar", QDialogButtonBox::RejectRole);
    fechar->setObjectName("btnFechar");
    connect(conferir, &QPushButton::clicked, this, [this] { btnConferir_Click(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* rotulo_ordem = new QLabel("&Ordem de execução:", this);
    rotulo_ordem->setBuddy(txtOrdem);
    auto* formulario = new QFormLayout;
    formulario->addRow(rotulo_ordem, txtOrdem);
    formulario->addRow(chkBloqueados, txtBloqueados);
    auto* rotulo_resposta = new QLabel("&Resultado:", this);
    rotulo_resposta->setBuddy(txtResposta);
    auto* como = new QLabel(ComoEscrever, this);
    como->setWordWrap(true);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(como);
    coluna->addLayout(formulario);
    coluna->addWidget(rotulo_resposta);
    coluna->addWidget(txtResposta);
    coluna->addWidget(botoes);
    resize(520, 320);
}

void AnswerCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtOrdem->setFocus();
    txtOrdem->selectAll();
}

void AnswerCheckDialog::btnConferir_Click() {
    txtResposta->clear();
    const auto ordem = calculo::parse_processes(txtOrdem->text().toStdString());
    std::optional<std::vector<int>> bloqueados;
    if (chkBloqueados->isChecked()) bloqueados = calculo::parse_processes(txtBloqueados->text().toStdString());
    if (!ordem || (chkBloqueados->isChecked() && !bloqueados)) {
        txtResposta->setPlainText(ComoEscrever);
        txtResposta->setFocus();
        return;
    }

    const auto estado = scenario_();
    if (const auto* recusa = std::get_if<calculo::Recusa>(&estado)) {
        toolkit::MsgBox(QString::fromUtf8(calculo::message(*recusa)));
        return;
    }
    const auto& antes = std::get<calculo::EstadoCalculo>(estado);
    std::vector<std::string> linhas = calculo::verdict_lines(calculo::check_answer(antes, {*ordem, bloqueados}));
    for (auto& linha : calculo::recovery_lines(antes)) linhas.push_back(std::move(linha));
    QStringList texto;
    for (const auto& linha : linhas) texto << QString::fromStdString(linha);
    txtResposta->setPlainText(texto.join('\n'));
    // The answer takes the focus, so that a screen reader reads it at once.
    txtResposta->setFocus();
}

void FrmPrincipal::add_check_action() {
    auto* acao = new QAction("Conferir minha resposta…", this);
    acao->setObjectName("acaoConferirResposta");
    acao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(acao, &QAction::triggered, this, [this] { open_check_dialog(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addAction(acao);
}

void FrmPrincipal::open_check_dialog() {
    if (!dialogo_conferir_) dialogo_conferir_ = new AnswerCheckDialog([this] { return scenario_for_check(); }, this);
    dialogo_conferir_->show();
    dialogo_conferir_->raise();
    dialogo_conferir_->activateWindow();
}

std::variant<calculo::Recusa, calculo::EstadoCalculo> FrmPrincipal::scenario_for_check() const {
    // The dimensions checked and the boxes' texts, as a saved scenario holds them.
    const int m = toolkit::checked_value(Option[0]);
    const int n = toolkit::checked_value(Option[6]);
    calculo::TextosExistentes E;
    calculo::TextosGrade C, R;
    for (std::size_t k = 0; k < E.size(); ++k) E[k] = txtR[k]->text().toStdString();
    for (std::size_t k = 0; k < C.size(); ++k) {
        C[k] = txtLinha[k]->text().toStdString();
        R[k] = txtReq[k]->text().toStdString();
    }
    return calculo::start_state(m, n, E, C, R);
}

}  // namespace janela
