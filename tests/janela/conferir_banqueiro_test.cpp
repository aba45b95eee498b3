// The answer check of the banker's window, opened by Ctrl+K there and driven
// with the real widgets: a safe sequence in the student's notation, "nenhuma"
// on an unsafe state, whether the request may be granted, each wrong
// answer's hint and its answer on request, and the refusals; the boxes read
// again at each check.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "window_driver.h"
#include "window_test.h"

namespace {

QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

QString sample(const char* name) { return QDir(EXEMPLOS).filePath(name); }

// One resource type of 3: P1 may finish, P2 never can; and, with Max all 0, refused.
const char* const UnsafeOne = R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]],
                                  "maximo": [["2"], ["5"]]})";
const char* const NoMaximum = R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]],
                                  "maximo": [["0"], ["0"]]})";

}  // namespace

class AvoidanceCheckTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void safe_sequences_in_every_notation();
    void a_wrong_sequence_gets_a_hint_and_the_answer_on_request();
    void none_on_an_unsafe_state();
    void the_request_alone_and_with_the_sequence();
    void what_cannot_be_checked_is_said();
    void the_reading_order();
    void the_example_is_no_samples_answer();
    void the_main_windows_dialog_stays_its_own();

private:
    // The file opened, which goes to the banker's window, made the active one.
    void open(const QString& file_name);
    void open_text(const char* json);
    // Types the sequence (when given), chooses the request's answer (when
    // given), and presses Enter in the sequence's box; the result's text.
    QString answer(const QString* sequence, const QString& request = {});
    QString result() const { return control<QPlainTextEdit>(*dialog_, "txtResposta")->toPlainText(); }

    QTemporaryDir folder_;
    QWidget* banker_ = nullptr;
    QDialog* dialog_ = nullptr;
};

void AvoidanceCheckTest::init() {
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();  // the welcome box
    open(sample("banqueiro_livro.json"));
    QTest::keyClick(control<QWidget>(*banker_, "txtE1"), Qt::Key_K, Qt::ControlModifier);
    dialog_ = banker_->findChild<QDialog*>("DialogoConferir");
    QVERIFY(dialog_);
    QTRY_VERIFY(dialog_->isActiveWindow());
    QTRY_COMPARE(focused(), QString("txtOrdem"));
}

void AvoidanceCheckTest::open(const QString& file_name) {
    QVERIFY(window_->open_scenario(file_name));
    banker_ = window_->findChild<QWidget*>("JanelaBanqueiro");
    QVERIFY(banker_ && QTest::qWaitForWindowExposed(banker_));
    QApplication::setActiveWindow(banker_);
}

void AvoidanceCheckTest::open_text(const char* json) {
    const QString file_name = folder_.filePath("cenario.json");
    QFile file(file_name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(json) > 0);
    file.close();
    open(file_name);
}

QString AvoidanceCheckTest::answer(const QString* sequence, const QString& request) {
    control<QCheckBox>(*dialog_, "chkSequencia")->setChecked(sequence != nullptr);
    auto* box = control<QLineEdit>(*dialog_, "txtOrdem");
    if (sequence) {
        box->clear();
        QTest::keyClicks(box, *sequence);
    }
    control<QCheckBox>(*dialog_, "chkPedido")->setChecked(!request.isEmpty());
    if (!request.isEmpty()) {
        auto* choice = control<QComboBox>(*dialog_, "cboPedido");
        const int k = choice->findText(request);
        if (k < 0) return "no such choice: " + request;
        choice->setCurrentIndex(k);
    }
    QTest::keyClick(sequence ? static_cast<QWidget*>(box) : control<QWidget>(*dialog_, "cboPedido"), Qt::Key_Return);
    return result();
}

void AvoidanceCheckTest::safe_sequences_in_every_notation() {
    // The run's own sequence, the book's, and one more of the sixteen.
    for (const QString& sequence : {QString("2 4 1 3 5"), QString("P2, P4, P5, P3, P1"), QString("p4,p2,p5,p1,p3")}) {
        QCOMPARE(answer(&sequence), QString("Resposta correta.\nO estado tem 16 sequências seguras."));
        QVERIFY(!control<QPushButton>(*dialog_, "btnMostrarResposta")->isEnabled());
        QCOMPARE(focused(), QString("txtOrdem"));
    }
    const QString malformed = "2 4 x";
    QVERIFY2(answer(&malformed).startsWith("Sequência segura: "), qPrintable(result()));
    QVERIFY(result().contains("\"P2 P1 P3\""));
}

