#include "key_press_hook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace janela {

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
    const QString texto = tecla->text();
    if (texto.size() != 1 || tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QChar caractere = texto.front();
    int KeyAscii = caractere.unicode();
    if (!caractere.isPrint() && KeyAscii != Backspace && KeyAscii != Enter) return false;
    handler_(KeyAscii);
    return KeyAscii == 0;
}

}  // namespace janela
