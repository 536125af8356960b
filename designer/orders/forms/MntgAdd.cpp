/*
 * Builds a dialog with four tabs and turns what was entered into one TPositionInput. The active
 * tab gives the group number, and the group decides which fields the size, count and date getters
 * read. btAddClick checks the fields groups 2 and 3 need and then accepts; the values stay in the
 * widgets for Result to collect. The sale price is held both as text in bteCost and as a number in
 * FCost, while the purchase price exists only as a number, and OpenPrices edits the two together.
 */
#include "designer/orders/forms/MntgAdd.h"

#include "designer/orders/forms/SetDopWrkCosts.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// No validator is set, so any text can be typed and it is the getters that turn it into numbers.
// The free description eDopWrk is made here too.
QLineEdit *NumberEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QDateEdit *DateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    return edit;
}

QComboBox *ChoiceBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A size field with its unit after it.
QWidget *WithUnit(QWidget *parent, QLineEdit *edit)
{
    // The edit was created on the page; adding it to this row's layout makes the row its parent.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(new QLabel(QStringLiteral("мм"), row));
    return row;
}

// Relies on each entry carrying its number as item data. With nothing chosen, or with data that is
// no number, the result is 0.
int ChosenNumber(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

} // namespace

TfMntgAdd::TfMntgAdd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fMntgAdd"));
    setWindowTitle(QStringLiteral("Добавление позиций монтажа"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    pcTabs = new QTabWidget(this);
    pcTabs->setObjectName(QStringLiteral("pcTabs"));
    pcTabs->setDocumentMode(true);

    tsPos = new QWidget(pcTabs);
    cbWinTp = ChoiceBox(tsPos, "cbWinTp");
    cbGeoTp = ChoiceBox(tsPos, "cbGeoTp");
    ePL = NumberEdit(tsPos, "ePL", QStringLiteral("0"));
    ePW = NumberEdit(tsPos, "ePW", QStringLiteral("0"));
    ePCnt = NumberEdit(tsPos, "ePCnt", QStringLiteral("1"));
    edIzd = DateEdit(tsPos, "edIzd");
    auto *pos = new QFormLayout(tsPos);
    pos->addRow(QStringLiteral("Тип конструкции"), cbWinTp);
    pos->addRow(QStringLiteral("Тип геометрии"), cbGeoTp);
    pos->addRow(QStringLiteral("Высота"), WithUnit(tsPos, ePL));
    pos->addRow(QStringLiteral("Ширина"), WithUnit(tsPos, ePW));
    pos->addRow(QStringLiteral("Количество"), ePCnt);
    pos->addRow(QStringLiteral("Дата монтажа"), edIzd);

    tsDop = new QWidget(pcTabs);
    cbDType = ChoiceBox(tsDop, "cbDType");
    eDL = NumberEdit(tsDop, "eDL", QStringLiteral("0"));
    eDW = NumberEdit(tsDop, "eDW", QStringLiteral("0"));
    eDCnt = NumberEdit(tsDop, "eDCnt", QStringLiteral("1"));
    edMat = DateEdit(tsDop, "edMat");
    auto *dop = new QFormLayout(tsDop);
    dop->addRow(QStringLiteral("Тип элемента"), cbDType);
    dop->addRow(QStringLiteral("Длина"), WithUnit(tsDop, eDL));
    dop->addRow(QStringLiteral("Глубина"), WithUnit(tsDop, eDW));
    dop->addRow(QStringLiteral("Количество"), eDCnt);
    dop->addRow(QStringLiteral("Дата монтажа"), edMat);

    tsDopWork = new QWidget(pcTabs);
    cbUslugWrk = ChoiceBox(tsDopWork, "cbUslugWrk");
    cbUslugWrk->addItems({QStringLiteral("Монтаж"), QStringLiteral("Демонтаж"), QStringLiteral("Отделка")});
    // Adding entries to an empty combo box selects the first one; -1 undoes that, so
    // GetServiceIndex begins at 0, no service.
    cbUslugWrk->setCurrentIndex(-1);
    eDopWrk = NumberEdit(tsDopWork, "eDopWrk", QString());
    bteCost = NumberEdit(tsDopWork, "bteCost", QStringLiteral("0"));
    btCostDlg = new QToolButton(tsDopWork);
    btCostDlg->setObjectName(QStringLiteral("btCostDlg"));
    btCostDlg->setText(QStringLiteral("…"));
    edDop = DateEdit(tsDopWork, "edDop");
    auto *costRow = new QWidget(tsDopWork);
    auto *costLayout = new QHBoxLayout(costRow);
    costLayout->setContentsMargins(0, 0, 0, 0);
    costLayout->addWidget(bteCost);
    costLayout->addWidget(btCostDlg);
    auto *work = new QFormLayout(tsDopWork);
    work->addRow(QStringLiteral("Тип работы"), cbUslugWrk);
    work->addRow(QStringLiteral("Описание"), eDopWrk);
    work->addRow(QStringLiteral("Продажа"), costRow);
    work->addRow(QStringLiteral("Дата монтажа"), edDop);
    // Every change of the text, typed or set by the program, replaces FCost with the parsed
    // number. SetCost has to allow for this.
    connect(bteCost, &QLineEdit::textChanged, this, [this](const QString &text) { FCost = ParseFloat(text); });
    connect(btCostDlg, &QToolButton::clicked, this, &TfMntgAdd::OpenPrices);

    tsOrd = new QWidget(pcTabs);
    eOCnt = NumberEdit(tsOrd, "eOCnt", QStringLiteral("1"));
    eOrdCost = NumberEdit(tsOrd, "eOrdCost", QStringLiteral("0"));
    eOCnt->setReadOnly(true);
    eOrdCost->setReadOnly(true);
    edOrd = DateEdit(tsOrd, "edOrd");
    auto *ord = new QFormLayout(tsOrd);
    ord->addRow(QStringLiteral("Количество"), eOCnt);
    ord->addRow(QStringLiteral("Цена"), eOrdCost);
    ord->addRow(QStringLiteral("Дата монтажа"), edOrd);

    pcTabs->addTab(tsPos, QStringLiteral("Изделия"));
    pcTabs->addTab(tsDop, QStringLiteral("Материалы"));
    pcTabs->addTab(tsDopWork, QStringLiteral("Доп. работы"));
    pcTabs->addTab(tsOrd, QStringLiteral("Заказ"));
    // The dialog opens in group 1 unless the caller picks another tab.
    pcTabs->setCurrentWidget(tsOrd);

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btAdd->setObjectName(QStringLiteral("btAdd"));
    btAdd->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btAdd, &QPushButton::clicked, this, &TfMntgAdd::btAddClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btAdd);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcTabs);
    layout->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfMntgAdd::GetGroup() const
{
    const QWidget *tab = pcTabs->currentWidget();
    // Group numbers do not follow the tab order: the order tab is added last but is group 1, and
    // the first tab is group 2. A current widget that is none of the four, or no widget at all,
    // gives 0.
    return tab == tsOrd ? 1 : tab == tsPos ? 2 : tab == tsDop ? 3 : tab == tsDopWork ? 4 : 0;
}

