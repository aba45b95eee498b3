// The report from the window: exported straight to a PDF and printed
// through Qt's print dialog to a PDF file, read back with pdftotext; what it
// shows before and after a run; a failed export; and the window untouched.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"
#include "window_view.h"

namespace {

// The PDF's text lines in the order they were drawn, blanks collapsed;
// the empty lines and the pages' footers left out.
QStringList pdf_lines(const QString& file_name) {
    QProcess text;
    // "-raw" keeps the order of drawing, and the last "-" sends the text to standard output, where
    // it is read below.
    text.start(PDFTOTEXT, {"-raw", "-enc", "UTF-8", file_name, "-"});
    text.waitForFinished(10000);
    QStringList lines;
    for (const QString& l : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
        const QString s = l.simplified();
        // Tested after the blanks are collapsed, so the prefixes stand at the start. Case counts:
        // a result line that begins "Deadlock: " is kept.
        if (s.isEmpty() || s.startsWith("Página ") || s.startsWith("DeadLock · ")) continue;
        lines.append(s);
    }
    return lines;
}

// The lines of the report's transcript: from its heading on, without the
// headings of the pages it goes on to.
QStringList pdf_transcript(const QString& file_name) {
    QStringList lines = pdf_lines(file_name);
    // Whole lines are compared, so a sentence that mentions the word does not match. With no such
    // heading everything is erased and the result is empty, as for a report without a run.
    lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), "Transcrição"));
    lines.removeAll("Transcrição");
    lines.removeAll("Transcrição (continuação)");
    return lines;
}

// Reads the "Pages:" line of pdfinfo; mid(6) skips those six characters. A file that cannot be
// read has no such line and counts 0 pages.
int pdf_pages(const QString& file_name) {
    QProcess info;
    info.start(PDFINFO, {file_name});
    info.waitForFinished(10000);
    for (const QString& l : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (l.startsWith("Pages:")) return l.mid(6).trimmed().toInt();
    return 0;
}

// Gives the window's lines the same treatment of blanks as pdf_lines(), without which padded
// columns would never compare equal.
QStringList simplified(const QStringList& lines) {
    QStringList s;
    for (const QString& l : lines)
        if (!l.simplified().isEmpty()) s.append(l.simplified());
    return s;
}

}  // namespace

class ReportTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void exports_the_run_the_transcript_shows();
    void before_a_run_it_says_the_calculation_is_not_done();
    void a_failed_export_keeps_the_old_file();
    void prints_through_the_dialog_to_a_pdf_file();
    void printing_to_a_file_goes_through_the_windows_save();
    void the_bankers_window_prints_its_own_run();

private:
    // Outside the slots, so Qt Test does not take it for a test.
    void open_and_run(const char* sample);

    QTemporaryDir folder_;
};

void ReportTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // Sends the user's settings to the temporary folder. It has to come before the first QSettings
    // object, the one in init().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.filePath("config"));
}

void ReportTest::init() {
    QSettings("deadlock", "deadlock").clear();
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();
}

void ReportTest::open_and_run(const char* sample) {
    QVERIFY(window_->open_scenario(QDir(EXEMPLOS).filePath(sample)));
    // The window's three steps in order: existing resources, current allocation, requests. The
    // last one leaves the transcript that the check below asks for.
    click(*window_, "btnOkRecExist");
    click(*window_, "btnFinalizaMC");
    click(*window_, "btnFinalizaMR");
    QVERIFY(!transcript(*window_).isEmpty());
}

void ReportTest::exports_the_run_the_transcript_shows() {
    open_and_run("cinco_processos_seis_recursos.json");
    const QStringList lines = transcript(*window_);
    // A new start with other texts typed leaves the transcript, and the
    // report keeps to the run that the transcript shows.
    click(*window_, "btnCriar");
    box(*window_, "txtR1")->setText("1");
    const WindowView before = take_view(*window_);

    // The dialog offers the scenario's name with ".pdf".
    QString offered_one;
    const QString file_name = folder_.filePath("cinco.pdf");
    // Queued beforehand because trigger() does not return while the dialog is open; the dialog's
    // own event loop runs this. If the field is not found the dialog is rejected, so that the test
    // fails instead of hanging.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }))
            return;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return dialog->reject();
        offered_one = name->text();
        name->setText(file_name);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Returns once the dialog is closed, so offered_one has its value by the next line.
    action(*window_, "acaoExportarRelatorio")->trigger();
    QCOMPARE(offered_one, QString("cinco_processos_seis_recursos.pdf"));
    QCOMPARE(boxes_->shown.size(), 0);

    QCOMPARE(pdf_pages(file_name), 3);
    const QStringList text = pdf_lines(file_name);
    QCOMPARE(text.front(), QString("Cinco processos e seis tipos de recurso, todos terminam"));
    // The first amount is the 9 of the run, not the 1 typed into txtR1 afterwards.
    QVERIFY(text.contains("Existentes (E) 9 8 7 9 8 7"));
    QVERIFY(text.contains("Todos os processos finalizaram na ordem P2, P1, P3, P4, P5."));
    QCOMPARE(pdf_transcript(file_name), simplified(lines));

    // Includes the text typed after the run: the export may not touch it.
    const QStringList differences_list = differences(before, take_view(*window_));
    QVERIFY2(differences_list.isEmpty(), qPrintable(differences_list.join('\n')));
}

