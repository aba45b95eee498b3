#pragma once
// A list box that matches on the first letter.

#include <QListWidget>

namespace toolkit {

// A typed letter selects the next line that begins with it, case aside,
// wrapping round to the top; Qt's own search would gather several letters.
// Its lines are drawn by ListLines. With the focus and no current line (no
// lines at all) the list is outlined, so that the focus shows there too.
// A screen reader hears of the current line only while the list has the
// focus, and hears it as the list takes the focus (but for the return of its
// window).
class FirstLetterList : public QListWidget {
public:
    explicit FirstLetterList(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void tell_current_line();

    bool taking_focus_ = false;
};

}  // namespace toolkit
