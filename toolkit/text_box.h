#pragma once
// A single-line text box.

#include <QLineEdit>

namespace toolkit {

// Besides Qt's line edit:
// - A box without the focus that holds a long text draws only the start of
//   it that shows; Qt would lay the whole text out for each drawing.
// - A dragged file is not taken as text: the drag goes on to the box's
//   window, which may open the file.
// - Undo goes back over the edits made since the box took the focus. Qt
//   keeps an entry per typed, pasted or removed character until a program
//   sets the text, which no handler here does, so the history of a box in
//   use would only grow.
class TextBox : public QLineEdit {
public:
    // Takes at most max_length characters.
    TextBox(int max_length, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
