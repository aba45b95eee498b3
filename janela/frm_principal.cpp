#include "frm_principal.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "calculo/conversoes.h"
#include "calculo/grade.h"
#include "calculo/passos.h"
#include "control_table.h"
#include "refusal_box.h"
#include "spoken.h"
#include "toolkit/announce.h"
#include "help_window.h"
#include "janela_banqueiro.h"
#include "toolkit/end.h"
#include "toolkit/face.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/focus.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"
#include "toolkit/twips.h"

namespace janela {

using toolkit::MsgBox;
using toolkit::SetFocus;

namespace {

constexpr const char* BoasVindas = " Bem vindo ao programa de calculo DEADLOCK";
constexpr const char* PerguntaSaida = "Tem certeza que quer abadonar o calculo do DeadLock ?";
constexpr const char* TituloPergunta = "Atenção !!";
constexpr const char* Agradecimento = "Obrigado por usar nosso sistema!!";

template <std::size_t N>
auto box_texts(const std::array<QLineEdit*, N>& boxes) {
    std::array<std::string, N> t;
    for (std::size_t k = 0; k < N; ++k) t[k] = boxes[k]->text().toStdString();
    return t;
}

void enable_boxes(const std::array<QLineEdit*, 30>& grid, std::int16_t ok, int m, int n) {
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        if (ok == 0 || (j <= m && i <= n)) grid[k - 1]->setVisible(ok == 1);
    }
}

void show_refusal(calculo::Recusa refusal) { MsgBox(QString::fromUtf8(calculo::message(refusal))); }

// The window's controls by name, for binding the members.
class ControlsByName {
public:
    void add(const QString& name, QWidget* widget) { widgets_.insert(name, widget); }
    QWidget* operator[](const QString& name) const { return widgets_.value(name); }

    template <class T>
    void bind(T*& member, const QString& name) const {
        member = dynamic_cast<T*>(widgets_.value(name));
        if (!member) qFatal("FrmPrincipal: no control %s of its kind", qPrintable(name));
    }

    // A numbered family: index k - 1 is the control named family + k.
    template <class T, std::size_t N>
    void bind(std::array<T*, N>& family, const char* name) const {
        for (std::size_t k = 1; k <= N; ++k) bind(family[k - 1], name + QString::number(k));
    }

private:
    QHash<QString, QWidget*> widgets_;
};

}  // namespace

FrmPrincipal::FrmPrincipal(QWidget* parent) : Form(parent) {
    setObjectName("FrmPrincipal");
    setWindowTitle(toolkit::TituloPrograma);
    setFont(toolkit::program_face(font()));
    setGeometry(toolkit::pixels(ClientLeft, ClientTop, ClientWidth, ClientHeight));

    ControlsByName control_widgets;
    std::vector<std::pair<int, QWidget*>> focus;
    for (const Control& c : all_controls()) {
        QWidget* w = create_control(c, c.container.isEmpty() ? this : control_widgets[c.container], *this);
        control_widgets.add(c.name, w);
        // Option buttons other than the checked one do not take Tab, but
        // keep their place for when they are checked.
        if (w->focusPolicy() != Qt::NoFocus) focus.emplace_back(c.tab_index, w);
    }
    std::sort(focus.begin(), focus.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < focus.size(); ++k) setTabOrder(focus[k - 1].second, focus[k].second);

    control_widgets.bind(btnCriar, "btnCriar");
    control_widgets.bind(btnNovo, "btnNovo");
    control_widgets.bind(FrameRecExistente, "FrameRecExistente");
    control_widgets.bind(FrameAloCorrente, "FrameAloCorrente");
    control_widgets.bind(FrameRequisicoes, "FrameRequisicoes");
    control_widgets.bind(lblDeaLock, "lblDeaLock");
    control_widgets.bind(LabelVD, "LabelVD");
    control_widgets.bind(ListBox3, "ListBox3");
    control_widgets.bind(Option, "Option");
    control_widgets.bind(lblRec, "lblRec");
    control_widgets.bind(txtR, "txtR");
    control_widgets.bind(txtLinha, "txtLinha");
    control_widgets.bind(txtReq, "txtReq");
    output_.emplace(*ListBox3, *lblDeaLock);
    add_file_actions();
    add_graph_action();
    add_report_actions();
    add_check_action();
    add_banker_action();
    add_help_action(*this, *ListBox3);

    // After a run has locked the request frame with the focus on its
    // button, the transcript takes the focus, to be read at once.
    set_focus_after_lock(ListBox3);
    // R is typed looking at D, which stands below the request grid.
    for (const QLineEdit* request_box : txtReq) keep_in_view_with(request_box, LabelVD);
    SetFocus(btnCriar);
}

void FrmPrincipal::HabilitaMC(std::int16_t ok) { enable_boxes(txtLinha, ok, state_.QtdeRecursos, state_.QtdeProcessos); }

