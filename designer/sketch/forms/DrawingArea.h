#pragma once
#include <QWidget>

class TfmDrawing;

// The drawing area of the sketch window: shows the window's composite picture and hands its
// mouse events, in its own pixels, to the window.
class TDrawingArea : public QWidget {
public:
    explicit TDrawingArea(TfmDrawing &Form);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    TfmDrawing &FForm;
};
