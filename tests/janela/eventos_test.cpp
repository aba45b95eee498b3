// A long numbered random sequence of what a user can do to the window: clicks on every
// button, enabled or not, typing and pasting any text into every box, shown
// or not, option changes, Tab, the access keys and "&Sair" answered without
// OK, mixed with whole scenarios typed in order so that many runs happen.
// After each event the window must be alive and show exactly what the step
// leaves, worked out beforehand from the view before the click: a refusal
// leaves everything as it was, a run leaves the transcript that the core
// writes for the state the run starts from.
//
// DEADLOCK_SEQUENCE picks the sequence, DEADLOCK_EVENTS its length; a failure
// names both, so that it replays up to the failing event. A long sequence
// gets the time it needs from Qt Test (QTEST_FUNCTION_TIMEOUT, unless set);
// a sequence that runs out of its time says so rather than blame an event.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QTimer>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <variant>

#include <csignal>
#include <unistd.h>

#include "calculo/conversoes.h"
#include "calculo/deteccao.h"
#include "calculo/grade.h"
#include "calculo/passos.h"
#include "calculo/recusa.h"
#include "toolkit/end.h"
#include "message_boxes.h"
#include "random_input.h"
#include "window_driver.h"
#include "window_view.h"

#if defined(__SANITIZE_ADDRESS__)
#define WITH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WITH_SANITIZER 1
#endif
#endif
#ifdef WITH_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr std::uint64_t DefaultSequence = 1729;
constexpr int DefaultEvents = 8000;
// Qt Test ends a test function after 5 minutes. An event takes about 2 ms,
// ten times that under the sanitizers; a long sequence asks for 40 ms each.
constexpr qint64 QtTestLimitMs = 300'000;
constexpr qint64 MsPerEvent = 40;
// The test stops itself this long before Qt Test's limit, to say why.
constexpr qint64 MarginMs = 5'000;

std::uint64_t from_environment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// A crash or a sanitizer's report ends the program without a test failure;
// this line, written last, still names the event to replay.
char crash_note[200];
struct sigaction previous_handlers[NSIG];

void write_crash_note() { (void)!write(STDERR_FILENO, crash_note, std::strlen(crash_note)); }

void on_fatal_signal(int signal_number) {
    write_crash_note();
    sigaction(signal_number, &previous_handlers[signal_number], nullptr);
    raise(signal_number);
}

void catch_crashes() {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(signal_number, &action, &previous_handlers[signal_number]);
#ifdef WITH_SANITIZER
    __sanitizer_set_death_callback(write_crash_note);
#endif
}

// QTest warns of every event sent to a locked control, which is the point
// here, and the offscreen platform of every message box.
QtMessageHandler previous_message_handler = nullptr;

void quiet_messages(QtMsgType kind_name, const QMessageLogContext& context, const QString& message_text) {
    if (kind_name == QtWarningMsg && (message_text.endsWith("not accepted by receiving widget") ||
                                 message_text.contains("does not support propagateSizeHints")))
        return;
    previous_message_handler(kind_name, context, message_text);
}

const QList<QString> Buttons{"btnCriar", "btnNovo", "btnSair", "btnOkRecExist", "btnFinalizaMC", "btnFinalizaMR"};

QString numbered(const char* family, int k) { return family + QString::number(k); }

QList<QString> all_boxes() {
    QList<QString> name_list;
    for (int r = 1; r <= 6; ++r) name_list.append(numbered("txtR", r));
    for (const char* family_name : {"txtLinha", "txtReq"})
        for (int k = 1; k <= 30; ++k) name_list.append(numbered(family_name, k));
    return name_list;
}

// The controls of tab indexes 0 to 71, in that order.
QStringList tab_chain() {
    QStringList c{"btnCriar"};
    for (int r = 1; r <= 6; ++r) c.append(numbered("txtR", r));
    c.append("btnOkRecExist");
    for (int k = 1; k <= 30; ++k) c.append(numbered("txtLinha", k));
    c.append("btnFinalizaMC");
    for (int k = 1; k <= 30; ++k) c.append(numbered("txtReq", k));
    c += QStringList{"btnFinalizaMR", "btnNovo", "btnSair"};
    return c;
}

bool existing_resource_box(const QString& box) { return box.startsWith("txtR") && !box.startsWith("txtReq"); }

// The length limit of a box; 0 is none.
int limit(const QString& box) {
    if (existing_resource_box(box)) return 2;
    for (const char* family_name : {"txtLinha", "txtReq"})
        for (int k = 1; k <= 3; ++k)
            if (box == numbered(family_name, k)) return 2;
    return 0;
}

struct Event {
    enum Kind { Click, AccessKey, Option, Type, Paste, Tab, Backtab, List, Space, Shortcut };
    Kind kind;
    QString target;        // a control; for an access key, its button, if any; for a shortcut, the window it opens
    QString text{};        // typed or pasted; for the list and an access key, the letter
    bool replace = false;  // the box's text selected first, so the new one replaces it
    MessageBoxes::Answer answer = MessageBoxes::Answer::Click;  // how a box is closed
};

