#pragma once
#include <QDialog>
#include <QImage>

class QLabel;

// The window of the diagnostic pictures: one bitmap from the top left corner of the client area,
// clipped by the window's edges, never scaled or scrolled. Made for one picture.
class TTstImgFrm : public QDialog {
    Q_OBJECT
public:
    explicit TTstImgFrm(QWidget *owner = nullptr);

    // Image1 takes a copy of the bitmap.
    void SetImage(const QImage &bitmap);

    QLabel *Image1 = nullptr;
};

// The picture window while it is shown; none otherwise.
extern TTstImgFrm *TstImgFrm;
