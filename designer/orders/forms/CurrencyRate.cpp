/*
 * Lists currency rates in one grid and takes new ones in another, for a single date or for a
 * period. FormShow opens the data and builds a model over each data set; until it has run, the
 * grids are empty. Adding posts the row being edited, turns the chosen check box into a list of
 * dates and hands that list to Data. The two check boxes exclude each other, and their handlers
 * keep the date panels enabled to match. An editor standing at NoDate is read as having no date.
 */
#include "designer/orders/forms/CurrencyRate.h"

#include "platform/ui/DataSetModel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The earliest date of an editor stands for "no date" and shows blank.
const QDate NoDate(1900, 1, 1);

QDateEdit *MakeDateEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The special text appears only while the editor stands at its minimum, so the minimum has to
    // be NoDate itself. The text is one space because an empty one would turn this display off.
    edit->setMinimumDate(NoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(NoDate);
    return edit;
}

} // namespace

TFCurrencyRate::TFCurrencyRate(QWidget *parent, vh::db::Transaction &read, vh::db::Transaction &write, TUserDM *users)
    : QDialog(parent), Data(read, write, users)
{
    setObjectName(QStringLiteral("FCurrencyRate"));
    setWindowTitle(QStringLiteral("Курсы валют"));

    gdCurList = new QTableView(this);
    gdCurList->setObjectName(QStringLiteral("gdCurList"));
    gdCurList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gdCur = new QTableView(this);
    gdCur->setObjectName(QStringLiteral("gdCur"));

    chDate = new QCheckBox(QStringLiteral("Дата"), this);
    chDate->setObjectName(QStringLiteral("chDate"));
    chDate->setChecked(true);
    pnDate = new QWidget(this);
    EDate = MakeDateEdit(pnDate, QStringLiteral("EDate"));
    // Replaces the blank start value, so the form opens ready to add rates for today.
    EDate->setDate(QDate::currentDate());
    auto *dateRow = new QHBoxLayout(pnDate);
    dateRow->addWidget(EDate);

    chPeriod = new QCheckBox(QStringLiteral("Период"), this);
    chPeriod->setObjectName(QStringLiteral("chPeriod"));
    pnPeriod = new QWidget(this);
    dteFrom = MakeDateEdit(pnPeriod, QStringLiteral("dteFrom"));
    dteTo = MakeDateEdit(pnPeriod, QStringLiteral("dteTo"));
    auto *periodRow = new QHBoxLayout(pnPeriod);
    periodRow->addWidget(new QLabel(QStringLiteral("С"), pnPeriod));
    periodRow->addWidget(dteFrom);
    periodRow->addWidget(new QLabel(QStringLiteral("По"), pnPeriod));
    periodRow->addWidget(dteTo);
    // Matches the initial check boxes, where the date is chosen and the period is not; clicks keep
    // the two in step from here on.
    pnPeriod->setEnabled(false);

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btAdd->setObjectName(QStringLiteral("btAdd"));
    btClear = new QPushButton(QStringLiteral("Очистить"), this);
    btClear->setObjectName(QStringLiteral("btClear"));
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btClose->setObjectName(QStringLiteral("btClose"));

    auto *side = new QVBoxLayout;
    side->addWidget(gdCur);
    side->addWidget(chDate);
    side->addWidget(pnDate);
    side->addWidget(chPeriod);
    side->addWidget(pnPeriod);
    side->addWidget(btAdd);
    side->addWidget(btClear);
    side->addStretch();
    side->addWidget(btClose);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(gdCurList, 1);
    layout->addLayout(side);

    connect(btAdd, &QPushButton::clicked, this, &TFCurrencyRate::btAddClick);
    connect(btClear, &QPushButton::clicked, this, &TFCurrencyRate::btClearClick);
    connect(btClose, &QPushButton::clicked, this, &TFCurrencyRate::btCloseClick);
    connect(chDate, &QCheckBox::clicked, this, &TFCurrencyRate::chDateClick);
    connect(chPeriod, &QCheckBox::clicked, this, &TFCurrencyRate::chPeriodClick);
    // The calendar closes when a day is clicked; look at the period once it has.
    connect(dteFrom->calendarWidget(), &QCalendarWidget::clicked, this, &TFCurrencyRate::dteFromPropertiesCloseUp,
            Qt::QueuedConnection);
    // Queued like the connection above, so the handler runs after the popup has finished closing
    // and can open it again.
    connect(dteTo->calendarWidget(), &QCalendarWidget::clicked, this, &TFCurrencyRate::dteToPropertiesCloseUp,
            Qt::QueuedConnection);
}