QString describe(const Event& e) {
    const QString mode = e.replace ? " over the whole text" : "";
    switch (e.kind) {
    case Event::Click:
        return "click on " + e.target;
    case Event::AccessKey:
        return "Alt+" + e.text;
    case Event::Option:
        return "click on " + e.target;
    case Event::Type:
        return "typing " + quoted(e.text) + mode + " into " + e.target;
    case Event::Paste:
        return "pasting " + quoted(e.text) + mode + " into " + e.target;
    case Event::Tab:
        return "Tab";
    case Event::Backtab:
        return "Shift+Tab";
    case Event::List:
        return "typing " + quoted(e.text) + " into ListBox3";
    case Event::Space:
        return "Space on " + e.target;
    case Event::Shortcut:
        return e.text + " (" + e.target + ")";
    }
    return {};
}

// The shortcuts that open the program's other windows, each with the window
// it opens (the print dialog is cancelled).
struct WindowShortcut {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    const char* window;
};
constexpr WindowShortcut WindowShortcuts[] = {
    {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, "JanelaGrafo"},
    {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, "DialogoConferir"},
    {"F1", Qt::Key_F1, Qt::NoModifier, "JanelaAjuda"},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "QPrintDialog"},
};

// Types each character as its own key press, Backspace, Enter and Escape as
// their keys; any other character goes with the key of its capital letter,
// as a keyboard sends it.
void type_text(QWidget* w, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        Qt::Key key = Qt::Key_unknown;
        if (c == 8)
            key = Qt::Key_Backspace;
        else if (c == 13)
            key = Qt::Key_Return;
        else if (c == 27)
            key = Qt::Key_Escape;
        else if (c > 32 && c != 127)
            key = static_cast<Qt::Key>(QChar::toUpper(c));
        else if (c == 32)
            key = Qt::Key_Space;
        QTest::sendKeyEvent(QTest::Click, w, key, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

// Puts the text into the box the way the event says.
void enter(QWidget* w, const Event& e) {
    if (e.replace) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (e.kind == Event::Paste) {
        QGuiApplication::clipboard()->setText(e.text);
        QTest::keySequence(w, QKeySequence::Paste);
    } else {
        type_text(w, e.text);
    }
}

// A mouse click at the middle of a control, delivered through the window as
// a user's is: it lands on whatever is shown there.
void click_at(QWidget& window, const QWidget& w) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, w.mapTo(&window, w.rect().center()));
}

bool all_digits(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// What a box must hold after a text replaced its own, when that can be told
// without following the cursor (no Backspace typed).
std::optional<QString> replaced_text(const Event& e, const QString& box, const QString& before) {
    const int lim = limit(box);
    if (e.kind == Event::Paste) {
        // The box's limit cuts the text first; an existing-resource box then
        // refuses a text that is not all digits.
        const QString pasted = lim ? e.text.left(lim) : e.text;
        return existing_resource_box(box) && !all_digits(pasted) ? before : pasted;
    }
    if (e.text.contains('\b')) return std::nullopt;
    QString accepted_one;
    for (const char32_t c : e.text.toUcs4()) {
        // The key filter lets only digits into the existing-resource boxes.
        // Other boxes take what Qt counts as text: printing characters,
        // invisible formatting and private-use ones, and any beyond 16 bits;
        // they ignore control characters.
        const bool text_value = QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format ||
                           QChar::category(c) == QChar::Other_PrivateUse || c > 0xffff;
        const bool passes = existing_resource_box(box) ? c >= '0' && c <= '9' : text_value;
        if (passes) accepted_one += QString::fromUcs4(&c, 1);
    }
    // Nothing taken: the selection stays and so does the text.
    if (accepted_one.isEmpty()) return before;
    return lim ? accepted_one.left(lim) : accepted_one;
}

calculo::TextosGrade grid_texts(const WindowView& v, const char* family) {
    calculo::TextosGrade t;
    for (int k = 1; k <= 30; ++k) t[k - 1] = v.texts.value(numbered(family, k)).toStdString();
    return t;
}

calculo::TextosExistentes existing_texts(const WindowView& v) {
    calculo::TextosExistentes t;
    for (int r = 1; r <= 6; ++r) t[r - 1] = v.texts.value(numbered("txtR", r)).toStdString();
    return t;
}

void show_block(WindowView& v, const char* family) {
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = calculo::box_cell(k);
        if (j <= v.state.QtdeRecursos && i <= v.state.QtdeProcessos) v.visible[numbered(family, k)] = true;
    }
}

// Checks one option button, which unchecks the others of its group, and
// gives it the focus.
void check_option(WindowView& v, const QString& option) {
    const int k = option.mid(6).toInt();
    const auto [first, last_one] = k <= 6 ? std::pair{1, 6} : std::pair{7, 11};
    for (int o = first; o <= last_one; ++o) v.checked[numbered("Option", o)] = o == k;
    v.focus = option;
}

