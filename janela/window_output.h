#pragma once
// The calculation's output as the window shows it.

#include <QObject>
#include <QString>

#include "calculo/deteccao.h"
#include "spoken.h"

class QLabel;
class QListWidget;

namespace janela {

// The transcript's lines, each followed by a line feed: what is copied and saved.
QString lines_text(const QListWidget& transcript);

// The transcript is the list box and the deadlock indication is the warning
// label being shown. Each line also says what it is to a screen reader
// (SpokenLine), and the list, while it holds a run, the run's outcome in
// one sentence as its description.
class WindowOutput : public calculo::SaidaCalculo {
public:
    WindowOutput(QListWidget& transcript, QLabel& warning);
    // The list, which may outlive it as its window's child, no longer tells it of a reset.
    ~WindowOutput() override;
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

    void Clear() override;
    void AddItem(std::string_view line) override;
    void MostraDeadLock() override;

    // Said when the list takes the focus after the run, and with its first
    // line; gone with the lines.
    void set_outcome(const QString& sentence);

private:
    QListWidget& transcript_;
    QLabel& warning_;
    SpokenLines spoken_;
    QMetaObject::Connection reset_;
};

}  // namespace janela
