/*
 * Shows one month as a clickable grid and lets the user take a date from it, either into a bound
 * line editor or as the result of a modal dialog. Bind settles the starting date and the groups
 * first, because ShowMonth passes both on when it builds the month. The grid draws straight from
 * the form's FMonth, so rebuilding that object and calling update is all a repaint needs. A click
 * returns through CellPressed to GridMouseDown, which takes an open day at once but only remembers
 * a closed one until the button below confirms it.
 */
#include "designer/orders/forms/CalendarFrm.h"

#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/sync/SyncCursor.h"
#include "designer/orders/sync/SyncQuery.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TCalendarFrm *CalendarFrm = nullptr;

namespace {

constexpr int FormWidth = 229;
constexpr int FormHeight = 285;
constexpr int32_t CloseDayRight = 58;
const QColor WeekdayRowColor(166, 202, 240);
const QColor ClosedDayColor(128, 128, 128);

// Returns the number of days that Bind adds to today for its fallback date; a missing row or a
// null value counts as 0, which makes the fallback today.
int32_t ReadProductionTime(vh::db::Transaction &transaction)
{
    vh::db::Statement st(transaction, QStringLiteral("select INTG from PARAMS where PAR_NAME = 'FAB_TIME'"));
    st.execute();
    return st.fetch() && !st.value(0).isNull() ? st.value(0).asInt() : 0;
}

} // namespace

// The month is held by reference, so the object passed in must outlive the grid and be changed in
// place rather than replaced by another.
TCalendarGrid::TCalendarGrid(const TCalendarMonth &month, QWidget *parent) : QWidget(parent), FMonth(month)
{
    setFixedSize(CalendarColumns * CellWidth, CalendarMaxRows * CellHeight);
}

void TCalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int row = 0; row < FMonth.Rows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            GridDrawCell(painter, column, row, QRect(column * CellWidth, row * CellHeight, CellWidth, CellHeight));
}

void TCalendarGrid::GridDrawCell(QPainter &painter, int column, int row, const QRect &rect)
{
    const TCalendarCell &cell = FMonth.Cell(column, row);
    // Columns count from 0, so 5 and 6, the last two of the week, are written in red, captions
    // included.
    QColor text = column >= 5 ? Qt::red : Qt::black;
    QColor background = palette().color(QPalette::Base);
    // Row 0 holds the weekday captions; the dates start in row 1.
    if (row == 0)
        background = WeekdayRowColor;
    else if (cell.Date.isValid() && !cell.Open)
        background = ClosedDayColor;
    // Tested after the closed-day colour, so today is white on blue even when it is closed. The
    // validity check keeps cells without a date out of the comparison.
    if (cell.Date.isValid() && cell.Date == QDate::currentDate()) {
        text = Qt::white;
        background = Qt::blue;
    }
    painter.fillRect(rect, background);
    // The ring is drawn over the background and before the text. Its rectangle is one pixel
    // smaller on each side to keep the two-pixel pen within the cell.
    if (cell.Selected) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
    }
    painter.setPen(text);
    painter.drawText(rect, Qt::AlignCenter, cell.Text);
}

void TCalendarGrid::mousePressEvent(QMouseEvent *event)
{
    const int column = event->position().toPoint().x() / CellWidth;
    const int row = event->position().toPoint().y() / CellHeight;
    // FMonth.Rows may be smaller than the fixed height of the widget, so a press below the last
    // used row is dropped here.
    if (column < 0 || column >= CalendarColumns || row < 0 || row >= FMonth.Rows)
        return;
    // The cell stays recorded after the signal, since btSetCloseDayClick reads it later, when its
    // own button is pressed.
    CurrentColumn = column;
    CurrentRow = row;
    emit CellPressed(column, row);
}

TCalendarFrm::TCalendarFrm(TOrderHost &host, QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), FHost(host)
{
    setObjectName(QStringLiteral("CalendarFrm"));
    setFixedSize(FormWidth, FormHeight);
    setFont(QFont(QStringLiteral("Tahoma")));
    lbDate = new QLabel(this);
    lbDate->setAlignment(Qt::AlignCenter);
    bPrevMonth = new QPushButton(QStringLiteral("<"), this);
    bNextMonth = new QPushButton(QStringLiteral(">"), this);
    btClose = new QPushButton(QStringLiteral("X"), this);
    // FMonth is a member that later assignments overwrite in place, so the grid's reference stays
    // valid for the life of the form.
    Grid = new TCalendarGrid(FMonth, this);
    cxMemo1 = new QPlainTextEdit(this);
    cxMemo1->setReadOnly(true);
    btSetCloseDay = new QPushButton(QStringLiteral("Установить дату на закрытый день"), this);
    for (QPushButton *button : {bPrevMonth, bNextMonth, btClose})
        button->setFixedWidth(24);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bPrevMonth, 0, 0);
    layout->addWidget(lbDate, 0, 1);
    layout->addWidget(bNextMonth, 0, 2);
    layout->addWidget(btClose, 0, 3);
    layout->addWidget(Grid, 1, 0, 1, 4, Qt::AlignHCenter);
    layout->addWidget(cxMemo1, 2, 0, 1, 4);
    layout->addWidget(btSetCloseDay, 3, 0, 1, 4);

    connect(bPrevMonth, &QPushButton::clicked, this, &TCalendarFrm::bPrevMonthClick);
    connect(bNextMonth, &QPushButton::clicked, this, &TCalendarFrm::bNextMonthClick);
    connect(btClose, &QPushButton::clicked, this, &TCalendarFrm::btCloseClick);
    connect(btSetCloseDay, &QPushButton::clicked, this, &TCalendarFrm::btSetCloseDayClick);
    connect(Grid, &TCalendarGrid::CellPressed, this, &TCalendarFrm::GridMouseDown);

    // The weekday captions stand from the start; the month waits for the reference data.
    FMonth = BuildCalendarMonth(QDate::currentDate().month(), QDate::currentDate().year(), QDate());
    // Without OVBase this returns at once and the month built just above stays; otherwise the
    // month is built again and gets its caption.
    ShowMonth(QDate::currentDate().month(), QDate::currentDate().year());
}

bool TCalendarFrm::Bind(vh::db::Transaction &transaction, QLineEdit *editor, const std::vector<int32_t> &groups)
{
    // Read before any member changes, so an exception from the query leaves the calendar with its
    // previous binding.
    const int32_t productionTime = ReadProductionTime(transaction);
    PlaceAtCursor();
    // For example, a production time of 10 on 1 March offers 11 March. These are calendar days;
    // closed days are not skipped.
    const QDate fallback = QDate::currentDate().addDays(productionTime);
    FEditor = editor;
    FSelected = editor ? CalendarStartDate(editor->text(), fallback) : fallback;
    // Until a closed day is clicked, the confirming button would take the starting date.
    FClicked = FSelected;
    cxMemo1->clear();
    FGroups = groups;
    ShowMonth(FSelected.month(), FSelected.year());
    if (editor) {
        // The drop-down returns immediately and the date arrives later through PickDate; only the
        // modal branch waits for the user's choice.
        show();
        return true;
    }
    return vh::ui::showModal(this) == vh::ui::mrOk;
}

void TCalendarFrm::PlaceAtCursor()
{
    // Flips the form to the other side of the cursor when it would cross the screen's edge. On a
    // screen whose bottom is 1079, a cursor at y = 900 gives 900 + 285 = 1185, so the form moves
    // up to y = 615.
    QPoint place = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(place);
    if (screen) {
        const QRect area = screen->geometry();
        if (place.y() + FormHeight > area.bottom())
            place.ry() -= FormHeight;
        if (place.x() + FormWidth > area.right())
            place.rx() -= FormWidth;
    }
    move(place);
}

void TCalendarFrm::ShowMonth(int month, int year)
{
    if (!OVBase)
        return;
    // Built before the request, because the answer is applied to this FMonth.
    FMonth = BuildCalendarMonth(month, year, FSelected);
    lbDate->setText(CalendarCaption(month, year));
    if (SyncMode == 1) {
        const TSyncCursorScope cursor;
        SyncQuery(
            QStringLiteral("ShowMonth"), [this](TiXmlElement *results) { return ApplyMonthAnswer(FMonth, results); },
            [this, month, year](TiXmlElement *arguments) {
                // The month and groups go in first; the order form's own arguments follow if a
                // callback has been set.
                AddMonthArguments(arguments, month, year, FGroups);
                if (OrderArguments)
                    OrderArguments(arguments);
            });
    }
    Grid->update();
}

void TCalendarFrm::bPrevMonthClick()
{
    // StepMonth changes both variables, so they are copies; FMonth itself changes only inside
    // ShowMonth.
    int month = FMonth.Month, year = FMonth.Year;
    StepMonth(month, year, -1);
    ShowMonth(month, year);
}

void TCalendarFrm::bNextMonthClick()
{
    int month = FMonth.Month, year = FMonth.Year;
    StepMonth(month, year, 1);
    ShowMonth(month, year);
}

void TCalendarFrm::GridMouseDown(int column, int row)
{
    const TCalendarCell &cell = FMonth.Cell(column, row);
    // A cell that is not open is never taken by the click alone: its cause, if there is one, is
    // added to the memo and its date waits in FClicked for btSetCloseDayClick.
    if (!cell.Open) {
        if (!cell.Cause.isEmpty())
            cxMemo1->appendPlainText(cell.Cause);
        FClicked = cell.Date;
        return;
    }
    PickDate(cell.Date);
}

void TCalendarFrm::PickDate(const QDate &date)
{
    FSelected = date;
    // The marks are updated in the existing month, which avoids a rebuild and another request to
    // the server.
    for (TCalendarCell &cell : FMonth.Cells)
        cell.Selected = cell.Date.isValid() && cell.Date == date;
    // Without an editor the form is running modally, and this result is what makes Bind return
    // true.
    if (!FEditor) {
        done(vh::ui::mrOk);
        return;
    }
    FEditor->setText(QLocale().toString(date, QLocale::ShortFormat));
    // The text is set and the popup closed before the signal, so receivers of DatePicked find both
    // done.
    close();
    emit DatePicked(date);
}

void TCalendarFrm::btSetCloseDayClick()
{
    // Row 0 is the caption row and -1 means that nothing has been pressed yet; neither names a
    // day, and nor does a cell without text.
    if (Grid->CurrentRow < 1 || Grid->CurrentColumn < 0 ||
        FMonth.Cell(Grid->CurrentColumn, Grid->CurrentRow).Text.isEmpty())
        return;
    // Closed days can be taken only for a bound editor; in modal use the button does nothing.
    if (!FHost.CheckUserRight(CloseDayRight) || !FEditor)
        return;
    PickDate(FClicked);
}

void TCalendarFrm::btCloseClick() { close(); }
