/*
 * Lists the stored commercial offers for the user to pick one, and lets the calling code edit,
 * append, group and save them. The table, the group filter and the editing methods all work on one
 * data set, qrProposals, whose current record is the state they share: selecting a row moves it,
 * and GetField, SetGroup and Save act on it. Changes stay in the data set's cache until Save
 * applies them through bmProposal. A caller therefore starts with LocateEdit or AppendOffer, sets
 * the fields and ends with Save.
 */
#include "designer/orders/forms/OpenProp.h"

#include "designer/data/OVBase.h"
#include "designer/orders/offers/OfferLists.h"
#include "platform/ui/DataSetModel.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Every offer column the list reads and the update object writes.
const QString OfferColumns = QStringLiteral("ID, NUMBER, DEALER, CUST_NAME, ADRR, TEL, WINNUM, WINS_P, WINS_W, PRICE, "
                                            "PRINT, COMMENTS, GROUP_ID, DATA, DELDATE");

// For flags held as 1 and 0, which the cell shows as words.
vh::ui::DataSetColumn YesNoColumn(const QString &field, const QString &caption)
{
    vh::ui::DataSetColumn column = vh::ui::readOnlyColumn(field, caption);
    column.items = {{vh::db::Value(1), QStringLiteral("Да")}, {vh::db::Value(0), QStringLiteral("Нет")}};
    return column;
}

} // namespace

