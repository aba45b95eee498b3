// The window as it opens: every control with its kind, container, place,
// caption and flags, the looks, and the order of focus.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "janela/frm_principal.h"

namespace {

// Bits kept together in an int. Shown is 0, the lack of the others, so controls() tests the
// Hidden, Disabled and Checked bits one at a time.
enum State { Shown = 0, Hidden = 1, Disabled = 2, Checked = 4 };

// One control as the window opens, places and sizes in twips from its
// container's corner. A text box's max_length of 0 is no limit of its own.
struct ExpectedControl {
    QString name{};
    QString kind{};
    int left = 0, top = 0, width = 0, height = 0;
    QString caption{};
    int state = Shown;
    int max_length = 0;
    // Matters just for the controls that takes_tab() accepts, and there as a rank: tab_chain()
    // sorts by it and then compares names. The 88 of Frame1 is compared with nothing.
    int tab_index = 0;
    // The table's rows stop short of this field, and in() fills it. Values go to fields by
    // position, so a new field placed further up would shift every row.
    QString parent{};
};

// The layout of the window, as its design gives it.
QList<ExpectedControl> layout() {
    QList<ExpectedControl> t;
    const auto in = [&t](const QString& container, std::initializer_list<ExpectedControl> controls) {
        // By value, since the elements of an initializer_list are const and the parent is still to
        // be set.
        for (ExpectedControl c : controls) {
            c.parent = container;
            t.append(c);
        }
    };
    //    name                 kind                  left   top width height caption               state   max tab
    in("FrmPrincipal", {
        {"Frame3",            "QFrame",                 0,  120, 4455, 1935, "",                    Shown,    0, 81},
        {"Frame1",            "QGroupBox",            120,  240, 4095,  735, "Qtde de Recursos",    Shown,    0, 88},
        {"Frame2",            "QGroupBox",            120, 1200, 3255,  735, "Qtde de processos",   Shown,    0, 82},
        {"btnCriar",          "QPushButton",         3480, 1080,  840,  855, "&Ok",                 Shown,    0,  0},
        {"FrameRecExistente", "QGroupBox",           4560,    0, 2475, 2055, "Recursos Existentes", Disabled, 0, 72},
        {"btnSair",           "QPushButton",         7080,  240, 1215,  855, "&Sair",               Shown,    0, 71},
        {"btnNovo",           "QPushButton",         7080, 1200, 1215,  855, "&Limpar",             Disabled, 0, 70},
        {"FrameAloCorrente",  "QGroupBox",              0, 2160, 4400, 2535, "Alocação Corrente",   Disabled, 0, 73},
        {"lblDeaLock",        "toolkit::AlertLabel",  120, 4800, 4095,  615, "DEALOCK",             Hidden,   0, 97},
        {"FrameRequisicoes",  "QGroupBox",            120, 5400, 4400, 2775, "Requisições",         Disabled, 0, 74},
        {"LabelVD",           "toolkit::ValueLabel",  120, 8280, 4335,  735, "",                    Shown,    0, 96},
        {"ListBox3",          "QListWidget",         4560, 2160, 3735, 6975, "",                    Shown,    0, 95},
    });
    // Places count from Frame1's corner: Option4 at 2040, 240 stands 136 pixels across and 16 down
    // inside the frame.
    in("Frame1", {
        {"Option1",           "QRadioButton",         120,  240,  500,  250, "1",                   Shown,    0, 94},
        {"Option2",           "QRadioButton",         720,  240,  500,  250, "2",                   Shown,    0, 93},
        {"Option3",           "QRadioButton",        1320,  240,  500,  250, "3",                   Shown,    0, 92},
        {"Option4",           "QRadioButton",        2040,  240,  500,  250, "4",                   Checked,  0, 91},
        {"Option5",           "QRadioButton",        2640,  240,  500,  250, "5",                   Shown,    0, 90},
        {"Option6",           "QRadioButton",        3360,  240,  500,  250, "6",                   Shown,    0, 89},
    });
    in("Frame2", {
        {"Option7",           "QRadioButton",         120,  360,  500,  250, "1",                   Shown,    0, 87},
        {"Option8",           "QRadioButton",         600,  360,  500,  250, "2",                   Shown,    0, 86},
        {"Option9",           "QRadioButton",        1200,  360,  500,  250, "3",                   Checked,  0, 85},
        {"Option10",          "QRadioButton",        1800,  360,  500,  250, "4",                   Shown,    0, 84},
        {"Option11",          "QRadioButton",        2400,  360,  500,  250, "5",                   Shown,    0, 83},
    });
    // The frame has Disabled in its own row and these rows do not, although Qt disables them along
    // with it. Tab indexes 1 to 7 follow the 0 of btnCriar.
    in("FrameRecExistente", {
        {"lblRec1",           "QLabel",               120,  360,  135,  240, "1",                   Hidden,   0, 75},
        {"lblRec2",           "QLabel",               840,  360,  255,  240, "2",                   Hidden,   0, 76},
        {"lblRec3",           "QLabel",               120,  720,  255,  240, "3",                   Hidden,   0, 77},
        {"lblRec4",           "QLabel",               840,  720,  375,  240, "4",                   Hidden,   0, 78},
        {"lblRec5",           "QLabel",               120, 1080,  375,  240, "5",                   Hidden,   0, 79},
        {"lblRec6",           "QLabel",               840, 1080,  495,  240, "6",                   Hidden,   0, 80},
        {"txtR1",             "QLineEdit",            240,  360,  500,  285, "",                    Hidden,   2,  1},
        {"txtR2",             "QLineEdit",            960,  360,  500,  285, "",                    Hidden,   2,  2},
        {"txtR3",             "QLineEdit",            240,  720,  500,  285, "",                    Hidden,   2,  3},
        {"txtR4",             "QLineEdit",            960,  720,  500,  285, "",                    Hidden,   2,  4},
        {"txtR5",             "QLineEdit",            240, 1080,  500,  285, "",                    Hidden,   2,  5},
        {"txtR6",             "QLineEdit",            960, 1080,  500,  285, "",                    Hidden,   2,  6},
        {"btnOkRecExist",     "QPushButton",          240, 1440, 1320,  495, "Ok",                  Shown,    0,  7},
    });
    // Tab index 38 comes straight after the allocation boxes, which the loops below number 8 to
    // 37.
    in("FrameAloCorrente", {
        {"btnFinalizaMC",     "QPushButton",         3120,  600, 1065, 1695, "Finalizar",           Shown,    0, 38},
    });
    // Tab index 69 comes straight after the request boxes, numbered 39 to 68 below.
    in("FrameRequisicoes", {
        {"btnFinalizaMR",     "QPushButton",         3120,  600, 1185, 1815, "Finalizar",           Shown,    0, 69},
    });

    // The grids' rule: box k = 6 (i - 1) + j of process i, resource type j
    // at these places, 500 x 285, the first three at most 2 characters; the
    // allocation grid has five boxes of other widths.
    const int lefts[] = {120, 600, 1080, 1560, 2040, 2520};
    const int tops[] = {600, 960, 1320, 1680, 2040};
    // Keyed by k; boxes not listed are 500 wide. Box 5 becomes 41 pixels instead of 33, but 495
    // and 500 twips both round to 33, so for the other four controls() expects the usual width.
    const QMap<int, int> allocation_widths = {{5, 615}, {7, 495}, {13, 495}, {19, 495}, {25, 495}};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) {
            const int k = 6 * (i - 1) + j;
            // Boxes 1 to 3 are the first three of process 1. For the others, 0 makes controls()
            // expect QLineEdit's default limit.
            const int limit = k <= 3 ? 2 : 0;
            in("FrameAloCorrente", {{QString("txtLinha%1").arg(k), "QLineEdit", lefts[j - 1], tops[i - 1],
                                     allocation_widths.value(k, 500), 285, "", Hidden, limit, 7 + k}});
            // The same k gives a box in either grid: txtLinha8 has tab index 15 and txtReq8 has
            // 46.
            in("FrameRequisicoes", {{QString("txtReq%1").arg(k), "QLineEdit", lefts[j - 1], tops[i - 1], 500, 285,
                                     "", Hidden, limit, 38 + k}});
        }
    return t;
}

