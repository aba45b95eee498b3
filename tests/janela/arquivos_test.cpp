// Scenario files opened and saved from the window, the transcript copied and
// saved, and the ways to reach them: shortcuts, context menus, the file
// dialogs and a file dropped onto the window.

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"
#include "window_view.h"

namespace {

// The detection samples; the banker's (banqueiro_*) open in its own window.
QStringList samples() {
    QStringList file_names;
    for (const QString& name : QDir(EXEMPLOS).entryList({"*.json"}, QDir::Files, QDir::Name))
        if (!name.startsWith("banqueiro_")) file_names.append(QDir(EXEMPLOS).filePath(name));
    return file_names;
}

// What deadlock-cli prints for a scenario file, and its exit status.
struct CliRun {
    QByteArray out;
    int status;
};
CliRun run_cli(const QString& file_name) {
    QProcess cli;
    cli.start(DEADLOCK_CLI, {file_name});
    cli.waitForFinished(10000);
    return {cli.readAllStandardOutput(), cli.exitCode()};
}

// Answers the next file dialog, once it is up, by typing the file's name and
// Enter; records the folder it opened in and the name it offered.
void answer_file_dialog(const QString& file_name, QString* folder, QString* offered = nullptr) {
    QTimer::singleShot(0, [=] {
        QFileDialog* dialog = nullptr;
        const auto opened_file = [&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); };
        if (!QTest::qWaitFor(opened_file)) return;
        if (folder) *folder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return dialog->reject();
        if (offered) *offered = name->text();
        // A user's typing deselects the file the dialog offered; a text set
        // without the focus does not.
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
        name->setText(file_name);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

}  // namespace

class FilesTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void open_fills_the_boxes_and_starts();
    void load_then_save_gives_the_same_bytes();
    void a_saved_scenario_runs_in_the_cli_as_in_the_window();
    void bad_files_change_nothing_data();
    void bad_files_change_nothing();
    void copy_puts_every_line_on_the_clipboard();
    void a_failed_save_keeps_the_old_file();
    void menus_and_shortcuts_offer_the_actions();
    void dialogs_start_in_the_samples_then_remember();
    void saving_is_offered_only_where_it_can_write();
    void the_title_goes_with_its_scenario();
    void saving_offers_the_scenario_files_name();
    void a_dropped_file_opens();

private:
    QTemporaryDir folder_;
};

void FilesTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(samples().size() >= 5);
    // A settings file of the test's own, so that no earlier folder is remembered.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.filePath("config"));
}

void FilesTest::init() {
    QSettings("deadlock", "deadlock").clear();
    WindowTest::init();
    if (boxes_) boxes_->shown.clear();
}

void FilesTest::open_fills_the_boxes_and_starts() {
    // A larger scenario typed first leaves nothing behind.
    run_scenario(*window_, 6, 5, {"9", "9", "9", "9", "9", "9"}, QStringList(30, "1"), QStringList(30, "1"));
    const QString sample = QDir(EXEMPLOS).filePath("exemplo_resolvido.json");
    QVERIFY(window_->open_scenario(sample));
    QCOMPARE(boxes_->shown.size(), 0);

    QVERIFY(window_->windowTitle().startsWith("DeadLock - "));
    QVERIFY(window_->windowTitle().size() > QString("DeadLock - ").size());
    const WindowView v = take_view(*window_);
    QCOMPARE(v.checked["Option2"], true);
    QCOMPARE(v.checked["Option8"], true);
    QCOMPARE(v.state.QtdeRecursos, 2);
    QCOMPARE(v.state.QtdeProcessos, 2);
    // What "&Ok" does: the existing resources are next.
    QCOMPARE(v.enabled["FrameRecExistente"], true);
    QCOMPARE(v.enabled["FrameAloCorrente"], false);
    QCOMPARE(v.focus, QString("txtR1"));
    QCOMPARE(v.texts["txtR1"], QString("3"));
    QCOMPARE(v.texts["txtR2"], QString("2"));
    QCOMPARE(v.texts["txtLinha8"], QString("1"));
    QCOMPARE(v.texts["txtReq7"], QString("1"));
    for (const char* empty_one : {"txtR3", "txtR6", "txtLinha3", "txtLinha13", "txtLinha30", "txtReq3", "txtReq30"})
        QVERIFY2(v.texts[empty_one].isEmpty(), empty_one);

    // The user goes on as usual, and gets the transcript of the worked example.
    click(*window_, "btnOkRecExist");
    click(*window_, "btnFinalizaMC");
    click(*window_, "btnFinalizaMR");
    QCOMPARE(boxes_->shown.size(), 0);
    QCOMPARE(transcript(*window_).join('\n') + '\n', QString::fromUtf8(run_cli(sample).out));
}

