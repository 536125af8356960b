/*
 * Shows and edits one owner's stored parameter values in a grid, fed by a dataset of definitions
 * and a dataset of values. Opening the definitions fills a map by parameter name, from which the
 * cell delegate gets a value's choices and its shown text, so the definitions are loaded before
 * the values. A posted row waits in the cached updates until it has been checked; then it is
 * either applied to the database or cancelled. The derived frames supply the owner's id and decide
 * how often the definitions are read.
 */
#include "catalog/materials/ProfParamsFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// These positions must match the order given to setColumns in the frame's constructor: name 0,
// type 1, value 2.
constexpr int NameColumn = 0;
constexpr int ValueColumn = 2;

// The value cell: shows the value's text and edits it in a box whose list holds the parameter's
// choices; picking one puts its number into the box.
class TParamValueDelegate : public TColumnChoiceDelegate {
public:
    TParamValueDelegate(const TProfParamsFrame &frame, QObject *parent) : TColumnChoiceDelegate(parent), FFrame(frame)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != ValueColumn)
            return TColumnChoiceDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbValue"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const TParamChoice &choice : FFrame.Choices(ParName(index)))
            box->addItem(choice.Descr, choice.Id);
        // Picking an item would leave its description in the edit line; this replaces it with the
        // stored id, which setModelData then reads as text. Picking "Blue" with id 1 leaves "1" in
        // the box. The signal comes from a user's pick only, so filling the editor does not set it
        // off.
        QObject::connect(box, &QComboBox::activated, box,
                         [box](int item) { box->setEditText(box->itemData(item).toString()); });
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (index.column() != ValueColumn || !box) {
            TColumnChoiceDelegate::setEditorData(editor, index);
            return;
        }
        const QString value = index.data(vh::ui::DataSetModel::ValueRole).toString();
        // A value that is not among the choices gives index -1, which selects nothing; the raw
        // value is then put into the edit line, so opening the editor does not lose free text.
        box->setCurrentIndex(box->findData(value));
        box->setEditText(value);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (index.column() != ValueColumn || !box) {
            TColumnChoiceDelegate::setModelData(editor, model, index);
            return;
        }
        model->setData(index, box->currentText(), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TColumnChoiceDelegate::initStyleOption(option, index);
        if (index.column() != ValueColumn)
            return;
        // Under the grouping model a view row is not a dataset row and has to be mapped first. A
        // negative result keeps the text the base class has set.
        const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(index.model());
        const int row = groups ? groups->sourceRow(index) : index.row();
        if (row >= 0)
            option->text = FFrame.ValueText(row);
    }

private:
    static QString ParName(const QModelIndex &index)
    {
        // The name is the key of the definitions map, so it is read as a value and not as the
        // description on display.
        return index.sibling(index.row(), NameColumn).data(vh::ui::DataSetModel::ValueRole).toString();
    }

    // The frame outlives the delegate: the delegate belongs to the grid, which the frame's
    // destructor deletes.
    const TProfParamsFrame &FFrame;
};

QString Text(const DataSet &ds, const char *field) { return ds.fieldByName(QLatin1String(field)).asString(); }

} // namespace

