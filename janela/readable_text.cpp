#include "readable_text.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace janela {

QString without_bidi_controls(QString text) {
    // ALM, LRM, RLM, the embeddings and overrides, the isolates.
    static const QRegularExpression control_widgets(QStringLiteral("[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]"));
    return text.remove(control_widgets);
}

QString fit_for_message(const QString& text, const QWidget* janela) {
    // A message box wraps its text once it passes half the screen or 500
    // pixels, whichever is less; a word no wider than that wraps whole.
    const QScreen* screen = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const int width = std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500);
    const QFontMetrics measure(QApplication::font("QMessageBox"));
    QStringList lines = without_bidi_controls(text).split('\n');
    for (QString& line : lines) {
        QStringList words = line.split(' ');
        for (QString& word : words) word = measure.elidedText(word, Qt::ElideMiddle, width);
        line = words.join(' ');
    }
    return lines.join('\n');
}

}  // namespace janela
