#pragma once
// The controls of a form that the screen cannot hold, under scroll bars.

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

namespace toolkit {

// While on, the form's controls keep their places and sizes in a plane of
// the form's full size, and when the window is smaller a scroll bar along
// its right or bottom edge moves them; a control that takes the focus, and
// the wheel, bring the plane along; with it, where both fit, the control
// that `companions` names for it. While off (and when the whole plane
// shows) there are no scroll bars and the controls stand at their places.
class FormScroll : public QObject {
public:
    // The form at its full size, which its controls fill.
    FormScroll(QWidget* form, const QHash<const QWidget*, QWidget*>& companions);

    // The window's size in a room of this size: the full size where it
    // fits, otherwise as much as the room holds, with room for a scroll bar
    // across the side that still fits. Turns the scroll bars on when they
    // are needed, off otherwise.
    QSize fit(QSize room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lay_out();
    int thickness() const;
    void scroll_to(QPoint offset);
    void bring_into_view(QWidget* control);
    QSize shown() const;

    QWidget* form_;
    const QHash<const QWidget*, QWidget*>& companions_;
    QSize complete_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    QPoint offset_;  // how far the plane is scrolled
    bool connected_ = false;
};

}  // namespace toolkit
