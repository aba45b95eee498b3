// The built program starts and stays up until it is stopped, also with Qt's
// own options and with a scenario file; its command line answers help and
// version, and refuses anything else, without a display; without one the
// window is refused in one line.

#include <QProcess>
#include <QTest>

// Starts the built program as a child process once per table row and judges it from outside, by
// its state, exit code and output. Qt Test pairs each slot with the one of the same name ending in
// _data, runs the table first, then the slot once for each row. A row's display flag picks the
// environment the child gets. One slot needs the child to keep running until it is told to stop;
// the other needs it to end by itself, and compares what it wrote.
class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void stays_up_data();
    void stays_up();
    void command_line_data();
    void command_line();
};

namespace {

QProcessEnvironment offscreen() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// QT_QPA_PLATFORM goes too: a test run is often itself started with it set to offscreen, and a
// child that inherited it would find a platform and open its window.
QProcessEnvironment without_display() {
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
    return environment;
}

}  // namespace

void SmokeTest::stays_up_data() {
    QTest::addColumn<QStringList>("arguments_list");
    QTest::addColumn<bool>("display");  // whether the environment names one (offscreen)
    QTest::newRow("no arguments") << QStringList{} << true;
    QTest::newRow("Qt's own options") << QStringList{"-reverse", "-style", "Fusion"} << true;
    QTest::newRow("a scenario file") << QStringList{EXEMPLOS "/exemplo_resolvido.json"} << true;
    QTest::newRow("an avoidance scenario file") << QStringList{EXEMPLOS "/banqueiro_livro.json"} << true;
    QTest::newRow("a file that is no scenario") << QStringList{"-style=Fusion", "nao_existe.json"} << true;
    // With the display variables stripped, the argument alone gives the program its platform.
    QTest::newRow("the platform named as an option") << QStringList{"-platform", "offscreen"} << false;
}

void SmokeTest::stays_up() {
    QFETCH(QStringList, arguments_list);
    QFETCH(bool, display);
    QProcess program;
    program.setProcessEnvironment(display ? offscreen() : without_display());
    // The child's output goes straight to the test's own output, so nothing is left to read here
    // and the checks rest on the process state.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(DEADLOCK, arguments_list);
    QVERIFY2(program.waitForStarted(5000), qPrintable(program.errorString()));
    QVERIFY(!program.waitForFinished(2500));  // still running
    // waitForFinished returns false on a timeout but also for a process that has already ended, so
    // the state is what proves the program is up.
    QCOMPARE(program.state(), QProcess::Running);
    // On Unix this sends SIGTERM. The exit status is not compared afterwards, since an end by
    // signal counts as a crash for QProcess.
    program.terminate();
    QVERIFY(program.waitForFinished(5000));
}

void SmokeTest::command_line_data() {
    QTest::addColumn<QStringList>("arguments_list");
    QTest::addColumn<bool>("display");  // whether the program may reach one (offscreen)
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");  // standard output, or its first line
    QTest::addColumn<QString>("error");   // a line that standard error must hold

    // The literals join at compile time, so PROJECT_VERSION must be a quoted string. The final
    // line feed makes the runner compare the whole output.
    const QString version = "deadlock " PROJECT_VERSION "\n";
    const QString usage_text = "Uso: deadlock [--help] [--version] [opções do Qt] [CENÁRIO.json]\n";
    const QString help = "Uso: deadlock [opções] [CENÁRIO.json]";
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version << "";
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << version << "";
    QTest::newRow("after a Qt option") << QStringList{"-reverse", "--version"} << false << 0 << version << "";
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << help << "";
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << help << "";
    QTest::newRow("help beside a file") << QStringList{"cenario.json", "-h"} << false << 0 << help << "";
    // A wrong command line is told before Qt would look for a display.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << false << 2 << ""
                                    << "deadlock: opção desconhecida \"--bogus\"\n" + usage_text;
    // The argument holds a real line feed; the message must show it as a backslash and an n, which
    // keeps it on one line.
    QTest::newRow("a line feed in it") << QStringList{"--a\nb"} << false << 2 << ""
                                       << "deadlock: opção desconhecida \"--a\\nb\"\n" + usage_text;
    QTest::newRow("-hv, one word") << QStringList{"-hv"} << false << 2 << ""
                                   << "deadlock: opção desconhecida \"-hv\"\n" + usage_text;
    // "Fusion" is taken as the value of -style, not as a scenario file, so the complaint names
    // --json.
    QTest::newRow("besides Qt's own") << QStringList{"-style", "Fusion", "--json"} << false << 2 << ""
                                      << "deadlock: opção desconhecida \"--json\"\n" + usage_text;
    QTest::newRow("a Qt option without its value") << QStringList{"-platform"} << false << 2 << ""
                                                   << "deadlock: falta o valor depois de -platform\n" + usage_text;
    QTest::newRow("two files") << QStringList{"a.json", "b.json"} << false << 2 << ""
                               << "deadlock: mais de um arquivo de cenário\n" + usage_text;
    // The window needs a screen: said in one line instead of Qt's abort.
    const QString no_screen =
        "deadlock: não há sessão gráfica (DISPLAY ou WAYLAND_DISPLAY); use deadlock-cli ou deadlock --relatorio\n";
    // Status 1 marks a missing display, while the wrong command lines above end with 2.
    QTest::newRow("the window without a display") << QStringList{} << false << 1 << "" << no_screen;
    QTest::newRow("a scenario without a display") << QStringList{EXEMPLOS "/exemplo_resolvido.json"} << false << 1
                                                  << "" << no_screen;
    QTest::newRow("Qt's style without a display") << QStringList{"-style", "Fusion"} << false << 1 << "" << no_screen;
}

void SmokeTest::command_line() {
    QFETCH(QStringList, arguments_list);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QProcess program;
    program.setProcessEnvironment(display ? offscreen() : without_display());
    program.start(DEADLOCK, arguments_list);
    QVERIFY2(program.waitForFinished(5000), "a window opened instead");
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);

    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // The version rows end in a line feed and must match in full; the help rows give only the
    // first line, so the rest of the help may change freely.
    if (output.endsWith('\n'))
        QCOMPARE(out, output);
    else
        QCOMPARE(out.section('\n', 0, 0), output);
    // A row without an error text demands a silent standard error; otherwise other lines may
    // surround the expected one.
    if (error.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains(error), qPrintable(err));
}

QTEST_MAIN(SmokeTest)
#include "smoke_test.moc"