void FilesTest::load_then_save_gives_the_same_bytes() {
    for (const QString& sample : samples()) {
        QVERIFY2(window_->open_scenario(sample), qPrintable(sample));
        const QString saved = folder_.filePath(QFileInfo(sample).fileName());
        QVERIFY(window_->save_scenario(saved));
        QCOMPARE(read_file(saved), read_file(sample));
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

void FilesTest::a_saved_scenario_runs_in_the_cli_as_in_the_window() {
    for (const QString& sample : samples()) {
        QVERIFY(window_->open_scenario(sample));
        // A changed cell is saved as it stands in its box.
        QLineEdit* cell_text_value = box(*window_, "txtReq1");
        cell_text_value->setText(cell_text_value->text() + "0");
        click(*window_, "btnOkRecExist");
        click(*window_, "btnFinalizaMC");
        click(*window_, "btnFinalizaMR");

        const QString cenario = folder_.filePath("mudado.json");
        const QString transcript_lines = folder_.filePath("mudado.txt");
        QVERIFY(window_->save_scenario(cenario));
        const CliRun cli = run_cli(cenario);
        if (!boxes_->shown.isEmpty()) {
            // A step refused the changed scenario; the CLI refuses it too.
            QCOMPARE(cli.status, 2);
            boxes_->shown.clear();
            continue;
        }
        QVERIFY(window_->save_transcript(transcript_lines));
        QVERIFY(!cli.out.isEmpty());
        QCOMPARE(read_file(transcript_lines), cli.out);
        QCOMPARE(QString::fromUtf8(read_file(cenario)).contains("\"requisicoes\""), true);
    }
}

void FilesTest::bad_files_change_nothing_data() {
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QByteArray>("content");  // written to the file first, unless empty
    QTest::addColumn<QString>("failure");         // what the message must name

    const QByteArray good = read_file(QDir(EXEMPLOS).filePath("exemplo_resolvido.json"));
    QTest::newRow("missing") << "nao_existe.json" << QByteArray() << "nao_existe.json";
    QTest::newRow("directory") << "." << QByteArray() << "";
    QTest::newRow("not JSON") << "texto.json" << QByteArray("isto não é JSON\n") << "JSON inválido";
    QTest::newRow("wrong count") << "contagem.json" << QByteArray(good).replace("\"recursos\": 2", "\"recursos\": 3")
                                 << "\"existentes\"";
    QTest::newRow("three-character existing resource")
        << "tres.json" << QByteArray(good).replace("\"3\"", "\"300\"") << "\"existentes\" coluna 1";
    QTest::newRow("non-digit existing resource")
        << "sinal.json" << QByteArray(good).replace("\"3\"", "\"-3\"") << "\"existentes\" coluna 1";
    // An avoidance scenario goes to the banker's window, whose boxes refuse it alike.
    QTest::newRow("an avoidance scenario that the banker's boxes refuse")
        << "banqueiro.json"
        << read_file(QDir(EXEMPLOS).filePath("banqueiro_livro.json")).replace("\"10\"", "\"100\"")
        << "\"existentes\" coluna 1";
    QTest::newRow("three characters in a two-character box")
        << "caixa.json" << QByteArray(good).replace("[\"1\", \"0\"]", "[\"100\", \"0\"]") << "\"alocacao\" linha 1 coluna 1";
}

void FilesTest::bad_files_change_nothing() {
    QFETCH(QString, file_name);
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    const QString path = file_name == "." ? folder_.path() : folder_.filePath(file_name);
    if (!content.isEmpty()) write_file(path, content);

    // Halfway through a scenario of another file.
    QVERIFY(window_->open_scenario(samples().back()));
    type_into(*window_, "txtR1", "7");
    const WindowView before = take_view(*window_);
    const QString title = window_->windowTitle();

    QVERIFY(!window_->open_scenario(path));
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY2(boxes_->shown[0].text.contains(failure), qPrintable(boxes_->shown[0].text));
    QCOMPARE(boxes_->shown[0].title, QString("DeadLock"));
    const QStringList changed_flag = differences(before, take_view(*window_));
    QVERIFY2(changed_flag.isEmpty(), qPrintable(changed_flag.join("; ")));
    QCOMPARE(window_->windowTitle(), title);
}

void FilesTest::copy_puts_every_line_on_the_clipboard() {
    run_worked_example(*window_);
    auto* list = control<QListWidget>(*window_, "ListBox3");
    list->setFocus();
    list->setCurrentRow(3);
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = transcript(*window_);
    QCOMPARE(lines.size(), 50);
    QCOMPARE(QApplication::clipboard()->text(), lines.join('\n') + '\n');

    // In a box, Ctrl+C copies the box's own selection.
    QLineEdit* box_widget = box(*window_, "txtReq1");
    choose(*window_, 2, 2);
    click(*window_, "btnOkRecExist");
    click(*window_, "btnFinalizaMC");
    box_widget->setFocus();
    box_widget->selectAll();
    QTest::keyClick(box_widget, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), box_widget->text());

    // From the menu, wherever the focus is.
    QApplication::clipboard()->clear();
    action(*window_, "acaoCopiarTranscricao")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), lines.join('\n') + '\n');
}

