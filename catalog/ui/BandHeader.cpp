/*
 * Paints a strip of band captions above a grid's columns and, through WithBands, joins strip and
 * view in one box with no gap. Bands hold only column counts, so BandOf and paintEvent both add
 * them up from column 0, and the order of the list must match the header's logical columns. No
 * geometry is stored: signals from the header and the scroll bar ask for a repaint, and paintEvent
 * reads the positions afresh.
 */
#include "catalog/ui/BandHeader.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

TBandHeader::TBandHeader(QAbstractItemView *view, QHeaderView *header, std::vector<TGridBand> bands, QWidget *parent)
    : QWidget(parent), FHeader(header), FBands(std::move(bands))
{
    setObjectName(view->objectName() + QStringLiteral("Bands"));
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

int TBandHeader::BandOf(int column) const
{
    int first = 0;
    for (size_t band = 0; band < FBands.size(); ++band) {
        // With bands of 2 and 3 columns, column 3 is outside 0..1, first becomes 2, and 2..4 gives
        // band 1; column 5 gives -1.
        if (column >= first && column < first + FBands[band].Columns)
            return static_cast<int>(band);
        first += FBands[band].Columns;
    }
    return -1;
}

QSize TBandHeader::sizeHint() const { return {FHeader->sizeHint().width(), FHeader->sizeHint().height()}; }

void TBandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The grid and the bands start at one place; the column captions begin after the row captions.
    const int offset = FHeader->geometry().left();
    int first = 0;
    for (const TGridBand &band : FBands) {
        int left = -1, width = 0;
        for (int column = first; column < first + band.Columns && column < FHeader->count(); ++column) {
            // Hidden columns add no width, and the first visible one sets the left edge; a band
            // whose columns are all hidden is not drawn.
            if (FHeader->isSectionHidden(column))
                continue;
            if (left < 0)
                left = FHeader->sectionViewportPosition(column);
            width += FHeader->sectionSize(column);
        }
        first += band.Columns;
        if (left < 0 || width == 0)
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = QRect(offset + left, 0, width, height());
        option.text = band.Caption;
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

QWidget *WithBands(QAbstractItemView *view, QHeaderView *header, std::vector<TGridBand> bands)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TBandHeader(view, header, std::move(bands), box));
    // The layout makes box the parent of the view, so deleting box deletes the view too.
    layout->addWidget(view);
    return box;
}
