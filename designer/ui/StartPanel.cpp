/*
 * Builds a framed grid of a caption and command buttons, and keeps it in the middle of its parent.
 * The constructor sizes the panel, watches the parent's events and centres once; from then on each
 * resize or show of the parent leads through the event filter back to the same centring.
 */
#include "designer/ui/StartPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int tag)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Kept as a dynamic property, read back with property("tag"); the buttons without a
    // calculation number carry 0.
    button->setProperty("tag", tag);
    button->setMinimumSize(180, 48);
    // Enabled once its command is connected.
    button->setEnabled(false);
    return button;
}

} // namespace

TStartPanel::TStartPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnCntrlButt"));
    setFrameShape(QFrame::StyledPanel);
    Label = new QLabel(QStringLiteral("Быстрый расчет"), this);
    Label->setAlignment(Qt::AlignCenter);
    btCalc1 = MakeButton(this, "btCalc1", QStringLiteral("РАСЧЕТ1"), 1);
    btCommProp = MakeButton(this, "btCommProp", QStringLiteral("ПРЕДЛОЖЕНИЕ"), 0);
    btOpenCommProp = MakeButton(this, "btOpenCommProp", QStringLiteral("ОТКРЫТЬ ПРЕДЛОЖЕНИЕ"), 0);
    btOpenOrder = MakeButton(this, "btOpenOrder", QStringLiteral("ОТКРЫТЬ ЗАКАЗ"), 0);
    btCalc2 = MakeButton(this, "btCalc2", QStringLiteral("РАСЧЕТ2"), 2);
    btCalc3 = MakeButton(this, "btCalc3", QStringLiteral("РАСЧЕТ3"), 3);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label, 0, 0, 1, 3);
    grid->addWidget(btCalc1, 1, 0);
    grid->addWidget(btCommProp, 1, 1);
    grid->addWidget(btOpenCommProp, 1, 2);
    grid->addWidget(btOpenOrder, 2, 1);
    grid->addWidget(btCalc2, 2, 0);
    grid->addWidget(btCalc3, 2, 2);
    // Centring reads the panel's own width and height, so the layout must have given it its size
    // first.
    adjustSize();
    if (parent)
        parent->installEventFilter(this);
    Centre();
}

// A parent 1000 wide and a panel 400 wide give 500 - 200 = 300. A parent narrower than the panel
// gives a negative position, so the panel overhangs both sides. Without a parent nothing moves.
void TStartPanel::Centre()
{
    if (const QWidget *area = parentWidget())
        move(area->width() / 2 - width() / 2, area->height() / 2 - height() / 2);
}

bool TStartPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Centre();
    // The parent still gets its event: the filter only looks on.
    return QFrame::eventFilter(watched, event);
}
