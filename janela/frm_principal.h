#pragma once
// The program's one window: the input steps, the transcript and the dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "calculo/estado_calculo.h"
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

namespace cenario {
struct Scenario;
}
namespace toolkit {
class FirstLetterList;
}

namespace janela {

struct Control;

class FrmPrincipal : public toolkit::Form {
public:
    explicit FrmPrincipal(QWidget* parent = nullptr);

    // The calculation state, which only the handlers write.
    const calculo::EstadoCalculo& Estado() const { return estado_; }

    // Shows the boxes of rows 1..n, columns 1..m of a grid (ok = 1), or hides
    // the whole grid (ok = 0). Other values hide the in-range boxes only.
    void HabilitaMC(std::int16_t ok);
    void HabilitaMR(std::int16_t ok);

    // The file actions without their dialogs. Each says what failed in a
    // message box and returns false; a failed open leaves the window as it
    // was, a failed save leaves the file as it was.
    // Opening fills the boxes from the file, empties the others and does
    // what "&Ok" does.
    bool OpenScenario(const QString& arquivo);
    bool SaveScenario(const QString& arquivo);
    bool SaveTranscript(const QString& arquivo);
    void CopyTranscript();

protected:
    void Form_Activate() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The control table connects the handlers.
    friend std::vector<Control> ControlRows();

    void btnCriar_Click();
    void btnNovo_Click();
    void btnOkRecExist_Click();
    void btnFinalizaMC_Click();
    void btnFinalizaMR_Click();
    void btnSair_Click();
    static void txtR_KeyPress(int& KeyAscii);

    // The scenario and transcript files (arquivos.cpp).
    void add_file_actions();
    void open_scenario_dialog();
    void save_scenario_dialog();
    void save_transcript_dialog();
    // Empty when typing could have put each text of the scenario into its
    // box; otherwise what does not fit, and where.
    std::string fits_the_boxes(const cenario::Scenario& c) const;
    QString transcript_text() const;
    void show_title();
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

    calculo::EstadoCalculo estado_;
    // The scenario file last opened, while the student goes on with it.
    struct OpenedScenario {
        std::optional<std::string> title;  // its "titulo", shown in the title bar and saved
        int resource_types = 0;
        int processes = 0;
    } opened_;
    std::optional<WindowOutput> saida_;
};

}  // namespace janela
