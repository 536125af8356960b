#pragma once
#include <QString>

class QMainWindow;

// The main window's menu bar and tool bars, built from one table each. Every entry is a command
// (vh::ui::Command) whose object name is the name the command parts use ("N13", "miClearCache",
// "ToolButton7"); a sub-menu's own action and a separator carry the name of their entry. The
// action's data is the entry's tag: 1 a hot-key category, 2 a command, 0 neither. A command stays
// disabled until its handler is given by name.

// Menu tags of the hot-key set.
inline constexpr int MenuCategoryTag = 1;
inline constexpr int MenuCommandTag = 2;

// The menu bar of window.
void BuildMainMenu(QMainWindow &window);
// The two tool bars ("ToolBar1", "ToolBar2") with the close button "btClose": each tool button
// shows its icon and has its caption as tool tip.
void BuildToolBars(QMainWindow &window);
