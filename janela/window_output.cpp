#include "window_output.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace janela {

WindowOutput::WindowOutput(QListWidget& transcript, QLabel& warning) : transcript_(transcript), warning_(warning) {
    // However the list is emptied (a run, "&Limpar").
    QObject::connect(transcript.model(), &QAbstractItemModel::modelReset, &transcript, [this] {
        spoken_.reset();
        transcript_.setAccessibleDescription({});
    });
}

void WindowOutput::Clear() {
    transcript_.clear();
    warning_.hide();  // the warning belongs to the transcript it came with
}

void WindowOutput::AddItem(std::string_view line) {
    transcript_.addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    speak_from(transcript_.count() - 1);
}

void WindowOutput::speak_from(int first_line) {
    // Nothing shown changes, so the view is not told: it would lay out all
    // the lines at once for each.
    const QSignalBlocker silent(transcript_.model());
    for (int k = first_line; k < transcript_.count(); ++k) {
        QListWidgetItem* item = transcript_.item(k);
        const QString spoken_line = spoken_.next(item->text());
        if (!spoken_line.isEmpty()) item->setData(Qt::AccessibleTextRole, spoken_line);
    }
}

void WindowOutput::set_outcome(const QString& sentence) { transcript_.setAccessibleDescription(sentence); }

void WindowOutput::MostraDeadLock() { warning_.show(); }

}  // namespace janela