bool ends_with_banner(const QStringList& t) {
    return t.size() >= 3 && t.last() == "##############################" &&
           t[t.size() - 2] == "#     PROCESSO INTERROMPIDO      #" && t[t.size() - 3] == t.last();
}

// What a click on a button must leave.
struct Outcome {
    enum Kind { Nothing, Done, NotFilled, Overflow, Finished, Interrupted, Question };
    Kind kind;
    WindowView view;
    const char* overflow = nullptr;  // the value that left the range
};

// Worked out from the view as the handler finds it (the press has moved the
// focus to the button) with the core's own arithmetic.
Outcome predict(const QString& button, const WindowView& v) {
    Outcome o{Outcome::Done, v};
    WindowView& e = o.view;
    calculo::EstadoCalculo& st = e.state;
    const int m = v.state.QtdeRecursos;
    // A refusal leaves the view as it was, but that a value out of range of
    // a grid puts the focus on the box farthest from 0 (the first such); an
    // overflow is counted by where it happened.
    const auto refusal = [&](calculo::Recusa r, const char* where_text, const char* grid = nullptr) {
        Outcome refused{r == calculo::Recusa::NaoPreenchida ? Outcome::NotFilled : Outcome::Overflow, v};
        if (refused.kind != Outcome::Overflow) return refused;
        refused.overflow = where_text;
        double farthest = -1;
        for (int i = 1; i <= v.state.QtdeProcessos && grid; ++i)
            for (int j = 1; j <= m; ++j) {
                const QString name = numbered(grid, calculo::box_number(i, j));
                if (const double size = std::abs(calculo::Valor_Texto(v.texts.value(name).toStdString())); size > farthest) {
                    farthest = size;
                    refused.view.focus = name;
                }
            }
        return refused;
    };

    if (button == "btnCriar") {
        for (int k = 1; k <= 6; ++k)
            if (v.checked.value(numbered("Option", k))) {
                st.QtdeRecursos = k;
                break;
            }
        for (int k = 1; k <= 5; ++k)
            if (v.checked.value(numbered("Option", 6 + k))) {
                st.QtdeProcessos = k;
                break;
            }
        e.enabled["btnNovo"] = true;
        e.enabled["FrameRecExistente"] = true;
        e.enabled["FrameAloCorrente"] = false;
        e.enabled["FrameRequisicoes"] = false;
        for (int k = 1; k <= st.QtdeRecursos; ++k) {
            e.visible[numbered("lblRec", k)] = true;
            e.visible[numbered("txtR", k)] = true;
        }
        e.focus = "txtR1";
    } else if (button == "btnNovo") {
        e.enabled["btnNovo"] = false;
        e.focus = "btnCriar";
        e.transcript.clear();
        e.texts["LabelVD"] = "";
        e.visible["lblDeaLock"] = false;
        for (int k = 1; k <= 30; ++k) {
            e.visible[numbered("txtLinha", k)] = false;
            e.visible[numbered("txtReq", k)] = false;
        }
    } else if (button == "btnOkRecExist") {
        if (const auto r = calculo::existing_resources_step(st, existing_texts(v))) return refusal(*r, "E");
        e.enabled["FrameAloCorrente"] = true;
        e.enabled["FrameRecExistente"] = false;
        show_block(e, "txtLinha");
        show_block(e, "txtReq");
        e.focus = "txtLinha1";
    } else if (button == "btnFinalizaMC") {
        if (const auto r = calculo::allocation_step(st, grid_texts(v, "txtLinha"))) return refusal(*r, "the allocation", "txtLinha");
        e.enabled["FrameAloCorrente"] = false;
        e.enabled["FrameRequisicoes"] = true;
        e.texts["LabelVD"] = QString::fromStdString(calculo::vector_caption(st.VetorD, m));
        show_block(e, "txtReq");
        e.focus = "txtReq1";
    } else if (button == "btnFinalizaMR") {
        calculo::Transcricao output;
        const auto step = calculo::requests_step(st, grid_texts(v, "txtReq"), output);
        if (const auto* r = std::get_if<calculo::Recusa>(&step))
            return refusal(*r, *r == calculo::Recusa::ExecucaoForaDoLimite ? "the run" : "the request total", "txtReq");
        e.transcript.clear();
        for (const auto& line : output.lines) e.transcript.append(QString::fromStdString(line));
        // The warning comes and goes with the banner.
        const bool band = ends_with_banner(e.transcript);
        e.visible["lblDeaLock"] = band;
        // The run locks the frame of the focused button: the transcript
        // takes the focus.
        e.enabled["FrameRequisicoes"] = false;
        e.focus = "ListBox3";
        o.kind = band ? Outcome::Interrupted : Outcome::Finished;
    } else if (button == "btnSair") {
        o.kind = Outcome::Question;
    }
    return o;
}

