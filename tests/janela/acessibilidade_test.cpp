// The window as assistive technology reads it, through Qt's accessibility
// interface: every control's name and description, the roles, the value of
// D and the warning, what is said of D and of the outcome as the focus
// moves, what each transcript line says; and option buttons that take a
// click in their whole rectangle.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "calculo/grade.h"
#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

// Goes from an object name to Qt's accessible view of that control. Qt keeps the returned
// interface in its own cache, so callers must not delete it. They use it without a null test, so
// the name given must be that of a control in the window.
QAccessibleInterface* accessible(const QWidget& window, const QString& name) {
    return QAccessible::queryAccessibleInterface(control(window, name));
}

// The controls of the window, by name.
QStringList accessible_names(const QWidget& window) {
    // Walks all descendants, not just direct children, and leaves out unnamed widgets and those
    // whose name starts with "qt_", the prefix Qt gives its internal children.
    // reachable_from_the_window() applies the same filter to the accessible tree; the two must
    // stay alike or its comparison fails.
    QStringList n;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) n.append(w->objectName());
    return n;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class AccessibilityTest : public WindowTest {
    Q_OBJECT

private slots:
    void every_control_has_its_own_name();
    void names_data();
    void names();
    void reachable_from_the_window();
    void vector_and_warning();
    void d_said_with_the_first_request_box();
    void outcome_said_with_the_transcript_data();
    void outcome_said_with_the_transcript();
    void transcript_lines_say_what_they_are();
    void blank_cell_said_as_one();
    void option_button_takes_its_last_pixel();
};

void AccessibilityTest::every_control_has_its_own_name() {
    // No two controls sound the same, however many boxes a frame holds.
    QMap<QString, QString> by_name;
    // The map goes from spoken name to object name, so that a clash can report both controls that
    // share the name.
    for (const QString& name_text : accessible_names(*window_)) {
        const QString spoken = accessible(*window_, name_text)->text(QAccessible::Name);
        QVERIFY2(!spoken.isEmpty(), qPrintable(name_text + " has no accessible name"));
        QVERIFY2(!by_name.contains(spoken),
                 qPrintable(QString("%1 and %2 are both \"%3\"").arg(by_name.value(spoken), name_text, spoken)));
        by_name.insert(spoken, name_text);
    }
    // With duplicates already refused, the size is the number of named controls. Adding or
    // removing a named control in the window changes this count.
    QCOMPARE(by_name.size(), 98);
}

void AccessibilityTest::names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    using A = QAccessible;
    QTest::newRow("Frame3") << "Frame3" << A::Border << "Escolha das quantidades" << "";
    QTest::newRow("Frame1") << "Frame1" << A::Grouping << "Quantidade de recursos" << "";
    QTest::newRow("Option1") << "Option1" << A::RadioButton << "1 recurso" << "";
    QTest::newRow("Option6") << "Option6" << A::RadioButton << "6 recursos" << "";
    QTest::newRow("Option7") << "Option7" << A::RadioButton << "1 processo" << "";
    QTest::newRow("Option11") << "Option11" << A::RadioButton << "5 processos" << "";
    QTest::newRow("btnCriar") << "btnCriar" << A::Button << "Ok" << "Abre um cenário com as quantidades escolhidas";
    QTest::newRow("lblRec2") << "lblRec2" << A::StaticText << "2" << "";
    // Boxes 1, 3 and 6 stand as samples for the whole row, both ends included.
    for (int r : {1, 3, 6})
        QTest::addRow("txtR%d", r) << QString("txtR%1").arg(r) << A::EditableText
                                   << QString("Recurso existente %1").arg(r) << "Somente algarismos, até 2";
    QTest::newRow("btnOkRecExist") << "btnOkRecExist" << A::Button << "Ok dos recursos existentes" << "";
    QTest::newRow("btnSair") << "btnSair" << A::Button << "Sair" << "Pergunta antes de encerrar o programa";
    QTest::newRow("btnNovo") << "btnNovo" << A::Button << "Limpar"
                             << "Apaga a transcrição, o vetor disponível e o aviso de deadlock";
    QTest::newRow("FrameAloCorrente") << "FrameAloCorrente" << A::Grouping << "Alocação Corrente" << "";
    // Each pair is process, then resource. The first is spelled std::pair because the element type
    // is deduced from it; the bare braces after it could not supply one.
    for (const auto& [i, j] : {std::pair{1, 1}, {1, 3}, {1, 4}, {2, 3}, {5, 6}}) {
        const int k = calculo::box_number(i, j);
        // Boxes 1 to 3 have a length limit to announce; the samples numbered above 3 expect an
        // empty description. The checks of txtReq1 and txtReq4 in
        // d_said_with_the_first_request_box() rest on the same difference.
        const QString limit = k <= 3 ? "Até 2 caracteres" : "";
        QTest::addRow("txtLinha%d", k) << QString("txtLinha%1").arg(k) << A::EditableText
                                       << QString("Alocação, processo %1, recurso %2").arg(i).arg(j) << limit;
        QTest::addRow("txtReq%d", k) << QString("txtReq%1").arg(k) << A::EditableText
                                     << QString("Requisição, processo %1, recurso %2").arg(i).arg(j) << limit;
    }
    QTest::newRow("btnFinalizaMC") << "btnFinalizaMC" << A::Button << "Finalizar alocação"
                                   << "Calcula o vetor disponível";
    // The warning reports the role AlertMessage, unlike lblRec2 and LabelVD, which are plain
    // StaticText.
    QTest::newRow("lblDeaLock") << "lblDeaLock" << A::AlertMessage << "DEALOCK"
                                << "O cálculo parou: os processos restantes não podem prosseguir";
    QTest::newRow("FrameRequisicoes") << "FrameRequisicoes" << A::Grouping << "Requisições" << "";
    QTest::newRow("btnFinalizaMR") << "btnFinalizaMR" << A::Button << "Finalizar requisições"
                                   << "Calcula a detecção de deadlock";
    QTest::newRow("LabelVD") << "LabelVD" << A::StaticText << "Vetor disponível" << "";
    QTest::newRow("ListBox3") << "ListBox3" << A::List << "Transcrição do cálculo" << "";
}