void AvoidanceCheckTest::a_wrong_sequence_gets_a_hint_and_the_answer_on_request() {
    struct Case {
        QString sequence;
        QString hint;
        QString expected;  // the answer the button adds, which keeps the right steps
    };
    const Case cases[] = {
        {"1 2 3 4 5", "Resposta errada: passo 1: P1 pode pedir 7 de R1, só há 3 disponíveis.",
         "Resposta esperada: P2, P4, P1, P3, P5."},
        {"2 4 5", "Resposta errada: passo 4: P1 ainda poderia terminar.", "Resposta esperada: P2, P4, P5, P1, P3."},
        {"nenhuma", "Resposta errada: passo 1: P2 ainda poderia terminar.", "Resposta esperada: P2, P4, P1, P3, P5."},
        {"2 2", "Sequência segura: P2 aparece duas vezes.", ""},
    };
    auto* reveal = control<QPushButton>(*dialog_, "btnMostrarResposta");
    for (const Case& c : cases) {
        const QString shown = answer(&c.sequence);
        if (c.expected.isEmpty()) {
            QVERIFY2(shown.startsWith(c.hint), qPrintable(shown));
            QVERIFY(!reveal->isEnabled());
            continue;
        }
        QCOMPARE(shown, c.hint);
        QVERIFY(reveal->isEnabled());
        // The access key shows what the hint kept back; the focus stays for the next try.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(result(), c.hint + "\n" + c.expected + "\nO estado tem 16 sequências seguras.");
        QVERIFY(!reveal->isEnabled());
        QCOMPARE(focused(), QString("txtOrdem"));
    }
}

void AvoidanceCheckTest::none_on_an_unsafe_state() {
    open_text(UnsafeOne);
    for (const QString& none : {QString("nenhuma"), QString("NENHUM"), QString("")})
        QCOMPARE(answer(&none), QString("Resposta correta.\nO estado é inseguro: não tem sequência segura."));
    const QString one = "1";
    QCOMPARE(answer(&one), QString("Resposta errada: passo 2: P2 não teria como terminar: o estado é inseguro, sem "
                                   "sequência segura."));
    QTest::mouseClick(control<QPushButton>(*dialog_, "btnMostrarResposta"), Qt::LeftButton);
    QCOMPARE(result().split('\n').mid(1), (QStringList{"Resposta esperada: nenhuma.", "O estado é inseguro: não tem sequência segura."}));
}

void AvoidanceCheckTest::the_request_alone_and_with_the_sequence() {
    // P2's request (1, 0, 2) is granted; in the state after it, P1's (0, 2, 0) is refused.
    QCOMPARE(answer(nullptr, "Sim, o pedido é atendido"),
             QString("Pedido de P2: resposta correta (sim, o pedido é atendido).\n"
                     "Motivo: com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)."));
    QCOMPARE(focused(), QString("cboPedido"));
    QCOMPARE(answer(nullptr, "Não, o processo espera"),
             QString("Pedido de P2: resposta errada: o pedido (1, 0, 2) cabe em D = (3, 3, 2)."));
    // Enter in the choice after typing the sequence: the focus comes back to the choice.
    const QString typed = "2 4 1 3 5";
    control<QCheckBox>(*dialog_, "chkSequencia")->setChecked(true);
    QTest::keyClicks(control<QLineEdit>(*dialog_, "txtOrdem"), typed);
    auto* choice = control<QComboBox>(*dialog_, "cboPedido");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Return);
    QCOMPARE(focused(), QString("cboPedido"));

    open(sample("banqueiro_livro_recusado.json"));
    const QString sequence = "2 4 1 3 5";
    QCOMPARE(answer(&sequence, "Sim, o pedido é atendido"),
             QString("Resposta correta.\nO estado tem 8 sequências seguras.\n"
                     "Pedido de P1: resposta errada: com o pedido atendido o estado seria inseguro."));
    QTest::mouseClick(control<QPushButton>(*dialog_, "btnMostrarResposta"), Qt::LeftButton);
    QCOMPARE(result().split('\n').mid(3),
             (QStringList{"Pedido de P1: resposta esperada: não, o pedido é recusado.",
                          "Motivo: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não terminariam)."}));

    // Both wrong: each answer's hint, and the button puts what each kept back under it.
    const QString wrong = "1 2 3 4 5";
    QCOMPARE(answer(&wrong, "Sim, o pedido é atendido"),
             QString("Resposta errada: passo 1: P1 pode pedir 7 de R1, só há 2 disponíveis.\n"
                     "Pedido de P1: resposta errada: com o pedido atendido o estado seria inseguro."));
    QTest::mouseClick(control<QPushButton>(*dialog_, "btnMostrarResposta"), Qt::LeftButton);
    QCOMPARE(result().split('\n'),
                 (QStringList{"Resposta errada: passo 1: P1 pode pedir 7 de R1, só há 2 disponíveis.",
                              "Resposta esperada: P2, P4, P1, P3, P5.", "O estado tem 8 sequências seguras.",
                              "Pedido de P1: resposta errada: com o pedido atendido o estado seria inseguro.",
                              "Pedido de P1: resposta esperada: não, o pedido é recusado.",
                              "Motivo: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não terminariam)."}));
    QCOMPARE(boxes_->shown.size(), 0);
}

