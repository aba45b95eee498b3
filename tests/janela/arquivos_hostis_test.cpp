// Files that must neither hang the window nor be lost by it: a FIFO or a
// device opened or dropped, a name typed without its suffix over a file that
// exists, saves over links, over another user's file, with the longest
// names, into folders that cannot take them or that move during the save,
// and the texts such files bring into the title bar and the message boxes.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "janela/save_file.h"
#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

// Turns a Qt path into the bytes the POSIX calls below take. The array is a temporary, so its
// constData() holds just to the end of the expression that calls local().
QByteArray local(const QString& file_name) { return QFile::encodeName(file_name); }

// Uses lstat, so a link is described itself and not its target; the S_ISLNK checks after a save
// over a link depend on that.
struct stat stat_of(const QString& file_name) {
    struct stat s {};
    ::lstat(local(file_name).constData(), &s);
    return s;
}

const QString Exemplo = QStringLiteral(EXEMPLOS "/exemplo_resolvido.json");

// What a save said while the kernel held each of its renames until
// `meanwhile` had run, and how many it held; `filtered` is false where the
// kernel would not hold them.
struct HeldSave {
    bool filtered = false;
    int held = 0;
    QString said;
};

// Runs `save` on a thread of its own under a seccomp filter that hands every
// rename to this thread, which runs `meanwhile` and only then lets the call
// go on: the moment between the temporary file and its rename, made to last
// as long as the test needs.
HeldSave with_renames_held(const std::function<QString()>& save, const std::function<void()>& meanwhile) {
    std::promise<int> listener_made;
    std::future<int> listener_known = listener_made.get_future();
    std::promise<QString> saved;
    std::future<QString> said = saved.get_future();
    std::thread saver([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        // The filter stays with this thread alone, which ends with the save.
        const int listener = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                                 ? static_cast<int>(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER,
                                                              SECCOMP_FILTER_FLAG_NEW_LISTENER, &program))
                                 : -1;
        listener_made.set_value(listener);
        saved.set_value(listener >= 0 ? save() : QString());
    });
    HeldSave result;
    const int listener = listener_known.get();
    result.filtered = listener >= 0;
    while (result.filtered && said.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        pollfd call_waits{listener, POLLIN, 0};
        seccomp_notif call{};
        if (::poll(&call_waits, 1, 50) <= 0 || ::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) continue;
        meanwhile();
        ++result.held;
        seccomp_notif_resp go_on{};
        go_on.id = call.id;
        go_on.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &go_on);
    }
    saver.join();
    if (listener >= 0) ::close(listener);
    result.said = said.get();
    return result;
}

}  // namespace

class HostileFilesTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void a_fifo_or_a_device_is_refused_at_once();
    void a_name_without_its_suffix_is_asked_about_first();
    void saving_over_a_link_writes_its_target();
    void a_file_with_other_names_is_not_split();
    void the_old_file_keeps_its_owner_and_mode();
    void the_longest_names_save();
    void a_failed_save_under_a_short_name_leaves_nothing();
    void a_folder_moved_during_the_save_keeps_no_temporary_file_data();
    void a_folder_moved_during_the_save_keeps_no_temporary_file();
    void saves_that_cannot_happen_say_why_data();
    void saves_that_cannot_happen_say_why();
    void a_folder_that_cannot_be_written_is_named();
    void long_paths_and_bidirectional_controls_show_plainly();

