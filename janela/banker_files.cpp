// The banker's window's files and menus: scenarios opened (through the main
// window, which sends each kind of scenario to its window) and saved in the
// avoidance format, the transcript copied and saved, the drop of a file.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "box_fit.h"
#include "calculo/grade.h"
#include "cenario/write.h"
#include "frm_principal.h"
#include "janela_banqueiro.h"
#include "pastas.h"
#include "save_dialog.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/option_group.h"
#include "window_files.h"
#include "window_output.h"

namespace janela {

namespace {

QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void BankerWindow::add_file_actions() {
    QAction* copy_action = window_action(this, "acaoCopiarTranscricao", "Copiar transcrição", QKeySequence::Copy,
                                  [this] { QApplication::clipboard()->setText(lines_text(*lstTranscricao)); });
    // Ctrl+C copies the transcript where the list has the focus; in a box it
    // copies the box's selection as usual.
    copy_action->setShortcutContext(Qt::WidgetShortcut);
    const QList<QAction*> all_of_them{
        window_action(this, "acaoAbrirCenario", "Abrir cenário…", QKeySequence::Open, [this] { main_.open_scenario_dialog(); }),
        window_action(this, "acaoSalvarCenario", "Salvar cenário…", QKeySequence::Save, [this] { save_scenario_dialog(); }),
        copy_action,
        window_action(this, "acaoSalvarTranscricao", "Salvar transcrição…", QKeySequence(), [this] { save_transcript_dialog(); }),
    };
    // "Ajuda" is the main window's, last: F1 works from every window.
    help_action_ = main_.findChild<QAction*>("acaoAjuda");
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(lstTranscricao)}) {
        w->addActions(all_of_them);
        if (help_action_) w->addAction(help_action_);
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    setAcceptDrops(true);
}

void BankerWindow::add_action(QAction* action) {
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(lstTranscricao)}) w->insertAction(help_action_, action);
}

std::string BankerWindow::take_scenario(const calculo::Scenario& c, const QString& file_name) {
    if (std::string failure = fits_the_boxes(c); !failure.empty()) return failure;
    optRecursos[c.QtdeRecursos - 1]->setChecked(true);
    optProcessos[c.QtdeProcessos - 1]->setChecked(true);
    (*c.declared == calculo::Declaracao::Necessidades ? optNecessidades : optMaximo)->setChecked(true);
    for (int r = 1; r <= 6; ++r) {
        const bool used = r <= c.QtdeRecursos;
        txtE[r - 1]->setText(used ? qt_text(c.existing[r - 1]) : QString());
        txtPedido[r - 1]->setText(used && c.pedido ? qt_text(c.pedido->quantidades[r - 1]) : QString());
    }
    optPedido[(c.pedido ? c.pedido->processo : 1) - 1]->setChecked(true);
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        const bool inside_it = i <= c.QtdeProcessos && j <= c.QtdeRecursos;
        txtC[k - 1]->setText(inside_it ? qt_text(c.allocation[k - 1]) : QString());
        txtDig[k - 1]->setText(inside_it ? qt_text(c.claims[k - 1]) : QString());
        txtCalc[k - 1]->clear();
    }
    // The run shown was of another scenario.
    lstTranscricao->clear();
    LabelVD->setText({});
    lblAviso->hide();
    last_run_.reset();
    // Taken before "&Ok", which keeps a title while the dimensions stay.
    m_ = c.QtdeRecursos;
    n_ = c.QtdeProcessos;
    title_ = c.title;
    scenario_file_ = file_name;
    show_title();
    btnCriar_Click();
    emit run_changed();
    main_.show_banker();
    return {};
}

void BankerWindow::save_scenario_dialog() {
    const QString offered = scenario_file_.isEmpty() ? "cenario.json" : QFileInfo(scenario_file_).fileName();
    const QString file_name = name_to_save(this, "Salvar cenário", ScenarioFilter, "json", offered);
    if (!file_name.isEmpty() && save_scenario(file_name)) remember_save_folder(file_name);
}

void BankerWindow::save_transcript_dialog() {
    const QString file_name = name_to_save(this, "Salvar transcrição", TextFilter, "txt");
    if (!file_name.isEmpty() && save_transcript(file_name)) remember_save_folder(file_name);
}

bool BankerWindow::save_scenario(const QString& file_name) {
    // The dimensions checked, as the main window saves them, with the boxes in use.
    const calculo::Scenario c = boxes_scenario(checked_resources(), checked_processes());
    if (!save_or_say(this, file_name, QByteArray::fromStdString(cenario::write_scenario(c)), "o cenário")) return false;
    scenario_file_ = file_name;
    return true;
}

bool BankerWindow::save_transcript(const QString& file_name) {
    return save_or_say(this, file_name, lines_text(*lstTranscricao).toUtf8(), "a transcrição");
}

// Enter and move alike: the drop is taken only where it can open.
void BankerWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void BankerWindow::dragMoveEvent(QDragMoveEvent* event) { accept_scenario_drag(event); }

void BankerWindow::dropEvent(QDropEvent* event) {
    if (const QString file_name = take_dropped_file(event); !file_name.isEmpty()) main_.open_scenario(file_name);
}

}  // namespace janela