void AvoidanceCheckTest::what_cannot_be_checked_is_said() {
    QCOMPARE(answer(nullptr), QString("Marque o que conferir: a sequência segura, o pedido ou ambos."));
    // The request's boxes emptied in the window while the dialog is open.
    for (const char* name : {"txtPedido1", "txtPedido2", "txtPedido3"}) control<QLineEdit>(*banker_, name)->clear();
    QCOMPARE(answer(nullptr, "Sim, o pedido é atendido"), QString("Não há pedido a conferir: o cenário não tem pedido."));
    const QString sequence_typed = "2 4 1 3 5";
    click(*banker_, "btnNovo");
    QCOMPARE(answer(&sequence_typed), QString("Ainda não há cenário: escolha os tipos de recurso e os processos e clique em Ok."));

    // A Max grid that adds up to 0 is refused, and the focus comes back.
    open_text(NoMaximum);
    QApplication::setActiveWindow(dialog_);  // back in the dialog, where the message box takes the focus from
    QTRY_VERIFY(dialog_->isActiveWindow());
    const QString sequence = "1 2";
    QCOMPARE(answer(&sequence), QString());
    QVERIFY(boxes_->wait_for(1));
    QCOMPARE(boxes_->shown[0].text, QString("Matriz não foi preenchida"));
    QCOMPARE(boxes_->shown.size(), 1);
    QTRY_COMPARE(focused(), QString("txtOrdem"));
}

void AvoidanceCheckTest::the_reading_order() {
    QStringList order;
    QWidget* w = control<QWidget>(*dialog_, "chkSequencia");
    w->setFocus();
    for (int k = 0; k < 4; ++k) {
        order << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The request's choice is reached once its box is ticked.
    QCOMPARE(order, (QStringList{"chkSequencia", "txtOrdem", "chkPedido", "txtResposta"}));
    control<QCheckBox>(*dialog_, "chkPedido")->setChecked(true);
    control<QWidget>(*dialog_, "chkPedido")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QString("cboPedido"));
    QCOMPARE(control<QWidget>(*dialog_, "cboPedido")->accessibleName(), QString("O pedido pode ser atendido?"));
    QCOMPARE(control<QWidget>(*dialog_, "cboPedido")->accessibleDescription(), QString("O pedido pode ser atendido?"));
    // An item chosen by the arrows is said, which the screen reader leaves unsaid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QStringList said;
    for (QWidget* w : dialog_->findChildren<QWidget*>())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            i && i->role() == QAccessible::Notification && w->isVisible())
            said.append(i->text(QAccessible::Name));
    QCOMPARE(said, QStringList{"Não, o processo espera"});
    QCOMPARE(control<QWidget>(*dialog_, "txtOrdem")->accessibleName(), QString("Sequência segura"));
}

void AvoidanceCheckTest::the_main_windows_dialog_stays_its_own() {
    // Ctrl+K in the main window opens the detection's dialog, with its order and blocked boxes.
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(control<QWidget>(*window_, "txtR1"), Qt::Key_K, Qt::ControlModifier);
    QDialog* detection = nullptr;
    for (QDialog* d : window_->findChildren<QDialog*>("DialogoConferir"))
        if (d->parentWidget() == window_.get()) detection = d;
    QVERIFY(detection && detection != dialog_);
    QVERIFY(detection->findChild<QWidget*>("chkBloqueados"));
    QVERIFY(!detection->findChild<QWidget*>("chkPedido"));
    QVERIFY(!dialog_->findChild<QWidget*>("chkBloqueados"));
}

void AvoidanceCheckTest::the_example_is_no_samples_answer() {
    const QStringList samples = QDir(EXEMPLOS).entryList({"banqueiro_*.json"}, QDir::Files);
    QVERIFY(samples.size() >= 2);
    for (const QString& name : samples) {
        open(sample(qPrintable(name)));
        auto* box = control<QLineEdit>(*dialog_, "txtOrdem");
        box->clear();  // the example of an empty box
        const QString example = box->placeholderText();
        QVERIFY2(example.startsWith("ex.: "), qPrintable(example));
        const QString sequence = example.mid(5);
        QVERIFY2(answer(&sequence).startsWith("Resposta errada: passo "), qPrintable(name + ": " + result()));
    }
}

QTEST_MAIN(AvoidanceCheckTest)
#include "conferir_banqueiro_test.moc"