private:
    // The names in the folder, so that a test sees any temporary file left behind.
    QStringList names() const { return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    // Joins the name to the folder's path and creates nothing.
    QString in_folder(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    // Kept apart from folder_, which init() empties and whose entries the tests compare exactly.
    QTemporaryDir settings_;
};

void HostileFilesTest::initTestCase() {
    QVERIFY(folder_.isValid() && settings_.isValid());
    // Must come before the first window, since a changed path applies to QSettings objects made
    // afterwards. It keeps the user's own settings out of the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    // A write past the process's file size limit raises this signal, which by default ends the
    // program. Ignored, the write fails with an error instead, and the window can report "arquivo
    // grande demais".
    std::signal(SIGXFSZ, SIG_IGN);
}

void HostileFilesTest::init() {
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();
    QVERIFY(window_->open_scenario(Exemplo));
}

void HostileFilesTest::a_fifo_or_a_device_is_refused_at_once() {
    const QString queue = in_folder("fila.json"), zero = in_folder("zero.json");
    QCOMPARE(::mkfifo(local(queue).constData(), 0600), 0);
    // Reading /dev/zero has no end, and the link gives it a .json name, so the name alone does not
    // show that it is a device.
    QVERIFY(QFile::link("/dev/zero", zero));
    // An open that waited for a writer would never come back: the alarm ends
    // the test program instead.
    ::alarm(20);
    for (const QString& file_name : {queue, zero}) {
        boxes_->shown.clear();
        QVERIFY(!window_->open_scenario(file_name));
        // Dropped onto the window, the same.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file_name)});
        QDragEnterEvent enters_key(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enters_key);
        // The drag is accepted even for these files; the refusal comes with the drop, as a
        // message.
        QVERIFY(enters_key.isAccepted());
        QDropEvent releases(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &releases);
        // One box from open_scenario() and one from the drop. sendEvent() delivers at once, so
        // both are recorded by now.
        QCOMPARE(boxes_->shown.size(), 2);
        for (const ShownBox& box : boxes_->shown)
            QCOMPARE(box.text, "Não foi possível abrir o cenário:\n\"" + file_name + "\" não é um arquivo comum");
    }
    ::alarm(0);
    // The window still answers.
    QVERIFY(window_->open_scenario(Exemplo));
    click(*window_, "btnOkRecExist");
    QCOMPARE(window_->state().QtdeRecursos, 2);
}

void HostileFilesTest::a_name_without_its_suffix_is_asked_about_first() {
    for (const char* action : {"acaoSalvarCenario", "acaoSalvarTranscricao"}) {
        const QString suffix = QString(action) == "acaoSalvarCenario" ? ".json" : ".txt";
        const QString existing_one = in_folder("keep" + suffix);
        write_file(existing_one, "old\n");
        // "keep" typed into the dialog: the dialog's own question must name
        // keep.json; answered No, the dialog stays and is then cancelled.
        bool cancelled = false, came_back = false;
        // Queued before trigger(), because the dialog may run its own event loop inside that call;
        // the lambda then runs from that loop with the dialog up.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }))
                return;
            dialog->setDirectory(folder_.path());
            // This is the object name inside Qt's own file dialog, so the test needs that dialog
            // and not the platform's native one.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("keep");
            // Set up before Return is pressed, since the question can come up while that key is
            // still being handled.
            boxes_->press_escape();
            QTest::keyClick(name, Qt::Key_Return);
            // Both conditions are needed: the question was recorded, and the file dialog is again
            // the active modal window, not closed by the answer.
            came_back = QTest::qWaitFor(
                [&] { return !boxes_->shown.isEmpty() && QApplication::activeModalWidget() == dialog; });
            cancelled = true;
            dialog->reject();
        });
        window_->activateWindow();
        window_->findChild<QAction*>(action)->trigger();
        QTRY_VERIFY(cancelled);
        QVERIFY(came_back);  // the dialog stayed open after the answer No
        QCOMPARE(boxes_->shown.size(), 1);
        QVERIFY2(boxes_->shown[0].text.contains("keep" + suffix), qPrintable(boxes_->shown[0].text));
        QCOMPARE(read_file(existing_one), QByteArray("old\n"));
        QCOMPARE(names(), QStringList{"keep" + suffix});
        // The second round expects its own file alone in the folder and a single recorded box.
        QFile::remove(existing_one);
        boxes_->shown.clear();
    }
}

