#pragma once
#include "designer/orders/head/CalendarMonth.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TOrderHost;
class TiXmlElement;
namespace vh::db {
class Transaction;
}

// The month grid: 7 columns of 30 × 16 cells, drawn from the calendar's month; a click picks the
// cell under the mouse.
class TCalendarGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellWidth = 30;
    static constexpr int CellHeight = 16;

    explicit TCalendarGrid(const TCalendarMonth &month, QWidget *parent = nullptr);

    int CurrentColumn = -1;
    int CurrentRow = -1;

signals:
    void CellPressed(int column, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void GridDrawCell(QPainter &painter, int column, int row, const QRect &rect);

    const TCalendarMonth &FMonth;
};

// The production calendar: the drop-down of the order form's date editors (or, without one, a
// modal dialog) that shows the days the supplier's order system reports as closed for the order.
// A closed day is taken only with the confirmation of a user holding right 58.
class TCalendarFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCalendarFrm(TOrderHost &host, QWidget *parent = nullptr);

    QLabel *lbDate = nullptr;
    QPushButton *bPrevMonth = nullptr;
    QPushButton *bNextMonth = nullptr;
    TCalendarGrid *Grid = nullptr;
    QPlainTextEdit *cxMemo1 = nullptr;
    QPushButton *btSetCloseDay = nullptr;
    QPushButton *btClose = nullptr;

    // The order's arguments of the month request (the order form's); none while there is no order
    // form.
    std::function<void(TiXmlElement *)> OrderArguments;

    // Prepares the calendar for editor (null: none) and the production-day groups, and shows it:
    // as the editor's drop-down (true), or modally, true when a day was taken.
    bool Bind(vh::db::Transaction &transaction, QLineEdit *editor, const std::vector<int32_t> &groups);
    // Builds month/year, asks the server for closed days while synchronisation is on, repaints.
    void ShowMonth(int month, int year);

    void bPrevMonthClick();
    void bNextMonthClick();
    void GridMouseDown(int column, int row);
    void btSetCloseDayClick();
    void btCloseClick();

    const TCalendarMonth &Month() const { return FMonth; }
    QDate SelectedDate() const { return FSelected; }
    QDate ClickedDate() const { return FClicked; }

signals:
    // A day was taken for the bound editor (data-aware editors write it into their field).
    void DatePicked(const QDate &date);

private:
    void PickDate(const QDate &date);
    void PlaceAtCursor();

    TOrderHost &FHost;
    TCalendarMonth FMonth;
    QDate FSelected;
    QDate FClicked;
    QLineEdit *FEditor = nullptr;
    std::vector<int32_t> FGroups;
};

// The one calendar, created at start-up.
extern TCalendarFrm *CalendarFrm;
