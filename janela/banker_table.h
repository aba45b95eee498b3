#pragma once
// The one description of the controls of the banker's window, in the main
// window's kinds and look: its frames, option groups and grids of boxes.

#include <QString>
#include <vector>

#include "control_table.h"

namespace janela {

// The window's client area, in twips.
inline constexpr int BankerClientWidth = 10260;
inline constexpr int BankerClientHeight = 9360;

// Every control, each container before what it holds, in reading order,
// which is also the order of the keyboard focus (tab_index); the numbered
// families come from the main window's rules. No row has a Click handler:
// the banker's window connects its buttons by name.
const std::vector<Control>& banker_controls();

// The row of the control of that name, which is in the table.
const Control& banker_control_named(const QString& name);

}  // namespace janela
