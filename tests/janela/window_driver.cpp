/*
 * Operates the window through simulated keys and clicks, and reads back its transcript. Controls
 * are looked up by object name on each call, and the larger helpers are built from the single
 * click and the single typing step. A test opens the window first, since the others need one that
 * is already there.
 */
#include "window_driver.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <csignal>

#include "calculo/grade.h"

// Counts the boxes seen so far, so only a new one satisfies the wait and the same watcher can
// serve several windows. The answer is set before the window exists, ahead of the box it is meant
// for.
std::unique_ptr<janela::FrmPrincipal> open_window(MessageBoxes& boxes) {
    const auto before = boxes.shown.size();
    boxes.click("OK");
    auto window = std::make_unique<janela::FrmPrincipal>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) || !boxes.wait_for(before + 1)) return nullptr;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
}

QLineEdit* box(const QWidget& window, const QString& name) { return control<QLineEdit>(window, name); }

// Keys go in at the cursor and nothing is cleared first, so text already in the box stays.
void type_into(const QWidget& window, const QString& name, const QString& text) {
    QTest::keyClicks(box(window, name), text);
}

void click(const QWidget& window, const QString& name) {
    QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
}

void choose(const QWidget& window, int m, int n) {
    click(window, QStringLiteral("Option%1").arg(m));
    // The second group of buttons continues the numbering after the sixth: n = 2 clicks Option8.
    click(window, QStringLiteral("Option%1").arg(6 + n));
    click(window, "btnCriar");
}

void type_grid(const QWidget& window, const QString& family, int m, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        // Cells run row by row from 1. With m = 2, the cell at c = 2 gives i = 2 and j = 1, the
        // start of the second row.
        const int i = c / m + 1;
        const int j = c % m + 1;
        type_into(window, family + QString::number(calculo::box_number(i, j)), cells[c]);
    }
}

// Each stage is confirmed with its button before the next is typed, in the order E, C, R.
void run_scenario(const QWidget& window, int m, int n, const QStringList& E, const QStringList& C,
                  const QStringList& R) {
    choose(window, m, n);
    for (int r = 0; r < E.size(); ++r) type_into(window, QStringLiteral("txtR%1").arg(r + 1), E[r]);
    click(window, "btnOkRecExist");
    type_grid(window, "txtLinha", m, C);
    click(window, "btnFinalizaMC");
    type_grid(window, "txtReq", m, R);
    click(window, "btnFinalizaMR");
}

void run_worked_example(const QWidget& window) {
    run_scenario(window, 2, 2, {"3", "2"}, {"1", "0", "1", "1"}, {"2", "2", "1", "0"});
}

QStringList transcript(const QWidget& window) {
    const auto* list = control<QListWidget>(window, "ListBox3");
    QStringList lines;
    for (int k = 0; k < list->count(); ++k) lines.append(list->item(k)->text());
    return lines;
}

QByteArray read_file(const QString& file_name) {
    QFile f(file_name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& file_name, const QByteArray& bytes) {
    QFile f(file_name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QAction* action(const QWidget& window, const char* name) {
    auto* a = window.findChild<QAction*>(name);
    if (!a) qFatal("no action %s", name);
    return a;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the test
    if (getrlimit(RLIMIT_FSIZE, &before_) != 0) qFatal("getrlimit failed");
    rlimit limit = before_;
    // Only the soft limit is lowered; the hard one stays, which lets the destructor raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) qFatal("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