TProfParamsFrame::TProfParamsFrame(TDM &dm, TParamOwner owner, QWidget *parent) : QWidget(parent), Owner(owner), FDM(dm)
{
    const TParamOwnerSql &sql = OwnerSql(owner);
    SetUpQuery(Names, dm.TrR, ParamNamesSql(owner));
    Names.afterOpen = [this](DataSet &) { NamesAfterOpen(); };

    SetUpQuery(Values, dm.TrR,
               QStringLiteral("select * from %1(:%2)").arg(QLatin1String(sql.ListProc), QLatin1String(sql.ListParam)));
    // Caching keeps a posted row out of the database until ValuesAfterPost has checked it.
    Values.setCachedUpdates(true);
    Values.setGeneratorField(QStringLiteral("ID"), QLatin1String(sql.Generator));
    // One procedure serves both inserts and changes. For a profile the text becomes "execute
    // procedure PROF_PARAMS_IU(:ID, :PROF_ID, :PAR_NAME, null, null, :VAL)".
    const QString save = QStringLiteral("execute procedure %1(:ID, :%2, :PAR_NAME, null, null, :VAL)")
                             .arg(QLatin1String(sql.SaveProc), QLatin1String(sql.OwnerColumn));
    ValuesU.insertSql().setText(save);
    ValuesU.modifySql().setText(save);
    ValuesU.deleteSql().setText(
        QStringLiteral("delete from %1 where ID = :OLD_ID").arg(QLatin1String(sql.ValuesTable)));
    ValuesU.refreshSql().setText(QStringLiteral("select * from %1(:%2) where ID = :ID")
                                     .arg(QLatin1String(sql.ListProc), QLatin1String(sql.OwnerColumn)));
    ValuesU.AutoCommit = true;
    ValuesU.SetUpdateTransaction(&dm.TrW);
    Values.setUpdateObject(&ValuesU);
    // OwnerId is pure virtual in this class, so it may be called from handlers that run later but
    // not directly in this constructor. The captured column name points to a string literal and
    // stays valid after the constructor returns.
    Values.afterInsert = [this, column = QLatin1String(sql.OwnerColumn)](DataSet &d) {
        d.fieldByName(column).setValue(OwnerId());
    };
    Values.afterPost = [this](DataSet &d) { ValuesAfterPost(d); };
    // A deletion has no rule to check, so it is applied straight away.
    Values.afterDelete = [this](DataSet &) { ValuesU.ApplyUpdates(); };

    tvValues = new QTreeView(this);
    tvValues->setObjectName(QStringLiteral("tvValues"));
    tvValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvValues->setSelectionMode(QAbstractItemView::SingleSelection);
    tvValues->setItemDelegate(new TParamValueDelegate(*this, tvValues));
    FModel = new vh::ui::DataSetModel(&Values, this);
    // The type is looked up by the same PAR_NAME as the description. It is read-only because it
    // follows from the chosen parameter.
    vh::ui::DataSetColumn type = LookupColumn("PAR_NAME", "Тип", Names, "PAR_NAME", "TYPE_NAME");
    type.readOnly = true;
    FModel->setColumns(
        {LookupColumn("PAR_NAME", sql.NameCaption, Names, "PAR_NAME", "DESCR"), type, GridColumn("VAL", "Значение")});
    FGroups = new vh::ui::DataSetGroupModel(this);
    FGroups->setSourceModel(FModel);
    FGroups->setEditable(true);
    // A system's rows are grouped by their parameter, whose column the group rows replace.
    if (owner == TParamOwner::ProfileSystem)
        FGroups->setGroupLevels({{QStringLiteral("PAR_NAME"), Qt::AscendingOrder,
                                  [this](const Value &name) {
                                      // Rows whose parameter has no definition are still grouped,
                                      // under the bare name.
                                      const TParamDef *def = Definition(name.asString());
                                      return def ? def->Descr : name.asString();
                                  }}},
                                QStringLiteral("ID"));
    else
        FGroups->setGroupLevels({}, QStringLiteral("ID"));
    tvValues->setModel(FGroups);
    tvValues->setRootIsDecorated(owner == TParamOwner::ProfileSystem);
    // The name column stays: a group row shows its parameter's name there.
    if (owner == TParamOwner::ProfileSystem)
        connect(FGroups, &QAbstractItemModel::modelReset, tvValues, &QTreeView::expandAll);
    FollowFocusedRow(tvValues, Values);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridWithNavigator(this, tvValues, Values, true));
}

// The grid goes before the datasets it follows.
TProfParamsFrame::~TProfParamsFrame()
{
    // Left to the QWidget destructor, the grid would be deleted only after the dataset members
    // were already destroyed.
    delete tvValues;
    Values.close();
    Names.close();
}

void TProfParamsFrame::ReloadNames() { Reopen(Names); }

void TProfParamsFrame::ReloadValues(int32_t ownerId)
{
    ReopenWith(Values, QLatin1String(OwnerSql(Owner).ListParam), ownerId);
}

void TProfParamsFrame::NamesAfterOpen()
{
    // The map is rebuilt at each opening, which ends the life of the pointers Definition returned
    // before.
    FDefs.clear();
    for (Names.first(); !Names.eof(); Names.next()) {
        TParamDef def{Text(Names, "PAR_NAME"), Text(Names, "DESCR"),    Text(Names, "REF_TABLE"),
                      Text(Names, "REF_ID"),   Text(Names, "REF_DATA"), Text(Names, "PICK_LIST")};
        // If a name occurs twice, the first row in the query's order is kept.
        FDefs.emplace(def.ParName, def);
    }
    Names.first();
}

// Null when the name is unknown. The result points into the map, so use it at once and do not keep
// it across a reload of the definitions.
const TParamDef *TProfParamsFrame::Definition(const QString &parName) const
{
    const auto found = FDefs.find(parName);
    return found == FDefs.end() ? nullptr : &found->second;
}

