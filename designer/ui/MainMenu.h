#pragma once
#include <QString>

class QMainWindow;

// The main window's menu bar and tool bars, built from one table each. Every entry is a QAction
// whose object name is the name the command parts use ("N13", "miClearCache", "ToolButton7");
// a sub-menu's own action carries the name of its entry. The action's data is the entry's tag:
// 1 a hot-key category, 2 a command, 0 neither. Handlers are connected by name as their parts
// arrive.

// Menu tags of the hot-key set.
inline constexpr int MenuCategoryTag = 1;
inline constexpr int MenuCommandTag = 2;

// The menu bar of window.
void BuildMainMenu(QMainWindow &window);
// The two tool bars ("ToolBar1", "ToolBar2") and the close button "btClose".
void BuildToolBars(QMainWindow &window);