TfmOpenProp::TfmOpenProp(TOVBase &base, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOpenProp"));
    setWindowTitle(QStringLiteral("Открытие коммерческого предложения"));
    // Both queries read through Tr1, while the changes are written through TrW, set on bmProposal
    // below.
    for (vh::db::QueryDataSet *query : {&qrProposals, &qrCust}) {
        query->setDatabase(&base.Tr1.database());
        query->setTransaction(&base.Tr1);
    }
    qrCust.setSql(QStringLiteral("select id, descr from s_customers"));
    // The list shows only the offers the user may see (the database decides on other users').
    qrProposals.setSql(QStringLiteral(
        "select p1.*, iif(p1.group_id is null, '', (select first 1 p2.NUMBER || ' (' || p2.CUST_NAME || ')' "
        "from PROPOSAL_LIST p2 where p2.ID = p1.GROUP_ID)) as GROUP_NAME, iif(p1.group_id is null, 0, 1) as GROUP_EX "
        "from PROPOSAL_LIST p1 where p1.deldate > current_timestamp"));
    // AppendOffer relies on this: it returns the ID of a new record before that record has been
    // saved.
    qrProposals.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_PROPOSAL_ID"));
    qrProposals.setCachedUpdates(true);
    qrProposals.addCalculatedField(QStringLiteral("DELDATE_STR"), vh::db::FieldType::VarChar, 10);
    // An offer without a DELDATE gets an empty text here. The select above does not return such
    // rows, as comparing null with the current time is not true, but a newly appended record may
    // have none yet.
    qrProposals.onCalcFields = [](vh::db::DataSet &ds) {
        const vh::db::Field &deleted = ds.fieldByName(QStringLiteral("DELDATE"));
        ds.fieldByName(QStringLiteral("DELDATE_STR"))
            .setValue(vh::db::Value(deleted.isNull() ? QString() : DelDateText(deleted.asDateTime())));
    };
    // The filter reads FGroupFilter and FFilterGroup anew for each record it tests. After changing
    // them the filter has to be switched off and on, as the menu handlers do.
    qrProposals.onFilterRecord = [this](vh::db::DataSet &ds) {
        const vh::db::Field &group = ds.fieldByName(QStringLiteral("GROUP_ID"));
        return GroupFilterPasses(FGroupFilter, FFilterGroup,
                                 group.isNull() ? std::nullopt : std::optional<int32_t>(group.asInteger()));
    };
    qrProposals.setFiltered(true);
    bmProposal.setParent(this);
    // The parameters come from the column list itself: "ID, NUMBER" turns into ":ID, :NUMBER".
    // This depends on a comma and one blank between the names in OfferColumns. GROUP_NAME and
    // GROUP_EX are computed by the select and must stay out of that list.
    bmProposal.insertSql().setText(
        QStringLiteral("insert into PROPOSAL_LIST (%1) values (%2)")
            .arg(OfferColumns,
                 QStringLiteral(":") + QString(OfferColumns).replace(QStringLiteral(", "), QStringLiteral(", :"))));
    // Builds "ID = :ID, NUMBER = :NUMBER" and so on. The condition uses OLD_ID, the key before the
    // edit, because ID is itself among the assigned columns.
    QStringList assignments;
    for (const QString &column : OfferColumns.split(QStringLiteral(", ")))
        assignments << column + QStringLiteral(" = :") + column;
    bmProposal.modifySql().setText(
        QStringLiteral("update PROPOSAL_LIST set %1 where ID = :OLD_ID").arg(assignments.join(QStringLiteral(", "))));
    bmProposal.deleteSql().setText(QStringLiteral("delete from PROPOSAL_LIST where ID = :OLD_ID"));
    bmProposal.refreshSql().setText(QStringLiteral("select * from PROPOSAL_LIST where ID = :ID"));
    bmProposal.SetUpdateTransaction(&base.TrW);
    bmProposal.ReopenDataset = true;
    bmProposal.GotoLastRecord = true;
    qrProposals.setUpdateObject(&bmProposal);
    // Opened ahead of the model, whose category column looks up DESCR here by the offer's DEALER.
    qrCust.open();

    tvProp = new QTableView(this);
    tvProp->setObjectName(QStringLiteral("tvProp"));
    FModel = new vh::ui::DataSetModel(&qrProposals, this);
    vh::ui::DataSetColumn category = vh::ui::readOnlyColumn(QStringLiteral("DEALER"), QStringLiteral("Категория"));
    category.lookupDataSet = &qrCust;
    category.lookupKeyField = QStringLiteral("ID");
    category.lookupResultField = QStringLiteral("DESCR");
    FModel->setColumns({
        vh::ui::readOnlyColumn(QStringLiteral("NUMBER"), QStringLiteral("№")),
        vh::ui::readOnlyColumn(QStringLiteral("WINNUM"), QStringLiteral("Кол-во")),
        vh::ui::readOnlyColumn(QStringLiteral("PRICE"), QStringLiteral("Цена"), QStringLiteral(",0.00;-,0.00")),
        YesNoColumn(QStringLiteral("GROUP_EX"), QStringLiteral("Грп.")),
        category,
        vh::ui::readOnlyColumn(QStringLiteral("CUST_NAME"), QStringLiteral("ФИО")),
        vh::ui::readOnlyColumn(QStringLiteral("ADRR"), QStringLiteral("Адрес")),
        vh::ui::readOnlyColumn(QStringLiteral("TEL"), QStringLiteral("Телефон")),
        YesNoColumn(QStringLiteral("PRINT"), QStringLiteral("П")),
        vh::ui::readOnlyColumn(QStringLiteral("CTIME"), QStringLiteral("Создания"), QStringLiteral("dd.mm.yyyy")),
        vh::ui::readOnlyColumn(QStringLiteral("UTIME"), QStringLiteral("Изменения"), QStringLiteral("dd.mm.yyyy")),
        vh::ui::readOnlyColumn(QStringLiteral("DELDATE_STR"), QStringLiteral("Хранения")),
        vh::ui::readOnlyColumn(QStringLiteral("CUSER"), QStringLiteral("Создал")),
        vh::ui::readOnlyColumn(QStringLiteral("UUSER"), QStringLiteral("Изменил")),
    });
    tvProp->setModel(FModel);
    tvProp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProp->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvProp->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProp->verticalHeader()->hide();
    tvProp->installEventFilter(this);
    tvProp->setContextMenuPolicy(Qt::CustomContextMenu);
    mnProposals = new QMenu(this);
    miShowAll = mnProposals->addAction(QStringLiteral("Показать все"));
    miShowGrp = mnProposals->addAction(QStringLiteral("Показать всю группу"));
    miSaveAsFile = mnProposals->addAction(QStringLiteral("Сохранить как файл"));
    // The entries are shown or hidden for the current row before the menu opens.
    connect(tvProp, &QTableView::customContextMenuRequested, this, [this](const QPoint &at) {
        mnProposalsPopup();
        mnProposals->popup(tvProp->viewport()->mapToGlobal(at));
    });
    connect(miShowAll, &QAction::triggered, this, &TfmOpenProp::miShowAllClick);
    connect(miShowGrp, &QAction::triggered, this, &TfmOpenProp::miShowGrpClick);
    connect(miSaveAsFile, &QAction::triggered, this, &TfmOpenProp::miSaveAsFileClick);
    // Connected after setModel, because that call gives the view a new selection model. Table rows
    // count from 0 and records from 1, so row 0 selects record 1.
    connect(tvProp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    qrProposals.setRecNo(current.row() + 1);
            });
    connect(tvProp, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            accept();
    });

    btOK = new QPushButton(QStringLiteral("Открыть"), this);
    btOK->setDefault(true);
    btRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btOK, &QPushButton::clicked, this, &TfmOpenProp::btOKClick);
    connect(btRefresh, &QPushButton::clicked, this, [this] { Refresh(true); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvProp, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btRefresh);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);

    // An empty name stands for a cancelled dialog; miSaveAsFileClick then writes nothing.
    ChooseSaveFile = [](QWidget *owner) {
        QFileDialog dialog(owner, QStringLiteral("Сохранение коммерческого предложения"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Коммерческое предложение(*.vhobp)"));
        dialog.setDefaultSuffix(QStringLiteral("vhobp"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // Opened last, when the calculated field, the filter, the update object and the model are all
    // in place for the first rows.
    qrProposals.open();
}

// Detaches bmProposal first, so the data set holds no pointer to it while the members are
// destroyed one after another.
TfmOpenProp::~TfmOpenProp() { qrProposals.setUpdateObject(nullptr); }

// Reopens the query to pick up changes in the database. The group filter stays as it is.
void TfmOpenProp::Refresh(bool keepRow)
{
    // The id must be read before closing, which drops the record. An empty list gives null, and no
    // row is looked for afterwards.
    const vh::db::Value id =
        !qrProposals.isEmpty() ? qrProposals.fieldByName(QStringLiteral("ID")).value() : vh::db::Value();
    qrProposals.close();
    qrProposals.open();
    if (keepRow && !id.isNull())
        qrProposals.locate(QStringLiteral("ID"), id);
}

vh::db::Field &TfmOpenProp::GetField(const QString &name) { return qrProposals.fieldByName(name); }

// An id of 0 means the current record. If another id is not found, the result is false and no
// record is put into edit state.
bool TfmOpenProp::LocateEdit(int32_t id)
{
    if (id != 0 && !qrProposals.locate(QStringLiteral("ID"), vh::db::Value(id)))
        return false;
    qrProposals.edit();
    return true;
}

// Leaves the new record in insert state, so the caller can fill its fields through GetField and
// then call Save.
int32_t TfmOpenProp::AppendOffer()
{
    qrProposals.append();
    return qrProposals.fieldByName(QStringLiteral("ID")).asInteger();
}

void TfmOpenProp::SetGroup(int32_t groupId)
{
    // A group number is the ID of an offer, and 0 stands for no offer elsewhere in this class, so
    // it is refused.
    if (groupId == 0)
        throw std::runtime_error("Группа не может быть = 0");
    // A record just appended is already open for changes and keeps its insert state; a merely
    // selected one is put into edit state first.
    if (qrProposals.state() != vh::db::DataSetState::Edit && qrProposals.state() != vh::db::DataSetState::Insert)
        qrProposals.edit();
    qrProposals.fieldByName(QStringLiteral("GROUP_ID")).setAsInteger(groupId);
}

// The group takes the ID of the offer that founds it: offer 12 gets GROUP_ID 12. The list's select
// relies on this when it finds the group's name through the offer with that ID. The caller can
// pass the returned number to SetGroup for further offers.
int32_t TfmOpenProp::MakeGroup()
{
    const int32_t id = qrProposals.fieldByName(QStringLiteral("ID")).asInteger();
    SetGroup(id);
    return id;
}

// The pending edit is first posted to the cache, then the cache is applied to the database.
// Applying may reopen the data set, so the id is remembered beforehand and the same offer made
// current again.
void TfmOpenProp::Save()
{
    const vh::db::Value id = qrProposals.fieldByName(QStringLiteral("ID")).value();
    qrProposals.checkBrowseMode();
    bmProposal.ApplyUpdates();
    qrProposals.locate(QStringLiteral("ID"), id);
}

void TfmOpenProp::btOKClick()
{
    // With an empty list there is no offer to open, so the dialog stays.
    if (!qrProposals.isEmpty())
        accept();
}

bool TfmOpenProp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvProp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the table opens the offer. Returning true consumes the key, so it does not
        // travel on to the dialog, whose default button is btOK.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOKClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmOpenProp::mnProposalsPopup()
{
    // The two entries exclude each other: one leaves the group view, the other enters it and needs
    // a current offer that belongs to a group.
    miShowAll->setVisible(FGroupFilter);
    miShowGrp->setVisible(!FGroupFilter && !qrProposals.isEmpty() &&
                          qrProposals.fieldByName(QStringLiteral("GROUP_EX")).asInteger() == 1);
}

void TfmOpenProp::miShowGrpClick()
{
    if (qrProposals.isEmpty() || qrProposals.fieldByName(QStringLiteral("GROUP_EX")).asInteger() != 1)
        return;
    // Both fields are set while the filter is off, so switching it on tests the records against
    // the new group and not a half-changed state.
    qrProposals.setFiltered(false);
    FFilterGroup = qrProposals.fieldByName(QStringLiteral("GROUP_ID")).asInteger();
    FGroupFilter = true;
    qrProposals.setFiltered(true);
}

void TfmOpenProp::miShowAllClick()
{
    qrProposals.setFiltered(false);
    qrProposals.setFilter(QString());
    // Resetting the flag is what ends the group view; FFilterGroup keeps its last number until
    // another group is chosen.
    FGroupFilter = false;
    qrProposals.setFiltered(true);
}

void TfmOpenProp::miSaveAsFileClick()
{
    if (qrProposals.isEmpty())
        return;
    const QString name = ChooseSaveFile(this);
    if (name.isEmpty())
        return;
    QFile file(name);
    // DATA is written byte for byte, without conversion. If opening or writing fails, the file's
    // own error text goes to the caller as an exception.
    if (!file.open(QIODevice::WriteOnly) || file.write(qrProposals.fieldByName(QStringLiteral("DATA")).asBytes()) < 0)
        throw std::runtime_error(file.errorString().toStdString());
}
