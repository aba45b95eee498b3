/*
 * Takes a picture of the window as plain values and tells two such pictures apart in words. A test
 * calls take_view before and after a step, edits the first copy into what the step should leave,
 * and checks it against the second with == or with differences, whose list can go into the failure
 * message. The values are copies keyed by object name, so a view stays usable after the window
 * changes. The helpers in window_view_detail turn one kind of value each into text, and quoted
 * keeps every text on one short line.
 */
#pragma once
// Everything that a user or a handler can change in the window, by control
// name, so that a test can write down what a step must leave and compare.

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QString>
#include <QStringList>

#include "calculo/estado_calculo.h"
#include "janela/frm_principal.h"
#include "window_driver.h"

struct WindowView {
    calculo::EstadoCalculo state;
    QMap<QString, bool> enabled;   // each control's own flag, which a frame's
                                   // disabling leaves as it is
    QMap<QString, bool> visible;
    QMap<QString, QString> texts;  // boxes and labels
    QMap<QString, bool> checked;   // option buttons
    QString focus;                 // empty when no control has it
    QStringList transcript;

    // Compares member by member, so a field added to the struct counts here at once; differences()
    // reports only the fields it names and needs its own line for a new one.
    bool operator==(const WindowView&) const = default;
};

inline WindowView take_view(const janela::FrmPrincipal& window) {
    // Filled by position: the order must follow the struct's fields, with the empty ones set
    // below.
    WindowView v{window.state(), {}, {}, {}, {}, {}, transcript(window)};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Qt names its own inner widgets with the prefix qt_; a nameless widget would have no key
        // of its own.
        if (name.isEmpty() || name.startsWith("qt_")) continue;
        if (w->window() != &window) continue;  // the program's other windows: the graph, the dialogs, the help
        // isEnabled() would also be false for every control inside a disabled frame; this
        // attribute is set only by disabling the control itself.
        v.enabled.insert(name, !w->testAttribute(Qt::WA_ForceDisabled));
        // Asked relative to the window, so the answer does not depend on the window itself being
        // shown.
        v.visible.insert(name, w->isVisibleTo(&window));
        if (auto* box = qobject_cast<const QLineEdit*>(w)) v.texts.insert(name, box->text());
        if (auto* label = qobject_cast<const QLabel*>(w)) v.texts.insert(name, label->text());
        if (auto* option = qobject_cast<const QRadioButton*>(w)) v.checked.insert(name, option->isChecked());
    }
    // The window remembers its focus control even while another window is active, unlike
    // QApplication::focusWidget().
    if (const QWidget* f = window.focusWidget()) v.focus = f->objectName();
    return v;
}

// A text as a readable, bounded quotation: control characters escaped, long
// texts cut with their length given.
inline QString quoted(const QString& text) {
    // Counted in UTF-16 units: a text of 50 gives its first 40, then "... (50 characters)".
    constexpr qsizetype Mostrados = 40;
    QString q;
    for (const char32_t c : text.left(Mostrados).toUcs4()) {
        if (QChar::isPrint(c) && (c == ' ' || !QChar::isSpace(c)))
            q += QString::fromUcs4(&c, 1);
        else
            q += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar('0'));
    }
    q = '"' + q + '"';
    if (text.size() > Mostrados) q += QStringLiteral("... (%1 characters)").arg(text.size());
    return q;
}

namespace window_view_detail {

// Both overloads must stand before the template below, which could not find them later in this
// namespace.
inline QString as_text(bool b) { return b ? "true" : "false"; }
inline QString as_text(const QString& s) { return quoted(s); }

template <class T>
void compare(QStringList& d, const char* what_text, const QMap<QString, T>& expected_value, const QMap<QString, T>& current) {
    // The names of both sides, so a control that appeared or vanished is reported too.
    QStringList name_list = expected_value.keys() + current.keys();
    name_list.removeDuplicates();
    for (const QString& name : name_list) {
        // value() gives false or an empty text for a missing name; contains() tells that from a
        // real one, and such a line may read "false -> false".
        if (expected_value.value(name) == current.value(name) && expected_value.contains(name) == current.contains(name)) continue;
        // All four go in one arg() call, so a "%1" inside a control's text is not taken for a
        // placeholder.
        d.append(QStringLiteral("%1 %2: %3 -> %4")
                     .arg(what_text, name, as_text(expected_value.value(name)), as_text(current.value(name))));
    }
}

inline QString vector_of(const calculo::Vetor& v) {
    QStringList s;
    for (int j = 1; j <= 6; ++j) s.append(QString::number(v[j]));
    return '(' + s.join(", ") + ')';
}

inline void compare(QStringList& d, const char* name, const calculo::Matriz& expected_one, const calculo::Matriz& current) {
    // Row 0 and column 0 are compared as well, and each differing cell gets its own line.
    for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 6; ++j)
            if (expected_one[i][j] != current[i][j])
                d.append(QStringLiteral("%1(%2, %3): %4 -> %5")
                             .arg(name)
                             .arg(i)
                             .arg(j)
                             .arg(quoted(QString::fromStdString(expected_one[i][j])),
                                  quoted(QString::fromStdString(current[i][j]))));
}

}  // namespace window_view_detail

// One line per difference, "what: expected -> actual", long texts shortened.
inline QStringList differences(const WindowView& expected, const WindowView& actual) {
    using namespace window_view_detail;
    QStringList d;
    const auto& e = expected.state;
    const auto& a = actual.state;
    if (e.QtdeRecursos != a.QtdeRecursos || e.QtdeProcessos != a.QtdeProcessos)
        d.append(QStringLiteral("m, n: %1, %2 -> %3, %4")
                     .arg(e.QtdeRecursos)
                     .arg(e.QtdeProcessos)
                     .arg(a.QtdeRecursos)
                     .arg(a.QtdeProcessos));
    if (e.VetorD != a.VetorD) d.append("VetorD: " + vector_of(e.VetorD) + " -> " + vector_of(a.VetorD));
    compare(d, "MatrizC", e.MatrizC, a.MatrizC);
    compare(d, "MatrizR", e.MatrizR, a.MatrizR);
    compare(d, "enabled", expected.enabled, actual.enabled);
    compare(d, "visible", expected.visible, actual.visible);
    compare(d, "text", expected.texts, actual.texts);
    compare(d, "checked", expected.checked, actual.checked);
    if (expected.focus != actual.focus) {
        const auto name = [](const QString& f) { return f.isEmpty() ? QString("(none)") : f; };
        d.append("focus: " + name(expected.focus) + " -> " + name(actual.focus));
    }
    if (expected.transcript != actual.transcript) {
        const auto& x = expected.transcript;
        const auto& y = actual.transcript;
        qsizetype k = 0;
        while (k < x.size() && k < y.size() && x[k] == y[k]) ++k;
        d.append(QStringLiteral("transcript (%1 -> %2 lines), first difference at line %3: %4 -> %5")
                     .arg(x.size())
                     .arg(y.size())
                     .arg(k + 1)
                     .arg(k < x.size() ? quoted(x[k]) : "none", k < y.size() ? quoted(y[k]) : "none"));
    }
    return d;
}
