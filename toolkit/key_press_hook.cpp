#include "key_press_hook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace toolkit {

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;

}  // namespace

KeyPressHook::KeyPressHook(QLineEdit* box, Handler handler) : QObject(box), handler_(std::move(handler)) {
    // An input method hands composed text to the box without key presses,
    // which would slip past the handler.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
}

bool KeyPressHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Ctrl shortcuts type nothing; with Alt or Meta as well (AltGr, Super)
    // the box does insert the text, so those go through the handler.
    const auto teclas = tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (teclas == Qt::ControlModifier) return false;
    // One key press may carry more than one code unit (a character beyond
    // 16 bits takes two); a character the handler discards discards it all.
    bool descarta = false;
    for (const char32_t codigo : tecla->text().toUcs4()) {
        int KeyAscii = static_cast<int>(codigo);
        // Control codes other than these two are keys, not characters; the
        // box inserts everything else, invisible characters included.
        if (QChar::category(codigo) == QChar::Other_Control && KeyAscii != Backspace && KeyAscii != Enter)
            continue;
        handler_(KeyAscii);
        descarta = descarta || KeyAscii == 0;
    }
    return descarta;
}

}  // namespace toolkit
