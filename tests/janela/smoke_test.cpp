// The built program starts and stays up until it is stopped.

#include <QProcess>
#include <QTest>

class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void stays_up();
};

void SmokeTest::stays_up() {
    QProcess programa;
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.start(DEADLOCK, {});
    QVERIFY2(programa.waitForStarted(5000), qPrintable(programa.errorString()));
    QVERIFY(!programa.waitForFinished(2500));  // still running
    QCOMPARE(programa.state(), QProcess::Running);
    programa.terminate();
    QVERIFY(programa.waitForFinished(5000));
}

QTEST_MAIN(SmokeTest)
#include "smoke_test.moc"
