#pragma once
#include <QString>

// The in-place editor of a dimension value: a borderless line edit on the design window.
// Its key-down, key-press and exit events go to the handlers of the dimension line it was made
// for (TSizeLine::ApplySize, TSizeLine::EditKeyPress, TSizeLine::EditExit) while they are
// attached.
class TSizeEdit {
public:
    virtual ~TSizeEdit() = default;

    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const QString &name, int height) = 0;

    // Placement in the window's client coordinates.
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;

    virtual void SetHandlersAttached(bool attached) = 0;
};