QList<ShownBox> boxes_for(Outcome::Kind k) {
    const auto warning = [](const char* text_value) {
        return ShownBox{QString::fromUtf8(text_value), "DeadLock", QMessageBox::NoIcon, {"OK"}};
    };
    switch (k) {
    case Outcome::NotFilled:
        return {warning(calculo::message(calculo::Recusa::NaoPreenchida).data())};
    case Outcome::Overflow:
        return {warning(calculo::message(calculo::Recusa::ForaDoLimite).data())};
    case Outcome::Question:
        return {{"Tem certeza que quer abadonar o calculo do DeadLock ?", "Atenção !!", QMessageBox::Question,
                 {"Cancelar", "OK"}}};
    default:
        return {};
    }
}

QString describe(const ShownBox& b) {
    return QStringLiteral("%1 (title %2, icon %3, buttons %4)")
        .arg(quoted(b.text), quoted(b.title))
        .arg(b.icon)
        .arg(b.buttons.join(", "));
}

struct Counts {
    int events = 0;
    int scenarios = 0;
    int locked_clicks = 0;  // clicks and access keys on buttons that could not be pressed
    int finished = 0;
    int interrupted = 0;
    int not_filled = 0;
    QMap<QString, int> overflows;  // by the value that left the range
    int questions = 0;
    int typed_into_locked = 0;  // texts sent to a hidden or locked box
    int long_texts = 0;
    QMap<QString, int> other_windows;  // the graph, the answer check, the help and the print dialog, opened and closed
};

}  // namespace

class EventsTest : public QObject {
    Q_OBJECT

public:
    // Before Qt Test reads its limit: a long sequence asks for the time it needs.
    static void initMain() {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) return;
        const qint64 events_list = static_cast<qint64>(from_environment("DEADLOCK_EVENTS", DefaultEvents));
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::max(QtTestLimitMs, events_list * MsPerEvent)));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void random_events();

private:
    Event next_event();
    Event random_event();
    QString any_box();
    QString in_range_box(const QString& family);
    void plan_scenario();

    QString run(const Event& e);
    QString click(const Event& e);
    QString access_key(const Event& e);
    QString option(const Event& e);
    QString space(const Event& e);
    QString type(const Event& e);
    QString tab(const Event& e);
    QString list(const Event& e);
    QString shortcut(const Event& e);
    QString expect(const Outcome& o, qsizetype boxes_before);
    QString check_text(const Event& e, const QString& box, const QString& before, const QString& after) const;
    void queue_answer(Outcome::Kind k, MessageBoxes::Answer a);
    bool usable(const QString& name) const;
    QString reactivate();

    std::optional<RandomInput> rng_;
    std::deque<Event> planned_;
    MessageBoxes* boxes_ = nullptr;
    janela::FrmPrincipal* window_ = nullptr;
    Counts counts_;
};

void EventsTest::initTestCase() {
    previous_message_handler = qInstallMessageHandler(quiet_messages);
    catch_crashes();
}

void EventsTest::cleanupTestCase() { qInstallMessageHandler(previous_message_handler); }

bool EventsTest::usable(const QString& name) const {
    const auto* w = control(*window_, name);
    return w->isVisibleTo(window_) && w->isEnabled();
}

QString EventsTest::reactivate() {
    // The offscreen platform leaves no window active when a modal box
    // closes, where a desktop gives the activation back to the window.
    if (window_->isActiveWindow()) return {};
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_) ? QString() : "the window did not come back to the front";
}

// The focused box, a box of the current scenario or any box at all.
QString EventsTest::any_box() {
    RandomInput& r = *rng_;
    auto* focus = qobject_cast<QLineEdit*>(window_->focusWidget());
    if (focus && r.chance(50)) return focus->objectName();
    if (r.chance(50)) return in_range_box(r.pick(QList<QString>{"txtR", "txtLinha", "txtReq"}));
    static const QList<QString> boxes = all_boxes();
    return r.pick(boxes);
}

QString EventsTest::in_range_box(const QString& family) {
    const int m = std::max(window_->state().QtdeRecursos, 1);
    const int n = std::max(window_->state().QtdeProcessos, 1);
    const int j = rng_->between(1, m);
    if (family == "txtR") return family + QString::number(j);
    const int i = rng_->between(1, n);
    return family + QString::number(calculo::box_number(i, j));
}

