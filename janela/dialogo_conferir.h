#pragma once
// The dialog in which a student checks their own answer to the scenario the
// window's boxes hold. For detection, the order in which the processes ran
// and, optionally, the processes left blocked; it answers with what would end
// a deadlock. For the banker's algorithm, a safe sequence ("nenhuma" when the
// state is unsafe), whether the request may be granted, or both. It answers
// in itself and changes nothing in the window.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "calculo/estado_calculo.h"
#include "calculo/recusa.h"
#include "calculo/scenario.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace janela {

class AnswerCheckDialog : public QDialog {
public:
    // The scenario as the next run would start on it, read afresh at each
    // check, or the refusal of the step that refuses it.
    using Scenario = std::function<std::variant<calculo::Recusa, calculo::EstadoCalculo>()>;

    // An avoidance scenario as the boxes hold it, taken through the banker's
    // run at each check; none while the window has no scenario.
    using AvoidanceScenario = std::function<std::optional<calculo::Scenario>()>;

    AnswerCheckDialog(Scenario scenario, QWidget* parent);
    AnswerCheckDialog(AvoidanceScenario scenario, QWidget* parent);

    // Checks the typed answer: the verdict below (for a wrong answer, its
    // hint), or the refusal as the step shows it.
    void btnConferir_Click();

    // Adds what the hint of a wrong answer kept back: a right answer, how
    // many valid orders or safe sequences there are and what would end a
    // deadlock, or the request's decision and its reason.
    void btnMostrarResposta_Click();

protected:
    // Each time it opens, the order is ready to be typed over.
    void showEvent(QShowEvent* event) override;

private:
    // The lines of one answer checked: those shown, and those the button adds under them.
    struct Checked {
        QStringList shown;
        QStringList withheld;
    };

    // The controls both kinds of answer share, laid out under the
    // instructions with the rows of the answer between.
    void build(const QString& instructions, const std::vector<std::pair<QWidget*, QWidget*>>& rows);
    // The processes the box holds, or none when the reader refuses them: the
    // refusal is then the result, and the box gets the focus.
    std::optional<std::vector<int>> read_box(QLineEdit* box, const char* what);
    // A refused grid's message box; the focus back in the order's box.
    void refused(const QString& message);
    std::optional<std::vector<Checked>> check_detection(const Scenario& scenario);
    std::optional<std::vector<Checked>> check_avoidance(const AvoidanceScenario& scenario);
    // The result's text, also its accessible description.
    void show_result(const QStringList& lines);
    // After a check, the focus goes back where the answer was typed, for the next try.
    void focus_typed_in();

    std::variant<Scenario, AvoidanceScenario> scenario_;
    QLineEdit* txtOrdem;  // the order, or the safe sequence
    QCheckBox* chkBloqueados = nullptr;
    QLineEdit* txtBloqueados = nullptr;
    QCheckBox* chkSequencia = nullptr;
    QCheckBox* chkPedido = nullptr;
    QComboBox* cboPedido = nullptr;  // the decision the student expects
    QPlainTextEdit* txtResposta;
    QPushButton* btnMostrarResposta;
    QWidget* typed_in_;     // the answer's control last used, which keeps the focus after a check
    std::vector<Checked> checked_;  // the last check's answers, to whose hints the button adds what they kept back
};

}  // namespace janela
