#pragma once
// The one description of the controls of FrmPrincipal.

#include <QString>
#include <vector>

class QWidget;

namespace janela {

class FrmPrincipal;

enum class Kind {
    Frame,         // a frame with a caption
    EtchedFrame,   // a frame without caption drawn as an etched rectangle
    Option,        // an option button; those of one frame form one group
    Button,        // a command button
    TextBox,       // a single-line text box
    Label,         // a plain left-aligned label
    WarningLabel,  // yellow on red, sunken, 24 points, centred; an alert
    VectorLabel,   // dark on light grey, single border, 13.5 points, centred
    List,          // the transcript: one column, single selection, first-letter search
};

// Places and sizes in twips, from the top-left corner of the container.
struct Control {
    QString name{};
    Kind kind = Kind::Label;
    QString container{};  // empty: the window itself
    QString caption{};
    // What assistive technology announces; an empty name is the caption
    // without its access-key mark.
    QString accessible_name{};
    QString description{};
    int left = 0, top = 0, width = 0, height = 0;
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    int value = 0;  // option buttons: the number choosing it stands for
    int tab_index = 0;
    int max_length = 0;  // text boxes: 0 is no limit of the table's own, the longest a box holds
    void (FrmPrincipal::*click)() = nullptr;  // buttons: the Click handler
    void (*key_press)(int& KeyAscii) = nullptr;  // text boxes: the KeyPress handler
};

// The window's client area and its place on the screen, in twips.
inline constexpr int ClientLeft = 3060;
inline constexpr int ClientTop = 735;
inline constexpr int ClientWidth = 8595;
inline constexpr int ClientHeight = 9360;

// Every control, each container before what it holds and in drawing order
// (later ones on top); the numbered families come from their rules.
const std::vector<Control>& all_controls();

// The row of the control of that name, which is in the table.
const Control& control_named(const QString& name);

// A widget of the control's kind, look, caption, place and initial state,
// with its handlers connected to the form.
QWidget* create_control(const Control& control, QWidget* parent, FrmPrincipal& form);

// The same widget with its KeyPress handler but no Click handler, for a
// window of the same look whose handlers are not FrmPrincipal's.
QWidget* create_unconnected_control(const Control& control, QWidget* parent);

}  // namespace janela
