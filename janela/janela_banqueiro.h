#pragma once
// The window "Algoritmo do banqueiro": deadlock avoidance beside the main
// window, in its look. The student chooses the dimensions, types E, C and
// either the maximum claims or the needs (the other is derived and shown
// beside them, read-only); "Verificar estado" runs the safety algorithm and
// "Pedir" decides the request row, both through the core's avoidance run,
// whose transcript the list shows as deadlock-cli writes it.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "calculo/avoidance_run.h"
#include "calculo/scenario.h"
#include "toolkit/form.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace toolkit {
class FirstLetterList;
}

namespace janela {

class AnswerCheckDialog;
class FrmPrincipal;
class GraphWindow;
struct ReportSource;
class WindowOutput;

class BankerWindow : public toolkit::Form {
    Q_OBJECT

public:
    // Made by the main window the first time it is asked for, and owned by it.
    explicit BankerWindow(FrmPrincipal& main_window);
    ~BankerWindow() override;

    // The scenario the boxes of the chosen dimensions hold, with the request
    // row as its "pedido" when one of its boxes holds a text; none before
    // "&Ok" (or after "&Limpar").
    std::optional<calculo::Scenario> scenario() const;
    // The last run ("Verificar estado" or "Pedir") and the scenario it read,
    // while the transcript shows it; none before one, after "&Limpar" or an open.
    const calculo::AvoidanceResult* last_run() const { return last_run_ ? &last_run_->result : nullptr; }
    const calculo::Scenario* last_run_scenario() const { return last_run_ ? &last_run_->scenario : nullptr; }
    // The transcript: its currentRow() is the line the student is on, and
    // its currentRowChanged signal says when that moves.
    QListWidget& transcript() const;

    // Puts the action into the window's and the transcript's context menus,
    // before "Ajuda", and makes its shortcut work in this window.
    void add_action(QAction* action);

    // Fills the boxes from an avoidance scenario, empties the others and
    // does what "&Ok" does, and shows the window; `file_name` is the file it
    // came from, whose name the save offers. Empty when taken, else why its
    // texts do not fit the boxes, and nothing changes.
    std::string take_scenario(const calculo::Scenario& scenario, const QString& file_name);
    // Writes the avoidance scenario of the boxes; a failure says so in a
    // message box, returns false and leaves the file as it was.
    bool save_scenario(const QString& file_name);
    bool save_transcript(const QString& file_name);

    // The buttons' handlers, as a click or the access key runs them.
    void btnCriar_Click();
    void btnNovo_Click();
    void btnVerificar_Click();
    void btnPedir_Click();

signals:
    // The boxes, a choice or the dimensions changed.
    void scenario_changed();
    // A run was shown, or the transcript emptied.
    void run_changed();

protected:
    void Form_Activate() override {}
    // Closing hides the window, which keeps its texts; the program goes on.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void add_file_actions();
    void save_scenario_dialog();
    void save_transcript_dialog();
    // The texts of the boxes of rows 1..n, columns 1..m.
    calculo::Scenario boxes_scenario(int m, int n) const;
    void show_declared_captions();
    void show_title();
    // Shows the run of the scenario, with or without its request; a refusal
    // is told with the box at fault.
    void run(calculo::Scenario scenario);
    void show_refusal(const calculo::RecusaBanqueiro& refusal);
    void show_derived(const calculo::AvoidanceResult& result, const calculo::Scenario& scenario);
    QLineEdit* box_at(const calculo::RecusaBanqueiro& refusal) const;
    int checked_resources() const;
    int checked_processes() const;
    bool needs_typed() const;

    FrmPrincipal& main_;
    std::array<QRadioButton*, 6> optRecursos;
    std::array<QRadioButton*, 5> optProcessos;
    QPushButton* btnCriar;
    QPushButton* btnNovo;
    std::array<QLabel*, 6> lblE;
    std::array<QLineEdit*, 6> txtE;
    QRadioButton* optMaximo;
    QRadioButton* optNecessidades;
    QGroupBox* FrameDigitada;
    QGroupBox* FrameCalculada;
    std::array<QLineEdit*, 30> txtC;
    std::array<QLineEdit*, 30> txtDig;
    std::array<QLineEdit*, 30> txtCalc;
    QPushButton* btnVerificar;
    QLabel* LabelVD;
    QLabel* lblAviso;
    QGroupBox* FramePedido;
    std::array<QRadioButton*, 5> optPedido;
    std::array<QLineEdit*, 6> txtPedido;
    toolkit::FirstLetterList* lstTranscricao;
    QAction* help_action_ = nullptr;  // the main window's "Ajuda", last in the menus

    int m_ = 0, n_ = 0;  // the dimensions of the last "&Ok"; 0 before one
    std::optional<std::string> title_;  // the opened scenario's "titulo", kept while its dimensions are
    QString scenario_file_;
    std::unique_ptr<WindowOutput> output_;
    struct LastRun {
        calculo::Scenario scenario;
        calculo::AvoidanceResult result;
    };
    std::optional<LastRun> last_run_;

    // The report printed or exported (report_actions.cpp): of the run the
    // transcript shows, with its scenario; or of the boxes as they stand.
    void add_report_actions();
    ReportSource report_source();
    // Checking a student's answer (dialogo_conferir.cpp), in a dialog made the first time.
    void add_check_action();
    AnswerCheckDialog* answer_check_dialog_ = nullptr;

    // The graph window (banker_graph.cpp): Ctrl+G, made the first time it is asked for.
    void add_graph_action();
    GraphWindow* graph_window_ = nullptr;
};

}  // namespace janela