void FilesTest::a_failed_save_keeps_the_old_file() {
    run_worked_example(*window_);
    const QString cenario = folder_.filePath("antigo.json");
    const QString transcript_lines = folder_.filePath("antigo.txt");
    write_file(cenario, "old scenario\n");
    write_file(transcript_lines, "old transcript\n");
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);

    bool saved_scenario = true, saved_transcript = true;
    {
        const FileSizeLimit full_disk(8);
        saved_scenario = window_->save_scenario(cenario);
        saved_transcript = window_->save_transcript(transcript_lines);
    }

    QVERIFY(!saved_scenario);
    QVERIFY(!saved_transcript);
    QCOMPARE(boxes_->shown.size(), 2);
    QVERIFY(boxes_->shown[0].text.startsWith("Não foi possível salvar o cenário"));
    QVERIFY(boxes_->shown[1].text.startsWith("Não foi possível salvar a transcrição"));
    QCOMPARE(read_file(cenario), QByteArray("old scenario\n"));
    QCOMPARE(read_file(transcript_lines), QByteArray("old transcript\n"));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);  // no temporary file left behind
}

void FilesTest::menus_and_shortcuts_offer_the_actions() {
    const QStringList expected_lines{"Abrir cenário…\tCtrl+O", "Salvar cenário…\tCtrl+S", "Copiar transcrição\tCtrl+C",
                                "Salvar transcrição…\t", "Mostrar grafo\tCtrl+G", "Imprimir…\tCtrl+P",
                                "Exportar relatório PDF…\t", "Conferir minha resposta…\tCtrl+K",
                                "Algoritmo do banqueiro\tCtrl+B", "Ajuda\tF1"};
    for (const QWidget* w : {static_cast<QWidget*>(window_.get()), control(*window_, "ListBox3")}) {
        QCOMPARE(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList views;
        for (const QAction* a : w->actions())
            if (!a->isSeparator()) views.append(a->text() + '\t' + a->shortcut().toString());
        QCOMPARE(views, expected_lines);
    }

    // Ctrl+O from a box opens the dialog; the chosen file opens.
    choose(*window_, 3, 3);
    QString folder;
    answer_file_dialog(QDir(EXEMPLOS).filePath("exemplo_resolvido.json"), &folder);
    QTest::keyClick(box(*window_, "txtR1"), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(window_->state().QtdeRecursos, 2);
    QCOMPARE(box(*window_, "txtR1")->text(), QString("3"));

    // Ctrl+S saves what the boxes hold. The offscreen platform does not give
    // the activation back when the dialog closes, as a window manager does.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const QString saved = folder_.filePath("atalho.json");
    answer_file_dialog(saved, nullptr);
    QTest::keyClick(box(*window_, "txtR1"), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(saved));
    QCOMPARE(read_file(saved), read_file(QDir(EXEMPLOS).filePath("exemplo_resolvido.json")));
    QCOMPARE(boxes_->shown.size(), 0);
}

void FilesTest::dialogs_start_in_the_samples_then_remember() {
    QString first, second;
    const QString sample = QDir(EXEMPLOS).filePath("exemplo_resolvido.json");
    answer_file_dialog(sample, &first);
    action(*window_, "acaoAbrirCenario")->trigger();
    QTRY_COMPARE(window_->state().QtdeRecursos, 2);
    // The build tree holds the samples where an installed program finds them.
    QCOMPARE(QFileInfo(first).fileName(), QString("exemplos"));
    QVERIFY(QFileInfo::exists(first + "/exemplo_resolvido.json"));

    // The next open starts where the last one was.
    const QString other = folder_.filePath("outro.json");
    write_file(other, read_file(sample));
    answer_file_dialog(other, nullptr);
    action(*window_, "acaoAbrirCenario")->trigger();
    QTRY_VERIFY(window_->windowTitle().startsWith("DeadLock - "));
    window_->activateWindow();
    answer_file_dialog(other, &second);
    action(*window_, "acaoAbrirCenario")->trigger();
    QTRY_COMPARE(second, QDir(folder_.path()).absolutePath());
}

namespace {

// Until its end, the test runs as a user whom file permissions stop: when
// it runs as root, as "nobody", with the way back to root kept.
class AsAnOrdinaryUser {
public:
    AsAnOrdinaryUser() : root_(geteuid() == 0) {
        if (root_ && setresuid(65534, 65534, 0) != 0) qFatal("cannot run as nobody");
    }
    ~AsAnOrdinaryUser() {
        if (root_ && setresuid(0, 0, 0) != 0) qFatal("cannot come back to root");
    }
    AsAnOrdinaryUser(const AsAnOrdinaryUser&) = delete;
    AsAnOrdinaryUser& operator=(const AsAnOrdinaryUser&) = delete;

private:
    bool root_;
};

}  // namespace

void FilesTest::saving_is_offered_only_where_it_can_write() {
    // A home with its documents folder, a folder of the user's own and the
    // samples installed read-only, as on an installed system.
    QDir root_node(folder_.path());
    for (const char* name : {"casa", "casa/Documentos", "casa/.config", "aula", "instalados"}) {
        QVERIFY(root_node.mkpath(name));
        QFile::setPermissions(root_node.filePath(name), QFileDevice::Permissions(0x7777));
    }
    QFile::setPermissions(folder_.path(), QFileDevice::Permissions(0x7777));
    const QString home_dir = root_node.filePath("casa"), documents_dir = root_node.filePath("casa/Documentos");
    write_file(root_node.filePath("casa/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    const QString sample = root_node.filePath("instalados/exemplo_resolvido.json");
    QVERIFY(QFile::copy(QDir(EXEMPLOS).filePath("exemplo_resolvido.json"), sample));
    const QString of_the_class = root_node.filePath("aula/meu.json");
    QVERIFY(QFile::copy(sample, of_the_class));
    QFile::setPermissions(of_the_class, QFileDevice::Permissions(0x6666));
    QFile::setPermissions(root_node.filePath("instalados"), QFileDevice::Permissions(0x5555));
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home_dir.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home_dir + "/.config").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_dir + "/.config");
    const auto go_back = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.filePath("config"));
    });
    const AsAnOrdinaryUser user_name;
    QVERIFY(!QFileInfo(root_node.filePath("instalados")).isWritable());

    // A sample opened from where it cannot be written: the save starts in the documents.
    const auto offered = [&](const QString& save_as_action) {
        QString folder;
        window_->activateWindow();
        answer_file_dialog(save_as_action, &folder);
        action(*window_, "acaoSalvarCenario")->trigger();
        const bool closed_one = QTest::qWaitFor([&] { return !folder.isEmpty() && !QApplication::activeModalWidget(); });
        return closed_one ? folder : QString("(the dialog did not close)");
    };
    QVERIFY(window_->open_scenario(sample));
    QCOMPARE(offered(documents_dir + "/primeiro.json"), documents_dir);
    QVERIFY(QFile::exists(documents_dir + "/primeiro.json"));
    QCOMPARE(boxes_->shown.size(), 0);

    // A scenario of the user's own: the save starts beside it.
    QVERIFY(window_->open_scenario(of_the_class));
    QCOMPARE(offered(root_node.filePath("aula/segundo.json")), root_node.filePath("aula"));
    // Another sample leaves the last writable folder offered.
    QVERIFY(window_->open_scenario(sample));
    QCOMPARE(offered(root_node.filePath("aula/terceiro.json")), root_node.filePath("aula"));

    // A save into the read-only folder fails, and that folder is not remembered.
    QCOMPARE(offered(root_node.filePath("instalados/quarto.json")), root_node.filePath("aula"));
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY(boxes_->shown[0].text.startsWith("Não foi possível salvar o cenário"));
    QVERIFY2(boxes_->shown[0].text.contains("permissão negada"), qPrintable(boxes_->shown[0].text));
    QCOMPARE(offered(root_node.filePath("aula/quinto.json")), root_node.filePath("aula"));
    QCOMPARE(QSettings("deadlock", "deadlock").value("pastaSalvar").toString(), root_node.filePath("aula"));
}