void AccessibilityTest::names() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* i = accessible(*window_, control);
    QCOMPARE(i->role(), role);
    QCOMPARE(i->text(QAccessible::Name), name);
    QCOMPARE(i->text(QAccessible::Description), description);
}

// Searches the tree breadth first, taking from the front of the list and appending children at the
// back. The window's own name is not recorded, which matches accessible_names(), as findChildren()
// leaves out the widget it is called on.
void AccessibilityTest::reachable_from_the_window() {
    // A screen reader walks down from the window: every control is there,
    // once.
    QSet<QString> found_items;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window_.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface* i = pending.takeFirst();
        for (int k = 0; k < i->childCount(); ++k) {
            QAccessibleInterface* child = i->child(k);
            // An interface without a QObject has no object name to compare, so it is passed over
            // together with whatever lies under it.
            if (!child || !child->object()) continue;
            const QString name_text = child->object()->objectName();
            if (!name_text.isEmpty() && !name_text.startsWith("qt_")) {
                // Inserting into a set would hide a repeat, so a control reached by two paths has
                // to be caught here.
                QVERIFY2(!found_items.contains(name_text), qPrintable(name_text));
                found_items.insert(name_text);
            }
            // Children that are unnamed or carry a "qt_" name are followed too, since named
            // controls may sit below them.
            pending.append(child);
        }
    }
    const QStringList all = accessible_names(*window_);
    // Set equality fails in both directions: for a control missing from the tree and for a name
    // found only there. Order does not matter.
    QCOMPARE(found_items, QSet<QString>(all.begin(), all.end()));
}

void AccessibilityTest::vector_and_warning() {
    QAccessibleInterface* vector_line = accessible(*window_, "LabelVD");
    QAccessibleInterface* warning_text = accessible(*window_, "lblDeaLock");
    QCOMPARE(vector_line->text(QAccessible::Value), QString());
    QVERIFY(warning_text->state().invisible);

    // One resource with 1 unit, held by process 1, leaves D = 1 - (1 + 0) = 0. Both processes ask
    // for 1, so neither can go on and the warning must show.
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    // D is read as the label's value and as its text; the name stays.
    QCOMPARE(vector_line->text(QAccessible::Name), QString("Vetor disponível"));
    QCOMPARE(vector_line->text(QAccessible::Value), QString("D = (  0   )"));
    QAccessibleTextInterface* text = vector_line->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString("D = (  0   )"));
    QVERIFY(!warning_text->state().invisible);

    // The transcript's lines are its items, readable one by one.
    QAccessibleInterface* list = accessible(*window_, "ListBox3");
    QCOMPARE(list->childCount(), 6);
    // child() counts from zero, so these are the fourth and fifth lines of the transcript.
    QCOMPARE(list->child(3)->text(QAccessible::Name), QString("separador"));
    QCOMPARE(list->child(4)->text(QAccessible::Name), QString("processo interrompido"));
    QCOMPARE(boxes_->shown.size(), 1);  // the welcome box only
}

