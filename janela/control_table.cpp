/*
 * Keeps the window's controls as rows of data and turns a row into a live widget. The rows are
 * built once, the numbered families by loops that compute names, places and tab indexes, and are
 * then shared by whoever asks for the table or for one row by name. Making a widget goes in
 * layers: first what depends on its kind, then the name, place, state, accessible texts and key
 * filter that are handled alike for the kinds, and last the Click handler, which needs the form.
 * The order of the rows matters, since a later sibling is drawn over an earlier one.
 */
#include "control_table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <utility>

#include "calculo/grade.h"
#include "frm_principal.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/frame.h"
#include "toolkit/key_press_hook.h"
#include "toolkit/labels.h"
#include "toolkit/option_button.h"
#include "toolkit/option_group.h"
#include "toolkit/text_box.h"
#include "toolkit/twips.h"

namespace janela {

namespace {

// Alt with a key presses an access key or nothing: a box never types it.
// Access keys still work, since shortcuts are matched before the box sees
// the key press.
class AltWithoutText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto keys = static_cast<QKeyEvent*>(event)->modifiers();
            // Returning true ends the key press here. Ctrl with Alt goes through, because some
            // platforms report AltGr as that pair and AltGr does type characters.
            if (keys & Qt::AltModifier && !(keys & Qt::ControlModifier)) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QString numbered_name(const char* family_name, int k) { return family_name + QString::number(k); }

// "1 recurso", "2 recursos".
QString count_text(int k, const char* thing) { return QStringLiteral("%1 %2%3").arg(k).arg(thing, k == 1 ? "" : "s"); }

}  // namespace

// The rows, handlers included; a friend of FrmPrincipal.
std::vector<Control> control_rows() {
    std::vector<Control> t;
    const auto add = [&t](Control c) { t.push_back(std::move(c)); };

    add({.name = "Frame3", .kind = Kind::EtchedFrame, .accessible_name = "Escolha das quantidades", .left = 0,
         .top = 120, .width = 4455, .height = 1935, .tab_index = 81});

    add({.name = "Frame1", .kind = Kind::Frame, .caption = "Qtde de Recursos",
         .accessible_name = "Quantidade de recursos", .left = 120, .top = 240, .width = 4095, .height = 735,
         .tab_index = 88});
    // The steps are 600 or 720 twips, so the places are listed and not computed.
    constexpr std::array resource_lefts{120, 720, 1320, 2040, 2640, 3360};
    // Tab indexes go down as the numbers go up: option 1 has 94 and option 6 has 89, just above
    // their frame's 88.
    for (int k = 1; k <= 6; ++k)
        add({.name = numbered_name("Option", k), .kind = Kind::Option, .container = "Frame1",
             .caption = QString::number(k), .accessible_name = count_text(k, "recurso"),
             .left = resource_lefts[k - 1], .top = 240, .width = 500,
             .height = 250, .checked = k == 4, .value = k, .tab_index = 95 - k});

    add({.name = "Frame2", .kind = Kind::Frame, .caption = "Qtde de processos",
         .accessible_name = "Quantidade de processos", .left = 120, .top = 1200, .width = 3255, .height = 735,
         .tab_index = 82});
    constexpr std::array process_lefts{120, 600, 1200, 1800, 2400};
    // The names carry on from the other group, Option7 to Option11, while captions and values
    // start again at 1. Their tab indexes, 87 down to 83, lie between this frame's 82 and the
    // other frame's 88.
    for (int k = 1; k <= 5; ++k)
        add({.name = numbered_name("Option", 6 + k), .kind = Kind::Option, .container = "Frame2",
             .caption = QString::number(k), .accessible_name = count_text(k, "processo"),
             .left = process_lefts[k - 1], .top = 360, .width = 500,
             .height = 250, .checked = k == 3, .value = k, .tab_index = 88 - k});

    add({.name = "btnCriar", .kind = Kind::Button, .caption = "&Ok",
         .description = "Abre um cenário com as quantidades escolhidas", .left = 3480, .top = 1080, .width = 840,
         .height = 855, .tab_index = 0, .click = &FrmPrincipal::btnCriar_Click});

    // Only the frame is marked disabled: Qt disables a widget's children with it, so the boxes and
    // the button inside need no mark of their own.
    add({.name = "FrameRecExistente", .kind = Kind::Frame, .caption = "Recursos Existentes", .left = 4560,
         .top = 0, .width = 2475, .height = 2055, .disabled = true, .tab_index = 72});
    // Three rows of two; each label stands just left of its box, and the
    // wider ones run on under it.
    constexpr std::array label_widths{135, 255, 255, 375, 375, 495};
    // Odd numbers go to the left column and even ones 720 twips to the right; the integer division
    // puts 1 and 2 on the first line, 3 and 4 on the second. Number 5 has left 120 + 0 and top 360
    // + 360 * 2 = 1080.
    const auto column = [](int r) { return r % 2 == 1 ? 0 : 720; };
    const auto line = [](int r) { return 360 + 360 * ((r - 1) / 2); };
    for (int r = 1; r <= 6; ++r)
        add({.name = numbered_name("lblRec", r), .kind = Kind::Label, .container = "FrameRecExistente",
             .caption = QString::number(r), .left = 120 + column(r), .top = line(r),
             .width = label_widths[r - 1], .height = 240, .hidden = true, .tab_index = 74 + r});
    // The boxes come in a loop of their own, after all the labels, so that each is drawn over the
    // label it overlaps. Label 6 spans 840 to 1335 and its box starts at 960; in the opposite
    // order the label would cover part of the box.
    for (int r = 1; r <= 6; ++r)
        add({.name = numbered_name("txtR", r), .kind = Kind::TextBox, .container = "FrameRecExistente",
             .accessible_name = numbered_name("Recurso existente ", r), .description = "Somente algarismos, até 2",
             .left = 240 + column(r), .top = line(r), .width = 500, .height = 285, .hidden = true, .tab_index = r,
             .max_length = 2, .key_press = &FrmPrincipal::txtR_KeyPress});
    add({.name = "btnOkRecExist", .kind = Kind::Button, .container = "FrameRecExistente", .caption = "Ok",
         .accessible_name = "Ok dos recursos existentes", .left = 240, .top = 1440, .width = 1320, .height = 495,
         .tab_index = 7, .click = &FrmPrincipal::btnOkRecExist_Click});

    add({.name = "btnSair", .kind = Kind::Button, .caption = "&Sair",
         .description = "Pergunta antes de encerrar o programa", .left = 7080, .top = 240, .width = 1215,
         .height = 855, .tab_index = 71, .click = &FrmPrincipal::btnSair_Click});
    add({.name = "btnNovo", .kind = Kind::Button, .caption = "&Limpar",
         .description = "Apaga a transcrição, o vetor disponível e o aviso de deadlock", .left = 7080, .top = 1200,
         .width = 1215, .height = 855, .disabled = true, .tab_index = 70, .click = &FrmPrincipal::btnNovo_Click});

    // The grids: the focus runs along each row, then to the next.
    const auto grid = [&add](const char* family_name, const char* frame, const char* matrix, int first_tab,
                              auto width) {
        // Thirty boxes are enough for the largest choice the options offer, 5 processes by 6
        // resources.
        for (int k = 1; k <= 30; ++k) {
            const auto [i, j] = calculo::box_cell(k);
            // The box at row 2, column 3 has left 120 + 480 * 2 = 1080 and top 600 + 360 = 960.
            // Only the first three boxes have a limit of 2 characters; the 0 of the others leaves
            // the limit to create_widget.
            add({.name = numbered_name(family_name, k), .kind = Kind::TextBox, .container = frame,
                 .accessible_name = QStringLiteral("%1, processo %2, recurso %3").arg(matrix).arg(i).arg(j),
                 .description = k <= 3 ? "Até 2 caracteres" : "",
                 .left = 120 + 480 * (j - 1), .top = 600 + 360 * (i - 1), .width = width(i, j), .height = 285,
                 .hidden = true, .tab_index = first_tab + k - 1, .max_length = k <= 3 ? 2 : 0});
        }
    };

    add({.name = "FrameAloCorrente", .kind = Kind::Frame, .caption = "Alocação Corrente", .left = 0, .top = 2160,
         .width = 4400, .height = 2535, .disabled = true, .tab_index = 73});
    // The box at row 1, column 5 starts at 2040 and ends at 2655, so it runs 135 twips under the
    // box of column 6, which starts at 2520 and is drawn later. When that one is hidden, the whole
    // width shows.
    grid("txtLinha", "FrameAloCorrente", "Alocação", 8, [](int i, int j) {
        if (i == 1 && j == 5) return 615;
        if (i > 1 && j == 1) return 495;
        return 500;
    });
    add({.name = "btnFinalizaMC", .kind = Kind::Button, .container = "FrameAloCorrente", .caption = "Finalizar",
         .accessible_name = "Finalizar alocação", .description = "Calcula o vetor disponível", .left = 3120,
         .top = 600, .width = 1065, .height = 1695, .tab_index = 38, .click = &FrmPrincipal::btnFinalizaMC_Click});

    add({.name = "lblDeaLock", .kind = Kind::WarningLabel, .caption = "DEALOCK",
         .description = "O cálculo parou: os processos restantes não podem prosseguir", .left = 120, .top = 4800,
         .width = 4095, .height = 615, .hidden = true, .tab_index = 97});

    add({.name = "FrameRequisicoes", .kind = Kind::Frame, .caption = "Requisições", .left = 120, .top = 5400,
         .width = 4400, .height = 2775, .disabled = true, .tab_index = 74});
    // The first grid takes tab indexes 8 to 37 and its button 38; this one goes on with 39 to 68
    // and its button has 69. A change in the number of boxes would have to move these starting
    // values too.
    grid("txtReq", "FrameRequisicoes", "Requisição", 39, [](int, int) { return 500; });
    add({.name = "btnFinalizaMR", .kind = Kind::Button, .container = "FrameRequisicoes", .caption = "Finalizar",
         .accessible_name = "Finalizar requisições", .description = "Calcula a detecção de deadlock",
         .left = 3120, .top = 600, .width = 1185, .height = 1815, .tab_index = 69,
         .click = &FrmPrincipal::btnFinalizaMR_Click});

    add({.name = "LabelVD", .kind = Kind::VectorLabel, .accessible_name = "Vetor disponível", .left = 120,
         .top = 8280, .width = 4335, .height = 735, .tab_index = 96});
    add({.name = "ListBox3", .kind = Kind::List, .accessible_name = "Transcrição do cálculo", .left = 4560,
         .top = 2160, .width = 3735, .height = 6975, .tab_index = 95});
    return t;
}

const std::vector<Control>& all_controls() {
    // Built at the first call and kept until the program ends, so references to its rows stay
    // valid, those from control_named included. Nothing may change the table afterwards.
    static const std::vector<Control> table = control_rows();
    return table;
}

const Control& control_named(const QString& name) {
    const auto& table = all_controls();
    const auto row = std::find_if(table.begin(), table.end(), [&name](const Control& c) { return c.name == name; });
    // A name that is not in the table is a mistake in the program and not in its input: qFatal
    // ends the program, and the row below is never read past the end.
    if (row == table.end()) qFatal("no control %s in the table", qPrintable(name));
    return *row;
}

namespace {

QFont sized_font(const QWidget* widget, double points) {
    // Starts from the widget's own font, so that family and style stay and only the size changes.
    // The size may be a fraction, as 13.5 is.
    QFont font_value = widget->font();
    font_value.setPointSizeF(points);
    return font_value;
}

// Fills the label's background with the colour and sets its text colour,
// in every state; the other colours follow the palette.
void paint_label(QLabel* label, const QColor& background, const QColor& text) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    label->setPalette(colours);
    // A plain label does not paint its Window colour by itself; without this the background set
    // above would not be seen.
    label->setAutoFillBackground(true);
}

// Does only what differs from kind to kind. The parent given to each new widget owns it and
// destroys it.
QWidget* create_widget(const Control& c, QWidget* parent) {
    switch (c.kind) {
    case Kind::Frame:
        return new toolkit::Frame(c.caption, parent);
    case Kind::EtchedFrame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case Kind::Option: {
        auto* option = new toolkit::OptionButton(c.caption, parent);
        option->setChecked(c.checked);
        toolkit::join_option_group(option, c.value);
        return option;
    }
    case Kind::Button: {
        auto* button = new QPushButton(c.caption, parent);
        // Enter presses the focused button too. Outside a dialog this makes
        // no button the window's default.
        button->setAutoDefault(true);
        return button;
    }
    case Kind::TextBox: {
        // Box 1 of a grid gets its 2 from the table; box 4 has 0 there and gets MaxTextLength, so
        // that no box is left without a limit.
        const int limit = c.max_length > 0 ? c.max_length : static_cast<int>(calculo::MaxTextLength);
        auto* box = new toolkit::TextBox(limit, parent);
        // The box is the filter's parent, so the filter lasts as long as the box and goes with it.
        box->installEventFilter(new AltWithoutText(box));
        return box;
    }
    case Kind::Label:
        return new QLabel(c.caption, parent);
    case Kind::WarningLabel: {
        auto* label = new toolkit::AlertLabel(c.caption, parent);
        const QColor yellow(255, 255, 0);
        paint_label(label, QColor(255, 0, 0), yellow);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(2);
        label->setFont(sized_font(label, 24));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case Kind::VectorLabel: {
        auto* label = new toolkit::ValueLabel(c.caption, parent);
        // Its own dark text, which a dark palette's light text would make
        // unreadable on the fixed grey.
        const QColor black(0, 0, 0);
        paint_label(label, QColor(224, 224, 224), black);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setFont(sized_font(label, 13.5));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);  // values longer than two digits may take two lines
        return label;
    }
    case Kind::List: {
        auto* list = new toolkit::FirstLetterList(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A long line stays whole on one row, neither wrapped nor ended with dots, and is read
        // with the horizontal scroll bar.
        list->setWordWrap(false);
        list->setTextElideMode(Qt::ElideNone);
        return list;
    }
    }
    // Reached only by a value outside Kind, since each of its nine kinds returns above;
    // create_unconnected_control counts on getting a widget. A new kind needs its own case.
    return nullptr;
}

}  // namespace

QWidget* create_unconnected_control(const Control& control, QWidget* parent) {
    QWidget* widget = create_widget(control, parent);
    widget->setObjectName(control.name);
    // Geometry is relative to the parent, so the parent passed in must be the widget of the row's
    // container, or the window when the row names none.
    widget->setGeometry(toolkit::pixels(control.left, control.top, control.width, control.height));
    // Qt shows children along with their parent, except those hidden explicitly, so this keeps the
    // widget out of sight when the window opens.
    if (control.hidden) widget->hide();
    if (control.disabled) widget->setEnabled(false);
    // "&Limpar" is announced as "Limpar". The mark is removed from a copy, and the row keeps it
    // for the button's access key.
    widget->setAccessibleName(control.accessible_name.isEmpty() ? QString(control.caption).remove('&')
                                                                : control.accessible_name);
    widget->setAccessibleDescription(control.description);
    // The cast is not checked at run time: only a TextBox row may have a KeyPress handler.
    if (control.key_press) new toolkit::KeyPressHook(static_cast<QLineEdit*>(widget), control.key_press);
    return widget;
}

QWidget* create_control(const Control& control, QWidget* parent, FrmPrincipal& form) {
    QWidget* widget = create_unconnected_control(control, parent);
    // Only a Button row may have a Click handler, as this cast is not checked either. The
    // handler's pointer is copied into the lambda, but the form is held by reference and must
    // still exist when the button is clicked.
    if (control.click)
        form.connect_click(static_cast<QPushButton*>(widget), [&form, h = control.click] { (form.*h)(); });
    return widget;
}

}  // namespace janela
