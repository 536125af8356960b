/*
 * Builds the price panel's window and carries amounts between its edits, the row model m_rows and
 * the designer's callbacks. LoadPrices() fills model and controls from a list; a user's change
 * goes the other way, from the control into m_rows, then into the total and out through
 * UpplyChange as a complete list. While m_loading is set, the handlers neither ask questions nor
 * send anything. Ticking a row's box unlocks its edit for a hand price, after a check of the
 * user's right and a confirmation.
 */
#include "libs/pricepanel/TFinFrmOut.h"

#include "libs/pricepanel/PanelLayout.h"

#include "platform/text/Numbers.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <charconv>
#include <cstring>

namespace vh::pricepanel {
namespace {

using vh::ui::TCurrencyEdit;

using namespace layout;

void setTag(QWidget *control, int tag) { control->setProperty("tag", tag); }

// The table's captions and headings are Cyrillic and need UTF-8, unlike the object names, which
// are read as Latin-1.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

QLabel *makeHeading(const QString &heading, QWidget *group)
{
    auto *title = new QLabel(heading, group);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

QFrame *makeRule(QWidget *group)
{
    auto *rule = new QFrame(group);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

} // namespace

// No close button: the panel lives as long as the designer's binding.
TFinFrmOut::TFinFrmOut(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowStaysOnTopHint),
      cursorPosition([] { return QCursor::pos(); })
{
    setObjectName(QStringLiteral("FinFrmOut"));
    setWindowTitle(QStringLiteral("Расчет цены"));
    setWindowOpacity(FadedOpacity / 255.0);
    // The panel stands beside the window the user works in and never takes the keyboard from it
    // when it is shown; expanding it by hand activates it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(FullWidth);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    // Each group maker below points this at the layout of the group it has just made, so whatever
    // is added through it lands in the newest group.
    QVBoxLayout *content = nullptr;
    P_CostPeriod = makeGroup(formLayout, "P_CostPeriod", QStringLiteral("Ценовой период"), &content);
    makePeriodControls(content);
    P_CostWin = makeRowGroup(formLayout, "P_CostWin", "Изделия", &content);
    P_CostDop = makeRowGroup(formLayout, "P_CostDop", "Дополнительная комплектация", &content);
    P_CostMont = makeRowGroup(formLayout, "P_CostMont", "Монтаж", &content);
    B_CalcMont = new QPushButton(QStringLiteral("Рассчитать"), P_CostMont);
    B_CalcMont->setObjectName(QStringLiteral("B_CalcMont"));
    B_CalcMont->setEnabled(false);
    setTag(B_CalcMont, 16);
    content->addWidget(B_CalcMont, 0, Qt::AlignRight);
    P_CostServ = makeRowGroup(formLayout, "P_CostServ", "Сервис", &content);
    P_AllDop = makeGroup(formLayout, "P_AllDop", QStringLiteral("Состав дополнительной комплектации"), &content);
    makeDopControls(content);
    // The stretch factor lets this group take the height the others leave over.
    formLayout->setStretchFactor(P_AllDop, 1);
    P_LaminWarn = makeGroup(formLayout, "P_LaminWarn", QStringLiteral("Внимание"), &content);
    LaminTxt =
        new QLabel(QStringLiteral("Стоимость изделий включает в себя стоимость остатков, составляющую"), P_LaminWarn);
    LaminTxt->setObjectName(QStringLiteral("LaminTxt"));
    LaminTxt->setWordWrap(true);
    LaminTxt->setAlignment(Qt::AlignCenter);
    content->addWidget(LaminTxt);
    P_LaminWarn->hide();
    makeTotalGroup(formLayout);

    // Until the first list arrives only "Окна" is read-only.
    rowEdit(PriceRow::Win)->setReadOnly(true);
    // The button is created in makeTotalGroup(), so the click can be connected only after that
    // call.
    attachCalcClick();
    makeTransparencyTimer();
    FormCreate(QDate::currentDate());
}

QFrame *TFinFrmOut::makeGroup(QVBoxLayout *formLayout, const char *name, const QString &heading, QVBoxLayout **content)
{
    auto *group = new QFrame(this);
    group->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(makeHeading(heading, group));
    layout->addWidget(makeRule(group));
    formLayout->addWidget(group);
    *content = layout;
    return group;
}

// A group with the rows under its heading, in the table's order: the check box (or the caption)
// first, then the edit, so that the controls' creation order follows the table.
QFrame *TFinFrmOut::makeRowGroup(QVBoxLayout *formLayout, const char *name, const char *heading, QVBoxLayout **content)
{
    QFrame *group = makeGroup(formLayout, name, text(heading), content);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    (*content)->addLayout(grid);
    for (const PriceRowEntry &entry : priceRowTable()) {
        // The heading passed in must equal the table's group text byte for byte; otherwise the
        // group stays without rows.
        if (std::strcmp(entry.group, heading) != 0)
            continue;
        const int line = grid->rowCount();
        const PriceRow row = entry.row;
        // A row with an empty box name, "Алюминий", gets a plain label and no entry in m_boxes,
        // which is why users of rowBox() test for null or must know that the row has a box.
        if (*entry.boxName) {
            auto *box = new QCheckBox(text(entry.caption), group);
            box->setObjectName(QString::fromLatin1(entry.boxName));
            setTag(box, entry.boxTag);
            grid->addWidget(box, line, 0);
            m_boxes[index(row)] = box;
            connect(box, &QCheckBox::toggled, this, [this, row] { RowCheckChanged(row); });
        } else {
            grid->addWidget(new QLabel(text(entry.caption), group), line, 0);
        }
        auto *edit = new TCurrencyEdit(group);
        edit->setObjectName(QString::fromLatin1(entry.editName));
        setTag(edit, entry.editTag);
        edit->setFixedSize(TotalWidth, EditHeight);
        grid->addWidget(edit, line, 1);
        m_edits[index(row)] = edit;
        // The two signals share the work: valueChanged stores the amount in m_rows, while left
        // recomputes the total and sends the list.
        connect(edit, &TCurrencyEdit::valueChanged, this, [this, row] { rowEditValueChanged(row); });
        connect(edit, &TCurrencyEdit::left, this, &TFinFrmOut::T_WINPRICEPropertiesEditValueChanged);
        edit->installEventFilter(this);
        if (QCheckBox *box = m_boxes[index(row)])
            box->installEventFilter(this);
    }
    return group;
}

// The order's cost keeps its controls where the window's states put them, so it is laid out by hand.
void TFinFrmOut::makeTotalGroup(QVBoxLayout *formLayout)
{
    P_OrdCost = new QFrame(this);
    P_OrdCost->setObjectName(QStringLiteral("P_OrdCost"));
    // The height includes the conversion's line even while that line is hidden, so showing it
    // needs no more room.
    P_OrdCost->setFixedHeight(ConversionTop + EditHeight + 4);
    makeHeading(QStringLiteral("Стоимость заказа"), P_OrdCost)->setGeometry(4, 0, FullWidth - 8, 15);
    makeRule(P_OrdCost)->setGeometry(4, 15, FullWidth - 8, 2);

    // With tracking on, the event filter also gets mouse moves made with no button pressed.
    P_OrdCost->setMouseTracking(true);
    P_OrdCost->installEventFilter(this);
    B_CalcPrice = new QPushButton(P_OrdCost);
    B_CalcPrice->setObjectName(QStringLiteral("B_CalcPrice"));
    B_CalcPrice->setGeometry(ButtonLeft, TotalTopAboveConversion, ButtonWidth, 2 * EditHeight);
    L_Total = new QLabel(QStringLiteral("Итого"), P_OrdCost);
    L_Total->setObjectName(QStringLiteral("L_Total"));
    L_Total->setGeometry(140, TotalTopAlone, TotalLeft - 144, EditHeight);
    // The total is always the rows' sum: nobody types it.
    T_TOTAL = new TCurrencyEdit(P_OrdCost);
    T_TOTAL->setObjectName(QStringLiteral("T_TOTAL"));
    T_TOTAL->setReadOnly(true);
    T_TOTAL->setGeometry(TotalLeft, TotalTopAlone, TotalWidth, EditHeight);
    T_TOTAL_curr = new TCurrencyEdit(P_OrdCost);
    T_TOTAL_curr->setObjectName(QStringLiteral("T_TOTAL_curr"));
    T_TOTAL_curr->setReadOnly(true);
    T_TOTAL_curr->setGeometry(TotalLeft, ConversionTop, TotalWidth, EditHeight);
    T_TOTAL_curr->hide();
    // A new amount can change the text's length, so the small form of the window is fitted again
    // on each change of either total.
    for (TCurrencyEdit *total : {T_TOTAL, T_TOTAL_curr})
        connect(total, &QLineEdit::textChanged, this, [this] {
            if (m_state == PanelState::Mini)
                fitMiniTotals();
        });
    formLayout->addWidget(P_OrdCost);
}

void TFinFrmOut::LoadPrices(const QStringList &list)
{
    // Setting the controls below raises the same signals as a user's input. The flag stops them
    // from asking for confirmation or the hand-edit right and from sending a half-filled list
    // back.
    m_loading = true;
    // Each load withdraws the grant, so the next change of "Алюминий" asks for the right again.
    m_alWinGranted = false;
    m_rows.load(PriceList(list));
    for (const PriceRowEntry &entry : priceRowTable()) {
        rowEdit(entry.row)->setValue(m_rows.value(entry.row));
        // makeRowEditable() reads the box, so it may run only for rows that have one; "Алюминий"
        // keeps its read-only state through a load.
        if (QCheckBox *box = rowBox(entry.row)) {
            box->setChecked(m_rows.checked(entry.row));
            makeRowEditable(entry.row);
        }
    }
    T_TOTAL->setValue(m_rows.total());
    showCurrency();
    m_loading = false;
}

void TFinFrmOut::showCurrency()
{
    // Only the vertical position of T_TOTAL changes between the cases; in the last one it moves to
    // make room for the conversion below it.
    switch (m_rows.currencyDisplay()) {
    case CurrencyDisplay::TotalOnly:
        T_TOTAL->move(T_TOTAL->x(), TotalTopAlone);
        T_TOTAL_curr->hide();
        break;
    case CurrencyDisplay::OwnCurrency:
        T_TOTAL->move(T_TOTAL->x(), TotalTopOwnCurrency);
        T_TOTAL_curr->hide();
        break;
    case CurrencyDisplay::Converted:
        T_TOTAL_curr->setDisplayFormat(m_rows.convertedFormat());
        T_TOTAL_curr->setValue(m_rows.convertedTotal());
        T_TOTAL->move(T_TOTAL->x(), TotalTopAboveConversion);
        T_TOTAL_curr->move(T_TOTAL_curr->x(), ConversionTop);
        T_TOTAL_curr->show();
        break;
    }
}

void TFinFrmOut::SendPrices()
{
    // The whole list goes out each time, not just the changed row. Without a receiver nothing is
    // built.
    if (UpplyChange)
        UpplyChange(m_rows.sendList().lines());
}

void TFinFrmOut::RecalcTotal()
{
    m_rows.recalcTotal();
    T_TOTAL->setValue(m_rows.total());
}

void TFinFrmOut::SetCurrencyFormat(const QString &format)
{
    // T_TOTAL_curr is left out because its format comes from the loaded currency, in
    // showCurrency().
    for (TCurrencyEdit *edit : m_edits)
        edit->setDisplayFormat(format);
    T_TOTAL->setDisplayFormat(format);
    SetGridCurrencyFormat(format);
}

// A refused right or a No clears the box again; that clearing runs this handler once more, which
// puts the computed value back and sends the list.
void TFinFrmOut::RowCheckChanged(PriceRow row)
{
    if (m_loading)
        return;
    const PriceRowEntry &entry = priceRowEntry(row);
    QCheckBox *box = rowBox(row);
    TCurrencyEdit *edit = rowEdit(row);
    // The model takes the tick before the user is asked; on a refusal the nested run sets it back.
    m_rows.setChecked(row, box->isChecked());
    // Clearing a box needs no right and no answer. For a tick the right is checked first, so a
    // user without it never sees the question.
    if (!box->isChecked()) {
        edit->setValue(hostValue(entry.computedKey));
    } else if (userHasRight(HandEditRight) &&
               vh::ui::messageBox(QStringLiteral("Ручное редактирование цены?"), QStringLiteral("Подтверждение..."),
                                  vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes) {
        edit->setFocus();
        // The hand price is fetched from the designer under the hand key, "H_DOP" for "DOP", and
        // replaces the computed one in the edit.
        edit->setValue(hostValue(entry.handKey));
    } else {
        box->setChecked(false);
    }
    SendPrices();
    // The box is read afresh here, so after a refusal the edit ends up read-only again.
    makeRowEditable(row);
}

// Despite its name this serves every row: each edit's left signal leads here, and "Окна" and
// "Алюминий" also call it on each change. The total is recomputed first because the list sent
// contains it.
void TFinFrmOut::T_WINPRICEPropertiesEditValueChanged()
{
    if (m_loading)
        return;
    RecalcTotal();
    SendPrices();
}

// The window is disabled and the handler detached while the designer calculates, so that clicks
// queued meanwhile start nothing; both come back on every way out.
void TFinFrmOut::B_CalcPriceClick()
{
    setEnabled(false);
    disconnect(m_calcClick);
    const auto restore = qScopeGuard([this] {
        setEnabled(true);
        attachCalcClick();
    });
    if (CalcPrice)
        CalcPrice();
    // The list goes out while the window is still disabled, as the guard runs only when the
    // function ends.
    SendPrices();
}

void TFinFrmOut::attachCalcClick()
{
    // The connection is kept so that B_CalcPriceClick() can drop exactly this one. A second call
    // without a disconnect in between would make one click calculate twice.
    m_calcClick = connect(B_CalcPrice, &QPushButton::clicked, this, &TFinFrmOut::B_CalcPriceClick);
}

// "Алюминий" has no box; its first change after a load asks for the hand-edit right, and a
// refusal puts the loaded value back.
void TFinFrmOut::rowEditValueChanged(PriceRow row)
{
    TCurrencyEdit *edit = rowEdit(row);
    if (row == PriceRow::AlWin && !m_loading && !m_alWinGranted) {
        if (!userHasRight(HandEditRight)) {
            // With its signals on, the edit would report the restored value as another change, and
            // the right, still not granted, would be checked again from inside this handler.
            const QSignalBlocker blocker(edit);
            // The model has not taken the refused amount yet, so it still holds the value to
            // restore.
            edit->setValue(m_rows.value(row));
            return;
        }
        m_alWinGranted = true;
    }
    // For the other rows the work ends here, and the total waits until the edit is left.
    m_rows.setValue(row, edit->value());
    if (row == PriceRow::Win || row == PriceRow::AlWin)
        T_WINPRICEPropertiesEditValueChanged();
}

// A ticked box means the price is typed by hand, an empty one that it is computed. The row must
// have a box, since the pointer is not tested.
void TFinFrmOut::makeRowEditable(PriceRow row) { rowEdit(row)->setReadOnly(!rowBox(row)->isChecked()); }

// A single keeps about seven digits: its shortest text is the number the designer holds, without
// the binary tail a wider type would show.
long double TFinFrmOut::hostValue(const char *key) const
{
    // Without a callback the value is 0. A float near 1234,56 is really 1234,56005859375; its
    // shortest text is 1234.56, and reading that text back gives the wider type the short number.
    const float value = GetValue ? GetValue(QString::fromLatin1(key)) : 0.0f;
    // The shortest text of a float, with sign and exponent, fits easily into 32 characters, so the
    // error code needs no test. No terminator is written, hence the explicit length below.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    QString number = QString::fromLatin1(digits, written.ptr - digits);
    // to_chars writes a point whatever the locale, while strToFloatDef expects the process-wide
    // separator; left as it is, the text could fail to parse and the raw float would come back
    // with its tail.
    number.replace(QLatin1Char('.'), vh::text::decimalSeparator());
    return vh::text::strToFloatDef(number, value);
}

// Without a callback every right is refused, so hand editing stays locked.
bool TFinFrmOut::userHasRight(int right) const { return CheckUsrRght && CheckUsrRght(right); }

} // namespace vh::pricepanel
