/*
 * Records a window's named controls and the calculation's state as plain values, so that two
 * records taken around a step can be compared with ==.
 */
#include "snapshot.h"

#include <QLabel>
#include <QLineEdit>

#include "window_driver.h"

Snapshot take_snapshot(const QWidget& window, const calculo::EstadoCalculo& estado) {
    Snapshot s{estado, {}, {}, {}, {}, transcript(window)};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        if (nome.isEmpty() || nome.startsWith("qt_")) continue;
        // Looks at the ancestors below the window too, so a disabled frame removes its controls
        // from the list.
        if (w->isEnabledTo(&window)) s.enabled.append(nome);
        if (w->isVisibleTo(&window)) s.visible.append(nome);
        if (auto* caixa = qobject_cast<const QLineEdit*>(w)) s.texts.append(nome + "=" + caixa->text());
        if (auto* rotulo = qobject_cast<const QLabel*>(w)) s.texts.append(nome + "=" + rotulo->text());
    }
    if (const QWidget* f = window.focusWidget()) s.focus = f->objectName();
    return s;
}
