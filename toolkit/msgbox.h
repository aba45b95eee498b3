#pragma once
// The modal message box the handlers use.

#include <QString>

namespace toolkit {

inline constexpr const char* TituloPrograma = "DeadLock";

// The button codes: only OK, without an icon; OK and Cancel, with the
// question-mark icon.
enum MsgBoxButtons { OkOnly = 0, OkCancelQuestion = 33 };

// The answer for OK. Any other answer (Cancel, Esc, the close box) is 2.
inline constexpr int MsgBoxOk = 1;

// Shows the box and waits until it is closed. Without a title the box shows
// the program's title.
int MsgBox(const QString& prompt, MsgBoxButtons buttons = OkOnly, const QString& title = {});

}  // namespace toolkit