void ReportTest::before_a_run_it_says_the_calculation_is_not_done() {
    // Before any "&Ok": the title, the date and the sentence alone.
    const QString empty = folder_.filePath("vazio.pdf");
    // Called directly, so no dialog asks for a name.
    QVERIFY(window_->export_report(empty));
    const QStringList only_the_phrase = pdf_lines(empty);
    // The title, the line with the date, the heading and the sentence. Of the second just the
    // beginning is compared, as the date changes.
    QCOMPARE(only_the_phrase.size(), 4);
    QCOMPARE(only_the_phrase[0], QString("Cenário sem título"));
    QVERIFY(only_the_phrase[1].startsWith("Detecção de deadlock com múltiplos recursos · "));
    QCOMPARE(only_the_phrase[2], QString("Resultado"));
    QCOMPARE(only_the_phrase[3], QString("O cálculo ainda não foi feito."));

    // Typed by hand, no file: no title; after "Limpar" the run is gone too.
    run_worked_example(*window_);
    click(*window_, "btnNovo");
    const WindowView before = take_view(*window_);
    const QString file_name = folder_.filePath("sem_calculo.pdf");
    QVERIFY(window_->export_report(file_name));
    QCOMPARE(take_view(*window_), before);

    QCOMPARE(pdf_pages(file_name), 1);
    const QStringList text = pdf_lines(file_name);
    QCOMPARE(text.front(), QString("Cenário sem título"));
    // What was typed is still reported although the result is gone. The rows add up: P1 holds 1 0
    // and P2 1 1, so of 3 2 there remain 1 1. The rows 2 2 and 1 0 are the requests.
    for (const char* line : {"Existentes (E) 3 2", "Disponíveis antes da execução (D) 1 1", "P1 1 0", "P2 1 1",
                              "P1 2 2", "P2 1 0", "O cálculo ainda não foi feito.",
                              "Grafo de alocação antes da execução"})
        QVERIFY2(text.contains(line), line);
    QVERIFY(!text.contains("Transcrição"));
}

void ReportTest::a_failed_export_keeps_the_old_file() {
    run_worked_example(*window_);
    const QString file_name = folder_.filePath("antigo.pdf");
    write_file(file_name, "old report\n");
    // Taken with the old report already in place, to be compared with the folder after the
    // failure.
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);

    bool exported = true;
    {
        // Lives just for this block, so it is gone before the files are read back.
        const FileSizeLimit full_disk(8);
        exported = window_->export_report(file_name);
    }

    QVERIFY(!exported);
    QCOMPARE(boxes_->shown.size(), 1);
    // The message must name the file; the reason after the colon is not compared, but is shown if
    // the check fails.
    QVERIFY2(boxes_->shown[0].text.startsWith("Não foi possível exportar o relatório:\n\"" + file_name + "\": "),
             qPrintable(boxes_->shown[0].text));
    // The old report must survive whole, so the export may not empty the file before the new one
    // is complete.
    QCOMPARE(read_file(file_name), QByteArray("old report\n"));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);  // no temporary file left behind
}

namespace {

// Ctrl+P from a box, and in Qt's print dialog the PDF file chosen as printer
// and its name typed; whether the dialog came up.
// Ctrl+P in the window's control, and the file printed to.
bool print_to_file(QWidget& window, const QString& file_name, const char* box_name = "txtR1") {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QPrintDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); }))
            return;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* name = dialog->findChild<QLineEdit*>("filename");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!printers || !name || !buttons) return dialog->reject();
        for (int k = 0; k < printers->count(); ++k)
            if (printers->itemText(k).contains("PDF")) printers->setCurrentIndex(k);
        name->setText(file_name);
        answered = true;
        // The dialog asks before it replaces a file that is there.
        QTimer::singleShot(0, [] {
            QAbstractButton* yes = nullptr;
            if (QTest::qWaitFor([&] {
                    const auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return question && (yes = question->button(QMessageBox::Yes));
                }, 1000))
                yes->click();
        });
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::keyClick(control<QWidget>(window, box_name), Qt::Key_P, Qt::ControlModifier);
    return answered;
}

}  // namespace

