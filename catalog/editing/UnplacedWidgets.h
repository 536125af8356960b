#pragma once
#include <memory>

class QWidget;

// Holds the widgets a page makes before it fills its tab: a layout that takes one reparents it, and
// those never placed (a tab never opened) are deleted with the holder instead of left behind.
class TUnplacedWidgets {
public:
    TUnplacedWidgets();
    ~TUnplacedWidgets();
    TUnplacedWidgets(const TUnplacedWidgets &) = delete;
    TUnplacedWidgets &operator=(const TUnplacedWidgets &) = delete;

    template <class Widget>
    Widget *keep(Widget *widget)
    {
        widget->setParent(FHolder.get());
        return widget;
    }

private:
    std::unique_ptr<QWidget> FHolder;
};
