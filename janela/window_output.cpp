#include "window_output.h"

#include <QLabel>
#include <QListWidget>
#include <optional>

namespace janela {

QString lines_text(const QListWidget& transcript) {
    QString t;
    for (int line = 0; line < transcript.count(); ++line) t += transcript.item(line)->text() + '\n';
    return t;
}

WindowOutput::WindowOutput(QListWidget& transcript, QLabel& warning) : transcript_(transcript), warning_(warning) {
    // However the list is emptied (a run, "&Limpar").
    reset_ = QObject::connect(transcript.model(), &QAbstractItemModel::modelReset, &transcript, [this] {
        spoken_.reset();
        transcript_.setAccessibleDescription({});
    });
}

WindowOutput::~WindowOutput() { QObject::disconnect(reset_); }

void WindowOutput::Clear() {
    transcript_.clear();
    warning_.hide();  // the warning belongs to the transcript it came with
}

namespace {

// A transcript line, which builds what it says the first time a screen
// reader asks: a listing line may run to hundreds of thousands of
// characters, and most lines are never asked about.
class TranscriptLine : public QListWidgetItem {
public:
    TranscriptLine(const QString& text, SpokenLine spoken) : QListWidgetItem(text), spoken_(spoken) {}

    QVariant data(int role) const override {
        if (role != Qt::AccessibleTextRole || (spoken_.kind == SpokenLine::AsShown && first_.isEmpty()))
            return QListWidgetItem::data(role);
        if (!said_) said_ = spoken_.kind == SpokenLine::AsShown ? text() : spoken_.text(text());
        return first_.isEmpty() ? *said_ : first_ + ". " + *said_;
    }

    // Said before what the line says.
    void say_first(const QString& sentence) { first_ = sentence; }

private:
    SpokenLine spoken_;
    QString first_;
    mutable std::optional<QString> said_;
};

}  // namespace

void WindowOutput::AddItem(std::string_view line) {
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    transcript_.addItem(new TranscriptLine(text, spoken_.next(text)));
}

void WindowOutput::set_outcome(const QString& sentence) {
    transcript_.setAccessibleDescription(sentence);
    // Orca 43 says no description of a line: the first line, heard as the list takes the focus, says it.
    if (auto* first = dynamic_cast<TranscriptLine*>(transcript_.item(0)))
        first->say_first(warning_.isHidden() ? sentence : warning_.accessibleName() + ". " + sentence);
}

void WindowOutput::MostraDeadLock() { warning_.show(); }

}  // namespace janela
