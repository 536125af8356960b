// The hardware info list FurInf at the top of the property panel, and the manual hardware edit
// of the group "Фурнитура".
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "platform/ui/ObjectName.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// An item's TFurInfo: its text is the item's, these roles hold the rest.
constexpr int FrameRole = Qt::UserRole;
// 1 is an error and 0 a normal line; a row without this value is painted black on white.
constexpr int KindRole = Qt::UserRole + 1;

// One line per item, whatever line breaks its text holds, on the colours of its kind.
class TFurInfoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Replaces the base painting completely, so the selection has to be shown here as well, by a
    // stronger back colour and white text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QString text = index.data(Qt::DisplayRole).toString();
        // Line breaks go without a space in their place, so "A\r\nB" is painted as "AB". The item
        // itself keeps them, and the hint shows the full text.
        text.remove(QStringLiteral("\r\n"));
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\r'));
        const bool selected = option.state & QStyle::State_Selected;
        QColor back = Qt::white;
        QColor fore = Qt::black;
        const QVariant kind = index.data(KindRole);
        // An unselected error is black on light red (255, 128, 128); selected, it is white on full
        // red. Normal lines use the two greens in the same way.
        if (kind == QVariant(0) || kind == QVariant(1)) {
            const bool error = kind.toInt() == 1;
            if (selected) {
                back = error ? QColor(255, 0, 0) : QColor(0, 128, 0);
                fore = Qt::white;
            } else
                back = error ? QColor(255, 128, 128) : QColor(128, 255, 128);
        }
        // The same painter draws the rows that follow, so its pen is put back afterwards.
        painter->save();
        painter->fillRect(option.rect, back);
        painter->setPen(fore);
        painter->drawText(option.rect.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          text);
        painter->restore();
    }
};

// The hint of FurInf follows the mouse over its items.
class TFurInfHintFilter final : public TWindowHook {
public:
    explicit TFurInfHintFilter(TForm2 *window) : TWindowHook(window), m_window(window) {}

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_window->FurInfMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        // False lets the list handle the event as usual.
        return false;
    }

private:
    TForm2 *m_window;
};

} // namespace

// HandFur must already have been created by BuildEditTools.
void TForm2::BuildFurInfo() { connect(HandFur, &QPushButton::clicked, this, &TForm2::HandFurClick); }

void TForm2::BuildFurInfoLists()
{
    auto *info = vh::ui::named(new QListWidget(pnErr), "FurInf");
    pnErr->layout()->addWidget(info);
    // setItemDelegate does not take ownership, so the list is made the delegate's parent and
    // deletes it.
    info->setItemDelegate(new TFurInfoDelegate(info));
    // Without tracking, mouse moves would arrive only while a button is held. They go to the
    // viewport, which is why the filter sits there and its positions suit itemAt.
    info->setMouseTracking(true);
    info->viewport()->installEventFilter(new TFurInfHintFilter(this));
    FurInf = info;
    auto *sashLines = vh::ui::named(new QListWidget(nbFurn->Body()), "ListView2");
    nbFurn->BodyLayout()->addWidget(sashLines);
    ListView2 = sashLines;
}

// Compares addresses and never reads the frame. The index is written only when a row is found, so
// the caller sets its own starting value.
QListWidgetItem *TForm2::FindFurInfoItem(const TMainFrame *frame, int *index) const
{
    for (int i = 0; i < FurInf.count(); ++i)
        if (FurInf.item(i)->data(FrameRole).value<quintptr>() == quintptr(frame)) {
            if (index)
                *index = i;
            return FurInf.item(i);
        }
    return nullptr;
}

// Keeps one row per sash: a known sash has its text and kind replaced, so an error turns back to
// normal in place.
void TForm2::SetFurInfoItem(TMainFrame *sash, const QString &text, bool error)
{
    QListWidgetItem *item = FindFurInfoItem(sash);
    if (!item) {
        item = new QListWidgetItem;
        item->setData(FrameRole, QVariant::fromValue(quintptr(sash)));
        FurInf.addItem(item);
    }
    item->setText(text);
    item->setData(KindRole, error ? 1 : 0);
}

void TForm2::RemoveFurInfoItem(TMainFrame *frame)
{
    int index = -1;
    // takeItem gives up ownership, so the row is deleted here; an unknown frame changes nothing.
    if (FindFurInfoItem(frame, &index))
        delete FurInf.takeItem(index);
}

bool TForm2::HasFurError() const
{
    for (int i = 0; i < FurInf.count(); ++i)
        if (FurInf.item(i)->data(KindRole).toInt() == 1)
            return true;
    return false;
}

// Over the empty part of the list there is no item, and the hint is hidden.
void TForm2::FurInfMouseMove(QPoint point)
{
    if (QListWidgetItem *item = FurInf->itemAt(point)) {
        FurInf->setToolTip(item->text());
        QToolTip::showText(FurInf->viewport()->mapToGlobal(point), item->text(), FurInf);
    } else
        QToolTip::hideText();
}

void TForm2::AddSashListItem(const QString &text, TMainFrame * /*sash*/) { ListView2.addItem(text); }

void TForm2::ClearSashList() { ListView2.clear(); }

// Edits the sashes of the block's first frame. If the dialog is missing or returns false, the list
// and the modified marks stay as they are.
void TForm2::HandFurClick()
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode != TEditMode::Main || frames.isEmpty())
        return;
    TMainFrame *frame = frames.first();
    std::vector<TMainFrame *> sashes;
    for (TMainFrame *sash : frame->Sashes)
        sashes.push_back(sash);
    if (!Dialogs || !Dialogs->EditSashHardware(this, sashes))
        return;
    // The lines are rebuilt for all the sashes passed to the dialog, so the old ones must go first
    // or they would appear twice.
    ListView2.clear();
    for (TMainFrame *sash : sashes) {
        ListView2.addItems(sash->InfoLines);
        sash->ClearSashOptionBlock();
    }
    SetModified(true);
    frame->SetModified(true);
}
