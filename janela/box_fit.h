#pragma once
// Whether a scenario's texts fit the window's boxes.

#include <string>

#include "cenario/scenario.h"

namespace janela {

// Empty when typing could put each of the scenario's texts into its box
// (each box's length limit and key filter, as the window's table of controls
// gives them), else where the first one does not fit and why, as the window
// refuses such a file. An avoidance scenario goes to the banker's window's
// boxes, a detection scenario to the main window's.
std::string fits_the_boxes(const cenario::Scenario& c);

}  // namespace janela
