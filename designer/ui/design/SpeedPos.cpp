// The position button: its appearance, the bar's layout and the renumbering of the products
// when a product button goes.
#include "designer/ui/design/SpeedPos.h"

#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"

#include <QScrollArea>
#include <algorithm>

namespace {

constexpr int CompactWidth = 23;
constexpr int ProductWidth = 30;
constexpr int PositionWidth = 40;

// The batch that lays out the bars of the buttons made while it lives; none.
TSpeedPos::TLayoutBatch *ActiveLayoutBatch = nullptr;

// The scroll area that shows the bar; none.
QScrollArea *ScrollerOf(const QWidget *bar)
{
    // The search climbs through all ancestors because a QScrollArea keeps its widget inside a
    // viewport, so the area is not the bar's direct parent.
    for (QWidget *up = bar ? bar->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    return nullptr;
}

QList<QWidget *> ControlsOf(const QWidget *bar) { return bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly); }

// The bar's buttons in the order they were added.
QList<TSpeedPos *> ButtonsOf(const QWidget *bar)
{
    return bar ? bar->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly) : QList<TSpeedPos *>{};
}

// A scrolled bar is as wide as its controls, so that its scroller can scroll to the last one.
void MeasureBar(QWidget *bar)
{
    int right = 0;
    // right() is the last pixel inside the control, hence the + 1: a control at 40 with width 30
    // ends at 69 and needs 70. An empty bar gets 0.
    for (const QWidget *control : ControlsOf(bar))
        right = std::max(right, control->geometry().right() + 1);
    bar->setMinimumWidth(right);
}

} // namespace

TSpeedPos::TSpeedPos(QWidget *bar, int32_t product, bool compact, int32_t number, int32_t quantity, int32_t orderId,
                     TForm2 *window)
    : QToolButton(bar), FWindow(window), FNumber(number), FProduct(product), FQuantity(quantity),
      FCompact(compact ? 1 : 0), FOrderId(orderId)
{
    // Product 0 marks a position's own button, captioned with the number alone; number 3 with
    // product 2 reads "3Б". RelayoutBar later reads the number back from this caption.
    setText(product ? QString::number(number) + ProductLetter(product) : QString::number(number));
    setAutoRaise(true);
    setCheckable(true);
    setAcceptDrops(true);
    setMouseTracking(true);
    setFixedWidth(compact ? CompactWidth : product ? ProductWidth : PositionWidth);
    connect(this, &QToolButton::clicked, this, [this] { GoToPosition(); });
    if (bar) {
        setFixedHeight(std::max(bar->height(), minimumSizeHint().height()));
        // A child added to a parent that is already visible stays hidden until it is shown.
        show();
        if (ActiveLayoutBatch)
            ActiveLayoutBatch->Defer(bar);
        else
            RelayoutBar(bar);
    }
}

// Batches nest: each remembers the one active before it, so they must end in reverse order of
// creation, as local variables do.
TSpeedPos::TLayoutBatch::TLayoutBatch() : Outer(ActiveLayoutBatch) { ActiveLayoutBatch = this; }

TSpeedPos::TLayoutBatch::~TLayoutBatch()
{
    ActiveLayoutBatch = Outer;
    // An inner batch passes its bars outwards, so a bar is laid out once, when the outermost batch
    // ends. The QPointer turns null for a bar destroyed meanwhile, which is then skipped.
    for (const QPointer<QWidget> &bar : std::as_const(Bars))
        if (bar && Outer)
            Outer->Defer(bar);
        else if (bar)
            RelayoutBar(bar);
}

void TSpeedPos::TLayoutBatch::Defer(QWidget *bar)
{
    if (!Bars.contains(bar))
        Bars.append(bar);
}

