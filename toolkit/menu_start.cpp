#include "menu_start.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace toolkit {

namespace {

class MenuStart : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu && watched->isWidgetType()) return open_actions_menu(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event));
        if (event->type() == QEvent::Show)
            if (auto* menu = qobject_cast<QMenu*>(watched))
                // Once the menu is on screen, so that the reader hears of it.
                QTimer::singleShot(0, menu, [menu = QPointer<QMenu>(menu)] {
                    if (!menu || !menu->isVisible() || menu->activeAction()) return;
                    for (QAction* action : menu->actions())
                        if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                            return menu->setActiveAction(action);
                });
        return QObject::eventFilter(watched, event);
    }

private:
    // Orca 43 hears only the first of the menus Qt makes anew at each opening: one kept menu per control.
    bool open_actions_menu(QWidget* control, QContextMenuEvent* event) {
        if (control->contextMenuPolicy() != Qt::ActionsContextMenu || control->actions().isEmpty()) return false;
        QPointer<QMenu>& menu = menus_[control];
        if (!menu) menu = new QMenu(control);
        menu->clear();
        menu->addActions(control->actions());
        menu->exec(event->globalPos());  // as Qt's own, which returns once the menu is closed
        event->accept();
        return true;
    }

    QHash<const QWidget*, QPointer<QMenu>> menus_;
};

}  // namespace

void open_menus_on_their_first_item() {
    static const bool installed = [] {
        qApp->installEventFilter(new MenuStart(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit
