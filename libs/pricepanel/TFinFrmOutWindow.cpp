#include "libs/pricepanel/TFinFrmOut.h"

#include "libs/pricepanel/PanelLayout.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CurrencyEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>

// The panel as a window: its states and their placement, the caption buttons, the transparency
// and the Enter key.
namespace vh::pricepanel {

using namespace layout;

void TFinFrmOut::FormCreate(const QDate &today)
{
    vh::text::setDecimalSeparator(QLatin1Char(','));
    T_TOTAL->move(T_TOTAL->x(), TotalTopAlone);
    const bool foolsDay = today.month() == 4 && today.day() == 1;
    m_fullCaption = foolsDay ? QStringLiteral("Мне повезет") : QStringLiteral("Расчет цены");
    m_shortCaption = foolsDay ? QStringLiteral("Пвзт") : QStringLiteral("Р-т");
    B_CalcPrice->setText(m_fullCaption);
}

void TFinFrmOut::placeTotals(int left, int width)
{
    T_TOTAL->setGeometry(left, T_TOTAL->y(), width, T_TOTAL->height());
    T_TOTAL_curr->setGeometry(left, T_TOTAL_curr->y(), width, T_TOTAL_curr->height());
}

void TFinFrmOut::showRowGroups(bool shown)
{
    for (QWidget *group : {P_CostPeriod, P_CostWin, P_CostDop, P_CostMont, P_CostServ, P_AllDop})
        group->setVisible(shown);
}

// The width and height are fixed in each state: the designer places the panel, not the user.
void TFinFrmOut::Collapse()
{
    setFixedWidth(FullWidth);
    m_state = PanelState::Collapsed;
    placeTotals(TotalLeft, TotalWidth);
    B_CalcPrice->resize(ButtonWidth, B_CalcPrice->height());
    B_CalcPrice->setText(m_fullCaption);
    L_Total->show();
    P_LaminWarn->hide();
    showRowGroups(false);
    setFixedHeight(P_OrdCost->height());
    // Shown first, so that the frame is known when the window is placed by it.
    const QPoint corner = GetPosMin ? GetPosMin() : QPoint(x(), frameGeometry().bottom() + 1);
    show();
    move(corner.x(), corner.y() - frameGeometry().height());
    update();
}

// The left edge stays, so the bottom-left corner stays where Collapse put it.
void TFinFrmOut::Minimize()
{
    Collapse();
    L_Total->hide();
    B_CalcPrice->resize(MiniButtonWidth, B_CalcPrice->height());
    B_CalcPrice->setText(m_shortCaption);
    m_state = PanelState::Mini;
    fitMiniTotals();
}

void TFinFrmOut::fitMiniTotals()
{
    int width = MiniTotalWidth;
    for (const TCurrencyEdit *total : {T_TOTAL, T_TOTAL_curr}) {
        const QMargins margins = total->textMargins();
        // The line edit's frame and its own margin of 2 pixels at each side.
        const int frame = 2 * total->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, total) + 4;
        if (!total->isHidden())
            width = std::max(width, total->fontMetrics().horizontalAdvance(total->text()) + frame + margins.left() +
                                        margins.right());
    }
    setFixedWidth(MiniWidth - MiniTotalWidth + width);
    placeTotals(MiniTotalLeft, width);
}

void TFinFrmOut::ExpandAll()
{
    m_state = PanelState::Full;
    setFixedWidth(FullWidth);
    placeTotals(TotalLeft, TotalWidth);
    B_CalcPrice->resize(ButtonWidth, B_CalcPrice->height());
    B_CalcPrice->setText(m_fullCaption);
    L_Total->show();
    setFixedHeight(P_OrdCost->height());
    showRowGroups(true);
    P_LaminWarn->setVisible(m_laminWanted);
    int bottom = frameGeometry().bottom() + 1;
    const QPoint corner = GetPosMax ? GetPosMax(bottom) : pos();
    show();
    const int frame = frameGeometry().height() - height();
    setFixedHeight(std::max(bottom - corner.y() - frame, P_OrdCost->height()));
    move(corner);
    update();
}

void TFinFrmOut::SysCommand(int command)
{
    const int plain = command & 0xFFF0;
    if (plain != ScMinimize && plain != ScMaximize)
        return;
    switch (m_state) {
    case PanelState::Full:
        Collapse();
        if (HideOrderInfo)
            HideOrderInfo();
        break;
    case PanelState::Collapsed:
        if (plain == ScMinimize) {
            Minimize();
            break;
        }
        ExpandAll();
        if (ShowOrderInfo)
            ShowOrderInfo();
        activateWindow();
        rowBox(PriceRow::Win)->setFocus();
        break;
    case PanelState::Mini:
        if (plain == ScMaximize)
            Collapse();
        break;
    }
}

// Qt brings the caption buttons (and the designer's showMaximized/showMinimized) as a change of
// the window state: the state is put back and the request taken as the command.
void TFinFrmOut::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates states = windowState();
    if (!(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    setWindowState(states & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    SysCommand(states & Qt::WindowMinimized ? ScMinimize : ScMaximize);
}

void TFinFrmOut::closeEvent(QCloseEvent *event) { event->ignore(); }

void TFinFrmOut::makeTransparencyTimer()
{
    ATimer = new QTimer(this);
    ATimer->setObjectName(QStringLiteral("ATimer"));
    ATimer->setInterval(1000);
    connect(ATimer, &QTimer::timeout, this, &TFinFrmOut::ATimerTimer);
}

void TFinFrmOut::turnOpaque()
{
    setWindowOpacity(1.0);
    ATimer->start();
}

void TFinFrmOut::enterEvent(QEnterEvent *event)
{
    if (windowOpacity() < 1.0)
        turnOpaque();
    QWidget::enterEvent(event);
}

// A full panel stays opaque once it has been hovered.
void TFinFrmOut::ATimerTimer()
{
    if (m_state == PanelState::Full)
        return;
    if (!frameGeometry().contains(cursorPosition())) {
        ATimer->stop();
        setWindowOpacity(FadedOpacity / 255.0);
    }
}

bool TFinFrmOut::FocusNextOnEnter(int key, int tag)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const QList<QWidget *> controls = findChildren<QWidget *>();
    // Every tag from 1 to 18 is taken; the bound only ends a walk over controls that are all hidden.
    for (int step = 0; step < 18; ++step) {
        const int wanted = tag >= 18 ? 1 : tag + 1;
        QWidget *next = nullptr;
        for (QWidget *control : controls) {
            if (control->property("tag").toInt() == wanted) {
                next = control;
                break;
            }
        }
        if (next && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        tag = wanted;
    }
    return true;
}

bool TFinFrmOut::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == P_OrdCost && event->type() == QEvent::MouseMove) {
        turnOpaque();
    } else if (event->type() == QEvent::KeyPress && watched->property("tag").isValid()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (FocusNextOnEnter(key->key(), watched->property("tag").toInt()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vh::pricepanel
