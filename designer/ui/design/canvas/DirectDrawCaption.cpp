// The picture caption of the canvas: order, position, marking and count, the articles of the
// first construction, the outer-axes note, the mark text and the side text, placed against the
// property panel.
#include "designer/core/SystemParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QAction>
#include <QLineEdit>
#include <QStringList>

namespace {

// One piece of the caption row. CaptionItems lists the pieces in drawing order, and DrawCaption
// sets them from left to right, leaving gap pixels after a piece's text before the next one
// starts.
struct TCaptionItem {
    QString text;
    int gap = 0;
};

// Labels stand at even places, values at odd ones.
QList<TCaptionItem> CaptionItems(const TForm2 &window)
{
    QList<TCaptionItem> items;
    // An empty list means no caption row in the other modes. DrawCaption still goes on to the
    // notes beside the property panel.
    if (window.EditMode != TEditMode::Main && window.EditMode != TEditMode::BlockLayout)
        return items;
    // The order number keeps its place in the list even when its text is empty. Dropping it would
    // shift the later pieces by one and swap the label and value fonts.
    items = {{QStringLiteral("Заказ №"), 5},
             {MainWindow ? MainWindow->OrderNumberText() : QString(), 2},
             {QStringLiteral("поз."), 2}};
    if (window.EditMode == TEditMode::Main) {
        items.append({window.Edit2->text() + QStringLiteral(" (") + QString::number(window.PosNumber) + QLatin1Char(')'),
                      100});
        items.append({QStringLiteral("кол-во:"), 0});
        items.append({window.PositionButton ? QString::number(window.PositionButton->ItemCount()) : QString(), 2});
    } else {
        // A block layout covers several positions, so the brackets hold the number of each linked
        // button: with "A" in Edit2 and buttons 3 and 4 the text is "A (3,4)".
        QStringList numbers;
        for (const TSpeedPos *button : window.BlockLinkButtons)
            numbers.append(QString::number(button->PositionNumber()));
        items.append({window.Edit2->text() + QStringLiteral(" (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')'),
                      100});
    }
    return items;
}

// The material is named just for a block of exactly one construction, while the unprojected note
// goes in front of it whatever the number of constructions. An empty result makes DrawCaption skip
// the mark.
QString MarkText(const TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    QString mark;
    if (frames.size() == 1 && frames.first()->WoodKind() == TWoodKind::WoodAluminium)
        mark = QStringLiteral("Дерево-Al");
    if (window.Unprojected)
        mark.prepend(QStringLiteral("НЕПРОЕКТИРУЕМАЯ позиция   "));
    return mark;
}

} // namespace

void TDirectDraw::DrawCaption(vh::gdi::DeviceContext &dc)
{
    if (!Drawing() || !BoundControl)
        return;
    const TForm2 &window = *BoundControl;
    // Font, alignment and background mode are remembered here and put back at the end, so that the
    // caller's later drawing through the same dc is not changed.
    const vh::gdi::Font oldFont = dc.CurrentFont();
    const unsigned oldAlign = dc.SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_LEFT);
    const vh::gdi::BkMode oldMode = dc.SetBkMode(vh::gdi::BkMode::Transparent);

    // In the canvas's own coordinates, so the caption stays with the picture wherever the
    // window is on the screen.
    int x = 70;
    const QList<TCaptionItem> items = CaptionItems(window);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The font follows the parity of the index, which is why labels and values must alternate
        // strictly in the list.
        dc.SelectFont(i % 2 == 0 ? Font19 : Font20);
        const vh::gdi::TSize extent = dc.GetTextExtent(items[i].text);
        dc.TextOut(x, 50, items[i].text);
        // The measured width moves the pen on: a first label 60 pixels wide with gap 5 puts the
        // next piece at 70 + 60 + 5 = 135. Measuring has to follow SelectFont, since the extent
        // depends on the selected font.
        x += extent.cx + items[i].gap;
    }
    // Here x already stands behind the last piece and its gap, so the articles follow the row
    // however long it became.
    if (window.EditMode == TEditMode::Main && SHOW_ART == 1) {
        if (const QList<TMainFrame *> frames = window.BlockFrames(); !frames.isEmpty()) {
            dc.SelectFont(Font19);
            dc.TextOut(x + 70, 50, frames.first()->BlockText);
        }
    }

    const QRect props = window.PropsRectOnCanvas();
    if (window.tbSizeOutAxes->isChecked()) {
        dc.SelectFont(Font20Vertical);
        dc.SetTextAlign(vh::gdi::TA_CENTER | vh::gdi::TA_BOTTOM);
        // The anchor is the middle of the panel's left edge: a top of 100 and a height of 400 give
        // y = 300.
        dc.TextOut(props.left(), props.height() / 2 + props.top(), QStringLiteral("Размеры: ось импоста наружная"));
    }
    if (const QString mark = MarkText(window); !mark.isEmpty()) {
        dc.SelectFont(Font20);
        // Right alignment makes the text grow leftwards from a point 10 pixels before the panel,
        // so a longer mark does not run under it.
        dc.SetTextAlign(vh::gdi::TA_RIGHT | vh::gdi::TA_TOP);
        dc.TextOut(props.left() - 10, props.top() + 10, mark);
    }
    if (const QString side = window.GetViewSideText(); !side.isEmpty()) {
        dc.SelectFont(Font20);
        // The text ends at the panel's lower left corner. GetViewSideRect works out its click area
        // from the same corner, so the two must be changed together.
        dc.SetTextAlign(vh::gdi::TA_RIGHT | vh::gdi::TA_BOTTOM);
        dc.TextOut(props.left(), props.top() + props.height(), side);
    }

    dc.SelectFont(oldFont);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
}