Event EventsTest::random_event() {
    RandomInput& r = *rng_;
    const int x = r.below(100);
    const auto answer_text = static_cast<MessageBoxes::Answer>(r.below(3));
    if (x < 14) return {Event::Click, r.pick(Buttons), {}, false, answer_text};
    if (x < 16) {
        // Mostly the three access keys; other letters press nothing.
        const int y = r.below(10);
        if (y < 3) return {Event::AccessKey, "btnCriar", "O", false, answer_text};
        if (y < 5) return {Event::AccessKey, "btnSair", "S", false, answer_text};
        if (y < 8) return {Event::AccessKey, "btnNovo", "L", false, answer_text};
        return {Event::AccessKey, {}, r.pick(QList<QString>{"F", "R", "D", "X"})};
    }
    if (x < 23) return {Event::Option, numbered("Option", r.between(1, 11))};
    if (x < 45) {
        // Long texts are typed rarely: a box takes each key in time that
        // grows with its text.
        const bool long_text = r.chance(2);
        return {Event::Type, any_box(), long_text ? r.long_text(r.between(1000, 2000)) : r.text(),
                long_text || r.chance(60)};
    }
    if (x < 58) {
        const bool long_text = r.chance(20);
        return {Event::Paste, any_box(), long_text ? r.long_text(r.between(1000, 5000)) : r.text(),
                long_text || r.chance(50)};
    }
    if (x < 64) return {Event::Tab, {}};
    if (x < 67) return {Event::Backtab, {}};
    if (x < 70) {
        const WindowShortcut& s = WindowShortcuts[r.below(4)];
        return {Event::Shortcut, s.window, s.keys};
    }
    if (x < 72) return {Event::List, "ListBox3", r.pick(QList<QString>{"a", "D", "R", "C", "#", "*", "«", " "})};
    if (x < 78) {
        // The keyboard's way of pressing the focused button.
        if (auto* focus = qobject_cast<QAbstractButton*>(window_->focusWidget()))
            return {Event::Space, focus->objectName()};
        return {Event::Tab, {}};
    }
    // A small number into a cell of the current scenario, out of turn.
    return {Event::Type, in_range_box(r.pick(QList<QString>{"txtLinha", "txtReq"})), QString::number(r.between(0, 3)),
            true};
}

// A scenario typed in order: the dimensions, E, C and R as small whole
// numbers, each step's button, and sometimes "&Limpar" afterwards.
void EventsTest::plan_scenario() {
    RandomInput& r = *rng_;
    ++counts_.scenarios;
    const int m = r.between(1, 6);
    const int n = r.between(1, 5);
    // Now and then a grid is left all zeros, or a cell holds what a student
    // might also type, or a number at or beyond the ends of 16 bits.
    bool zeros = false;
    const auto type_in = [&](const QString& box_widget, int value) {
        QString text_value = zeros ? QString("0") : QString::number(value);
        if (!zeros && r.chance(3)) text_value = r.pick(QList<QString>{"", "0.5", "1.5", " *", "x", " 2", "-1"});
        if (!zeros && r.chance(2))
            text_value = r.pick(QList<QString>{"40000", "32767", "-32760", "-32768", "1" + QString(400, '0')});
        planned_.push_back({Event::Type, box_widget, text_value, true});
    };
    const auto weighted = [&](std::initializer_list<int> weights) {
        int x = r.below(100);
        int value = 0;
        for (int p : weights) {
            if (x < p) return value;
            x -= p;
            ++value;
        }
        return value;
    };
    planned_.push_back({Event::Option, numbered("Option", m)});
    planned_.push_back({Event::Option, numbered("Option", 6 + n)});
    planned_.push_back({r.chance(10) ? Event::AccessKey : Event::Click, "btnCriar", "O"});
    for (int j = 1; j <= m; ++j) type_in(numbered("txtR", j), r.between(2, 9));
    planned_.push_back({Event::Click, "btnOkRecExist"});
    zeros = r.chance(5);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) type_in(numbered("txtLinha", calculo::box_number(i, j)), weighted({50, 35, 15}));
    planned_.push_back({Event::Click, "btnFinalizaMC"});
    zeros = r.chance(5);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) type_in(numbered("txtReq", calculo::box_number(i, j)), weighted({50, 30, 15, 5}));
    planned_.push_back({Event::Click, "btnFinalizaMR"});
    if (r.chance(20)) planned_.push_back({Event::Click, "btnNovo"});
}

Event EventsTest::next_event() {
    if (planned_.empty() && rng_->chance(6)) plan_scenario();
    // A scenario is now and then interrupted by anything else.
    if (planned_.empty() || rng_->chance(5)) return random_event();
    Event e = planned_.front();
    planned_.pop_front();
    return e;
}

void EventsTest::queue_answer(Outcome::Kind k, MessageBoxes::Answer a) {
    if (boxes_for(k).isEmpty()) return;
    switch (a) {
    case MessageBoxes::Answer::Click:
        // Never OK to the question: that would end the program.
        boxes_->click(k == Outcome::Question ? "Cancelar" : "OK");
        return;
    case MessageBoxes::Answer::Escape:
        boxes_->press_escape();
        return;
    case MessageBoxes::Answer::Close:
        boxes_->close();
        return;
    }
}