// Only group 2 has its own size fields here; every other group reads the materials tab, whose
// sizes are "0" until they are filled.
double TfMntgAdd::GetWidth() const { return ParseFloat((GetGroup() == 2 ? ePW : eDW)->text()); }

double TfMntgAdd::GetLength() const { return ParseFloat((GetGroup() == 2 ? ePL : eDL)->text()); }

int TfMntgAdd::GetCount() const
{
    // Only the leading whole number counts, and a text without one must not pass the zero check in
    // btAddClick.
    return static_cast<int>(vh::text::leadingInt((GetGroup() == 2 ? ePCnt : eDCnt)->text()));
}

int TfMntgAdd::GetWinType() const { return ChosenNumber(cbWinTp); }

int TfMntgAdd::GetGeoType() const { return ChosenNumber(cbGeoTp); }

int TfMntgAdd::GetElemType() const { return ChosenNumber(cbDType); }

QDateEdit *TfMntgAdd::ActiveDateEdit() const
{
    switch (GetGroup()) {
    case 1:
        return edOrd;
    case 2:
        return edIzd;
    case 3:
        return edMat;
    case 4:
        return edDop;
    default:
        return nullptr;
    }
}

QDate TfMntgAdd::GetDate() const
{
    const QDateEdit *edit = ActiveDateEdit();
    // With no group there is no date field to read, and today is returned.
    return edit ? edit->date() : QDate::currentDate();
}

void TfMntgAdd::SetDate(const QDate &date)
{
    // Sets all four tabs, so the date holds whichever tab is active at confirmation.
    for (QDateEdit *edit : {edIzd, edMat, edDop, edOrd})
        edit->setDate(date);
}

void TfMntgAdd::SetEditable(bool editable)
{
    for (QLineEdit *edit : {ePL, ePW, ePCnt, eDL, eDW, eDCnt, eDopWrk, bteCost})
        edit->setReadOnly(!editable);
    for (QDateEdit *edit : {edIzd, edMat, edDop, edOrd})
        edit->setReadOnly(!editable);
    // A combo box has no read-only state, so it is disabled, while the edits above stay selectable
    // for copying.
    for (QComboBox *box : {cbWinTp, cbGeoTp, cbDType, cbUslugWrk})
        box->setEnabled(editable);
    btCostDlg->setEnabled(editable);
    // The order's count and price cannot be typed in either mode, so they are left out of the loop
    // above.
    eOCnt->setReadOnly(true);
    eOrdCost->setReadOnly(true);
}