void HostileFilesTest::saving_over_a_link_writes_its_target() {
    QVERIFY(QDir(folder_.path()).mkdir("real"));
    const QString target = in_folder("real/target.json"), link_name = in_folder("link.json");
    write_file(target, "old\n");
    ::chmod(local(target).constData(), 0640);
    // A relative target is resolved from the link's own folder, so this points to real/target.json
    // whatever the working directory.
    QVERIFY(QFile::link("real/target.json", link_name));
    QVERIFY(window_->save_scenario(link_name));
    QCOMPARE(read_file(target), read_file(Exemplo));
    // A save that renamed its new file over the link would leave a regular file here and the old
    // text in the target.
    QVERIFY(S_ISLNK(stat_of(link_name).st_mode));
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    QCOMPARE(stat_of(target).st_mode & 07777, 0640u);
    // A link to a file not there yet makes it.
    QVERIFY(QFile::link("real/novo.txt", in_folder("pendente.txt")));
    run_worked_example(*window_);
    QVERIFY(window_->save_transcript(in_folder("pendente.txt")));
    QCOMPARE(QString::fromUtf8(read_file(in_folder("real/novo.txt"))), transcript(*window_).join('\n') + '\n');
    QVERIFY(S_ISLNK(stat_of(in_folder("pendente.txt")).st_mode));
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::a_file_with_other_names_is_not_split() {
    const QString um = in_folder("um.json"), other = in_folder("outro.json");
    write_file(um, "old\n");
    QCOMPARE(::link(local(um).constData(), local(other).constData()), 0);
    QVERIFY(!window_->save_scenario(um));
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar o cenário:\n\"" + um +
                                        "\" tem outros nomes (ligações físicas), que ficariam com o conteúdo antigo");
    QCOMPARE(read_file(um), QByteArray("old\n"));
    // Still one inode under two names: replacing um.json by a rename would have given it a new
    // inode and left the old text in outro.json.
    QCOMPARE(stat_of(um).st_ino, stat_of(other).st_ino);
    QCOMPARE(names(), (QStringList{"outro.json", "um.json"}));
}

