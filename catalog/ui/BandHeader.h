#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QAbstractItemView;
class QHeaderView;

// A band of a grid's head: a caption over a run of columns.
struct TGridBand {
    QString Caption;
    int Columns = 1;
};

// The band captions of a grid, drawn over its column captions: each band as wide as its columns
// are, following their widths and the grid's scrolling.
class TBandHeader : public QWidget {
    Q_OBJECT
public:
    TBandHeader(QAbstractItemView *view, QHeaderView *header, std::vector<TGridBand> bands, QWidget *parent = nullptr);

    const std::vector<TGridBand> &Bands() const { return FBands; }
    // The band over a column; -1 for a column no band covers.
    int BandOf(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHeaderView *FHeader;
    std::vector<TGridBand> FBands;
};

// The grid under its band captions, in one box.
QWidget *WithBands(QAbstractItemView *view, QHeaderView *header, std::vector<TGridBand> bands);