// Checks the boxes shown since `boxes_before` and the view against the
// outcome, and counts it.
QString EventsTest::expect(const Outcome& o, qsizetype boxes_before) {
    const QList<ShownBox> expected_lines = boxes_for(o.kind);
    if (!expected_lines.isEmpty()) boxes_->wait_for(boxes_before + expected_lines.size());
    const QList<ShownBox> views = boxes_->shown.mid(boxes_before);
    for (qsizetype k = 0; k < std::max(views.size(), expected_lines.size()); ++k) {
        if (k >= views.size()) return "no message box, expected " + describe(expected_lines[k]);
        if (k >= expected_lines.size()) return "an unexpected message box: " + describe(views[k]);
        const ShownBox& a = views[k];
        const ShownBox& b = expected_lines[k];
        if (a.text != b.text || a.title != b.title || a.icon != b.icon || a.buttons != b.buttons)
            return "the message box " + describe(a) + ", expected " + describe(b);
    }
    WindowView expected = o.view;
    if (!views.isEmpty()) {
        if (QString failure = reactivate(); !failure.isEmpty()) return failure;
        // A window that comes back to the front with no control focused
        // gives the focus to the first one in tab order.
        if (expected.focus.isEmpty()) expected.focus = "btnCriar";
    }

    const WindowView after_value = take_view(*window_);
    if (after_value != expected) {
        const char* step = o.kind == Outcome::NotFilled || o.kind == Outcome::Overflow ? "the refused step changed "
                                                                                        : "unexpected ";
        return step + differences(expected, after_value).join("; ");
    }

    switch (o.kind) {
    case Outcome::Finished:
        ++counts_.finished;
        break;
    case Outcome::Interrupted:
        ++counts_.interrupted;
        break;
    case Outcome::NotFilled:
        ++counts_.not_filled;
        break;
    case Outcome::Overflow:
        ++counts_.overflows[o.overflow];
        break;
    case Outcome::Question:
        ++counts_.questions;
        break;
    default:
        break;
    }
    return {};
}

QString EventsTest::click(const Event& e) {
    auto* button_widget = control<QAbstractButton>(*window_, e.target);
    const WindowView before_value = take_view(*window_);
    const bool can = button_widget->isEnabled();
    QTest::mousePress(button_widget, Qt::LeftButton);
    const WindowView pressed = take_view(*window_);
    WindowView expected = before_value;
    if (can) expected.focus = e.target;
    if (pressed != expected) return "the press alone: " + differences(expected, pressed).join("; ");

    if (!can) ++counts_.locked_clicks;
    const Outcome o = can ? predict(e.target, pressed) : Outcome{Outcome::Nothing, pressed};
    const qsizetype boxes = boxes_->shown.size();
    queue_answer(o.kind, e.answer);
    QTest::mouseRelease(button_widget, Qt::LeftButton);
    return expect(o, boxes);
}

QString EventsTest::access_key(const Event& e) {
    auto* button_widget = e.target.isEmpty() ? nullptr : control<QAbstractButton>(*window_, e.target);
    QWidget* target_path = window_->focusWidget() ? window_->focusWidget() : window_;
    const WindowView before_value = take_view(*window_);
    const bool can = button_widget && button_widget->isEnabled();
    if (button_widget && !can) ++counts_.locked_clicks;
    const Outcome o = can ? predict(e.target, before_value) : Outcome{Outcome::Nothing, before_value};
    const qsizetype boxes = boxes_->shown.size();
    queue_answer(o.kind, e.answer);
    QTest::keyClick(target_path, static_cast<Qt::Key>(e.text.front().unicode()), Qt::AltModifier);
    // The key presses the button, which comes up and clicks a moment later.
    if (can && !QTest::qWaitFor([&] { return !button_widget->isDown(); }, 2000)) return "the button stays down";
    QCoreApplication::processEvents();
    return expect(o, boxes);
}

QString EventsTest::space(const Event& e) {
    auto* button_widget = control<QAbstractButton>(*window_, e.target);
    const WindowView before_value = take_view(*window_);
    QTest::keyPress(button_widget, Qt::Key_Space);
    const WindowView pressed = take_view(*window_);
    if (pressed != before_value) return "the key press alone: " + differences(before_value, pressed).join("; ");
    Outcome o{Outcome::Done, before_value};
    if (qobject_cast<QRadioButton*>(button_widget))
        check_option(o.view, e.target);
    else
        o = predict(e.target, before_value);
    const qsizetype boxes = boxes_->shown.size();
    queue_answer(o.kind, e.answer);
    QTest::keyRelease(button_widget, Qt::Key_Space);
    return expect(o, boxes);
}

QString EventsTest::option(const Event& e) {
    auto* option_button = control<QAbstractButton>(*window_, e.target);
    WindowView expected = take_view(*window_);
    check_option(expected, e.target);
    QTest::mouseClick(option_button, Qt::LeftButton);
    const WindowView after_value = take_view(*window_);
    return after_value == expected ? QString() : "unexpected " + differences(expected, after_value).join("; ");
}

