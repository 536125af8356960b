/*
 * Widens header columns that are too narrow for their captions. An event filter on the application
 * catches each header as it is shown and hands it to FitColumnsToCaptions, which fits it at once
 * and connects it for later refits.
 */
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>

namespace vh::ui {
namespace {

const char FittedProperty[] = "vhColumnsFitToCaptions";

void Fit(QHeaderView &header)
{
    if (header.orientation() != Qt::Horizontal || !header.model())
        return;
    for (int section = 0; section < header.count(); ++section) {
        // Only sections the user can drag are touched; stretched, fixed or content-sized ones get
        // their width from the header's own rules.
        if (header.isSectionHidden(section) || header.sectionResizeMode(section) != QHeaderView::Interactive)
            continue;
        // Widths only grow: with 140 needed, 100 becomes 140 and 200 stays.
        if (const int needed = header.sectionSizeHint(section); header.sectionSize(section) < needed)
            header.resizeSection(section, needed);
    }
}

// Fits each column header as it is shown.
class CaptionFitter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *header = qobject_cast<QHeaderView *>(watched))
                FitColumnsToCaptions(*header);
        // False passes the event on, so the header still handles its own show.
        return false;
    }
};

} // namespace

void FitColumnsToCaptions(QHeaderView &header)
{
    Fit(header);
    // A header can be shown many times; the property keeps its signals from being connected again
    // each time.
    if (header.property(FittedProperty).toBool())
        return;
    header.setProperty(FittedProperty, true);
    QPointer<QHeaderView> guarded(&header);
    const auto refit = [guarded] {
        if (guarded)
            Fit(*guarded);
    };
    QObject::connect(&header, &QHeaderView::sectionCountChanged, &header, refit);
    if (QAbstractItemModel *model = header.model()) {
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, &header, refit);
        QObject::connect(model, &QAbstractItemModel::modelReset, &header, refit);
    }
}

void KeepColumnsFitToCaptions()
{
    // The application owns the filter, and the pointer clears itself when that application is
    // destroyed, so a later application gets a filter of its own.
    static QPointer<CaptionFitter> fitter;
    if (!fitter && qApp) {
        fitter = new CaptionFitter(qApp);
        qApp->installEventFilter(fitter);
    }
}

} // namespace vh::ui
