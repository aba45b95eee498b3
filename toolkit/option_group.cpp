/*
 * Keeps the radio buttons of one parent widget in a button group that also filters their events.
 * Each join, toggle and loss of focus sets the focus policies anew, and an arrow key moves focus
 * and check together. The group is a child of the parent widget, where the next button to join
 * finds it.
 */
#include "option_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>

namespace toolkit {

namespace {

class OptionGroup : public QButtonGroup {
public:
    explicit OptionGroup(QWidget* frame) : QButtonGroup(frame) {
        connect(this, &QButtonGroup::buttonToggled, this, [this] { tab_to_checked(); });
    }

    void add(QRadioButton* option, int value) {
        addButton(option, value);
        option->installEventFilter(this);
        tab_to_checked();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // Qt lets the button that last had the focus take Tab.
            tab_to_checked();
        } else if (auto* option = qobject_cast<QAbstractButton*>(watched);
                   option && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // With Shift, Ctrl or Alt held the key goes on to the button; arrow keys may carry the
            // keypad flag, so that one is let through.
            if (key->modifiers() & ~Qt::KeypadModifier) return false;
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
                return move(option, 1);
            case Qt::Key_Left:
            case Qt::Key_Up:
                return move(option, -1);
            default:
                break;
            }
        }
        return QButtonGroup::eventFilter(watched, event);
    }

private:
    // Only the checked button takes Tab; with none checked, each does.
    void tab_to_checked() {
        const bool some_one = checkedButton() != nullptr;
        for (QAbstractButton* b : buttons()) {
            const bool takes = !some_one || b->isChecked();
            b->setFocusPolicy(takes ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

    bool move(QAbstractButton* from, int step) {
        const auto list = buttons();
        const auto total = list.size();
        auto k = list.indexOf(from);
        // Tries each other button once, passing over disabled and hidden ones. Adding total keeps
        // the remainder from going negative: from 0 with step -1 among 3, (0 - 1 + 3) % 3 is 2.
        for (qsizetype step_number = 1; step_number < total; ++step_number) {
            k = (k + step + total) % total;
            QAbstractButton* b = list[k];
            if (!b->isEnabled() || b->isHidden()) continue;
            b->setFocus(Qt::TabFocusReason);
            b->click();
            break;
        }
        // The key is used up even when nothing moved, so that Qt's own arrow handling doesn't run
        // too.
        return true;
    }
};

}  // namespace

void join_option_group(QRadioButton* option, int value) {
    QWidget* frame = option->parentWidget();
    auto* group = dynamic_cast<OptionGroup*>(frame->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly));
    if (!group) group = new OptionGroup(frame);
    group->add(option, value);
}

// The option must have joined a group: group() is null before that.
int checked_value(const QRadioButton* option) { return option->group()->checkedId(); }

}  // namespace toolkit