QString EventsTest::type(const Event& e) {
    auto* box_widget = box(*window_, e.target);
    const bool can = usable(e.target);
    WindowView expected = take_view(*window_);
    if (can) expected.focus = e.target;
    click_at(*window_, *box_widget);
    const WindowView clicked = take_view(*window_);
    if (clicked != expected) return "the click on the box: " + differences(expected, clicked).join("; ");

    // The keys go where the focus is; a hidden or locked box is not there.
    auto* target_path = qobject_cast<QLineEdit*>(window_->focusWidget());
    const QString text_before = target_path ? target_path->text() : QString();
    if (target_path) enter(target_path, e);
    if (!can) ++counts_.typed_into_locked;
    // Sent straight to a locked box as well, which must refuse it.
    if (!box_widget->isEnabled()) enter(box_widget, e);
    if (e.text.size() >= 1000) ++counts_.long_texts;

    const WindowView after_value = take_view(*window_);
    expected = clicked;
    if (target_path) expected.texts[target_path->objectName()] = after_value.texts.value(target_path->objectName());
    if (after_value != expected) return "unexpected " + differences(expected, after_value).join("; ");
    return target_path ? check_text(e, target_path->objectName(), text_before, target_path->text()) : QString();
}

QString EventsTest::check_text(const Event& e, const QString& box, const QString& before, const QString& after) const {
    const int lim = limit(box);
    if (lim && after.size() > lim) return box + " holds " + quoted(after) + ", beyond its limit";
    if (existing_resource_box(box) && !all_digits(after))
        return box + " took a character other than a digit: " + quoted(before) + " -> " + quoted(after);
    if (!e.replace) return {};
    const auto expected = replaced_text(e, box, before);
    if (expected && after != *expected) return box + " holds " + quoted(after) + ", expected " + quoted(*expected);
    return {};
}

QString EventsTest::tab(const Event& e) {
    const bool forward = e.kind == Event::Tab;
    WindowView expected = take_view(*window_);
    // The chain of tab indexes 0 to 71, then the option groups, each
    // stopping at its checked button only, and the list, round to the start.
    static const QStringList indices = tab_chain();
    QStringList chain = indices;
    for (const auto& [first, last_one] : {std::pair{7, 11}, std::pair{1, 6}})
        for (int k = first; k <= last_one; ++k)
            if (expected.checked.value(numbered("Option", k))) chain.append(numbered("Option", k));
    chain.append("ListBox3");
    QString next_one;
    const auto total = chain.size();
    if (const auto p = chain.indexOf(expected.focus); p >= 0)
        for (qsizetype step = 1; step < total && next_one.isEmpty(); ++step) {
            const QString& c = chain[((p + (forward ? step : -step)) % total + total) % total];
            if (usable(c)) next_one = c;
        }

    QWidget* target_path = window_->focusWidget() ? window_->focusWidget() : window_;
    if (forward)
        QTest::keyClick(target_path, Qt::Key_Tab);
    else
        QTest::keyClick(target_path, Qt::Key_Backtab, Qt::ShiftModifier);
    const WindowView after_value = take_view(*window_);
    if (next_one.isEmpty()) {
        const QWidget* f = window_->focusWidget();
        if (!f || !usable(after_value.focus) || !(f->focusPolicy() & Qt::TabFocus))
            return "the focus went to " + (after_value.focus.isEmpty() ? QString("nothing") : after_value.focus);
        next_one = after_value.focus;
    }
    expected.focus = next_one;
    return after_value == expected ? QString() : "unexpected " + differences(expected, after_value).join("; ");
}

QString EventsTest::list(const Event& e) {
    auto* list_widget = control<QListWidget>(*window_, "ListBox3");
    WindowView expected = take_view(*window_);
    expected.focus = "ListBox3";
    QTest::mouseClick(list_widget, Qt::LeftButton);
    type_text(list_widget, e.text);
    const WindowView after_value = take_view(*window_);
    return after_value == expected ? QString() : "unexpected " + differences(expected, after_value).join("; ");
}

// Another window opened by its shortcut from the focused control, then closed
// (the print dialog cancelled): the main window as it was, and active again.
QString EventsTest::shortcut(const Event& e) {
    const WindowShortcut& s = *std::find_if(std::begin(WindowShortcuts), std::end(WindowShortcuts),
                                            [&](const WindowShortcut& w) { return e.text == w.keys; });
    const WindowView before_value = take_view(*window_);
    QWidget* target_path = window_->focusWidget() ? window_->focusWidget() : window_;
    const auto opened = std::make_shared<bool>(false);  // also for a wait that outlasts this event
    if (e.target == "QPrintDialog")
        QTimer::singleShot(0, [opened] {
            QDialog* dialog = nullptr;
            if (QTest::qWaitFor([&] { return (dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); }, 5000)) {
                *opened = true;
                dialog->reject();
            }
        });
    QTest::keyClick(target_path, s.key, s.modifier);
    if (e.target != "QPrintDialog") {
        QWidget* other = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == e.target && w->isVisible()) other = w;
        *opened = other != nullptr;
        if (other) other->close();
        // A desktop gives the activation back to the main window; the
        // offscreen platform leaves it with the closed one, once the
        // activation it asked for when it opened has come.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(window_);
    }
    if (!*opened) return "it opened no " + e.target;
    ++counts_.other_windows[e.target];
    if (QString failure = reactivate(); !failure.isEmpty()) return failure;
    const WindowView after_value = take_view(*window_);
    return after_value == before_value ? QString() : "unexpected " + differences(before_value, after_value).join("; ");
}

