// The work that leaves the window and comes back: scenario files opened and
// saved, the transcript copied and saved; their shortcuts, context menus,
// file dialogs and the drop of a scenario file onto the window.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <variant>

#include "box_fit.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/write.h"
#include "control_table.h"
#include "frm_principal.h"
#include "janela_banqueiro.h"
#include "pastas.h"
#include "readable_text.h"
#include "save_dialog.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"
#include "window_files.h"

namespace janela {

namespace {

QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void FrmPrincipal::add_file_actions() {
    QAction* open_action = window_action(this, "acaoAbrirCenario", "Abrir cenário…", QKeySequence::Open, [this] { open_scenario_dialog(); });
    QAction* save_action =
        window_action(this, "acaoSalvarCenario", "Salvar cenário…", QKeySequence::Save, [this] { save_scenario_dialog(); });
    QAction* copy_action =
        window_action(this, "acaoCopiarTranscricao", "Copiar transcrição", QKeySequence::Copy, [this] { copy_transcript(); });
    QAction* save_transcript_action = window_action(this, "acaoSalvarTranscricao", "Salvar transcrição…", QKeySequence(),
                                       [this] { save_transcript_dialog(); });
    // Ctrl+C copies the transcript where the list has the focus; in a box it
    // copies the box's selection as usual.
    copy_action->setShortcutContext(Qt::WidgetShortcut);

    // The window's context menu and the list's offer all four; the boxes keep
    // their own editing menu.
    const QList<QAction*> all_of_them{open_action, save_action, copy_action, save_transcript_action};
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) {
        w->addActions(all_of_them);
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    // A scenario file dropped anywhere on the window opens; the boxes leave
    // dragged files to it.
    setAcceptDrops(true);

    // The title of a scenario file goes once the student starts another
    // scenario: "&Limpar", or "&Ok" with other dimensions. Connected after
    // the handlers, so that these see the new dimensions.
    connect(btnNovo, &QPushButton::clicked, this, [this] { forget_scenario_title(); });
    connect(btnCriar, &QPushButton::clicked, this, [this] {
        if (state_.QtdeRecursos != opened_.resource_types || state_.QtdeProcessos != opened_.processes)
            forget_scenario_title();
    });
}

// This also keeps the old title out of the next saved file, because save_scenario takes it from
// opened_.
void FrmPrincipal::forget_scenario_title() {
    opened_ = {};
    show_title();
}

// Enter and move alike: the drop is taken only where it can open.
void FrmPrincipal::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void FrmPrincipal::dragMoveEvent(QDragMoveEvent* event) { accept_scenario_drag(event); }

void FrmPrincipal::dropEvent(QDropEvent* event) {
    if (const QString file_name = take_dropped_file(event); !file_name.isEmpty()) open_scenario(file_name);
}

void FrmPrincipal::open_scenario_dialog() {
    const QString file_name = QFileDialog::getOpenFileName(this, "Abrir cenário", start_folder(), ScenarioFilter);
    if (file_name.isEmpty()) return;
    remember_folder(file_name);
    open_scenario(file_name);
}

void FrmPrincipal::save_scenario_dialog() {
    // The scenario file last opened or saved keeps its name, in the folder
    // the dialog starts in.
    const QString offered = scenario_file_.isEmpty() ? "cenario.json" : QFileInfo(scenario_file_).fileName();
    const QString file_name = name_to_save(this, "Salvar cenário", ScenarioFilter, "json", offered);
    if (!file_name.isEmpty() && save_scenario(file_name)) remember_save_folder(file_name);
}

void FrmPrincipal::save_transcript_dialog() {
    const QString file_name = name_to_save(this, "Salvar transcrição", TextFilter, "txt");
    if (!file_name.isEmpty() && save_transcript(file_name)) remember_save_folder(file_name);
}

bool FrmPrincipal::open_scenario(const QString& file_name) {
    auto parsed = cenario::load_scenario(file_name.toStdString());
    std::string failure;
    if (const auto* f = std::get_if<cenario::Fault>(&parsed)) failure = f->message;
    else if (const auto& avoidance = std::get<cenario::Scenario>(parsed); avoidance.declared)
        failure = banker_window().take_scenario(avoidance, file_name);
    else failure = fits_the_boxes(std::get<cenario::Scenario>(parsed));
    if (!failure.empty()) {
        toolkit::MsgBox(fit_for_message("Não foi possível abrir o cenário:\n" + qt_text(failure), this));
        return false;
    }
    const cenario::Scenario& c = std::get<cenario::Scenario>(parsed);
    if (c.declared) {
        remember_save_folder(file_name);
        return true;
    }

    Option[c.QtdeRecursos - 1]->setChecked(true);
    Option[6 + c.QtdeProcessos - 1]->setChecked(true);
    for (int r = 1; r <= 6; ++r) txtR[r - 1]->setText(r <= c.QtdeRecursos ? qt_text(c.existing[r - 1]) : QString());
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        const bool inside_it = i <= c.QtdeProcessos && j <= c.QtdeRecursos;
        txtLinha[k - 1]->setText(inside_it ? qt_text(c.allocation[k - 1]) : QString());
        txtReq[k - 1]->setText(inside_it ? qt_text(c.requests[k - 1]) : QString());
    }
    opened_ = {c.title, c.QtdeRecursos, c.QtdeProcessos};
    // The graph and the report are of the opened scenario now, no longer of the transcript's run.
    last_run_.reset();
    scenario_file_ = file_name;
    show_title();
    remember_save_folder(file_name);
    btnCriar_Click();
    return true;
}

bool FrmPrincipal::save_scenario(const QString& file_name) {
    cenario::Scenario c;
    c.QtdeRecursos = toolkit::checked_value(Option[0]);
    c.QtdeProcessos = toolkit::checked_value(Option[6]);
    c.title = opened_.title;  // saved only while it is shown
    for (int r = 1; r <= c.QtdeRecursos; ++r) c.existing[r - 1] = txtR[r - 1]->text().toStdString();
    for (int i = 1; i <= c.QtdeProcessos; ++i)
        for (int j = 1; j <= c.QtdeRecursos; ++j) {
            const int k = calculo::box_number(i, j);
            c.allocation[k - 1] = txtLinha[k - 1]->text().toStdString();
            c.requests[k - 1] = txtReq[k - 1]->text().toStdString();
        }
    if (!save_or_say(this, file_name, QByteArray::fromStdString(cenario::write_scenario(c)), "o cenário")) return false;
    scenario_file_ = file_name;
    return true;
}

QString FrmPrincipal::transcript_text() const { return lines_text(*ListBox3); }

void FrmPrincipal::copy_transcript() { QApplication::clipboard()->setText(transcript_text()); }

bool FrmPrincipal::save_transcript(const QString& file_name) {
    return save_or_say(this, file_name, transcript_text().toUtf8(), "a transcrição");
}

void FrmPrincipal::show_title() {
    const QString program = toolkit::TituloPrograma;
    // The title comes from a file, and direction controls inside it could reorder what the title
    // bar shows, the program's name included.
    setWindowTitle(opened_.title ? program + " - " + without_bidi_controls(qt_text(*opened_.title)) : program);
}

}  // namespace janela
