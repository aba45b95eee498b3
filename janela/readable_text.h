#pragma once
// Texts from files made fit to show. A scenario's title or a file's name may
// hold bidirectional controls, which would show the text around them
// reversed; a path without blanks is one word, which no message box wraps.

#include <QString>

class QWidget;

namespace janela {

// The text without its bidirectional control characters.
QString without_bidi_controls(QString text);

// The text as a message box over `janela` can show it whole: without
// bidirectional controls, each word wider than the box may grow elided in
// its middle.
QString fit_for_message(const QString& text, const QWidget* janela);

}  // namespace janela