void AccessibilityTest::d_said_with_the_first_request_box() {
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    type_into(*window_, "txtR2", "2");
    click(*window_, "btnOkRecExist");
    // The grid is given process by process: process 1 holds (1, 0) and process 2 holds (1, 1).
    // With (3, 2) existing, D = (3 - 2, 2 - 1) = (1, 1), the value expected below.
    type_grid(*window_, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*window_, "btnFinalizaMC");
    // Lets events still queued after the click be handled before the focus and the description are
    // read.
    QCoreApplication::processEvents();
    // What the reader speaks of the box as it takes the focus; the label
    // shows D as before.
    QCOMPARE(QApplication::focusWidget(), control(*window_, "txtReq1"));
    QCOMPARE(accessible(*window_, "txtReq1")->text(QAccessible::Description),
             QString("Vetor disponível: D = (  1   1   ). Até 2 caracteres"));
    QCOMPARE(control<QLabel>(*window_, "LabelVD")->text(), QString("D = (  1   1   )"));
    // Every request box says it before its own description, also when it is
    // reached again, until "&Limpar" takes D away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(accessible(*window_, "txtReq2")->text(QAccessible::Description),
             QString("Vetor disponível: D = (  1   1   ). Até 2 caracteres"));
    // The focus has moved on to the next box, yet the first one still says D: the text does not
    // depend on having the focus.
    QCOMPARE(accessible(*window_, "txtReq1")->text(QAccessible::Description),
             QString("Vetor disponível: D = (  1   1   ). Até 2 caracteres"));
    // This box has no description of its own, so D stands alone, without the ". " that would join
    // the two.
    QCOMPARE(accessible(*window_, "txtReq4")->text(QAccessible::Description), QString("Vetor disponível: D = (  1   1   )"));
    click(*window_, "btnNovo");
    QCOMPARE(accessible(*window_, "txtReq1")->text(QAccessible::Description), QString("Até 2 caracteres"));
    QCOMPARE(accessible(*window_, "txtReq4")->text(QAccessible::Description), QString());
}

// C and R are flat lists, one process after another with m values each; E has one value per
// resource.
void AccessibilityTest::outcome_said_with_the_transcript_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("E");
    QTest::addColumn<QStringList>("C");
    QTest::addColumn<QStringList>("R");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("warning");
    // D is (1, 1). Process 1 asks for (2, 2) and must wait; process 2 asks for (1, 0), runs and
    // gives back its (1, 1). D becomes (2, 2), enough for process 1, hence the order 2, 1.
    QTest::newRow("worked example") << 2 << 2 << QStringList{"3", "2"} << QStringList{"1", "0", "1", "1"}
                                    << QStringList{"2", "2", "1", "0"}
                                    << "Todos os processos finalizaram: ordem 2, 1" << false;
    QTest::newRow("both blocked") << 1 << 2 << QStringList{"1"} << QStringList{"1", "0"} << QStringList{"1", "1"}
                                  << "Deadlock: os processos 1 e 2 ficaram bloqueados" << true;
    // D is 1 - (0 + 1) = 0. Process 1 asks for nothing and finishes, but held nothing to give
    // back, so process 2 still lacks its 1 unit. This row covers the singular wording.
    QTest::newRow("one blocked") << 1 << 2 << QStringList{"1"} << QStringList{"0", "1"} << QStringList{"0", "1"}
                                 << "Deadlock: o processo 2 ficou bloqueado" << true;
    // The held columns add up to (2, 1, 3, 1), so D = (2, 1, 0, 0). Processes 1 and 3 lack
    // resource 4 and process 2 lacks resource 3. Three names exercise the comma as well as the
    // "e".
    QTest::newRow("three blocked") << 4 << 3 << QStringList{"4", "2", "3", "1"}
                                   << QStringList{"0", "0", "1", "0", "2", "0", "0", "1", "0", "1", "2", "0"}
                                   << QStringList{"2", "0", "0", "1", "1", "0", "1", "0", "2", "1", "0", "1"}
                                   << "Deadlock: os processos 1, 2 e 3 ficaram bloqueados" << true;
    // More is held than exists: D = 1 - 2 = -1, and a request of 1 exceeds it. The outcome is
    // worded as in any other deadlock.
    QTest::newRow("D negative") << 1 << 1 << QStringList{"1"} << QStringList{"2"} << QStringList{"1"}
                                << "Deadlock: o processo 1 ficou bloqueado" << true;
}

