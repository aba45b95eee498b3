#pragma once
// The program's one window: the input steps, the transcript and the dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "calculo/estado_calculo.h"
#include "toolkit/form.h"
#include "window_output.h"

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

class FrmPrincipal : public toolkit::Form {
public:
    explicit FrmPrincipal(QWidget* parent = nullptr);

    // The calculation state, which only the handlers write.
    const calculo::EstadoCalculo& Estado() const { return estado_; }

    // Shows the boxes of rows 1..n, columns 1..m of a grid (ok = 1), or hides
    // the whole grid (ok = 0). Other values hide the in-range boxes only.
    void HabilitaMC(std::int16_t ok);
    void HabilitaMR(std::int16_t ok);

protected:
    void Form_Activate() override;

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
    std::optional<WindowOutput> saida_;
};

}  // namespace janela
