#pragma once
#include <QIcon>
#include <QString>

// The icon of a tool button by its icon-theme name ("document-save"), from the pictures built
// into the program (designer/ui/CMakeLists.txt lists them), so the tool bars look the same on any
// desktop. A null icon for a name that is not built in.
QIcon ToolIcon(const QString &name);
