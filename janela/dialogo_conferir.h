#pragma once
// The dialog in which a student checks their own answer to the scenario the
// window's boxes hold: the order in which the processes ran and, optionally,
// the processes left blocked. It answers in itself, with what would end a
// deadlock, and changes nothing in the window.

#include <functional>
#include <variant>

#include <QDialog>
#include <QStringList>

#include "calculo/estado_calculo.h"
#include "calculo/recusa.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace janela {

class AnswerCheckDialog : public QDialog {
public:
    // The scenario as the next run would start on it, read afresh at each
    // check, or the refusal of the step that refuses it.
    using Scenario = std::function<std::variant<calculo::Recusa, calculo::EstadoCalculo>()>;

    AnswerCheckDialog(Scenario scenario, QWidget* parent);

    // Checks the typed answer: the verdict below (for a wrong answer, its
    // hint), or the refusal as the step shows it.
    void btnConferir_Click();

    // Adds what the hint of a wrong answer kept back: a right answer, how
    // many valid orders there are and what would end a deadlock.
    void btnMostrarResposta_Click();

protected:
    // Each time it opens, the order is ready to be typed over.
    void showEvent(QShowEvent* event) override;

private:
    // The result's text, also its accessible description.
    void show_result(const QStringList& lines);
    // After a check, the focus goes back where the answer was typed, for the next try.
    void focus_typed_in();

    Scenario scenario_;
    QLineEdit* txtOrdem;
    QCheckBox* chkBloqueados;
    QLineEdit* txtBloqueados;
    QPlainTextEdit* txtResposta;
    QPushButton* btnMostrarResposta;
    QLineEdit* typed_in_;   // the answer's box last typed in, which keeps the focus after a check
    QStringList withheld_;  // what the button adds to a wrong answer's hint
};

}  // namespace janela
