#pragma once
#include <QString>

class QKeyEvent;

// The key filter of the sketch editor's number boxes: digits, Backspace and one comma pass; any
// other character is refused. Keys without a character (arrows, Delete) pass. Text is the box's
// text before the key.
bool RefusedNumberKey(const QKeyEvent &Event, const QString &Text);