void AccessibilityTest::outcome_said_with_the_transcript() {
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(QStringList, E);
    QFETCH(QStringList, C);
    QFETCH(QStringList, R);
    QFETCH(QString, outcome);
    QFETCH(bool, warning);
    run_scenario(*window_, m, n, E, C, R);
    QCoreApplication::processEvents();
    // As the transcript takes the focus it says the outcome, after the
    // warning when the warning shows; afterwards the outcome alone.
    QCOMPARE(QApplication::focusWidget(), control(*window_, "ListBox3"));
    QAccessibleInterface* list = accessible(*window_, "ListBox3");
    // The + binds before the ?:, so the prefix belongs to the warning case alone.
    QCOMPARE(list->text(QAccessible::Description), warning ? "DEALOCK. " + outcome : outcome);
    // The first line says it too, which is what the reader speaks of the
    // list as it takes the focus.
    QCOMPARE(list->child(0)->text(QAccessible::Name),
             (warning ? "DEALOCK. " + outcome : outcome) + ". « RECURSO DISPONIVEL »");
    QCOMPARE(!accessible(*window_, "lblDeaLock")->state().invisible, warning);
    // Taking the focus off the list is what drops the "DEALOCK. " prefix; in rows without a
    // warning the description must simply stay the same.
    control(*window_, "btnSair")->setFocus();
    QCOMPARE(list->text(QAccessible::Description), outcome);
    // Gone with the transcript.
    click(*window_, "btnNovo");
    QCOMPARE(list->text(QAccessible::Description), QString());
}

void AccessibilityTest::transcript_lines_say_what_they_are() {
    run_worked_example(*window_);
    QAccessibleInterface* list = accessible(*window_, "ListBox3");
    const QStringList lines = transcript(*window_);
    QCOMPARE(list->childCount(), 50);
    // Lines are numbered from 1 here, hence the line - 1 below. The numbers follow process 2: its
    // request (1, 0) leaves D = (0, 1) and raises its C to (2, 1); when it ends, D = (0, 1) + (2,
    // 1) = (2, 2).
    const QList<QPair<int, QString>> spoken_lines{
        {1, "Todos os processos finalizaram: ordem 2, 1. « RECURSO DISPONIVEL »"},
        {2, "D: 1, 1"},
        {3, "linha em branco"},          {5, "D: 0, 1"},
        {7, "C, processo 1: 1, 0"},      {8, "C, processo 2: 2, 1"},
        {10, "R, processo 1: 2, 2"},     {11, "R, processo 2: finalizado"},
        {15, "D: 2, 2"},                 {47, "separador"},
        {50, "processos finalizados com sucesso"},
    };
    for (const auto& [line, spoken_line] : spoken_lines) QCOMPARE(list->child(line - 1)->text(QAccessible::Name), spoken_line);
    // What shows is the transcript itself.
    QCOMPARE(lines[10], QString("      ( *    *   )"));
    QCOMPARE(lines[2], QString());
}

// D is (3 - 1, 3 - 1) = (2, 2). Process 2 asks for (1, 1) and can run, while process 1 asks for 9
// of resource 2 and cannot, so its row keeps its request, blank cell included.
void AccessibilityTest::blank_cell_said_as_one() {
    // Process 2 runs first; process 1 asks for nothing of resource 1.
    run_scenario(*window_, 2, 2, {"3", "3"}, {"1", "1", "0", "0"}, {"", "9", "1", "1"});
    // value() gives an empty string if the transcript is shorter than ten lines, so the comparison
    // fails instead of reading out of range.
    QCOMPARE(transcript(*window_).value(9), QString("R = (   9   )"));
    QCOMPARE(accessible(*window_, "ListBox3")->child(9)->text(QAccessible::Name), QString("R, processo 1: vazio, 9"));
}

void AccessibilityTest::option_button_takes_its_last_pixel() {
    // A click as a user's, through the window, on the bottom-right pixel of
    // the control's rectangle, right of its caption.
    for (const char* name_text : {"Option1", "Option11", "Option4"}) {
        auto* option = control<QRadioButton>(*window_, name_text);
        // Pixels count from zero, so the last one is at width - 1, height - 1; mapTo() turns it
        // into window coordinates, which the click below needs.
        const QPoint last_item = option->mapTo(window_.get(), QPoint(option->width() - 1, option->height() - 1));
        // Clicking the window's handle leaves it to Qt to find the widget under the point. By
        // default a QRadioButton takes clicks only on its indicator and caption, so this pixel
        // would otherwise do nothing.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, last_item);
        QVERIFY2(option->isChecked(), name_text);
    }
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "acessibilidade_test.moc"
