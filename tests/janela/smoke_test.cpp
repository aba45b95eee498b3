// The built program starts and stays up until it is stopped, also with Qt's
// own options; its command line answers help and version without a display
// and refuses any other argument.

#include <QProcess>
#include <QTest>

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
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    return ambiente;
}

QProcessEnvironment without_display() {
    auto ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ambiente.remove(variavel);
    return ambiente;
}

}  // namespace

void SmokeTest::stays_up_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("Qt's own options") << QStringList{"-reverse", "-style", "Fusion"};
}

void SmokeTest::stays_up() {
    QFETCH(QStringList, argumentos);
    QProcess programa;
    programa.setProcessEnvironment(offscreen());
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.start(DEADLOCK, argumentos);
    QVERIFY2(programa.waitForStarted(5000), qPrintable(programa.errorString()));
    QVERIFY(!programa.waitForFinished(2500));  // still running
    QCOMPARE(programa.state(), QProcess::Running);
    programa.terminate();
    QVERIFY(programa.waitForFinished(5000));
}

void SmokeTest::command_line_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("display");  // whether the program may reach one (offscreen)
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");  // standard output, or its first line
    QTest::addColumn<QString>("erro");   // a line that standard error must hold

    const QString versao = "deadlock " PROJECT_VERSION "\n";
    const QString uso = "Usage: deadlock [--help] [--version] [Qt options]\n";
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << versao << "";
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << versao << "";
    QTest::newRow("after a Qt option") << QStringList{"-reverse", "--version"} << false << 0 << versao << "";
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "Usage: " DEADLOCK " [options]" << "";
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "Usage: " DEADLOCK " [options]" << "";
    QTest::newRow("unknown option") << QStringList{"--json"} << true << 2 << "" << uso;
    QTest::newRow("a file") << QStringList{"cenario.json"} << true << 2 << "" << uso;
    QTest::newRow("-hv, one word") << QStringList{"-hv"} << true << 2 << "" << uso;
    QTest::newRow("besides Qt's own") << QStringList{"-style", "Fusion", "--json"} << true << 2 << "" << uso;
}

void SmokeTest::command_line() {
    QFETCH(QStringList, argumentos);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, saida);
    QFETCH(QString, erro);

    QProcess programa;
    programa.setProcessEnvironment(display ? offscreen() : without_display());
    programa.start(DEADLOCK, argumentos);
    QVERIFY2(programa.waitForFinished(5000), "a window opened instead");
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), status);

    const QString out = QString::fromLocal8Bit(programa.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(programa.readAllStandardError());
    if (saida.endsWith('\n'))
        QCOMPARE(out, saida);
    else
        QCOMPARE(out.section('\n', 0, 0), saida);
    if (erro.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains(erro), qPrintable(err));
}

QTEST_MAIN(SmokeTest)
#include "smoke_test.moc"
