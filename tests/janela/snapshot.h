#pragma once
// Everything a handler could change, to show that a refusal changed nothing.

#include <QStringList>
#include <QWidget>

#include "calculo/estado_calculo.h"

struct Snapshot {
    calculo::EstadoCalculo estado;
    QStringList enabled;  // the controls enabled by their own flag and their frame's
    QStringList visible;
    QStringList texts;    // every box's and label's text
    QString focus;
    QStringList transcript;

    bool operator==(const Snapshot&) const = default;
};

Snapshot take_snapshot(const QWidget& window, const calculo::EstadoCalculo& estado);