QString TfMntgAdd::GetDescr() const
{
    const int group = GetGroup();
    // Picks the type list whose text goes into the description: constructions for group 2,
    // elements for the others. With nothing chosen an empty text is passed.
    const QComboBox *types = group == 2 ? cbWinTp : cbDType;
    const auto chosenText = [](const QComboBox *box) {
        return box->currentIndex() < 0 ? QString() : box->currentText();
    };
    // Group 0, no known tab, is described like group 4, extra work.
    return PositionDescr(group == 0 ? 4 : group, chosenText(types), chosenText(cbGeoTp), GetWidth(), GetLength(),
                         eDopWrk->text());
}

void TfMntgAdd::SetWorkDescr(const QString &text)
{
    // Works only while the extra work tab is active, so the caller must select it first, for
    // example with ShowOnlyGroup(4); otherwise the text is dropped.
    if (GetGroup() == 4)
        eDopWrk->setText(StripWorkPrefix(text));
}

void TfMntgAdd::SetCost(double cost)
{
    // Setting the text fires the textChanged handler, which puts the parsed text into FCost. The
    // exact value must therefore be assigned after this line, not before it.
    bteCost->setText(vh::text::floatToStr(cost));
    FCost = cost; // the text may show fewer digits
}

// Services count from 1: the first entry, index 0, gives 1, and no choice, index -1, gives 0.
int TfMntgAdd::GetServiceIndex() const { return cbUslugWrk->currentIndex() + 1; }

void TfMntgAdd::SetServiceIndex(int index)
{
    // The reverse of GetServiceIndex. With the three entries added in the constructor, 2 selects
    // index 1, while 0 or 4 clears the choice.
    cbUslugWrk->setCurrentIndex(index >= 1 && index <= cbUslugWrk->count() ? index - 1 : -1);
}

TPositionInput TfMntgAdd::Result() const
{
    // Every field is filled whatever the group, so the types, prices and service may come from
    // tabs that are not active. Group tells the receiver which of them matter.
    TPositionInput in;
    in.Group = GetGroup();
    in.Descr = GetDescr();
    in.Count = GetCount();
    in.Width = GetWidth();
    in.Length = GetLength();
    in.WinType = GetWinType();
    in.GeoType = GetGeoType();
    in.ElemType = GetElemType();
    in.Cost = GetCost();
    in.CostZcup = GetCostZcup();
    in.Service = GetServiceIndex();
    in.Date = GetDate();
    return in;
}

void TfMntgAdd::ShowOnlyGroup(int group)
{
    // Ordered by group, so group g is tabs[g - 1]. The tab's position differs from that and is
    // looked up with indexOf. The casts are there because QTabWidget takes non-const pointers.
    const QWidget *tabs[] = {tsOrd, tsPos, tsDop, tsDopWork};
    for (int g = 1; g <= 4; ++g)
        pcTabs->setTabVisible(pcTabs->indexOf(const_cast<QWidget *>(tabs[g - 1])), group == 0 || group == g);
    // Group 0 shows every tab and leaves the current one as it was.
    if (group >= 1 && group <= 4)
        pcTabs->setCurrentWidget(const_cast<QWidget *>(tabs[group - 1]));
}

bool TfMntgAdd::Refuse(const QString &text)
{
    // Returns false once the message is closed, so that btAddClick can report and note the failure
    // in one assignment.
    vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk);
    return false;
}

void TfMntgAdd::btAddClick()
{
    // The checks stop at the first missing entry, so the user sees one message at a time. Groups 1
    // and 4 have no required fields and are accepted at once.
    const int group = GetGroup();
    bool ok = true;
    if (group == 2) {
        if (cbWinTp->currentIndex() < 0)
            ok = Refuse(QStringLiteral("Установите тип конструкции!"));
        else if (cbGeoTp->currentIndex() < 0)
            ok = Refuse(QStringLiteral("Установите тип геометрии!"));
        else if (GetCount() == 0)
            ok = Refuse(QStringLiteral("Установите количество!"));
    } else if (group == 3) {
        if (cbDType->currentIndex() < 0)
            ok = Refuse(QStringLiteral("Установите тип элемента!"));
        else if (GetCount() == 0)
            ok = Refuse(QStringLiteral("Установите количество!"));
    }
    // After a refusal the dialog stays open with everything typed so far.
    if (ok)
        accept();
}

void TfMntgAdd::OpenPrices()
{
    TfmSetDopWrkCosts prices(this);
    prices.SetPrices(FCost, FCostZcup);
    // Taken after SetPrices and before the user can type, so the comparisons below show whether a
    // price was really changed. If 3.3333 were displayed as 3.33, reading it back unchanged would
    // lose the last digits.
    const QString sale = prices.eCost->text();
    const QString purchase = prices.eCostZc->text();
    // Any answer but OK leaves both prices untouched.
    if (vh::ui::showModal(&prices) != vh::ui::mrOk)
        return;
    // A price left as it was shown keeps every digit it had.
    if (prices.eCost->text() != sale)
        SetCost(prices.Sale());
    // This dialog has no field for the purchase price, so only the number is updated.
    if (prices.eCostZc->text() != purchase)
        FCostZcup = prices.Purchase();
}
