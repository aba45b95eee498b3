// The work that leaves the window and comes back: scenario files opened and
// saved, the transcript copied and saved; their shortcuts, context menus,
// file dialogs and the drop of a scenario file onto the window.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

#include <string>
#include <variant>

#include "cenario/file.h"
#include "control_table.h"
#include "frm_principal.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"

namespace janela {

namespace {

constexpr const char* FiltroCenario = "Cenários (*.json)";
constexpr const char* FiltroTexto = "Texto (*.txt)";
// The settings file: ~/.config/deadlock/deadlock.conf.
constexpr const char* Organizacao = "deadlock";
constexpr const char* Aplicacao = "deadlock";
constexpr const char* ChavePasta = "pasta";

QString texto(const std::string& utf8) { return QString::fromStdString(utf8); }

// Where the file dialogs open: the last folder used or, the first time, the
// sample scenarios installed beside the program.
QString pasta_inicial() {
    const QString ultima = QSettings(Organizacao, Aplicacao).value(ChavePasta).toString();
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir()) return ultima;
    const QString junto = QCoreApplication::applicationDirPath() + "/../share/deadlock/exemplos";
    if (QFileInfo(junto).isDir()) return QDir::cleanPath(junto);
    const QString instalada =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "deadlock/exemplos", QStandardPaths::LocateDirectory);
    return instalada.isEmpty() ? QDir::homePath() : instalada;
}

void lembra_pasta(const QString& arquivo) {
    QSettings(Organizacao, Aplicacao).setValue(ChavePasta, QFileInfo(arquivo).absolutePath());
}

// The file a save dialog names, with the suffix added when none is typed;
// empty when the dialog is cancelled.
QString name_to_save(QWidget* dono, const char* titulo, const char* filtro, const char* sufixo) {
    QString arquivo = QFileDialog::getSaveFileName(dono, titulo, pasta_inicial(), filtro);
    if (arquivo.isEmpty()) return {};
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += sufixo;
    lembra_pasta(arquivo);
    return arquivo;
}

// The one local scenario file a drag carries, or an empty text.
QString arquivo_arrastado(const QMimeData* dados) {
    if (!dados || !dados->hasUrls() || dados->urls().size() != 1) return {};
    const QUrl url = dados->urls().front();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".json", Qt::CaseInsensitive)) return {};
    return url.toLocalFile();
}

}  // namespace

void FrmPrincipal::add_file_actions() {
    const auto acao = [this](const char* nome, const QString& rotulo, QKeySequence tecla, auto handler) {
        auto* a = new QAction(rotulo, this);
        a->setObjectName(nome);
        a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QAction* abrir = acao("acaoAbrirCenario", "Abrir cenário…", QKeySequence::Open, [this] { open_scenario_dialog(); });
    QAction* salvar =
        acao("acaoSalvarCenario", "Salvar cenário…", QKeySequence::Save, [this] { save_scenario_dialog(); });
    QAction* copiar =
        acao("acaoCopiarTranscricao", "Copiar transcrição", QKeySequence::Copy, [this] { CopyTranscript(); });
    QAction* salvar_transcricao = acao("acaoSalvarTranscricao", "Salvar transcrição…", QKeySequence(),
                                       [this] { save_transcript_dialog(); });
    // Ctrl+C copies the transcript where the list has the focus; in a box it
    // copies the box's selection as usual.
    copiar->setShortcutContext(Qt::WidgetShortcut);

    // The window's context menu and the list's offer all four; the boxes keep
    // their own editing menu.
    const QList<QAction*> todas{abrir, salvar, copiar, salvar_transcricao};
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) {
        w->addActions(todas);
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    // A scenario file dropped anywhere on the window opens; the boxes leave
    // dragged files to it.
    setAcceptDrops(true);
}

// Enter and move alike: the drop is taken only where it can open.
void FrmPrincipal::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void FrmPrincipal::dragMoveEvent(QDragMoveEvent* event) {
    if (arquivo_arrastado(event->mimeData()).isEmpty()) return event->ignore();
    event->acceptProposedAction();
}

void FrmPrincipal::dropEvent(QDropEvent* event) {
    const QString arquivo = arquivo_arrastado(event->mimeData());
    if (arquivo.isEmpty()) return;
    event->acceptProposedAction();
    OpenScenario(arquivo);
}

void FrmPrincipal::open_scenario_dialog() {
    const QString arquivo = QFileDialog::getOpenFileName(this, "Abrir cenário", pasta_inicial(), FiltroCenario);
    if (arquivo.isEmpty()) return;
    lembra_pasta(arquivo);
    OpenScenario(arquivo);
}

void FrmPrincipal::save_scenario_dialog() {
    const QString arquivo = name_to_save(this, "Salvar cenário", FiltroCenario, ".json");
    if (!arquivo.isEmpty()) SaveScenario(arquivo);
}

void FrmPrincipal::save_transcript_dialog() {
    const QString arquivo = name_to_save(this, "Salvar transcrição", FiltroTexto, ".txt");
    if (!arquivo.isEmpty()) SaveTranscript(arquivo);
}

bool FrmPrincipal::OpenScenario(const QString& arquivo) {
    auto lido = cenario::load_scenario(arquivo.toStdString());
    std::string falha;
    if (const auto* f = std::get_if<cenario::Fault>(&lido)) falha = f->message;
    else falha = fits_the_boxes(std::get<cenario::Scenario>(lido));
    if (!falha.empty()) {
        toolkit::MsgBox("Não foi possível abrir o cenário:\n" + texto(falha));
        return false;
    }
    const cenario::Scenario& c = std::get<cenario::Scenario>(lido);

    Option[c.QtdeRecursos - 1]->setChecked(true);
    Option[6 + c.QtdeProcessos - 1]->setChecked(true);
    for (int r = 1; r <= 6; ++r) txtR[r - 1]->setText(r <= c.QtdeRecursos ? texto(c.existentes[r - 1]) : QString());
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::BoxCell(k);
        const bool dentro = i <= c.QtdeProcessos && j <= c.QtdeRecursos;
        txtLinha[k - 1]->setText(dentro ? texto(c.alocacao[k - 1]) : QString());
        txtReq[k - 1]->setText(dentro ? texto(c.requisicoes[k - 1]) : QString());
    }
    scenario_title_ = c.titulo;
    show_title();
    btnCriar_Click();
    return true;
}

