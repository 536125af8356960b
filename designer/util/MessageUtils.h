#pragma once
#include <QString>

// The designer-wide message box, captioned "Varnholt.Vozovadiduv". All of it runs on the main
// thread and is not re-entrant: the answer log and the silent mode are process-wide.

// While true (around unattended work), ShowMsg shows nothing and answers with the default of
// its button set. The main window sets and clears it.
extern bool SilentMode;

// Shows text with Windows message box flags (buttons, icon) and returns the button pressed.
// While an answer log is kept and bypassLog is false, a text already answered is not asked
// again: its logged answer is returned.
int ShowMsg(const QString &text, int flags, bool bypassLog = false);

// Drops the answer log; with stop false a new empty one starts (an order was opened), with
// stop true none is kept and every message is asked (the order was saved).
void ResetMsgLog(bool stop);