QString TProfParamsFrame::ValueText(int row) const
{
    // A closed dataset or a row outside it gives empty text instead of a read past the end.
    if (!Values.active() || row < 0 || row >= Values.recordCount())
        return QString();
    const Value name = Values.valueAt(row, Values.fieldByName(QStringLiteral("PAR_NAME")).index());
    const Value value = Values.valueAt(row, Values.fieldByName(QStringLiteral("VAL")).index());
    if (name.isNull())
        return value.asString();
    // Nothing is cached here: a reference value is looked up in the database each time its cell's
    // style is prepared.
    return ParamDisplayText(FDM.TrR, Definition(name.asString()), value);
}

std::vector<TParamChoice> TProfParamsFrame::Choices(const QString &parName) const
{
    const TParamDef *def = Definition(parName);
    return def ? ParamChoices(FDM.TrR, *def) : std::vector<TParamChoice>();
}

void TProfParamsFrame::SetNameCaption(const QString &caption)
{
    std::vector<vh::ui::DataSetColumn> columns = FModel->columns();
    columns[NameColumn].caption = caption;
    FModel->setColumns(std::move(columns));
}

// Runs once a row has been posted to the cache and before it is written. A profile's row must be
// permitted for the profile's purpose and be the only one with its name; a system's row skips both
// checks, as its parameters may repeat.
void TProfParamsFrame::ValuesAfterPost(DataSet &ds)
{
    if (Owner == TParamOwner::Profile) {
        const QString name = ds.fieldByName(QStringLiteral("PAR_NAME")).asString();
        // Counts the entries that allow this parameter for the purpose of the current profile;
        // zero means it is not permitted.
        vh::db::Statement permitted(FDM.TrR, QStringLiteral("select count(*) from PROFILE P\n"
                                                            "join STAT_PROF_PURP_PRMS S on P.PURP = S.PURP\n"
                                                            "where P.ID = :ID and S.PARAM = :PARAM"));
        permitted.setParam(QStringLiteral("ID"), OwnerId());
        permitted.setParam(QStringLiteral("PARAM"), name);
        permitted.execute();
        if (!permitted.fetch() || permitted.value(0).asInt() == 0) {
            Refuse(QStringLiteral("Параметр не разрешен для этого типа"));
            return;
        }
        // The posted row is already among the records, so it is left out or it would match itself.
        // With A in row 0 and B in row 1, changing row 1 to A finds row 0 and is refused.
        const int posted = ds.currentRow();
        const int nameField = ds.fieldByName(QStringLiteral("PAR_NAME")).index();
        for (int row = 0; row < ds.recordCount(); ++row)
            if (row != posted && ds.valueAt(row, nameField).asString() == name) {
                Refuse(QStringLiteral("Уже есть такой параметр!"));
                return;
            }
    }
    // Reached only when no check has refused the row; the early returns above leave the database
    // untouched.
    ValuesU.ApplyUpdates();
}

void TProfParamsFrame::Refuse(const QString &text)
{
    // Cancelling comes before the message, so the grid no longer holds the refused row while the
    // box is open. It drops every pending change, not just one row, which fits because accepted
    // changes are applied as soon as they are made.
    Values.cancelUpdates();
    AppMessageBox(text, vh::ui::MbOk);
}

TfrmProfSysPrms::TfrmProfSysPrms(TDM &dm, QWidget *parent) : TProfParamsFrame(dm, TParamOwner::ProfileSystem, parent)
{
    setObjectName(QStringLiteral("frmProfSysPrms"));
}

void TfrmProfSysPrms::RefreshData()
{
    // The definitions are read on each refresh and come first, since group captions and value
    // texts are taken from them.
    ReloadNames();
    ReloadValues(OwnerId());
}

// Follows the current row of the profile system dataset, so a new row belongs to whichever system
// is current when it is inserted.
int32_t TfrmProfSysPrms::OwnerId() const { return CurrentId(FDM.ProfSys); }

TfrmProfPrms::TfrmProfPrms(TDM &dm, QWidget *parent) : TProfParamsFrame(dm, TParamOwner::Profile, parent)
{
    setObjectName(QStringLiteral("frmProfPrms"));
}

void TfrmProfPrms::SetProfileId(int32_t profileId)
{
    // Set before the refresh, which loads the values of this id; rows inserted later and the
    // permission check use it too.
    FProfileId = profileId;
    RefreshData();
}

void TfrmProfPrms::RefreshData()
{
    if (!FNamesLoaded) {
        ReloadNames();
        // Set only after the load, so one that throws is tried again at the next refresh. From
        // then on, changing the profile reads just the values.
        FNamesLoaded = true;
    }
    ReloadValues(FProfileId);
}