TFCurrencyRate::~TFCurrencyRate() = default;

// Turns the blank state into an invalid QDate, so callers test isValid and need not know NoDate;
// ClearDate is the reverse.
QDate TFCurrencyRate::DateOf(const QDateEdit &edit) { return edit.date() == NoDate ? QDate() : edit.date(); }

void TFCurrencyRate::ClearDate(QDateEdit &edit) { edit.setDate(NoDate); }

void TFCurrencyRate::FormShow()
{
    // The views let go of their models before the data is opened again and before the old models
    // are destroyed by the assignments below.
    gdCurList->setModel(nullptr);
    gdCur->setModel(nullptr);
    Data.Open();
    // The overview's columns depend on the data: after the date comes one for each visible
    // currency, with its Id as the field name and its name as the caption. They can be built only
    // after Data.Open.
    std::vector<vh::ui::DataSetColumn> columns{vh::ui::readOnlyColumn(QStringLiteral("DATE"), QStringLiteral("Дата"))};
    for (const TCurrencyRates::TCurrency &currency : Data.VisibleCurrencies())
        columns.push_back(vh::ui::readOnlyColumn(currency.Id, currency.Name, QStringLiteral("0.0000")));
    FOverviewModel = std::make_unique<vh::ui::DataSetModel>(&Data.Overview);
    FOverviewModel->setColumns(std::move(columns));
    gdCurList->setModel(FOverviewModel.get());

    FEntryModel = std::make_unique<vh::ui::DataSetModel>(&Data.Entry);
    // The currency column is read-only, which leaves the rate as the column to type in.
    FEntryModel->setColumns({vh::ui::readOnlyColumn(QStringLiteral("CURR_ID"), QStringLiteral("Валюта")),
                             {.fieldName = QStringLiteral("EXC"),
                              .caption = QStringLiteral("Курс"),
                              .displayFormat = QStringLiteral(",0.0000;-,0.0000")}});
    gdCur->setModel(FEntryModel.get());
}

void TFCurrencyRate::btAddClick()
{
    // Posts the row still being edited, so that a rate just typed is in the data set when AddRates
    // is called.
    if (Data.Entry.active())
        Data.Entry.post();
    // Stays empty when neither box is checked or when the single date is blank; AddRates is called
    // even then.
    std::vector<QDate> dates;
    if (chDate->isChecked()) {
        if (DateOf(*EDate).isValid())
            dates.push_back(DateOf(*EDate));
    } else if (chPeriod->isChecked()) {
        dates = TCurrencyRates::PeriodDates(DateOf(*dteFrom), DateOf(*dteTo));
    }
    Data.AddRates(dates);
}

void TFCurrencyRate::btClearClick() { Data.ClearEntry(); }

void TFCurrencyRate::chDateClick()
{
    // setChecked does not emit clicked, so the other box's handler will not run; that is why both
    // panels are refreshed here. Unchecking a box does not check the other, so both can be off,
    // with both panels disabled.
    if (chDate->isChecked())
        chPeriod->setChecked(false);
    pnDate->setEnabled(chDate->isChecked());
    pnPeriod->setEnabled(chPeriod->isChecked());
}

void TFCurrencyRate::chPeriodClick()
{
    if (chPeriod->isChecked())
        chDate->setChecked(false);
    pnDate->setEnabled(chDate->isChecked());
    pnPeriod->setEnabled(chPeriod->isChecked());
}

void TFCurrencyRate::dteFromPropertiesCloseUp() { ReopenWhenReversed(*dteFrom); }

void TFCurrencyRate::dteToPropertiesCloseUp() { ReopenWhenReversed(*dteTo); }

// Brings the calendar of the editor just closed back up when the period runs backwards, for
// example from 10 March to 5 March. Equal ends are accepted, and a blank end leaves nothing to
// compare. The dates themselves are not changed.
void TFCurrencyRate::ReopenWhenReversed(QDateEdit &closed)
{
    const QDate from = DateOf(*dteFrom);
    const QDate to = DateOf(*dteTo);
    if (!from.isValid() || !to.isValid() || from <= to)
        return;
    QCalendarWidget *calendar = closed.calendarWidget();
    // Puts the selection back on the editor's current date before the calendar is shown again.
    calendar->setSelectedDate(closed.date());
    // The calendar sits inside a popup window of its own; that window is what has to be moved and
    // shown, here directly below the editor.
    QWidget *popup = calendar->window();
    popup->move(closed.mapToGlobal(QPoint(0, closed.height())));
    popup->show();
}

void TFCurrencyRate::btCloseClick() { close(); }