QString EventsTest::run(const Event& e) {
    if (QString failure = reactivate(); !failure.isEmpty()) return failure;
    switch (e.kind) {
    case Event::Click:
        return click(e);
    case Event::AccessKey:
        return access_key(e);
    case Event::Option:
        return option(e);
    case Event::Type:
    case Event::Paste:
        return type(e);
    case Event::Tab:
    case Event::Backtab:
        return tab(e);
    case Event::List:
        return list(e);
    case Event::Space:
        return space(e);
    case Event::Shortcut:
        return shortcut(e);
    }
    return {};
}

void EventsTest::random_events() {
    const std::uint64_t sequence = from_environment("DEADLOCK_SEQUENCE", DefaultSequence);
    const int events_list = static_cast<int>(from_environment("DEADLOCK_EVENTS", DefaultEvents));
    qInfo("sequence %llu, %d events", static_cast<unsigned long long>(sequence), events_list);
    rng_.emplace(sequence);
    planned_.clear();
    counts_ = {};

    bool finished_flag = false;
    const auto previous_end = toolkit::set_end_action([&] { finished_flag = true; });
    const auto restores = qScopeGuard([&] { toolkit::set_end_action(previous_end); });
    MessageBoxes boxes;
    boxes_ = &boxes;
    const auto janela = open_window(boxes);
    QVERIFY(janela);
    window_ = janela.get();
    const QPointer<QWidget> alive(janela.get());

    const qint64 limit_value = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") > 0
                              ? qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT")
                              : QtTestLimitMs;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < events_list; ++k) {
        if (clock.elapsed() > limit_value - MarginMs)
            QFAIL(qPrintable(QStringLiteral("the time ran out after %1 of %2 events of sequence %3 (Qt Test's limit "
                                            "of %4 ms, QTEST_FUNCTION_TIMEOUT); no event failed")
                                 .arg(k)
                                 .arg(events_list)
                                 .arg(sequence)
                                 .arg(limit_value)));
        std::snprintf(crash_note, sizeof crash_note,
                      "\nThe program died at event %d of sequence %llu "
                      "(DEADLOCK_SEQUENCE=%llu DEADLOCK_EVENTS=%d).\n",
                      k, static_cast<unsigned long long>(sequence), static_cast<unsigned long long>(sequence), k + 1);
        const Event e = next_event();
        QString failure = run(e);
        if (failure.isEmpty() && (finished_flag || !alive || !janela->isVisible())) failure = "the program ended";
        if (failure.isEmpty() && QApplication::activeModalWidget()) failure = "a message box is still open";
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("sequence %1, event %2 "
                                            "(replay with DEADLOCK_SEQUENCE=%1 DEADLOCK_EVENTS=%3): %4: %5")
                                 .arg(sequence)
                                 .arg(k)
                                 .arg(k + 1)
                                 .arg(describe(e), failure)));
        ++counts_.events;
    }
    crash_note[0] = '\0';

    const Counts& c = counts_;
    QStringList windows;
    for (auto it = c.other_windows.begin(); it != c.other_windows.end(); ++it)
        windows.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    QStringList excesses;
    int overflows_list = 0;
    for (auto it = c.overflows.begin(); it != c.overflows.end(); ++it) {
        excesses.append(QStringLiteral("%1 in %2").arg(it.value()).arg(it.key()));
        overflows_list += it.value();
    }
    qInfo("%d events, %d scenarios: %d runs (%d finished, %d interrupted), %d grids refused as not filled, "
          "%d overflows refused (%s), %d exit questions answered without OK, %d clicks on buttons that could not "
          "be pressed, %d texts sent to hidden or locked boxes, %d texts of 1000 characters or more, other "
          "windows opened and closed: %s",
          c.events, c.scenarios, c.finished + c.interrupted, c.finished, c.interrupted, c.not_filled, overflows_list,
          qPrintable(excesses.join(", ")), c.questions, c.locked_clicks, c.typed_into_locked, c.long_texts,
          qPrintable(windows.join(", ")));
    // A sequence of the full length must have reached every outcome, or it
    // checked less than it claims.
    if (events_list >= DefaultEvents) {
        QVERIFY(c.finished >= 20);
        QVERIFY(c.interrupted >= 20);
        QVERIFY(c.not_filled > 0);
        QVERIFY(c.overflows.size() >= 3);
        QVERIFY(c.questions > 0);
        QVERIFY(c.locked_clicks > 0);
        for (const WindowShortcut& s : WindowShortcuts) QVERIFY2(c.other_windows.value(s.window) >= 10, s.window);
    }
}

QTEST_MAIN(EventsTest)
#include "eventos_test.moc"