void ReportTest::prints_through_the_dialog_to_a_pdf_file() {
    open_and_run("tres_processos_deadlock.json");
    const WindowView before = take_view(*window_);
    const QString file_name = folder_.filePath("impresso.pdf");

    QVERIFY(print_to_file(*window_, file_name));
    QCOMPARE(boxes_->shown.size(), 0);

    QCOMPARE(pdf_pages(file_name), 2);  // the summary, then the deadlock's end with the short transcript
    const QStringList text = pdf_lines(file_name);
    QCOMPARE(text.front(), QString("Três processos em deadlock: o 3º pede também o recurso 4"));
    QVERIFY(text.join(' ').contains("Deadlock: P1, P2 e P3 ficam bloqueados, pois P1 pede 1 de R4 (disponível: 0);"));
    QCOMPARE(pdf_transcript(file_name), simplified(transcript(*window_)));
    const QStringList differences_list = differences(before, take_view(*window_));
    QVERIFY2(differences_list.isEmpty(), qPrintable(differences_list.join('\n')));
}

void ReportTest::printing_to_a_file_goes_through_the_windows_save() {
    open_and_run("tres_processos_deadlock.json");
    // A FIFO without a reader is refused at once, not waited on; a full disk
    // leaves the old PDF whole.
    const QString fifo = folder_.filePath("fila.pdf");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(print_to_file(*window_, fifo));
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível imprimir o relatório:\n\"" + fifo + "\" não é um arquivo comum");

    const QString old_pdf = folder_.filePath("antigo.pdf");
    write_file(old_pdf, "old report\n");
    const QStringList files = QDir(folder_.path()).entryList(QDir::Files | QDir::System);
    {
        const FileSizeLimit full_disk(8);
        QVERIFY(print_to_file(*window_, old_pdf));
    }
    QCOMPARE(boxes_->shown.size(), 2);
    QVERIFY2(boxes_->shown[1].text.startsWith("Não foi possível imprimir o relatório:\n\"" + old_pdf + "\": "),
             qPrintable(boxes_->shown[1].text));
    QCOMPARE(read_file(old_pdf), QByteArray("old report\n"));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::System), files);
}

void ReportTest::the_bankers_window_prints_its_own_run() {
    QVERIFY(window_->open_scenario(QDir(EXEMPLOS).filePath("banqueiro_livro_recusado.json")));
    auto* banker = window_->findChild<QWidget*>("JanelaBanqueiro");
    QVERIFY(banker && QTest::qWaitForWindowExposed(banker));
    QApplication::setActiveWindow(banker);
    const auto menu_has = [banker](const char* name) {
        const QList<QAction*> actions = banker->actions();
        return std::any_of(actions.begin(), actions.end(), [name](const QAction* a) { return a->objectName() == name; });
    };
    QVERIFY(menu_has("acaoImprimir") && menu_has("acaoExportarRelatorio"));

    // Before a run: the state as typed, Need worked out, and the calculation not done.
    const QString before_run = folder_.filePath("antes.pdf");
    QVERIFY(print_to_file(*banker, before_run, "txtE1"));
    QStringList text = pdf_lines(before_run);
    QCOMPARE(text.mid(0, 2).join(' '), QString("Banqueiro: o mesmo estado depois do pedido de P2; P1 pede (0, 2, 0)"));
    QVERIFY(text.contains("Necessidades (N = Max − C)"));
    QVERIFY(text.contains("O cálculo ainda não foi feito."));

    // After "Pedir": the verdict, the request's decision and the transcript the window shows.
    click(*banker, "btnPedir");
    const auto* list = control<QListWidget>(*banker, "lstTranscricao");
    QStringList shown;
    for (int k = 0; k < list->count(); ++k) shown.append(list->item(k)->text());
    QVERIFY(!shown.isEmpty());
    const QString file_name = folder_.filePath("banqueiro.pdf");
    QApplication::setActiveWindow(banker);  // its shortcut works in the active window, which offscreen is set by hand
    QVERIFY(print_to_file(*banker, file_name, "lstTranscricao"));
    QCOMPARE(boxes_->shown.size(), 0);
    text = pdf_lines(file_name);
    const QString joined = text.join(' ');
    QVERIFY(joined.contains("Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 8 sequências seguras."));
    QVERIFY(joined.contains("Pedido de P1 (0, 2, 0) recusado: com o pedido atendido o estado seria inseguro"));
    QCOMPARE(pdf_transcript(file_name), simplified(shown));
    // Printing changes nothing in the window.
    QCOMPARE(list->count(), shown.size());
    QCOMPARE(list->item(list->count() - 1)->text(), shown.back());
}

QTEST_MAIN(ReportTest)
#include "relatorio_test.moc"
