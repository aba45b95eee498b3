#pragma once
// Drives FrmPrincipal the way a user does: typing into its boxes and
// clicking its buttons, found by their names.

#include <QAction>
#include <QByteArray>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <sys/resource.h>

#include "janela/frm_principal.h"
#include "message_boxes.h"

// Opens the window as the program does and answers the welcome box with OK.
// Empty when the window or the box did not show up.
std::unique_ptr<janela::FrmPrincipal> open_window(MessageBoxes& boxes);

// The control with this name; aborts the test program when there is none of
// the kind, which would be a broken layout rather than a failed check.
template <class T = QWidget>
T* control(const QWidget& window, const QString& name) {
    auto* w = window.findChild<T*>(name);
    if (!w) qFatal("no control %s of the expected kind", qPrintable(name));
    return w;
}

QLineEdit* box(const QWidget& window, const QString& name);

void type_into(const QWidget& window, const QString& name, const QString& text);
void click(const QWidget& window, const QString& name);

// Checks the option buttons for m resource types and n processes and
// presses "&Ok".
void choose(const QWidget& window, int m, int n);

// Types the rows 1..n of a grid ("txtLinha" or "txtReq"); cells are given
// row by row, m to a row.
void type_grid(const QWidget& window, const QString& family, int m, const QStringList& cells);

// The whole workflow: dimensions, E, C (row by row), R (row by row).
void run_scenario(const QWidget& window, int m, int n, const QStringList& E, const QStringList& C,
                  const QStringList& R);

// The worked example: m = n = 2, E = (3, 2), C = (1 0; 1 1), R = (2 2; 1 0).
void run_worked_example(const QWidget& window);

// The lines of the transcript.
QStringList transcript(const QWidget& window);

// A file's bytes, or none when it cannot be read; writing fails the test
// when the file cannot be written.
QByteArray read_file(const QString& file_name);
void write_file(const QString& file_name, const QByteArray& bytes);

// While it lives, no file may grow past `bytes`, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
};

// The window's action with this object name; aborts like control().
QAction* action(const QWidget& window, const char* name);