void FrmPrincipal::HabilitaMR(std::int16_t ok) { enable_boxes(txtReq, ok, state_.QtdeRecursos, state_.QtdeProcessos); }

void FrmPrincipal::Form_Activate() {
    MsgBox(BoasVindas);
    // An avoidance scenario opened with the program stands in front once
    // welcomed: after the welcome box has given the focus back to this window.
    if (banker_window_ && banker_window_->isVisible()) QTimer::singleShot(0, this, [this] { show_banker(); });
}

void FrmPrincipal::btnCriar_Click() {
    // Each group has a checked button: the table checks one, and Qt's group
    // lets none be unchecked but by checking another.
    state_.QtdeRecursos = toolkit::checked_value(Option[0]);
    state_.QtdeProcessos = toolkit::checked_value(Option[6]);
    btnNovo->setEnabled(true);
    FrameRecExistente->setEnabled(true);
    // A new start locks the later steps as well, so that a run always
    // follows E, C and R entered after it.
    FrameAloCorrente->setEnabled(false);
    FrameRequisicoes->setEnabled(false);
    for (int k = 1; k <= state_.QtdeRecursos; ++k) {
        lblRec[k - 1]->show();
        txtR[k - 1]->show();
    }
    SetFocus(txtR[0]);
}

void FrmPrincipal::btnNovo_Click() {
    btnNovo->setEnabled(false);
    SetFocus(btnCriar);
    ListBox3->clear();
    LabelVD->setText({});
    describe_requests();
    lblDeaLock->hide();
    HabilitaMC(0);
    HabilitaMR(0);
}

void FrmPrincipal::btnOkRecExist_Click() {
    if (const auto refusal = calculo::existing_resources_step(state_, box_texts(txtR))) return show_refusal(*refusal);
    existing_ = state_.VetorD;
    FrameAloCorrente->setEnabled(true);
    FrameRecExistente->setEnabled(false);
    HabilitaMC(1);
    HabilitaMR(1);
    SetFocus(txtLinha[0]);
}

void FrmPrincipal::btnFinalizaMC_Click() {
    if (const auto refusal = calculo::allocation_step(state_, box_texts(txtLinha))) {
        show_refusal(*refusal);
        if (*refusal != calculo::Recusa::NaoPreenchida)
            point_at(farthest_from_zero(txtLinha, state_.QtdeRecursos, state_.QtdeProcessos), *refusal);
        return;
    }
    FrameAloCorrente->setEnabled(false);
    FrameRequisicoes->setEnabled(true);
    LabelVD->setText(QString::fromStdString(calculo::vector_caption(state_.VetorD, state_.QtdeRecursos)));
    describe_requests();
    HabilitaMR(1);
    SetFocus(txtReq[0]);
}

void FrmPrincipal::describe_requests() {
    // Said with each request box as it takes the focus, and again when asked
    // where one is, so that D is heard without going to it.
    const QString d = LabelVD->text().isEmpty() ? QString() : LabelVD->accessibleName() + ": " + LabelVD->text();
    for (QLineEdit* box : txtReq) {
        const QString own = control_named(box->objectName()).description;
        box->setAccessibleDescription(d.isEmpty() ? own : own.isEmpty() ? d : d + ". " + own);
    }
}

void FrmPrincipal::btnFinalizaMR_Click() {
    auto run = calculo::run_requests(state_, existing_, box_texts(txtReq));
    if (const auto* refusal = std::get_if<calculo::Refusal>(&run)) {
        show_refusal(refusal->refusal);
        if (refusal->refusal != calculo::Recusa::NaoPreenchida)
            point_at(farthest_from_zero(txtReq, state_.QtdeRecursos, state_.QtdeProcessos), refusal->refusal);
        return;
    }
    // Kept before the transcript shows, for the graph that follows its lines.
    last_run_ = LastRun{boxes_scenario(), std::move(std::get<calculo::Result>(run))};
    const calculo::Result& result = last_run_->result;
    output_->Clear();
    for (std::size_t k = 0; k < result.transcript.size(); ++k) output_->AddItem(result.transcript[k]);
    if (result.deadlock) output_->MostraDeadLock();
    output_->set_outcome(spoken_outcome(result));
    // Locked after the run rather than before, so that a refusal leaves the
    // focus where it was.
    FrameRequisicoes->setEnabled(false);
}

void FrmPrincipal::btnSair_Click() {
    if (MsgBox(PerguntaSaida, toolkit::OkCancelQuestion, TituloPergunta) != toolkit::MsgBoxOk) return;
    MsgBox(Agradecimento);
    toolkit::End();
}

void FrmPrincipal::txtR_KeyPress(int& KeyAscii) {
    const bool digit_char = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digit_char && KeyAscii != 13 && KeyAscii != 8) KeyAscii = 0;
}

}  // namespace janela
