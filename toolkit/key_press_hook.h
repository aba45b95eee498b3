#pragma once
// The KeyPress event of a text box.

#include <QObject>
#include <functional>

class QLineEdit;

namespace toolkit {

// Runs a handler on each character typed into a box, before the box sees
// it. The handler gets the character code and sets it to 0 to discard the
// character; any other value lets it through unchanged. Printable
// characters, Backspace (8) and Enter (13) are characters; navigation and
// editing keys such as the arrows, Delete and Tab, and Ctrl shortcuts, are
// not, and reach the box without the handler.
//
// Text that comes by any other way (Ctrl+V, Shift+Insert, the box's menu,
// drag and drop, the X selection) passes the same handler character by
// character, and the whole text is refused if the handler discards any of
// them or it holds a control character, which no key types into a box. So
// the box never holds a character the handler would discard. The handler
// is therefore run on characters that are not typed: it must only decide.
class KeyPressHook : public QObject {
public:
    using Handler = std::function<void(int& KeyAscii)>;

    // Owned by the box.
    KeyPressHook(QLineEdit* box, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

}  // namespace toolkit
