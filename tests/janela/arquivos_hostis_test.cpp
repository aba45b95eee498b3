// Files that must neither hang the window nor be lost by it: a FIFO or a
// device opened or dropped, a name typed without its suffix over a file that
// exists, saves over links, over another user's file, with the longest
// names, into folders that cannot take them, and the texts such files bring
// into the title bar and the message boxes.

#include <QAction>
#include <QApplication>
#include <QDir>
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

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "message_boxes.h"
#include "window_driver.h"

namespace {

QByteArray read_file(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray local(const QString& arquivo) { return QFile::encodeName(arquivo); }

struct stat stat_of(const QString& arquivo) {
    struct stat s {};
    ::lstat(local(arquivo).constData(), &s);
    return s;
}


const QString Exemplo = QStringLiteral(EXEMPLOS "/exemplo_resolvido.json");

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void a_fifo_or_a_device_is_refused_at_once();
    void a_name_without_its_suffix_is_asked_about_first();
    void saving_over_a_link_writes_its_target();
    void a_file_with_other_names_is_not_split();
    void the_old_file_keeps_its_owner_and_mode();
    void the_longest_names_save();
    void a_failed_save_under_a_short_name_leaves_nothing();
    void saves_that_cannot_happen_say_why_data();
    void saves_that_cannot_happen_say_why();
    void a_folder_that_cannot_be_written_is_named();
    void long_paths_and_bidirectional_controls_show_plainly();

private:
    // The names in the folder, so that a test sees any temporary file left behind.
    QStringList names() const { return QDir(pasta_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    QString in_folder(const QString& nome) const { return pasta_.filePath(nome); }

    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<janela::FrmPrincipal> janela_;
    QTemporaryDir pasta_;
    QTemporaryDir configuracao_;
};

void HostileFilesTest::initTestCase() {
    QVERIFY(pasta_.isValid() && configuracao_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao_.path());
    std::signal(SIGXFSZ, SIG_IGN);
}

void HostileFilesTest::init() {
    QDir(pasta_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(pasta_.path()));
    boxes_ = std::make_unique<MessageBoxes>();
    janela_ = open_window(*boxes_);
    QVERIFY(janela_);
    boxes_->shown.clear();
    QVERIFY(janela_->open_scenario(Exemplo));
}

void HostileFilesTest::cleanup() {
    janela_.reset();
    boxes_.reset();
}

void HostileFilesTest::a_fifo_or_a_device_is_refused_at_once() {
    const QString fila = in_folder("fila.json"), zero = in_folder("zero.json");
    QCOMPARE(::mkfifo(local(fila).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", zero));
    // An open that waited for a writer would never come back: the alarm ends
    // the test program instead.
    ::alarm(20);
    for (const QString& arquivo : {fila, zero}) {
        boxes_->shown.clear();
        QVERIFY(!janela_->open_scenario(arquivo));
        // Dropped onto the window, the same.
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(arquivo)});
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(janela_.get(), &entra);
        QVERIFY(entra.isAccepted());
        QDropEvent solta(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(janela_.get(), &solta);
        QCOMPARE(boxes_->shown.size(), 2);
        for (const ShownBox& caixa : boxes_->shown)
            QCOMPARE(caixa.text, "Não foi possível abrir o cenário:\n\"" + arquivo + "\" não é um arquivo comum");
    }
    ::alarm(0);
    // The window still answers.
    QVERIFY(janela_->open_scenario(Exemplo));
    click(*janela_, "btnOkRecExist");
    QCOMPARE(janela_->state().QtdeRecursos, 2);
}

void HostileFilesTest::a_name_without_its_suffix_is_asked_about_first() {
    for (const char* acao : {"acaoSalvarCenario", "acaoSalvarTranscricao"}) {
        const QString sufixo = QString(acao) == "acaoSalvarCenario" ? ".json" : ".txt";
        const QString existente = in_folder("keep" + sufixo);
        write_file(existente, "old\n");
        // "keep" typed into the dialog: the dialog's own question must name
        // keep.json; answered No, the dialog stays and is then cancelled.
        bool cancelou = false, voltou = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialogo = nullptr;
            if (!QTest::qWaitFor([&] { return (dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }))
                return;
            dialogo->setDirectory(pasta_.path());
            auto* nome = dialogo->findChild<QLineEdit*>("fileNameEdit");
            nome->setText("keep");
            boxes_->press_escape();
            QTest::keyClick(nome, Qt::Key_Return);
            voltou = QTest::qWaitFor(
                [&] { return !boxes_->shown.isEmpty() && QApplication::activeModalWidget() == dialogo; });
            cancelou = true;
            dialogo->reject();
        });
        janela_->activateWindow();
        janela_->findChild<QAction*>(acao)->trigger();
        QTRY_VERIFY(cancelou);
        QVERIFY(voltou);  // the dialog stayed open after the answer No
        QCOMPARE(boxes_->shown.size(), 1);
        QVERIFY2(boxes_->shown[0].text.contains("keep" + sufixo), qPrintable(boxes_->shown[0].text));
        QCOMPARE(read_file(existente), QByteArray("old\n"));
        QCOMPARE(names(), QStringList{"keep" + sufixo});
        QFile::remove(existente);
        boxes_->shown.clear();
    }
}

void HostileFilesTest::saving_over_a_link_writes_its_target() {
    QVERIFY(QDir(pasta_.path()).mkdir("real"));
    const QString alvo = in_folder("real/target.json"), ligacao = in_folder("link.json");
    write_file(alvo, "old\n");
    ::chmod(local(alvo).constData(), 0640);
    QVERIFY(QFile::link("real/target.json", ligacao));
    QVERIFY(janela_->save_scenario(ligacao));
    QCOMPARE(read_file(alvo), read_file(Exemplo));
    QVERIFY(S_ISLNK(stat_of(ligacao).st_mode));
    QCOMPARE(stat_of(alvo).st_mode & 07777, 0640u);
    // A link to a file not there yet makes it.
    QVERIFY(QFile::link("real/novo.txt", in_folder("pendente.txt")));
    run_worked_example(*janela_);
    QVERIFY(janela_->save_transcript(in_folder("pendente.txt")));
    QCOMPARE(QString::fromUtf8(read_file(in_folder("real/novo.txt"))), transcript(*janela_).join('\n') + '\n');
    QVERIFY(S_ISLNK(stat_of(in_folder("pendente.txt")).st_mode));
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::a_file_with_other_names_is_not_split() {
    const QString um = in_folder("um.json"), outro = in_folder("outro.json");
    write_file(um, "old\n");
    QCOMPARE(::link(local(um).constData(), local(outro).constData()), 0);
    QVERIFY(!janela_->save_scenario(um));
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar o cenário:\n\"" + um +
                                        "\" tem outros nomes (ligações físicas), que ficariam com o conteúdo antigo");
    QCOMPARE(read_file(um), QByteArray("old\n"));
    QCOMPARE(stat_of(um).st_ino, stat_of(outro).st_ino);
    QCOMPARE(names(), (QStringList{"outro.json", "um.json"}));
}

void HostileFilesTest::the_old_file_keeps_its_owner_and_mode() {
    const QString alvo = in_folder("cenario.json");
    write_file(alvo, "old\n");
    QCOMPARE(::chmod(local(alvo).constData(), 0640), 0);
    QVERIFY(janela_->save_scenario(alvo));
    QCOMPARE(stat_of(alvo).st_mode & 07777, 0640u);
    QCOMPARE(read_file(alvo), read_file(Exemplo));
    QCOMPARE(names(), QStringList{"cenario.json"});

    if (::geteuid() != 0) QSKIP("only root can give a file to another user");
    // Saved by root, another user's file stays that user's, set-id bits included.
    const uid_t ninguem = 65534;
    QCOMPARE(::chown(local(alvo).constData(), ninguem, ninguem), 0);
    QCOMPARE(::chmod(local(alvo).constData(), 02640), 0);
    write_file(alvo, "old\n");
    QVERIFY(janela_->save_scenario(alvo));
    QCOMPARE(read_file(alvo), read_file(Exemplo));
    QCOMPARE(stat_of(alvo).st_uid, ninguem);
    QCOMPARE(stat_of(alvo).st_gid, ninguem);
    QCOMPARE(stat_of(alvo).st_mode & 07777, 02640u);
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::the_longest_names_save() {
    // 248 bytes leave QSaveFile room for its temporary name; 249 to 255 do not.
    for (const int tamanho : {248, 251, 255}) {
        const QString nome = QString(tamanho - 5, 'n') + ".json";
        const QString alvo = in_folder(nome);
        write_file(alvo, "old\n");
        QVERIFY2(janela_->save_scenario(alvo), qPrintable(QString::number(tamanho)));
        QCOMPARE(read_file(alvo), read_file(Exemplo));
        QCOMPARE(names(), QStringList{nome});
        // A new file of such a name too, with the usual permissions.
        QFile::remove(alvo);
        QVERIFY(janela_->save_scenario(alvo));
        QCOMPARE(names(), QStringList{nome});
        QFile::remove(alvo);
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

void HostileFilesTest::a_failed_save_under_a_short_name_leaves_nothing() {
    const QString nome = QString(250, 'n') + ".json";
    write_file(in_folder(nome), "old\n");
    // A full disk, as the writing sees it: no file may grow past 8 bytes.
    rlimit antes{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool salvou = janela_->save_scenario(in_folder(nome));
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &antes), 0);
    QVERIFY(!salvou);
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY2(boxes_->shown[0].text.endsWith("arquivo grande demais"), qPrintable(boxes_->shown[0].text));
    QCOMPARE(read_file(in_folder(nome)), QByteArray("old\n"));
    QCOMPARE(names(), QStringList{nome});
}

void HostileFilesTest::saves_that_cannot_happen_say_why_data() {
    QTest::addColumn<QString>("alvo");      // in the test's folder
    QTest::addColumn<QString>("mensagem");  // with %1 for the folder's path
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
    QFETCH(QString, alvo);
    QFETCH(QString, mensagem);
    write_file(in_folder("arquivo"), "x");
    QVERIFY(QDir(pasta_.path()).mkpath("pasta"));
    write_file(in_folder("pasta/dentro"), "y");
    QCOMPARE(::mkfifo(local(in_folder("fila.json")).constData(), 0600), 0);
    QVERIFY(QFile::link("volta.json", in_folder("roda.json")));
    QVERIFY(QFile::link("roda.json", in_folder("volta.json")));
    const QStringList antes = names();

    QVERIFY(!janela_->save_scenario(in_folder(alvo)));
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar o cenário:\n" + mensagem.arg(pasta_.path()));
    QCOMPARE(read_file(in_folder("arquivo")), QByteArray("x"));
    QCOMPARE(read_file(in_folder("pasta/dentro")), QByteArray("y"));
    QCOMPARE(names(), antes);
}

void HostileFilesTest::a_folder_that_cannot_be_written_is_named() {
    if (::geteuid() == 0) QSKIP("root writes into any folder");
    QVERIFY(QDir(pasta_.path()).mkdir("fechada"));
    const QString fechada = in_folder("fechada");
    QCOMPARE(::chmod(local(fechada).constData(), 0555), 0);
    const bool salvou = janela_->save_transcript(fechada + "/transcricao.txt");
    ::chmod(local(fechada).constData(), 0755);
    QVERIFY(!salvou);
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, "Não foi possível salvar a transcrição:\nnão é possível escrever na pasta \"" +
                                        fechada + "\": permissão negada");
}

void HostileFilesTest::long_paths_and_bidirectional_controls_show_plainly() {
    // A title that would show reversed in the title bar.
    const QByteArray exemplo = read_file(Exemplo);
    const int inicio = exemplo.indexOf("\"titulo\": \"") + 11;
    const QByteArray invertido = QByteArray(exemplo).insert(inicio, "abc \u202e\u2067DCBA ");
    const QString titulo = in_folder("titulo.json");
    write_file(titulo, invertido);
    QVERIFY(janela_->open_scenario(titulo));
    QVERIFY(janela_->windowTitle().startsWith("DeadLock - abc DCBA Exemplo resolvido"));

    // A path far wider than the screen, named by the message, with a bidirectional control.
    QString fundo = pasta_.path();
    for (int k = 0; k < 12; ++k) fundo += "/pasta_de_nome_muito_comprido_" + QString::number(k);
    QVERIFY(QDir().mkpath(fundo));
    const QString fila = fundo + "/\u202efila.json";
    QCOMPARE(::mkfifo(local(fila).constData(), 0600), 0);
    QVERIFY(!janela_->open_scenario(fila));
    QCOMPARE(boxes_->shown.size(), 1);
    const QString texto = boxes_->shown[0].text;
    QVERIFY(!texto.contains(QChar(0x202e)));
    QVERIFY2(texto.contains("…") && texto.endsWith("fila.json\" não é um arquivo comum"), qPrintable(texto));
    // Every word fits the box, which then wraps the text within the screen.
    const QFontMetrics medida(QApplication::font("QMessageBox"));
    const int tela = janela_->screen()->availableGeometry().width();
    for (const QString& palavra : texto.split(QRegularExpression("[ \n]")))
        QVERIFY2(medida.horizontalAdvance(palavra) <= qMin(tela / 2, 500), qPrintable(palavra));
}

QTEST_MAIN(HostileFilesTest)
#include "arquivos_hostis_test.moc"
