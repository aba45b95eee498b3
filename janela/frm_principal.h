#pragma once
// The program's one window: the input steps, the transcript and the dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include "calculo/estado_calculo.h"
#include "calculo/recusa.h"
#include "calculo/scenario_run.h"
#include "cenario/scenario.h"
#include "toolkit/form.h"
#include "window_output.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace toolkit {
class FirstLetterList;
}

namespace janela {

struct Control;
struct ReportSource;
class GraphWindow;
class MainGraphSource;
class AnswerCheckDialog;
class BankerWindow;

class FrmPrincipal : public toolkit::Form {
public:
    explicit FrmPrincipal(QWidget* parent = nullptr);
    ~FrmPrincipal() override;

    // The calculation state, which only the handlers write.
    const calculo::EstadoCalculo& state() const { return state_; }

    // Shows the boxes of rows 1..n, columns 1..m of a grid (ok = 1), or hides
    // the whole grid (ok = 0). Other values hide the in-range boxes only.
    void HabilitaMC(std::int16_t ok);
    void HabilitaMR(std::int16_t ok);

    // The file actions without their dialogs. Each says what failed in a
    // message box and returns false; a failed open leaves the window as it
    // was, a failed save leaves the file as it was.
    // Opening fills the boxes from the file, empties the others and does
    // what "&Ok" does; an avoidance scenario opens so in the banker's window.
    bool open_scenario(const QString& file_name);
    bool save_scenario(const QString& file_name);
    bool save_transcript(const QString& file_name);
    void copy_transcript();
    // The report of the scenario and its run as a PDF file; a failure says
    // so in a message box, returns false and leaves the file as it was.
    bool export_report(const QString& file_name);

    // Opens the graph window, or raises it (janela_grafo.cpp).
    void show_graph();

    // Opens the banker's window, made the first time, or raises it; the
    // window itself.
    BankerWindow& show_banker();

    // The open dialog, whose file opens in the window of its kind.
    void open_scenario_dialog();

protected:
    void Form_Activate() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The control table connects the handlers.
    friend std::vector<Control> control_rows();
    // The graph window reads the boxes and the run through its source.
    friend class MainGraphSource;

    void btnCriar_Click();
    void btnNovo_Click();
    void btnOkRecExist_Click();
    void btnFinalizaMC_Click();
    void btnFinalizaMR_Click();
    void btnSair_Click();
    static void txtR_KeyPress(int& KeyAscii);
    // Each request box's description with D, while D shows, before its own.
    void describe_requests();

    // The scenario and transcript files (arquivos.cpp).
    void add_file_actions();
    void save_scenario_dialog();
    void save_transcript_dialog();
    QString transcript_text() const;
    void show_title();
    // The report printed or exported (report_actions.cpp): of the run the
    // transcript shows, with its scenario; or, with no transcript, of the
    // boxes as they stand.
    void add_report_actions();
    ReportSource report_source();

    // The graph window (janela_grafo.cpp): made the first time it is asked for.
    void add_graph_action();
    // The scenario the boxes of the chosen dimensions hold.
    calculo::Scenario boxes_scenario() const;

    // The banker's window's action (banker_action.cpp), and the window,
    // made the first time it is asked for, not shown.
    void add_banker_action();
    BankerWindow& banker_window();

    // Checking a student's answer (dialogo_conferir.cpp).
    void add_check_action();
    AnswerCheckDialog* check_dialog();  // made the first time it is asked for
    std::variant<calculo::Recusa, calculo::EstadoCalculo> scenario_for_check() const;
    void forget_scenario_title();

    QPushButton* btnCriar;
    QPushButton* btnNovo;
    QGroupBox* FrameRecExistente;
    QGroupBox* FrameAloCorrente;
    QGroupBox* FrameRequisicoes;
    std::array<QRadioButton*, 11> Option;  // index k - 1 is Option k
    std::array<QLabel*, 6> lblRec;
    std::array<QLineEdit*, 6> txtR;
    std::array<QLineEdit*, 30> txtLinha;
    std::array<QLineEdit*, 30> txtReq;
    QLabel* lblDeaLock;
    QLabel* LabelVD;
    toolkit::FirstLetterList* ListBox3;

    calculo::EstadoCalculo state_;
    calculo::Vetor existing_{};  // E as its step last read it
    // The scenario file last opened, while the student goes on with it.
    struct OpenedScenario {
        std::optional<std::string> title;  // its "titulo", shown in the title bar and saved
        int resource_types = 0;
        int processes = 0;
    } opened_;
    QString scenario_file_;  // the scenario file last opened or saved, whose name the saves offer
    std::optional<WindowOutput> output_;
    GraphWindow* graph_window_ = nullptr;
    BankerWindow* banker_window_ = nullptr;  // made the first time it is asked for
    // The last run, with the boxes as it read them: the transcript's graph and report.
    struct LastRun {
        calculo::Scenario scenario;
        calculo::Result result;
    };
    std::optional<LastRun> last_run_;
    AnswerCheckDialog* answer_check_dialog_ = nullptr;
};

}  // namespace janela
