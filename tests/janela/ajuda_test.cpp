// F1: the help opens in a window of its own, leaves the main window as it
// was, and lists every action of the window with its shortcut, read from the
// window itself, and every button's access key.

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"
#include "window_view.h"

namespace {

QDialog* help_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "JanelaAjuda" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

QString help_text() {
    QDialog* help = help_window();
    return help ? help->findChild<QTextEdit*>()->toPlainText() : QString();
}

// The main window as a user sees it, without the help's own controls.
WindowView main_view(const janela::FrmPrincipal& window) {
    WindowView v = take_view(window);
    for (const QString& name : {QString("JanelaAjuda"), QString("textoAjuda")}) {
        v.enabled.remove(name);
        v.visible.remove(name);
    }
    return v;
}

}  // namespace

class HelpTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void f1_opens_a_window_of_its_own();
    void it_lists_every_action_and_access_key();
    void the_context_menus_name_f1();
    void f1_works_from_every_window();

private:
};

void HelpTest::init() {
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();  // the welcome
}

void HelpTest::f1_opens_a_window_of_its_own() {
    // Halfway through a scenario, from a box.
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    const WindowView before = main_view(*window_);
    const QRect place = window_->geometry();

    QTest::keyClick(box(*window_, "txtR1"), Qt::Key_F1);
    QTRY_VERIFY(help_window());
    QDialog* help = help_window();
    QVERIFY(help->isWindow());
    QVERIFY(!help->isModal());  // the student can go on with the help open
    QCOMPARE(help->windowTitle(), QString("DeadLock - Ajuda"));
    const QStringList changed = differences(before, main_view(*window_));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join("; ")));
    QCOMPARE(window_->geometry(), place);

    // The input steps, in four numbered lines, in Portuguese, before the shortcuts.
    const QString text = help_text();
    const QStringList all_lines = text.split('\n');
    const QStringList lines = all_lines.mid(0, all_lines.indexOf("Atalhos e menu de contexto"));
    const auto steps = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.trimmed().contains(QRegularExpression("^[1-9]\\.\\s"));
    });
    QCOMPARE(steps, 4);
    for (const char* word : {"recursos existentes", "alocação corrente", "requisições", "Finalizar"})
        QVERIFY2(text.contains(QString::fromUtf8(word)), word);

    // Closed and opened again, from the transcript this time: one window.
    help->close();
    QTRY_VERIFY(!help_window());
    QListWidget* list = control<QListWidget>(*window_, "ListBox3");
    list->setEnabled(true);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F1);
    QTRY_VERIFY(help_window());
    int helps = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) helps += w->objectName() == "JanelaAjuda";
    QCOMPARE(helps, 1);
    QCOMPARE(boxes_->shown.size(), 0);
}

void HelpTest::it_lists_every_action_and_access_key() {
    // An action added to the window is in the help from then on.
    auto* added = new QAction("Mostrar &grafo", window_.get());
    added->setShortcut(QKeySequence("Ctrl+G"));
    window_->addAction(added);

    window_->findChild<QAction*>("acaoAjuda")->trigger();
    QTRY_VERIFY(help_window());
    const QString text = help_text();
    QVERIFY(window_->actions().size() >= 5);
    const QStringList lines = text.split('\n');
    for (const QAction* action : window_->actions()) {
        const QString name = QString(action->text()).remove('&');
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        // Each action on a line of its own, its shortcut after it.
        const QString line = keys.isEmpty() ? name : name + ": " + keys;
        QVERIFY2(lines.contains(line) || (!keys.isEmpty() && lines.filter(line + " (em ").size() == 1),
                 qPrintable(line + " in:\n" + text));
    }
    // Ctrl+C copies the transcript only where the list has the focus, and says so.
    QVERIFY2(text.contains("Ctrl+C (em Transcrição do cálculo)"), qPrintable(text));
    // The graph window's keys, and its save action as that window names it.
    const qsizetype graph = lines.indexOf("Na janela do grafo");
    QVERIFY2(graph > 0, qPrintable(text));
    // Each on a line of its own, after its keys.
    const auto graph_line = [&lines, graph](const QString& keys) {
        for (qsizetype k = graph + 1; k < lines.size(); ++k)
            if (lines[k].startsWith(keys + ": ")) return lines[k];
        return QString();
    };
    for (const char* keys : {"Left, Right", "Home, End", "Ctrl+S", "Esc"}) QVERIFY2(!graph_line(keys).isEmpty(), keys);
    window_->show_graph();
    const auto* save = window_->findChild<QAction*>("acaoSalvarGrafo");
    QVERIFY(save);
    QVERIFY2(graph_line(save->shortcut().toString(QKeySequence::NativeText)).contains(save->text() + " (também no menu de contexto)"),
             qPrintable(text));
    for (const auto& [keys, button] : {std::pair{"Alt+O", "Ok"}, {"Alt+L", "Limpar"}, {"Alt+S", "Sair"}})
        QVERIFY2(lines.contains(QString(button) + ": " + keys), keys);
    // The banker's window's steps, with its buttons' keys, between the main window's and the graph's.
    const qsizetype banker = lines.indexOf("Na janela do banqueiro");
    QVERIFY2(banker > 0 && banker < graph, qPrintable(text));
    const QString banker_steps = lines.mid(banker, graph - banker).join('\n');
    for (const char* keys : {"Verificar estado (Alt+V)", "Pedir (Alt+P)", "Limpar (Alt+L)", "Fechar (Alt+F)"})
        QVERIFY2(banker_steps.contains(keys), keys);
}

void HelpTest::the_context_menus_name_f1() {
    for (const QWidget* w : {static_cast<QWidget*>(window_.get()), control(*window_, "ListBox3")}) {
        QCOMPARE(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> actions = w->actions();
        QVERIFY(!actions.isEmpty());
        QCOMPARE(actions.back()->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(actions.back()->text(), QString("Ajuda"));
    }
}

void HelpTest::f1_works_from_every_window() {
    choose(*window_, 2, 2);
    const std::pair<const char*, const char*> windows[] = {{"acaoMostrarGrafo", "JanelaGrafo"},
                                                           {"acaoConferirResposta", "DialogoConferir"},
                                                           {"acaoBanqueiro", "JanelaBanqueiro"}};
    for (const auto& [action_name, window_name] : windows) {
        action(*window_, action_name)->trigger();
        QWidget* other = window_->findChild<QWidget*>(window_name);
        QVERIFY2(other && other->isVisible(), window_name);
        // The offscreen platform activates no window by itself.
        QApplication::setActiveWindow(other);
        QCOMPARE(QApplication::activeWindow(), other);
        QTest::keyClick(other->focusWidget() ? other->focusWidget() : other, Qt::Key_F1);
        QTRY_VERIFY2(help_window(), window_name);
        help_window()->close();
        QTRY_VERIFY(!help_window());
        other->close();
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

QTEST_MAIN(HelpTest)
#include "ajuda_test.moc"