std::string FrmPrincipal::fits_the_boxes(const cenario::Scenario& c) const {
    // What typing could put into the box: its length limit and its key filter.
    const auto cabe = [](const QLineEdit* caixa, const std::string& utf8, void (*filtro)(int&)) {
        const QString t = texto(utf8);
        if (t.size() > caixa->maxLength()) return false;
        if (!filtro) return true;
        for (const char32_t codigo : t.toUcs4()) {
            int KeyAscii = static_cast<int>(codigo);
            filtro(KeyAscii);
            if (KeyAscii == 0) return false;
        }
        return true;
    };
    const auto onde = [](const char* chave, int i, int j) {
        std::string lugar = std::string("\"") + chave + "\"";
        if (i > 0) lugar += " row " + std::to_string(i);
        return lugar + " column " + std::to_string(j) + ": ";
    };
    for (int r = 1; r <= c.QtdeRecursos; ++r)
        if (!cabe(txtR[r - 1], c.existentes[r - 1], &FrmPrincipal::txtR_KeyPress))
            return onde("existentes", 0, r) + "the box takes at most " + std::to_string(txtR[r - 1]->maxLength()) +
                   " digits";
    for (int i = 1; i <= c.QtdeProcessos; ++i)
        for (int j = 1; j <= c.QtdeRecursos; ++j) {
            const int k = calculo::BoxNumber(i, j);
            if (!cabe(txtLinha[k - 1], c.alocacao[k - 1], nullptr))
                return onde("alocacao", i, j) + "the box takes at most " +
                       std::to_string(txtLinha[k - 1]->maxLength()) + " characters";
            if (!cabe(txtReq[k - 1], c.requisicoes[k - 1], nullptr))
                return onde("requisicoes", i, j) + "the box takes at most " +
                       std::to_string(txtReq[k - 1]->maxLength()) + " characters";
        }
    return {};
}

bool FrmPrincipal::SaveScenario(const QString& arquivo) {
    cenario::Scenario c;
    c.QtdeRecursos = toolkit::checked_value(Option[0]);
    c.QtdeProcessos = toolkit::checked_value(Option[6]);
    c.titulo = scenario_title_;
    for (int r = 1; r <= c.QtdeRecursos; ++r) c.existentes[r - 1] = txtR[r - 1]->text().toStdString();
    for (int i = 1; i <= c.QtdeProcessos; ++i)
        for (int j = 1; j <= c.QtdeRecursos; ++j) {
            const int k = calculo::BoxNumber(i, j);
            c.alocacao[k - 1] = txtLinha[k - 1]->text().toStdString();
            c.requisicoes[k - 1] = txtReq[k - 1]->text().toStdString();
        }
    if (const auto falha = cenario::save_scenario(arquivo.toStdString(), c)) {
        toolkit::MsgBox("Não foi possível salvar o cenário:\n" + texto(falha->message));
        return false;
    }
    return true;
}

QString FrmPrincipal::transcript_text() const {
    QString t;
    for (int linha = 0; linha < ListBox3->count(); ++linha) t += ListBox3->item(linha)->text() + '\n';
    return t;
}

void FrmPrincipal::CopyTranscript() { QApplication::clipboard()->setText(transcript_text()); }

bool FrmPrincipal::SaveTranscript(const QString& arquivo) {
    if (const auto falha = cenario::save_text(arquivo.toStdString(), transcript_text().toStdString())) {
        toolkit::MsgBox("Não foi possível salvar a transcrição:\n" + texto(falha->message));
        return false;
    }
    return true;
}

void FrmPrincipal::show_title() {
    const QString programa = toolkit::TituloPrograma;
    setWindowTitle(scenario_title_ ? programa + " - " + texto(*scenario_title_) : programa);
}

}  // namespace janela
