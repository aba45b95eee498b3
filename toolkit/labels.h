#pragma once
// Labels as assistive technology reads them.

#include <QLabel>

namespace toolkit {

// A warning: its role is an alert, and showing it raises an alert, which a
// screen reader may announce at once; Qt 6.4's bridge to AT-SPI drops
// alerts, so the warning is also announced (Announce) with its name.
class AlertLabel : public QLabel {
    Q_OBJECT

public:
    AlertLabel(const QString& text, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

// A label that shows a value: its accessible name says what the value is,
// and its caption is read as its value and its text.
class ValueLabel : public QLabel {
    Q_OBJECT

public:
    ValueLabel(const QString& text, QWidget* parent);
};

}  // namespace toolkit
