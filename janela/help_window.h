#pragma once
// F1: a window of its own that tells what the main window can do beyond its
// buttons, read from where the window defines it (its actions with their
// shortcuts, its buttons' access keys), so that it cannot go stale.

#include <QDialog>

class QTextEdit;

namespace janela {

class HelpWindow : public QDialog {
public:
    // `window` is the window described; the help stands beside it.
    explicit HelpWindow(QWidget& window);

    // Reads the window again and shows the help, or raises it when shown.
    void show_help();

private:
    QWidget& window_;
    QTextEdit* text_;
};

// The action "Ajuda" (F1) in the window's and the transcript's context
// menus, after the others; it opens the help.
void add_help_action(QWidget& window, QWidget& transcript);

}  // namespace janela