void HostileFilesTest::the_old_file_keeps_its_owner_and_mode() {
    const QString target = in_folder("cenario.json");
    write_file(target, "old\n");
    QCOMPARE(::chmod(local(target).constData(), 0640), 0);
    QVERIFY(window_->save_scenario(target));
    QCOMPARE(stat_of(target).st_mode & 07777, 0640u);
    QCOMPARE(read_file(target), read_file(Exemplo));
    QCOMPARE(names(), QStringList{"cenario.json"});

    // Skips just the rest: the checks above have already run for an ordinary user.
    if (::geteuid() != 0) QSKIP("only root can give a file to another user");
    // Saved by root, another user's file stays that user's, set-id bits included.
    const uid_t nobody = 65534;
    QCOMPARE(::chown(local(target).constData(), nobody, nobody), 0);
    // The mode follows the change of owner because chown can clear set-id bits.
    QCOMPARE(::chmod(local(target).constData(), 02640), 0);
    write_file(target, "old\n");
    QVERIFY(window_->save_scenario(target));
    QCOMPARE(read_file(target), read_file(Exemplo));
    QCOMPARE(stat_of(target).st_uid, nobody);
    QCOMPARE(stat_of(target).st_gid, nobody);
    QCOMPARE(stat_of(target).st_mode & 07777, 02640u);
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::the_longest_names_save() {
    // Up to the longest name a folder takes (255 bytes), beside a temporary
    // file whose name is short.
    for (const int size : {248, 251, 255}) {
        // The suffix takes 5 bytes, so 255 gives 250 letters and ".json", the longest name common
        // Linux file systems take. The letters are ASCII, one byte each.
        const QString name = QString(size - 5, 'n') + ".json";
        const QString target = in_folder(name);
        write_file(target, "old\n");
        QVERIFY2(window_->save_scenario(target), qPrintable(QString::number(size)));
        QCOMPARE(read_file(target), read_file(Exemplo));
        QCOMPARE(names(), QStringList{name});
        // A new file of such a name too, with the usual permissions.
        QFile::remove(target);
        QVERIFY(window_->save_scenario(target));
        QCOMPARE(names(), QStringList{name});
        QFile::remove(target);
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::a_failed_save_under_a_short_name_leaves_nothing() {
    // 250 letters and the suffix make 255 bytes, so this save too must use a temporary name that
    // is not the target's name with more added.
    const QString name = QString(250, 'n') + ".json";
    write_file(in_folder(name), "old\n");
    bool saved_ok = true;
    {
        // The limit lasts for this block. The result is kept and checked outside it, so the test's
        // own output and reads run without the limit.
        const FileSizeLimit full_disk(8);
        saved_ok = window_->save_scenario(in_folder(name));
    }
    QVERIFY(!saved_ok);
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY2(boxes_->shown[0].text.endsWith("arquivo grande demais"), qPrintable(boxes_->shown[0].text));
    QCOMPARE(read_file(in_folder(name)), QByteArray("old\n"));
    QCOMPARE(names(), QStringList{name});
}

void HostileFilesTest::a_folder_moved_during_the_save_keeps_no_temporary_file_data() {
    // What happens to the folder "aula" once the save has written its
    // temporary file there and is about to rename it.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("message_text");  // with %1 for the test's folder; empty when saved
    QTest::addColumn<QStringList>("left");      // every name then in the test's folder
    const QString moved_message = "a pasta \"%1/aula\" foi movida ou removida durante a gravação";
    QTest::newRow("moved") << "moved" << moved_message << QStringList{"movida", "movida/cenario.json"};
    QTest::newRow("moved, another folder made in its place")
        << "replaced" << QString() << QStringList{"aula", "aula/cenario.json", "movida", "movida/cenario.json"};
    QTest::newRow("removed with all it held") << "removed" << moved_message << QStringList{};
}

void HostileFilesTest::a_folder_moved_during_the_save_keeps_no_temporary_file() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, message_text);
    QFETCH(QStringList, left);
    QVERIFY(QDir(folder_.path()).mkdir("aula"));
    const QString old_name = in_folder("aula/cenario.json"), moved_name = in_folder("movida/cenario.json");
    write_file(old_name, "old\n");

    const HeldSave save = with_renames_held([&] { return janela::save_file(old_name, "new\n"); },
                                            [&] {
                                                if (meanwhile == "removed") {
                                                    QDir(in_folder("aula")).removeRecursively();
                                                    return;
                                                }
                                                QDir(folder_.path()).rename("aula", "movida");
                                                if (meanwhile == "replaced") QDir(folder_.path()).mkdir("aula");
                                            });
    if (!save.filtered) QSKIP("the kernel does not let a test hold a system call here");
    QCOMPARE(save.held, 1);
    QCOMPARE(save.said, message_text.arg(folder_.path()));

    QStringList names_left;
    for (QDirIterator each(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
         each.hasNext();)
        names_left.append(QDir(folder_.path()).relativeFilePath(each.next()));
    names_left.sort();
    QCOMPARE(names_left, left);
    // The old file is kept whole wherever its folder went; a folder in its
    // place gets the new one.
    if (left.contains("movida/cenario.json")) QCOMPARE(read_file(moved_name), QByteArray("old\n"));
    if (left.contains("aula/cenario.json")) QCOMPARE(read_file(old_name), QByteArray("new\n"));
}

// Qt Test runs the test once for each row, with init() and cleanup() around each run.
void HostileFilesTest::saves_that_cannot_happen_say_why_data() {
    QTest::addColumn<QString>("target");        // in the test's folder
    QTest::addColumn<QString>("message_text");  // with %1 for the folder's path
    QTest::newRow("folder inside a regular file")
        << "arquivo/cenario.json"
        << "não é possível escrever na pasta \"%1/arquivo\": " + QString("não é uma pasta");
    QTest::newRow("missing folder")
        << "nao_existe/cenario.json" << "não é possível escrever na pasta \"%1/nao_existe\": " + QString("arquivo ou pasta inexistente");
    QTest::newRow("a folder") << "pasta" << "\"%1/pasta\" não é um arquivo comum";
    QTest::newRow("a FIFO") << "fila.json" << "\"%1/fila.json\" não é um arquivo comum";
    QTest::newRow("links that go round") << "roda.json" << "\"%1/roda.json\": " + QString("links simbólicos demais");
}

void HostileFilesTest::saves_that_cannot_happen_say_why() {
    QFETCH(QString, target);
    QFETCH(QString, message_text);
    write_file(in_folder("arquivo"), "x");
    QVERIFY(QDir(folder_.path()).mkpath("pasta"));
    // Puts something in the folder, so the test can see that a save aimed at "pasta" neither
    // replaced nor emptied it.
    write_file(in_folder("pasta/dentro"), "y");
    QCOMPARE(::mkfifo(local(in_folder("fila.json")).constData(), 0600), 0);
    // roda.json leads to volta.json and back again, so resolving either name ends in the system's
    // error for too many links.
    QVERIFY(QFile::link("volta.json", in_folder("roda.json")));
    QVERIFY(QFile::link("roda.json", in_folder("volta.json")));
    // Taken after the setup, so the last check also shows that the missing folder was not created
    // on the way.
    const QStringList before = names();

    QVERIFY(!window_->save_scenario(in_folder(target)));
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar o cenário:\n" + message_text.arg(folder_.path()));
    QCOMPARE(read_file(in_folder("arquivo")), QByteArray("x"));
    QCOMPARE(read_file(in_folder("pasta/dentro")), QByteArray("y"));
    QCOMPARE(names(), before);
}

void HostileFilesTest::a_folder_that_cannot_be_written_is_named() {
    if (::geteuid() == 0) QSKIP("root writes into any folder");
    QVERIFY(QDir(folder_.path()).mkdir("fechada"));
    const QString closed = in_folder("fechada");
    QCOMPARE(::chmod(local(closed).constData(), 0555), 0);
    // The result is held until the mode is put back, since a failing check returns at once and
    // would leave the folder closed to the next init().
    const bool saved_ok = window_->save_transcript(closed + "/transcricao.txt");
    ::chmod(local(closed).constData(), 0755);
    QVERIFY(!saved_ok);
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar a transcrição:\nnão é possível escrever na pasta \"" +
                                        closed + "\": permissão negada");
}

void HostileFilesTest::long_paths_and_bidirectional_controls_show_plainly() {
    // A title that would show reversed in the title bar.
    const QByteArray sample = read_file(Exemplo);
    // The searched text is 11 characters long, so start falls just after the quote that opens the
    // title.
    const int start = sample.indexOf("\"titulo\": \"") + 11;
    const QByteArray inverted = QByteArray(sample).insert(start, "abc \u202e\u2067DCBA ");
    const QString title = in_folder("titulo.json");
    write_file(title, inverted);
    QVERIFY(window_->open_scenario(title));
    // Both controls are gone and the rest keeps its order: "abc ", "DCBA " and then the sample's
    // own title.
    QVERIFY(window_->windowTitle().startsWith("DeadLock - abc DCBA Exemplo resolvido"));

    // A path far wider than the screen, named by the message, with a bidirectional control.
    QString background = folder_.path();
    // Adds 374 characters in twelve nested folders, each with a name well within the limit for one
    // name.
    for (int k = 0; k < 12; ++k) background += "/pasta_de_nome_muito_comprido_" + QString::number(k);
    QVERIFY(QDir().mkpath(background));
    const QString queue = background + "/\u202efila.json";
    // A FIFO is refused with a message that quotes its path, which is the text wanted here.
    QCOMPARE(::mkfifo(local(queue).constData(), 0600), 0);
    QVERIFY(!window_->open_scenario(queue));
    QCOMPARE(boxes_->shown.size(), 1);
    const QString text = boxes_->shown[0].text;
    QVERIFY(!text.contains(QChar(0x202e)));
    // The shortened path must still end with the file's own name.
    QVERIFY2(text.contains("…") && text.endsWith("fila.json\" não é um arquivo comum"), qPrintable(text));
    // Every word fits the box, which then wraps the text within the screen.
    const QFontMetrics measure(QApplication::font("QMessageBox"));
    const int screen = window_->screen()->availableGeometry().width();
    // The path has no spaces of its own, so it counts as one word that a box cannot wrap. On a
    // screen 800 pixels wide the limit is 400; from 1000 up it stays at 500.
    for (const QString& word : text.split(QRegularExpression("[ \n]")))
        QVERIFY2(measure.horizontalAdvance(word) <= qMin(screen / 2, 500), qPrintable(word));
}

QTEST_MAIN(HostileFilesTest)
#include "arquivos_hostis_test.moc"