void FilesTest::saving_offers_the_scenario_files_name() {
    const auto offered_on_saving = [&](const QString& save_as) {
        QString offered;
        window_->activateWindow();
        answer_file_dialog(save_as, nullptr, &offered);
        action(*window_, "acaoSalvarCenario")->trigger();
        const bool closed = QTest::qWaitFor([&] { return !offered.isEmpty() && !QApplication::activeModalWidget(); });
        return closed ? offered : QString("(the dialog did not close)");
    };
    // Nothing opened yet.
    QCOMPARE(offered_on_saving(folder_.filePath("primeiro.json")), QString("cenario.json"));
    // Then the name it was saved as.
    QCOMPARE(offered_on_saving(folder_.filePath("segundo.json")), QString("primeiro.json"));
    // An opened file: its own name.
    QVERIFY(window_->open_scenario(QDir(EXEMPLOS).filePath("tres_processos.json")));
    QCOMPARE(offered_on_saving(folder_.filePath("terceiro.json")), QString("tres_processos.json"));
    QCOMPARE(boxes_->shown.size(), 0);
}

void FilesTest::the_title_goes_with_its_scenario() {
    const QString sample = QDir(EXEMPLOS).filePath("exemplo_resolvido.json");
    const QString title = QString::fromUtf8(
        QJsonDocument::fromJson(read_file(sample)).object().value("titulo").toString().toUtf8());
    QVERIFY(!title.isEmpty());
    const auto saved_with_title = [&](const QString& name) {
        const QString file_name = folder_.filePath(name);
        return window_->save_scenario(file_name) && read_file(file_name).contains("\"titulo\"");
    };

    // "&Ok" with the same dimensions goes on with the scenario of the file.
    QVERIFY(window_->open_scenario(sample));
    QCOMPARE(window_->windowTitle(), "DeadLock - " + title);
    click(*window_, "btnCriar");
    QCOMPARE(window_->windowTitle(), "DeadLock - " + title);
    QVERIFY(saved_with_title("mesmo.json"));

    // Other dimensions start another scenario: the title goes, and is not saved into it.
    choose(*window_, 3, 2);
    QCOMPARE(window_->windowTitle(), QString("DeadLock"));
    QVERIFY(!saved_with_title("outras_dimensoes.json"));
    choose(*window_, 2, 2);  // back to the file's dimensions: still another scenario
    QCOMPARE(window_->windowTitle(), QString("DeadLock"));
    QVERIFY(!saved_with_title("de_volta.json"));

    // "&Limpar" ends the scenario of the file, even halfway through it.
    QVERIFY(window_->open_scenario(sample));
    click(*window_, "btnOkRecExist");
    click(*window_, "btnFinalizaMC");
    click(*window_, "btnFinalizaMR");
    QCOMPARE(window_->windowTitle(), "DeadLock - " + title);
    click(*window_, "btnNovo");
    QCOMPARE(window_->windowTitle(), QString("DeadLock"));
    QVERIFY(!saved_with_title("depois_de_limpar.json"));
    QCOMPARE(boxes_->shown.size(), 0);
}

void FilesTest::a_dropped_file_opens() {
    const QString sample = QDir(EXEMPLOS).filePath("exemplo_resolvido.json");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(sample)});
    data.setText(sample);
    // Onto a box, which would otherwise take the file's name as its text.
    QLineEdit* target = box(*window_, "txtR1");
    choose(*window_, 4, 3);
    const QPoint middle = target->rect().center();
    QDragEnterEvent enters_key(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enters_key);
    QVERIFY(enters_key.isAccepted());
    QDropEvent releases(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &releases);
    QCOMPARE(window_->state().QtdeRecursos, 2);
    QCOMPARE(target->text(), QString("3"));

    // Anything else is not taken as a scenario.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(folder_.filePath("notas.txt"))});
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &other);
    QVERIFY(!other.isAccepted());
}

QTEST_MAIN(FilesTest)
#include "arquivos_test.moc"
