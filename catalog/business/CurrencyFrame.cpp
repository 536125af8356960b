/*
 * Supplies TSimpleEditor with what is particular to the K_CURRENCY table: the list query, the edit
 * panel and the write statements. LoadCurrent and ClearEdit fill the panel, while InsertFromPanel,
 * UpdateFromPanel and DeleteOf hand back SQL with its parameters and execute nothing themselves.
 * Adding and changing share FromPanel, which stops the write when a required text is blank. The
 * key is text, so existing rows are addressed through CurrentCode, which depends on the cursor of
 * List still standing on the intended currency.
 */
#include "catalog/business/CurrencyFrame.h"

#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

using vh::db::Value;

TfrCurrency::TfrCurrency(TDM &dm, QWidget *parent) : TSimpleEditor(dm, QStringLiteral("Валюты"), parent)
{
    setObjectName(QStringLiteral("frCurrency"));
    // The simple editors key a row by a whole number ID; a currency's key is its letter code.
    SetUpList(QStringLiteral("select 0 as ID, ID as CURR_ID, NAME, SHORT_NAME, CODE, NOT_ENABLED, VISIBLE\n"
                             "from K_CURRENCY order by ID"),
              {GridColumn("CURR_ID", "ID"), GridColumn("NAME", "Полное наименование"),
               GridColumn("SHORT_NAME", "Сокр. наименование"), GridColumn("CODE", "Цифровой код"),
               ChoiceColumn("NOT_ENABLED", "Активность",
                            {{Value(0), QStringLiteral("Да")}, {Value(1), QStringLiteral("Нет")}}),
               GridColumn("VISIBLE", "Видимость")});
    // Index 5 is VISIBLE, counted from 0 in the column list above; a column inserted before it
    // shifts the number.
    tvList->setColumnHidden(5, true);
    edId = new QLineEdit(pnEdit);
    edId->setMaxLength(3);
    edName = new QLineEdit(pnEdit);
    edName->setMaxLength(20);
    edShortName = new QLineEdit(pnEdit);
    edShortName->setMaxLength(6);
    seCode = new QSpinBox(pnEdit);
    // The spin box clamps what it is given, so a stored code of 1200 would show as 999.
    seCode->setRange(0, 999);
    seCode->setValue(1);
    chActive = new QCheckBox(QStringLiteral("Активна"), pnEdit);
    auto *form = new QFormLayout(pnEdit);
    form->addRow(QStringLiteral("ID (код)"), edId);
    form->addRow(QStringLiteral("Полное наименование"), edName);
    form->addRow(QStringLiteral("Сокр. наименование"), edShortName);
    form->addRow(QStringLiteral("Цифровой код"), seCode);
    form->addRow(chActive);
}

// Null when the list is closed or empty. The value is returned as stored, without the trimming
// LoadCurrent does for display, so it matches the row's key in a where clause.
Value TfrCurrency::CurrentCode() const
{
    return List.active() && !List.isEmpty() ? List.fieldByName(QStringLiteral("CURR_ID")).value() : Value();
}

void TfrCurrency::RefreshData()
{
    // Read before the reopening, which gives up the cursor position; with no current row the
    // cursor stays where the reopening puts it.
    const Value current = CurrentCode();
    Reopen(List);
    if (!current.isNull())
        List.locate(QStringLiteral("CURR_ID"), current);
}

void TfrCurrency::ClearEdit()
{
    for (QLineEdit *box : {edId, edName, edShortName})
        box->clear();
    seCode->setValue(0);
    // An unticked box is written as NOT_ENABLED = 1, so the currency is inactive until the user
    // ticks it.
    chActive->setChecked(false);
}

void TfrCurrency::LoadCurrent()
{
    edId->setText(List.fieldByName(QStringLiteral("CURR_ID")).asString().trimmed());
    edName->setText(List.fieldByName(QStringLiteral("NAME")).asString().trimmed());
    edShortName->setText(List.fieldByName(QStringLiteral("SHORT_NAME")).asString().trimmed());
    seCode->setValue(List.fieldByName(QStringLiteral("CODE")).asInteger());
    // The column holds the opposite of the box: 0 is ticked, 1 is not. FromPanel turns it back the
    // same way.
    chActive->setChecked(List.fieldByName(QStringLiteral("NOT_ENABLED")).asInteger() == 0);
}

// Checks the boxes in the order listed and tells only the first blank one; spaces alone count as
// blank. ID is left out of the parameters because adding takes it from the panel and changing
// takes it from the list, so each caller appends its own.
std::optional<TSimpleWrite> TfrCurrency::FromPanel(const QString &sql)
{
    const std::pair<QLineEdit *, const char *> checks[] = {
        {edId, "Поле \"ID\" не заполнено."},
        {edName, "Поле \"Полное наименование\" не заполнено."},
        {edShortName, "Поле \"Сокр. наименование\" не заполнено."},
    };
    for (const auto &[box, message] : checks)
        if (box->text().trimmed().isEmpty()) {
            AppMessageBox(QString::fromUtf8(message), vh::ui::MbIconError);
            return std::nullopt;
        }
    return TSimpleWrite{sql,
                        {{QStringLiteral("NAME"), Value(edName->text().trimmed())},
                         {QStringLiteral("SHORT_NAME"), Value(edShortName->text().trimmed())},
                         {QStringLiteral("CODE"), Value(seCode->value())},
                         {QStringLiteral("NOT_ENABLED"), Value(chActive->isChecked() ? 0 : 1)}}};
}

std::optional<TSimpleWrite> TfrCurrency::InsertFromPanel()
{
    // A new currency gets VISIBLE = 1 from the statement itself, as the panel has no control for
    // it.
    std::optional<TSimpleWrite> write =
        FromPanel(QStringLiteral("insert into K_CURRENCY (ID, NAME, SHORT_NAME, CODE, NOT_ENABLED, VISIBLE)\n"
                                 "values (:ID, :NAME, :SHORT_NAME, :CODE, :NOT_ENABLED, 1)"));
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), Value(edId->text().trimmed()));
    return write;
}

// The currency is the grid's current one: the ID typed in the panel is checked, never written.
std::optional<TSimpleWrite> TfrCurrency::UpdateFromPanel(int32_t)
{
    std::optional<TSimpleWrite> write =
        FromPanel(QStringLiteral("update K_CURRENCY set NAME = :NAME, SHORT_NAME = :SHORT_NAME, CODE = :CODE,\n"
                                 "  NOT_ENABLED = :NOT_ENABLED\n"
                                 "where ID = :ID"));
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), CurrentCode());
    return write;
}

// The number passed in is ignored: the list selects 0 as ID for every row, so it can't tell
// currencies apart. A null code deletes nothing, since ID = null is never true in SQL.
TSimpleWrite TfrCurrency::DeleteOf(int32_t)
{
    return {QStringLiteral("delete from K_CURRENCY where ID = :ID"), {{QStringLiteral("ID"), CurrentCode()}}};
}
