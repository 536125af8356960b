#pragma once
#include <QObject>

class TForm2;

// An event filter that hands events of a design window's widgets to the window. The window deletes
// its hooks first when it is destroyed, so no event of its dying widgets reaches a half-destroyed
// window.
class TWindowHook : public QObject {
public:
    explicit TWindowHook(QObject *window) : QObject(window) {}
};