// A pixel is 15 twips at 96 dots per inch. The division is in floating point so that qRound can go
// to the nearest pixel: 250 twips are 16.67 and give 17, where a whole-number division would give
// 16.
int px(int twips) { return qRound(twips / 15.0); }

// Qt has no common accessor for a caption, so the kinds are tried in turn. A button's text keeps
// its mnemonic mark, as in "&Ok". A plain frame or a list falls through to an empty string, which
// is what their rows hold.
QString caption(const QWidget* w) {
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

// A policy is a set of bits: StrongFocus contains TabFocus and passes, ClickFocus and NoFocus do
// not.
bool takes_focus(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

// Buttons, boxes and the list take Tab, labels and frames never; of the
// option buttons only the checked one of each group.
bool takes_tab(const ExpectedControl& c) {
    // A plain QRadioButton accepts Tab whether checked or not, so this asks the window to set the
    // policy of its option buttons itself.
    if (c.kind == "QRadioButton") return c.state & Checked;
    return c.kind == "QPushButton" || c.kind == "QLineEdit" || c.kind == "QListWidget";
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and controls() once for each row of
// controls_data(). They share one window, so a test that changes it must put it back.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void nothing_else();
    void looks();
    void tab_chain();
    void dark_palette();

private:
    // Built along with the test object, which QTEST_MAIN creates after the QApplication; a widget
    // cannot exist before that.
    janela::FrmPrincipal window_;
};

void LayoutTest::window() {
    QCOMPARE(window_.objectName(), QString("FrmPrincipal"));
    QCOMPARE(window_.windowTitle(), QString("DeadLock"));
    // The controls must fit in here: the list reaches furthest, to 8295 twips across and 9135
    // down, which is 553 by 609 pixels.
    QCOMPARE(window_.geometry(), QRect(204, 49, 573, 624));
    QCOMPARE(window_.font().pointSizeF(), 8.25);
    // The face is installed with the program's packages; the layout's
    // texts fit with it.
    QCOMPARE(QFontInfo(window_.font()).family(), QString("Liberation Sans"));
    // QFontInfo tells the face that was really found, where QFont would give back the name asked
    // for. The list is asked too, because a widget can carry a font of its own.
    QCOMPARE(QFontInfo(window_.findChild<QWidget*>("ListBox3")->font()).family(), QString("Liberation Sans"));
    // The window remembers which child is to have the focus, so this holds even while the window
    // is not active.
    QCOMPARE(window_.focusWidget(), window_.findChild<QWidget*>("btnCriar"));
}

void LayoutTest::controls_data() {
    // The column's name has to match the variable in the QFETCH of controls().
    QTest::addColumn<ExpectedControl>("c");
    for (const ExpectedControl& c : layout()) QTest::newRow(qPrintable(c.name)) << c;
}

void LayoutTest::controls() {
    QFETCH(ExpectedControl, c);
    // The search goes down through the frames, so a control in the wrong container is still found
    // here and fails on its parent's name below.
    const auto* w = window_.findChild<QWidget*>(c.name);
    // A failed check returns from the function, so the lines below can use the pointer.
    QVERIFY2(w, "missing");
    // The exact class is compared, namespace included; a subclass of the expected kind fails.
    QCOMPARE(w->metaObject()->className(), c.kind);
    QCOMPARE(w->parentWidget()->objectName(), c.parent);
    // Sizes are rounded apart from places. txtLinha8, at 600, 960 and 500 x 285 twips, must be at
    // 40, 64 and 33 x 19 pixels.
    QCOMPARE(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
    QCOMPARE(caption(w), c.caption);
    // isHidden() is the control's own setting; isVisible() would also be false for a child of a
    // window or frame that is not on screen.
    QCOMPARE(w->isHidden(), bool(c.state & Hidden));
    // Its own flag, whatever its frame's.
    QCOMPARE(w->testAttribute(Qt::WA_ForceDisabled), bool(c.state & Disabled));
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) QCOMPARE(b->isChecked(), bool(c.state & Checked));
    // 32767 is what a QLineEdit allows when no limit is set, so txtLinha3 must give 2 and
    // txtLinha4 32767.
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        QCOMPARE(e->maxLength(), c.max_length ? c.max_length : 32767);
    QCOMPARE(takes_focus(w), takes_tab(c));
}

// The other half of controls(), which would not notice a control too many. The lists keep
// duplicates, so two controls of one name fail as well.
void LayoutTest::nothing_else() {
    QStringList name_list;
    // Unnamed widgets and those with Qt's "qt_" prefix, such as a list's viewport, are parts of
    // other controls and have no row.
    for (const auto* w : window_.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) name_list.append(w->objectName());
    QStringList expected_values;
    for (const ExpectedControl& c : layout()) expected_values.append(c.name);
    // Both are sorted because findChildren() follows the widget tree and the table has its own
    // order.
    name_list.sort();
    expected_values.sort();
    QCOMPARE(name_list, expected_values);
}

void LayoutTest::looks() {
    // Frame3 lies behind what it surrounds: siblings drawn later are on top.
    const auto children = window_.children();
    // Qt keeps sibling widgets in children() from the bottom of the stack to the top, so the index
    // serves as the height.
    const auto position_of = [&](const char* name_text) { return children.indexOf(window_.findChild<QObject*>(name_text)); };
    // Frame3 reaches 4455 across and 2055 down, and btnCriar ends at 4320 and 1935. On top, the
    // frame would cover these controls and take their clicks.
    QVERIFY(position_of("Frame3") < position_of("Frame1"));
    QVERIFY(position_of("Frame3") < position_of("Frame2"));
    QVERIFY(position_of("Frame3") < position_of("btnCriar"));
    const auto* frame3 = window_.findChild<QFrame*>("Frame3");
    QCOMPARE(frame3->frameShape(), QFrame::Box);
    QCOMPARE(frame3->frameShadow(), QFrame::Sunken);

    const auto* warning = window_.findChild<QLabel*>("lblDeaLock");
    // Without this a label does not paint its Window colour, and the palette checks below could
    // pass with no red on the screen.
    QVERIFY(warning->autoFillBackground());
    QCOMPARE(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QCOMPARE(warning->frameShadow(), QFrame::Sunken);
    QCOMPARE(warning->font().pointSizeF(), 24.0);
    QCOMPARE(warning->font().weight(), QFont::Normal);
    QCOMPARE(warning->alignment(), Qt::AlignCenter);

    const auto* vector_line = window_.findChild<QLabel*>("LabelVD");
    QVERIFY(vector_line->autoFillBackground());
    QCOMPARE(vector_line->palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(vector_line->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(vector_line->frameShape(), QFrame::Box);
    QCOMPARE(vector_line->lineWidth(), 1);
    QCOMPARE(vector_line->font().pointSizeF(), 13.5);
    QCOMPARE(vector_line->alignment(), Qt::AlignCenter);

    // A bit test, since the alignment also holds a vertical part.
    for (const char* name_text : {"lblRec1", "lblRec6"})
        QVERIFY(window_.findChild<QLabel*>(name_text)->alignment() & Qt::AlignLeft);

    const auto* list = window_.findChild<QListWidget*>("ListBox3");
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!list->wordWrap());
    QCOMPARE(list->font().pointSizeF(), 8.25);
}

void LayoutTest::tab_chain() {
    QList<QPair<int, QString>> expected_values;
    for (const ExpectedControl& c : layout())
        if (takes_tab(c)) expected_values.append({c.tab_index, c.name});
    // Pairs compare by index first, so this gives btnCriar (0), the resource boxes and their
    // button, each grid followed by its button, btnNovo, btnSair, Option9 (85), Option4 (91) and
    // ListBox3 (95).
    std::sort(expected_values.begin(), expected_values.end());
    QStringList order;
    for (const auto& e : expected_values) order.append(e.second);

    // Once round the chain from the first control, keeping the controls
    // that can take the focus.
    QStringList chain;
    QWidget* w = window_.findChild<QWidget*>(order.front());
    QVERIFY(w);
    int steps = 0;
    do {
        // The chain also links frames, labels, unchecked option buttons and the inner parts of
        // controls. Hidden and disabled controls stay in, as the policy does not depend on either.
        if (takes_focus(w) && w != &window_) chain.append(w->objectName());
        w = w->nextInFocusChain();
        // Ends the walk should the chain close on itself without passing the first control again;
        // the limit is far above the table's 98 controls.
        QVERIFY2(++steps < 1000, "the focus chain does not come round");
    } while (w->objectName() != order.front());
    QCOMPARE(chain, order);
}

namespace {

// Relative luminance as the WCAG defines it, from 0 for black to 1 for white; the grey of LabelVD,
// 224, gives about 0.745.
double luminance(QColor c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the two colours does not matter. Equal colours give 1, black and white 21.
double contrast_between(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text of a label as drawn: the pixel inside its border that stands
// out most from its background.
QColor drawn_text(QLabel* label) {
    // grab() paints the widget into a picture whether or not it is on screen.
    const QImage image = label->grab().toImage();
    const QColor background = image.pixelColor(3, 3);
    // Starts at the background, contrast 1, so a label with no text gives its background back.
    // Smoothed edges are blends of both colours, so the highest contrast comes closest to the
    // text's real colour.
    QColor text = background;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (contrast_between(image.pixelColor(x, y), background) > contrast_between(text, background)) text = image.pixelColor(x, y);
    return text;
}

}  // namespace

// Under a dark desktop theme D stays dark on its grey, the warning yellow
// on red, and the rest takes the theme's colours.
void LayoutTest::dark_palette() {
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    // Reaches the existing widgets too, but a colour that a widget has set for itself wins over
    // it. That is what keeps the two labels apart from the rest.
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();

    auto* vector_line = window_.findChild<QLabel*>("LabelVD");
    // The label opens empty, and drawn_text() needs something drawn to find.
    vector_line->setText("D = (  1   1   )");
    const QColor grey = vector_line->grab().toImage().pixelColor(3, 3);
    QCOMPARE(grey, QColor(224, 224, 224));
    const double d = contrast_between(drawn_text(vector_line), grey);
    // 4.5 is the WCAG's minimum for normal text. Black on this grey gives about 15.9; the theme's
    // white would give about 1.3 and fail.
    QVERIFY2(d >= 4.5, qPrintable(QString::number(d)));

    auto* warning = window_.findChild<QLabel*>("lblDeaLock");
    QCOMPARE(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // One control of each kind: group box, text box, button, list and plain label.
    for (const char* name_text : {"Frame1", "txtR1", "btnCriar", "ListBox3", "lblRec1"}) {
        const QPalette colours = window_.findChild<QWidget*>(name_text)->palette();
        QCOMPARE(colours.color(QPalette::Window), dark.color(QPalette::Window));
        QCOMPARE(colours.color(QPalette::Text), Qt::white);
    }
    // Back to the empty caption that the table gives for LabelVD; the palette below belongs to the
    // whole application.
    vector_line->setText({});
    QApplication::setPalette(before);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
