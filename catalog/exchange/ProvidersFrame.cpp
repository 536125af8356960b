/*
 * Edits the suppliers of additional equipment in DOP_PROV: a list on top of a query, and a panel
 * with a name, a type and a storage supplier. RefreshData fills the storage box, LoadCurrent
 * copies the list's current row into the panel, and the insert and update hooks turn the panel
 * back into an SQL text with its parameters. Those hooks and DeleteOf execute nothing themselves;
 * they return the write to their caller, and an empty result means the input was refused and the
 * user told why.
 */
#include "catalog/exchange/ProvidersFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// The kinds of items in the order of the type box.
const std::pair<const char *, const char *> Kinds[] = {
    {"PDK_", "Подоконники"}, {"OTL_", "Отливы"}, {"DPRF", "Доп. профиль"}, {"SAND", "Сэндвичи"}, {"OTKS", "Откосы"}};

// Pairs each stored code with its caption for the list's type column. The type box is filled from
// the same table, so a kind added there appears in both.
std::vector<std::pair<vh::db::Value, QString>> KindCaptions()
{
    std::vector<std::pair<vh::db::Value, QString>> items;
    for (const auto &[code, caption] : Kinds)
        items.emplace_back(vh::db::Value(QLatin1String(code)), QString::fromUtf8(caption));
    return items;
}

void Refuse(const char *text) { AppMessageBox(QString::fromUtf8(text), vh::ui::MbIconError); }

} // namespace

TfrProviders::TfrProviders(TDM &dm, QWidget *parent)
    : TSimpleEditor(dm, QStringLiteral("Поставщики доп. комплектации"), parent)
{
    setObjectName(QStringLiteral("frProviders"));
    // PURP and STORE_ID are selected because LoadCurrent reads them from the list. The join is an
    // inner one, so a supplier whose storage row is missing isn't listed.
    SetUpList(QStringLiteral("select P.ID, P.DESCR, P.PURP, P.STORE_ID, S.SHORT_NAME as PROV from DOP_PROV P "
                             "join K_STORAGE S on S.ID = P.STORE_ID order by P.ID"),
              {GridColumn("DESCR", "Наименование"), ChoiceColumn("PURP", "Тип", KindCaptions()),
               GridColumn("PROV", "Поставщик (складской)")});
    Stores.setParent(this);
    // Only storage suppliers marked DOP = 1 are offered, while the list above doesn't filter by
    // that mark.
    SetUpQuery(Stores, dm.TrR,
               QStringLiteral("select ID, NAME, SHORT_NAME from K_STORAGE where DOP = 1 order by upper(SHORT_NAME)"));

    auto *form = new QFormLayout(pnEdit);
    edDescr = new QLineEdit(pnEdit);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(100);
    form->addRow(QStringLiteral("Наименование"), edDescr);
    cbPurp = new QComboBox(pnEdit);
    cbPurp->setObjectName(QStringLiteral("cbPurp"));
    // The code travels as the item's data: LoadCurrent searches by it and FromPanel writes it, so
    // captions can change without touching stored rows.
    for (const auto &[code, caption] : Kinds)
        cbPurp->addItem(QString::fromUtf8(caption), QLatin1String(code));
    // Qt selects the first item added to an empty box; resetting to -1 makes the user choose a
    // type.
    cbPurp->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Тип"), cbPurp);
    cbStore = new QComboBox(pnEdit);
    cbStore->setObjectName(QStringLiteral("cbStore"));
    form->addRow(QStringLiteral("Поставщик (складской)"), cbStore);
}

void TfrProviders::RefreshData()
{
    // The storage box is refilled before the base class refreshes the list, since LoadCurrent can
    // only find a row's STORE_ID among items already there.
    Reopen(Stores);
    FillChoiceBox(*cbStore, Stores, "SHORT_NAME");
    TSimpleEditor::RefreshData();
}

void TfrProviders::ClearEdit()
{
    edDescr->clear();
    cbPurp->setCurrentIndex(-1);
}

void TfrProviders::LoadCurrent()
{
    edDescr->setText(List.fieldByName(QStringLiteral("DESCR")).asString());
    // The comparison is exact, so padding around the stored code is trimmed first. An unknown code
    // gives -1, which leaves the box empty, and FromPanel then refuses to save until a type is
    // chosen.
    cbPurp->setCurrentIndex(cbPurp->findData(List.fieldByName(QStringLiteral("PURP")).asString().trimmed()));
    cbStore->setCurrentIndex(cbStore->findData(List.fieldByName(QStringLiteral("STORE_ID")).asInteger()));
}

// Checks the panel and builds the parameters shared by insert and update; sql must use DESCR, PURP
// and STORE_ID. The first failed check shows its message and ends the attempt, and a name of
// spaces alone counts as empty.
std::optional<TSimpleWrite> TfrProviders::FromPanel(const QString &sql)
{
    const QString descr = edDescr->text().trimmed();
    if (descr.isEmpty()) {
        Refuse("Название пусто.");
        return std::nullopt;
    }
    if (cbStore->currentIndex() < 0) {
        Refuse("Поставщик (складской) не выбран.");
        return std::nullopt;
    }
    if (cbPurp->currentIndex() < 0) {
        Refuse("Тип не выбран.");
        return std::nullopt;
    }
    return TSimpleWrite{sql,
                        {{QStringLiteral("DESCR"), vh::db::Value(descr)},
                         {QStringLiteral("PURP"), vh::db::Value(cbPurp->currentData().toString())},
                         {QStringLiteral("STORE_ID"), vh::db::Value(ChosenId(*cbStore))}}};
}

std::optional<TSimpleWrite> TfrProviders::InsertFromPanel()
{
    return FromPanel(QStringLiteral("insert into DOP_PROV (DESCR, PURP, STORE_ID) values (:DESCR, :PURP, :STORE_ID)"));
}

std::optional<TSimpleWrite> TfrProviders::UpdateFromPanel(int32_t id)
{
    std::optional<TSimpleWrite> write = FromPanel(
        QStringLiteral("update DOP_PROV set DESCR = :DESCR, PURP = :PURP, STORE_ID = :STORE_ID where ID = :ID"));
    // ID is the one parameter the insert lacks, and it is added only when the panel passed its
    // checks.
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), vh::db::Value(id));
    return write;
}

TSimpleWrite TfrProviders::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from DOP_PROV where ID = :ID"), {{QStringLiteral("ID"), vh::db::Value(id)}}};
}

// Allows deletion only while no DOP_ELEMS row refers to the supplier: a count of 3 shows the
// refusal and returns false, 0 returns true.
bool TfrProviders::MayDelete(int32_t id)
{
    int64_t count = 0;
    try {
        vh::db::Statement check(FDM.TrR, QStringLiteral("select count(*) as CNT from DOP_ELEMS where PROV = :PROV"));
        check.setParam(QStringLiteral("PROV"), vh::db::Value(id));
        check.execute();
        if (check.fetch())
            count = check.value(0).asInt64();
    } catch (const vh::db::DbError &) {
        // When the check itself fails, the number of references is unknown, so the answer is no.
        Refuse("Ошибка работы с базой данных.");
        return false;
    }
    if (count > 0) {
        Refuse("Поставщик участвует в операциях с доп. комплектацией.\nУдаление невозможно.");
        return false;
    }
    return true;
}
