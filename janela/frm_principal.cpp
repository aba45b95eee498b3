#include "frm_principal.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "calculo/deteccao.h"
#include "calculo/grade.h"
#include "calculo/mensagens.h"
#include "control_table.h"
#include "end.h"
#include "first_letter_list.h"
#include "key_press_hook.h"
#include "msgbox.h"
#include "twips.h"

namespace janela {

namespace {

constexpr const char* BoasVindas = " Bem vindo ao programa de calculo DEADLOCK";
constexpr const char* PerguntaSaida = "Tem certeza que quer abadonar o calculo do DeadLock ?";
constexpr const char* TituloPergunta = "Atenção !!";
constexpr const char* Agradecimento = "Obrigado por usar nosso sistema!!";

template <std::size_t N>
auto textos(const std::array<QLineEdit*, N>& caixas) {
    std::array<std::string, N> t;
    for (std::size_t k = 0; k < N; ++k) t[k] = caixas[k]->text().toStdString();
    return t;
}

void habilita(const std::array<QLineEdit*, 30>& grade, std::int16_t ok, int m, int n) {
    for (int k = 1; k <= 30; ++k) {
        const int i = (k - 1) / 6 + 1;
        const int j = (k - 1) % 6 + 1;
        if (ok == 0 || (j <= m && i <= n)) grade[k - 1]->setVisible(ok == 1);
    }
}

void recusa_fora_do_limite() { MsgBox(QString::fromUtf8(calculo::ValorForaDoLimite)); }

// True when the grid's fill total refuses the step, after saying why.
bool recusa_total(std::optional<std::int16_t> total) {
    const char* recusa = calculo::Recusa_Total(total);
    if (recusa) MsgBox(QString::fromUtf8(recusa));
    return recusa != nullptr;
}

}  // namespace

FrmPrincipal::FrmPrincipal(QWidget* parent) : Form(parent) {
    setObjectName("FrmPrincipal");
    setWindowTitle(TituloPrograma);
    QFont fonte = font();
    fonte.setPointSizeF(8.25);
    setFont(fonte);
    setGeometry(Pixels(ClientLeft, ClientTop, ClientWidth, ClientHeight));

    QHash<QString, QWidget*> controles;
    std::vector<std::pair<int, QWidget*>> foco;
    for (const Control& c : Controls()) {
        QWidget* w = CreateControl(c, c.container.isEmpty() ? this : controles.value(c.container));
        controles.insert(c.name, w);
        if (w->focusPolicy() & Qt::TabFocus) foco.emplace_back(c.tab_index, w);
    }
    std::sort(foco.begin(), foco.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < foco.size(); ++k) setTabOrder(foco[k - 1].second, foco[k].second);

    const auto controle = [&controles]<class T>(T*& ponteiro, const QString& nome) {
        ponteiro = dynamic_cast<T*>(controles.value(nome));
        if (!ponteiro) qFatal("FrmPrincipal: no control %s of its kind", qPrintable(nome));
    };
    controle(btnCriar, "btnCriar");
    controle(btnNovo, "btnNovo");
    controle(btnSair, "btnSair");
    controle(btnOkRecExist, "btnOkRecExist");
    controle(btnFinalizaMC, "btnFinalizaMC");
    controle(btnFinalizaMR, "btnFinalizaMR");
    controle(FrameRecExistente, "FrameRecExistente");
    controle(FrameAloCorrente, "FrameAloCorrente");
    controle(FrameRequisicoes, "FrameRequisicoes");
    controle(lblDeaLock, "lblDeaLock");
    controle(LabelVD, "LabelVD");
    controle(ListBox3, "ListBox3");
    for (int k = 1; k <= 11; ++k) controle(Option[k - 1], QStringLiteral("Option%1").arg(k));
    for (int r = 1; r <= 6; ++r) {
        controle(lblRec[r - 1], QStringLiteral("lblRec%1").arg(r));
        controle(txtR[r - 1], QStringLiteral("txtR%1").arg(r));
        new KeyPressHook(txtR[r - 1], &FrmPrincipal::txtR_KeyPress);
    }
    for (int k = 1; k <= 30; ++k) {
        controle(txtLinha[k - 1], QStringLiteral("txtLinha%1").arg(k));
        controle(txtReq[k - 1], QStringLiteral("txtReq%1").arg(k));
    }
    saida_.emplace(*ListBox3, *lblDeaLock);

    connect(btnCriar, &QPushButton::clicked, this, &FrmPrincipal::btnCriar_Click);
    connect(btnNovo, &QPushButton::clicked, this, &FrmPrincipal::btnNovo_Click);
    connect(btnOkRecExist, &QPushButton::clicked, this, &FrmPrincipal::btnOkRecExist_Click);
    connect(btnFinalizaMC, &QPushButton::clicked, this, &FrmPrincipal::btnFinalizaMC_Click);
    connect(btnFinalizaMR, &QPushButton::clicked, this, &FrmPrincipal::btnFinalizaMR_Click);
    connect(btnSair, &QPushButton::clicked, this, &FrmPrincipal::btnSair_Click);

    btnCriar->setFocus();
}

void FrmPrincipal::HabilitaMC(std::int16_t ok) { habilita(txtLinha, ok, estado_.QtdeRecursos, estado_.QtdeProcessos); }

void FrmPrincipal::HabilitaMR(std::int16_t ok) { habilita(txtReq, ok, estado_.QtdeRecursos, estado_.QtdeProcessos); }

std::optional<std::int16_t> FrmPrincipal::Soma_Matriz_c() const {
    return calculo::Soma_Matriz(textos(txtLinha), estado_.QtdeRecursos, estado_.QtdeProcessos);
}

std::optional<std::int16_t> FrmPrincipal::Soma_Matriz_r() const {
    return calculo::Soma_Matriz(textos(txtReq), estado_.QtdeRecursos, estado_.QtdeProcessos);
}

void FrmPrincipal::Preenche_Matriz_c() { calculo::Preenche_Matriz(textos(txtLinha), estado_.MatrizC); }

void FrmPrincipal::Preenche_Matriz_r() { calculo::Preenche_Matriz(textos(txtReq), estado_.MatrizR); }

void FrmPrincipal::Form_Activate() { MsgBox(BoasVindas); }

void FrmPrincipal::btnCriar_Click() {
    for (int k = 1; k <= 6; ++k)
        if (Option[k - 1]->isChecked()) {
            estado_.QtdeRecursos = k;
            break;
        }
    for (int k = 1; k <= 5; ++k)
        if (Option[6 + k - 1]->isChecked()) {
            estado_.QtdeProcessos = k;
            break;
        }
    btnNovo->setEnabled(true);
    FrameRecExistente->setEnabled(true);
    // A new start locks the later steps as well, so that a run always
    // follows E, C and R entered after it.
    FrameAloCorrente->setEnabled(false);
    FrameRequisicoes->setEnabled(false);
    for (int k = 1; k <= estado_.QtdeRecursos; ++k) {
        lblRec[k - 1]->show();
        txtR[k - 1]->show();
    }
    txtR[0]->setFocus();
}

void FrmPrincipal::btnNovo_Click() {
    btnNovo->setEnabled(false);
    btnCriar->setFocus();
    ListBox3->clear();
    LabelVD->setText({});
    lblDeaLock->hide();
    HabilitaMC(0);
    HabilitaMR(0);
}

void FrmPrincipal::btnOkRecExist_Click() {
    const auto E = calculo::Vetor_Existente(estado_.VetorD, textos(txtR), estado_.QtdeRecursos);
    if (!E) return recusa_fora_do_limite();
    FrameAloCorrente->setEnabled(true);
    FrameRecExistente->setEnabled(false);
    estado_.VetorD = *E;
    HabilitaMC(1);
    HabilitaMR(1);
    txtLinha[0]->setFocus();
}

void FrmPrincipal::btnFinalizaMC_Click() {
    if (recusa_total(Soma_Matriz_c())) return;
    const auto D = calculo::Vetor_Disponivel(estado_.VetorD, textos(txtLinha), estado_.QtdeRecursos,
                                             estado_.QtdeProcessos);
    if (!D) return recusa_fora_do_limite();
    FrameAloCorrente->setEnabled(false);
    FrameRequisicoes->setEnabled(true);
    estado_.VetorD = *D;
    Preenche_Matriz_c();
    LabelVD->setText(QString::fromStdString(calculo::Legenda_VetorD(estado_.VetorD, estado_.QtdeRecursos)));
    HabilitaMR(1);
    txtReq[0]->setFocus();
}

void FrmPrincipal::btnFinalizaMR_Click() {
    if (recusa_total(Soma_Matriz_r())) return;
    const calculo::EstadoCalculo antes = estado_;
    Preenche_Matriz_r();
    if (calculo::Calcula_DeadLock(estado_, *saida_).fim == calculo::Desfecho::ForaDoLimite) {
        // The run has written nothing; undoing the copy of the grid leaves
        // the window exactly as it was.
        estado_ = antes;
        return recusa_fora_do_limite();
    }
    // Locked after the run rather than before, so that a refusal leaves the
    // focus where it was.
    FrameRequisicoes->setEnabled(false);
}

void FrmPrincipal::btnSair_Click() {
    if (MsgBox(PerguntaSaida, OkCancelQuestion, TituloPergunta) != MsgBoxOk) return;
    MsgBox(Agradecimento);
    End();
}

void FrmPrincipal::txtR_KeyPress(int& KeyAscii) {
    const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digito && KeyAscii != 13 && KeyAscii != 8) KeyAscii = 0;
}

}  // namespace janela
