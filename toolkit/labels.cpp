/*
 * Gives the two label classes their own accessible interfaces, so that assistive technology gets a
 * role, a name and, for values, readable text. Constructing a label of either class installs a
 * factory, which Qt calls when an interface is wanted. The interfaces keep no copy of the text but
 * read the label at each query, so a changed caption is seen at the next one.
 */
#include "labels.h"

#include <QAccessibleWidget>

#include "announce.h"

namespace toolkit {

namespace {

// The name set for the label or, without one, its caption.
QString name_of(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    // The cast is unchecked: callers must pass a QLabel, as both label classes here are.
    return static_cast<const QLabel*>(widget)->text();
}

class AlertInterface : public QAccessibleWidget {
public:
    explicit AlertInterface(QWidget* label) : QAccessibleWidget(label, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name_of(widget()) : QAccessibleWidget::text(t);
    }
};

// Read-only text: no caret, no selection.
class ValueInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ValueInterface(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return caption();
        return t == QAccessible::Name ? name_of(widget()) : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast shifts the pointer to the second base class; a plain this would point at the
        // wrong part of the object once it is a void*.
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : QAccessibleWidget::interface_cast(t);
    }

    // Qt gives an end position, mid takes a length: 2 to 5 reads three characters.
    QString text(int start, int end) const override { return caption().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(caption().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole caption is one run without attributes, so a caption of five characters reports 0
    // to 5.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString caption() const { return static_cast<const QLabel*>(widget())->text(); }
};

// Matches on the class name from the meta-object, so both classes need Q_OBJECT; without it they
// would report QLabel's name. Null leaves the object to Qt's other factories.
QAccessibleInterface* interface_for(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(AlertLabel::staticMetaObject.className()))
        return new AlertInterface(static_cast<QWidget*>(object));
    if (class_name == QLatin1String(ValueLabel::staticMetaObject.className()))
        return new ValueInterface(static_cast<QWidget*>(object));
    return nullptr;
}

void install_interfaces() {
    // The static's initialiser runs once, so any number of labels installs one factory.
    static const bool installed_ones = [] {
        QAccessible::installFactory(interface_for);
        return true;
    }();
    (void)installed_ones;
}

}  // namespace

AlertLabel::AlertLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { install_interfaces(); }

void AlertLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // The name is read at the time of showing, so a caption must be set before the label is shown
    // to be the one announced.
    announce(name_of(this));
}

ValueLabel::ValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { install_interfaces(); }

}  // namespace toolkit
