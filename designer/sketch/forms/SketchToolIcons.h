#pragma once
#include <QIcon>
#include <QString>

// The picture of a tool button of the sketch window, by the button's name ("tbPoint", ...):
// a small line drawing of what the tool makes; an empty icon for any other name.
QIcon SketchToolIcon(const QString &ButtonName);
