// F1: the help opens in a window of its own, leaves the main window as it
// was, and lists every action of the window with its shortcut, read from the
// window itself, and every button's access key.

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "message_boxes.h"
#include "window_driver.h"
#include "window_view.h"

namespace {

QDialog* help_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "JanelaAjuda" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

QString help_text() {
    QDialog* ajuda = help_window();
    return ajuda ? ajuda->findChild<QTextBrowser*>()->toPlainText() : QString();
}

// The main window as a user sees it, without the help's own controls.
WindowView main_view(const janela::FrmPrincipal& janela) {
    WindowView v = take_view(janela);
    for (const QString& nome : {QString("JanelaAjuda"), QString("textoAjuda")}) {
        v.enabled.remove(nome);
        v.visible.remove(nome);
    }
    return v;
}

}  // namespace

class AjudaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f1_opens_a_window_of_its_own();
    void it_lists_every_action_and_access_key();
    void the_context_menus_name_f1();

private:
    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<janela::FrmPrincipal> janela_;
};

void AjudaTest::init() {
    boxes_ = std::make_unique<MessageBoxes>();
    janela_ = open_window(*boxes_);
    QVERIFY(janela_);
    boxes_->shown.clear();  // the welcome
}

void AjudaTest::cleanup() {
    janela_.reset();
    boxes_.reset();
}

void AjudaTest::f1_opens_a_window_of_its_own() {
    // Halfway through a scenario, from a box.
    choose(*janela_, 2, 2);
    type_into(*janela_, "txtR1", "3");
    const WindowView antes = main_view(*janela_);
    const QRect lugar = janela_->geometry();

    QTest::keyClick(box(*janela_, "txtR1"), Qt::Key_F1);
    QTRY_VERIFY(help_window());
    QDialog* ajuda = help_window();
    QVERIFY(ajuda->isWindow());
    QVERIFY(!ajuda->isModal());  // the student can go on with the help open
    QCOMPARE(ajuda->windowTitle(), QString("DeadLock - Ajuda"));
    const QStringList mudou = differences(antes, main_view(*janela_));
    QVERIFY2(mudou.isEmpty(), qPrintable(mudou.join("; ")));
    QCOMPARE(janela_->geometry(), lugar);

    // The input steps, in four numbered lines, in Portuguese.
    const QString texto = help_text();
    const QStringList linhas = texto.split('\n');
    const auto passos = std::count_if(linhas.begin(), linhas.end(), [](const QString& l) {
        return l.trimmed().contains(QRegularExpression("^[1-9]\\.\\s"));
    });
    QCOMPARE(passos, 4);
    for (const char* palavra : {"recursos existentes", "alocação corrente", "requisições", "Finalizar"})
        QVERIFY2(texto.contains(QString::fromUtf8(palavra)), palavra);

    // Closed and opened again, from the transcript this time: one window.
    ajuda->close();
    QTRY_VERIFY(!help_window());
    QListWidget* lista = control<QListWidget>(*janela_, "ListBox3");
    lista->setEnabled(true);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_F1);
    QTRY_VERIFY(help_window());
    int ajudas = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) ajudas += w->objectName() == "JanelaAjuda";
    QCOMPARE(ajudas, 1);
    QCOMPARE(boxes_->shown.size(), 0);
}

void AjudaTest::it_lists_every_action_and_access_key() {
    // An action added to the window is in the help from then on.
    auto* nova = new QAction("Mostrar &grafo", janela_.get());
    nova->setShortcut(QKeySequence("Ctrl+G"));
    janela_->addAction(nova);

    janela_->findChild<QAction*>("acaoAjuda")->trigger();
    QTRY_VERIFY(help_window());
    const QString texto = help_text();
    QVERIFY(janela_->actions().size() >= 5);
    const QStringList linhas = texto.split('\n');
    for (const QAction* acao : janela_->actions()) {
        const QString nome = QString(acao->text()).remove('&');
        const QString tecla = acao->shortcut().toString(QKeySequence::NativeText);
        // Each action on a line of its own, after its shortcut.
        const auto linha = linhas.indexOf(nome);
        QVERIFY2(linha > 0, qPrintable(nome + " in:\n" + texto));
        QVERIFY2(linhas[linha - 1].startsWith(tecla), qPrintable(tecla + " before " + nome + " in:\n" + texto));
    }
    // Ctrl+C copies the transcript only where the list has the focus, and says so.
    QVERIFY2(texto.contains("Ctrl+C (em Transcrição do cálculo)"), qPrintable(texto));
    for (const auto& [tecla, botao] : {std::pair{"Alt+O", "Ok"}, {"Alt+L", "Limpar"}, {"Alt+S", "Sair"}})
        QVERIFY2(linhas.indexOf(botao) > 0 && linhas[linhas.indexOf(botao) - 1] == tecla, tecla);
}

void AjudaTest::the_context_menus_name_f1() {
    for (const QWidget* w : {static_cast<QWidget*>(janela_.get()), control(*janela_, "ListBox3")}) {
        QCOMPARE(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> acoes = w->actions();
        QVERIFY(!acoes.isEmpty());
        QCOMPARE(acoes.back()->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(acoes.back()->text(), QString("Ajuda"));
    }
}

QTEST_MAIN(AjudaTest)
#include "ajuda_test.moc"