TSpeedPos::~TSpeedPos()
{
    QWidget *products = Bar(TMainWindowLink::TPositionBar::Products);
    // Only a product button leaving the products bar needs the work below; on shutdown it is
    // skipped altogether.
    if (!products || parentWidget() != products || MainFormClosing())
        return;
    const QList<TSpeedPos *> positions = ButtonsOf(Bar(TMainWindowLink::TPositionBar::Positions));
    const auto main = std::find_if(positions.begin(), positions.end(),
                                   [this](const TSpeedPos *button) { return button->FNumber == FNumber; });
    if (main != positions.end()) {
        int32_t index = 0;
        // This button is still a child of the bar while its destructor runs, so it has to be left
        // out by hand. The windows of the others are counted from 1 in the order their buttons
        // were added: when the second of three goes, the third window becomes product 2, "Б".
        for (TSpeedPos *button : ButtonsOf(products)) {
            if (button == this || button->FNumber != FNumber)
                continue;
            ++index;
            if (TForm2 *window = button->FWindow) {
                window->ProductIndex = index;
                window->setWindowTitle(
                    QStringLiteral("позиция № %1, продукт %2").arg(FNumber).arg(ProductLetter(index)));
            }
        }
        if ((*main)->FWindow)
            (*main)->FWindow->ProductButtons.removeAll(this);
    }
    QScrollArea *scroller = ScrollerOf(products);
    // A bar holding just this button is about to be empty, so its scroller is hidden and the bars
    // are arranged again. MainWindow is not null here, since Bar found the products bar through
    // it.
    if (ControlsOf(products) == QList<QWidget *>{this} && scroller && !scroller->isHidden()) {
        scroller->hide();
        MainWindow->RelayoutPositionBars();
    }
}

// 0x0410 is the Cyrillic "А", so product 1 gives "А" and 2 gives "Б". Numbering starts at 1.
QChar TSpeedPos::ProductLetter(int32_t product) { return QChar(0x0410 + product - 1); }

int32_t TSpeedPos::CaptionNumber(const QString &caption)
{
    int32_t number = 0;
    for (const QChar c : caption) {
        // Reading stops at the first character that is not a digit, so "12Б" gives 12 and a
        // caption without a leading digit gives 0. The limit leaves room for one more digit of up
        // to 9 without overflowing int32_t.
        if (c < u'0' || c > u'9' || number > (INT32_MAX - 9) / 10)
            break;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

QWidget *TSpeedPos::Bar(TMainWindowLink::TPositionBar bar)
{
    return MainWindow ? MainWindow->PositionBar(bar) : nullptr;
}

void TSpeedPos::RelayoutBar(QWidget *bar)
{
    struct Entry {
        QWidget *Control;
        int32_t Number;
        int32_t Product;
    };
    QList<Entry> entries;
    for (QWidget *control : ControlsOf(bar)) {
        const auto *button = qobject_cast<TSpeedPos *>(control);
        const auto *tool = qobject_cast<QAbstractButton *>(control);
        entries.append({control, CaptionNumber(tool ? tool->text() : QString()), button ? button->FProduct : 0});
    }
    // Orders by number, then by product: "2", "1Б", "1А" become "1А", "1Б", "2". Controls without
    // a number count as 0 and come first, and the stable sort keeps equal ones in the order they
    // were added.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.Number != b.Number ? a.Number < b.Number : a.Product < b.Product;
    });
    int left = 0;
    for (const Entry &entry : entries) {
        entry.Control->move(left, 0);
        left += entry.Control->width();
    }
    MeasureBar(bar);
}

void TSpeedPos::Refresh()
{
    QWidget *products = Bar(TMainWindowLink::TPositionBar::Products);
    QScrollArea *productScroller = ScrollerOf(products);
    // Undoes the hiding done by the destructor once the products bar has controls again. It comes
    // before the measuring below, which skips a products bar whose scroller is hidden.
    if (products && !ControlsOf(products).isEmpty() && productScroller && productScroller->isHidden()) {
        productScroller->show();
        MainWindow->RelayoutPositionBars();
    }
    if (QWidget *positions = Bar(TMainWindowLink::TPositionBar::Positions))
        MeasureBar(positions);
    if (products && productScroller && !productScroller->isHidden())
        MeasureBar(products);
}

void TSpeedPos::SetPressed(bool pressed)
{
    // Pressing releases the other buttons of the same bar, while releasing touches this one alone.
    // setChecked does not emit clicked, so GoToPosition is not run.
    if (pressed && parentWidget())
        for (TSpeedPos *other : ButtonsOf(parentWidget()))
            if (other != this)
                other->setChecked(false);
    setChecked(pressed);
}

void TSpeedPos::SetHighlighted(bool highlighted)
{
    QFont f = font();
    f.setBold(highlighted);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, highlighted ? Qt::red : Qt::black);
    setPalette(p);
}

// Decided by the window's DelegateWindow and not by FProduct; a button without a window is not a
// product.
bool TSpeedPos::IsProduct() const { return FWindow && FWindow->DelegateWindow; }
