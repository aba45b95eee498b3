#include "key_press_hook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <utility>

namespace toolkit {

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;

// Control codes other than these two are keys, not characters.
bool is_key(char32_t code) {
    return QChar::category(code) == QChar::Other_Control && code != Backspace && code != Enter;
}

// Qt checks every change of the box's text with it, however the text came.
class HandlerValidator : public QValidator {
public:
    HandlerValidator(const KeyPressHook::Handler& handler, QObject* parent) : QValidator(parent), handler_(handler) {}

    State validate(QString& input, int&) const override {
        for (const char32_t code : input.toUcs4()) {
            if (QChar::category(code) == QChar::Other_Control) return Invalid;
            int KeyAscii = static_cast<int>(code);
            handler_(KeyAscii);
            if (KeyAscii == 0) return Invalid;
        }
        return Acceptable;
    }

private:
    const KeyPressHook::Handler& handler_;
};

}  // namespace

KeyPressHook::KeyPressHook(QLineEdit* box, Handler handler) : QObject(box), handler_(std::move(handler)) {
    // An input method hands composed text to the box without key presses,
    // which would slip past the handler.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
    box->setValidator(new HandlerValidator(handler_, this));
}

bool KeyPressHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl shortcuts type nothing; with Alt or Meta as well (AltGr, Super)
    // the box does insert the text, so those go through the handler.
    const auto keys = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (keys == Qt::ControlModifier) return false;
    // One key press may carry more than one code unit (a character beyond
    // 16 bits takes two); a character the handler discards discards it all.
    bool discards = false;
    for (const char32_t code : key->text().toUcs4()) {
        // The box inserts everything else, invisible characters included.
        if (is_key(code)) continue;
        int KeyAscii = static_cast<int>(code);
        handler_(KeyAscii);
        discards = discards || KeyAscii == 0;
    }
    return discards;
}

}  // namespace toolkit
