// The selected customer: its row, COMPANY flag, discounts and limits, saving, the dealer key and the
// web password.
#include "catalog/business/CustFrame.h"

#include "catalog/business/DealerKey.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/forms/SetPassFrm.h"
#include "designer/data/DataSetSetup.h"
#include "designer/util/MD5Text.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using vh::db::DataSetState;

namespace {

// Every statement for S_CUSTOMERS is built from this list, so a column added here is read, updated
// and inserted alike. The parameters carry the column names, and ID is absent because the
// statements handle it separately.
const char *const CustomerColumns[] = {
    "DESCR",           "SORT",         "LINK",        "ADDR",      "TEL",      "PERSON",
    "ETIKET",          "USE_ET",       "GUID",        "WEB_LOGIN", "WEB_PASS", "PREFIX",
    "MILL_PERMISSION", "CREDIT_LIMIT", "CREDIT_DAYS", "ED_NUM_D"};

// Id is compared with LIM_ID of the stored limits; the two texts are only for showing and are not
// saved.
struct TLimitKind {
    int Id;
    const char *Descr, *Unit;
};
const TLimitKind LimitKinds[] = {{1, "Задолженность", "тыс. у.е."}, {2, "Долг", "дни"}, {3, "Неоплаченный заказ", "%"}};

// Only the column is quoted, not the parameter, so the update contains "SORT" = :SORT.
QString Quoted(const char *column)
{
    // SORT is quoted as the schema names it.
    return qstrcmp(column, "SORT") == 0 ? QStringLiteral("\"SORT\"") : QLatin1String(column);
}

// True while the row has changes that still need a post, whether it is an existing row or a new
// one.
bool Editing(const vh::db::DataSet &ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

} // namespace

// Each set reads in TrR with cached updates and writes through its update object in TrW. They
// differ in when the cache is written: a post is enough for CustInfo and CustSkidki, whereas
// Company has no such handler and btSaveClick applies it explicitly.
void TCustF::SetUpDataSets()
{
    QStringList columns, sets, params;
    // For TEL this adds TEL to the columns, TEL = :TEL to the update and :TEL to the insert
    // values; one loop keeps columns and values in the same order.
    for (const char *column : CustomerColumns) {
        columns << Quoted(column);
        sets << Quoted(column) + QStringLiteral(" = :") + QLatin1String(column);
        params << QStringLiteral(":") + QLatin1String(column);
    }
    const QString select = QStringLiteral("select ID, ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(" from S_CUSTOMERS where ID = :ID");
    SetUpQuery(CustInfo, DM.TrR, select);
    CustInfo.setCachedUpdates(true);
    CustInfo.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_S_CUSTOMERS_ID"));
    // OLD_ID is the key the row had when read, so the update finds it by the stored value.
    CustInfoU.modifySql().setText(QStringLiteral("update S_CUSTOMERS set ") + sets.join(QStringLiteral(", ")) +
                                  QStringLiteral(" where ID = :OLD_ID"));
    CustInfoU.insertSql().setText(QStringLiteral("insert into S_CUSTOMERS (ID, ") + columns.join(QStringLiteral(", ")) +
                                  QStringLiteral(") values (:ID, ") + params.join(QStringLiteral(", ")) +
                                  QStringLiteral(")"));
    CustInfoU.deleteSql().setText(QStringLiteral("delete from S_CUSTOMERS where ID = :OLD_ID"));
    CustInfoU.refreshSql().setText(select);
    CustInfoU.SetUpdateTransaction(&DM.TrW);
    CustInfo.setUpdateObject(&CustInfoU);
    CustInfo.afterInsert = [this](vh::db::DataSet &) { CustInfoAfterInsert(); };
    CustInfo.afterScroll = [this](vh::db::DataSet &) { CustInfoAfterScroll(); };
    CustInfo.afterPost = [this](vh::db::DataSet &) { CustInfoAfterPost(); };
    // Takes over the handler as it is now, so this must stay after the line that sets afterPost.
    CustInfo.afterDelete = CustInfo.afterPost;

    const QString company = QStringLiteral("select ID, ISENABLED from COMPANY where ID = :ID");
    SetUpQuery(Company, DM.TrR, company);
    Company.setCachedUpdates(true);
    CompanyU.modifySql().setText(QStringLiteral("update COMPANY set ISENABLED = :ISENABLED where ID = :OLD_ID"));
    CompanyU.insertSql().setText(QStringLiteral("insert into COMPANY (ID, ISENABLED) values (:ID, :ISENABLED)"));
    CompanyU.deleteSql().setText(QStringLiteral("delete from COMPANY where ID = :OLD_ID"));
    CompanyU.refreshSql().setText(company);
    CompanyU.SetUpdateTransaction(&DM.TrW);
    Company.setUpdateObject(&CompanyU);

    SetUpQuery(CustSkidki, DM.TrR,
               QStringLiteral("select CUSTOMER, PART, SKIDKA, K, B, ALLOW from S_CUST_SKIDKI_S(:CUST_IN)"));
    CustSkidki.setCachedUpdates(true);
    const QString write =
        QStringLiteral("execute procedure S_CUST_SKIDKI_IU(:CUSTOMER, :PART, :SKIDKA, :K, :B, :ALLOW)");
    // One procedure serves changed and new pairs alike. The select returns CUSTOMER and PART with
    // each row because the call needs them to know which pair it writes.
    CustSkidkiU.modifySql().setText(write);
    CustSkidkiU.insertSql().setText(write);
    CustSkidkiU.SetUpdateTransaction(&DM.TrW);
    CustSkidki.setUpdateObject(&CustSkidkiU);
    // Written into TrW at once; the module's idle commit makes the pairs permanent.
    CustSkidki.afterPost = [](vh::db::DataSet &ds) { ds.applyUpdates(); };
}

// Runs inside append, before ChangeCustomer applies its change, so these defaults can be
// overridden. GUID is not set, which leaves the new customer without a key.
void TCustF::CustInfoAfterInsert()
{
    const auto set = [this](const char *name, const vh::db::Value &value) {
        CustInfo.fieldByName(QLatin1String(name)).setValue(value);
    };
    set("DESCR", QStringLiteral("Новый заказчик"));
    set("SORT", 1000);
    set("MILL_PERMISSION", 0);
    set("CREDIT_LIMIT", 0.0);
    set("CREDIT_DAYS", 0);
    set("LINK", 0);
}

void TCustF::CustInfoAfterScroll()
{
    // With a customer loaded, a null GUID allows only creating a key and a filled one only
    // deleting it, so an existing key can't be replaced in one step.
    btCreateKey->setEnabled(CustInfo.active() && CustInfo.fieldByName(QStringLiteral("GUID")).isNull());
    btDeleteKey->setEnabled(!btCreateKey->isEnabled());
}

// Sends the posted row to TrW without committing; RunChange commits it or rolls it back.
void TCustF::CustInfoAfterPost() { CustInfoU.ApplyUpdates(); }

void TCustF::EditCustomer()
{
    // A row already being edited is kept as it is, so changes typed one after another gather in
    // the same pending row.
    if (Editing(CustInfo))
        return;
    if (CustInfo.isEmpty())
        CustInfo.append();
    else
        CustInfo.edit();
}

// The row is posted whole, so fields typed earlier and not yet saved are stored together with this
// change.
bool TCustF::ChangeCustomer(const std::function<void()> &change)
{
    bool appended = false;
    int32_t id = 0;
    const bool done = RunChange([&] {
        EditCustomer();
        // Must be noted before the post, which ends the insert state and with it the sign that the
        // customer is new.
        appended = CustInfo.state() == DataSetState::Insert;
        change();
        id = CustInfo.fieldByName(QStringLiteral("ID")).asInteger();
        CustInfo.post();
    });
    // A new customer needs a node, hence the full reload. Otherwise the controls are filled again
    // from the row, which after a failure puts back the values from before the change.
    if (done && appended)
        RefreshData(id);
    else
        ShowCustomer();
    return done;
}

// Commits only after the whole work has run, so its writes stand or fall together. TrW is shared,
// so the commit also takes in discount pairs that CustSkidki has written there and that are not
// yet permanent.
bool TCustF::RunChange(const std::function<void()> &work, const QString &prefix)
{
    QString failure;
    try {
        work();
        DM.TrW.commitIfActive();
        // An Abort leaves the message empty: the change is undone and false returned, but nothing
        // is shown.
        return true;
    } catch (const vh::db::Abort &) {
    } catch (const vh::db::DbError &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Rolled back before the message box opens, so the transaction isn't held while the user
    // reads. The cached changes are dropped as well; otherwise the rejected row would stay pending
    // and go out with the next write.
    DM.TrW.rollbackIfActive();
    for (vh::db::DataSet *ds : {static_cast<vh::db::DataSet *>(&CustInfo), static_cast<vh::db::DataSet *>(&Company)})
        if (ds->active())
            ds->cancelUpdates();
    // A failure is never passed over as if the change were done.
    if (!failure.isEmpty())
        AppMessageBox(prefix + failure, vh::ui::MbIconError);
    return false;
}

void TCustF::SetCustomerField(const char *name, const vh::db::Value &value)
{
    // While ShowCustomer fills the controls their signals also arrive here, and without this test
    // merely showing a customer would put the row into edit state.
    if (FShowing || !CustInfo.active())
        return;
    EditCustomer();
    CustInfo.fieldByName(QLatin1String(name)).setValue(value);
}

// FShowing is on from the first control to the last. An early return added in between would leave
// it set, and from then on the user's changes would be ignored.
void TCustF::ShowCustomer()
{
    FShowing = true;
    const auto field = [this](const char *name) { return CustInfo.fieldByName(QLatin1String(name)).value(); };
    // With no row the texts become blank and the numbers 0, so nothing of the previous customer
    // stays on screen.
    const bool any = CustInfo.active() && !CustInfo.isEmpty();
    const auto text = [&](const char *name) { return any ? field(name).asString() : QString(); };
    edAddr->setPlainText(text("ADDR"));
    edTel->setText(text("TEL"));
    edPerson->setText(text("PERSON"));
    edEtiket->setText(text("ETIKET"));
    edWebLogin->setText(text("WEB_LOGIN"));
    edPrefix->setText(text("PREFIX"));
    edGuid->setText(text("GUID"));
    // Only the exact letter Y ticks the box; null or any other text shows it unticked.
    cbUseEt->setChecked(text("USE_ET") == QLatin1String("Y"));
    cbEdNumD->setChecked(text("ED_NUM_D") == QLatin1String("Y"));
    seSort->setValue(any ? field("SORT").asInt() : 0);
    seCreditDays->setValue(any ? field("CREDIT_DAYS").asInt() : 0);
    // Null shows as no selection instead of the first text, which would claim a permission of 0.
    cbMillPermission->setCurrentIndex(any && !field("MILL_PERMISSION").isNull() ? field("MILL_PERMISSION").asInt()
                                                                                : -1);
    edCreditLimit->setValue(any ? field("CREDIT_LIMIT").asDouble() : 0.0);
    // Only an existing COMPANY row is saved, so the flag of a customer without one is not offered.
    const bool company = Company.active() && !Company.isEmpty();
    cbCompany->setEnabled(company);
    cbCompany->setChecked(company && Company.fieldByName(QStringLiteral("ISENABLED")).asInteger() == 1);
    // Called directly because creating or deleting a key changes GUID on the same row, and the
    // buttons must follow without a move to another row.
    CustInfoAfterScroll();
    FShowing = false;
}

// isVisibleTo asks whether the group itself is hidden, not whether it is on screen now, so the
// answer holds even while the frame is not displayed.
bool TCustF::LimitsShown() const { return gbLimits->isVisibleTo(this); }

// Starts with one zeroed row per kind, then lays the stored values over them, so a customer with
// no stored limits still gets the full list. A stored row with ID 17, LIM_ID 2 and LIM_VAL 30
// turns the second row into 30 and gives it ID 17; the others keep ID 0, meaning not stored yet.
void TCustF::LoadLimits(int32_t customerId)
{
    vh::db::MemDataSet &limits = DM.CustOrdLim;
    limits.emptyDataSet();
    for (const TLimitKind &kind : LimitKinds)
        limits.appendRecord({vh::db::Value(0), vh::db::Value(kind.Id), vh::db::Value(0), vh::db::Value(0),
                             vh::db::Value(QString::fromUtf8(kind.Descr)),
                             vh::db::Value(QString::fromUtf8(kind.Unit))});
    DM.TrR.startIfNotActive();
    vh::db::Statement stored(DM.TrR, QStringLiteral("select ID, LIM_ID, LIM_VAL, ALLOW from S_CUST_ORD_LIM "
                                                    "where CUSTOMER = :CUSTOMER"));
    stored.setParam(QStringLiteral("CUSTOMER"), customerId);
    stored.execute();
    while (stored.fetch()) {
        // A stored limit of a kind not listed in LimitKinds is passed over, so it is neither shown
        // nor written again.
        if (!limits.locate(QStringLiteral("LIM_ID"), stored.value(1)))
            continue;
        limits.edit();
        limits.fieldByName(QStringLiteral("ID")).setValue(stored.value(0));
        limits.fieldByName(QStringLiteral("LIM_VAL")).setValue(stored.value(2));
        limits.fieldByName(QStringLiteral("ALLOW")).setValue(stored.value(3));
        limits.post();
    }
    limits.first();
}

void TCustF::SaveLimits(int32_t customerId)
{
    vh::db::MemDataSet &limits = DM.CustOrdLim;
    // Settles a cell still being edited first, so the loop reads the finished values.
    limits.checkBrowseMode();
    DM.TrW.startIfNotActive();
    vh::db::Statement write(DM.TrW, QStringLiteral("update or insert into S_CUST_ORD_LIM (ID, CUSTOMER, LIM_ID, "
                                                   "LIM_VAL, ALLOW) values (:ID, :CUSTOMER, :LIM_ID, :LIM_VAL, "
                                                   ":ALLOW)"));
    // Rows are read by index without moving the cursor, so the grid's selection stays where the
    // user left it.
    for (int row = 0; row < limits.recordCount(); ++row) {
        const auto value = [&](const char *name) {
            return limits.valueAt(row, limits.fieldByName(QLatin1String(name)).index());
        };
        const int32_t id = value("ID").asInt();
        // ID 0 is only the in-memory mark for a limit not stored yet and is sent as null; a loaded
        // ID such as 17 goes out unchanged.
        write.setParam(QStringLiteral("ID"), id ? vh::db::Value(id) : vh::db::Value());
        write.setParam(QStringLiteral("CUSTOMER"), customerId);
        write.setParam(QStringLiteral("LIM_ID"), value("LIM_ID"));
        write.setParam(QStringLiteral("LIM_VAL"), value("LIM_VAL"));
        write.setParam(QStringLiteral("ALLOW"), value("ALLOW"));
        write.execute();
    }
}

// The customer, its COMPANY flag and its limits go through one RunChange, so a failure in the last
// undoes the first as well.
void TCustF::btSaveClick()
{
    bool appended = false;
    int32_t id = 0;
    const bool saved = RunChange([&] {
        if (Editing(CustInfo)) {
            appended = CustInfo.state() == DataSetState::Insert;
            CustInfo.post();
        }
        // Edit is the only state to look for: the flag's handler changes an existing row and never
        // appends one.
        if (Company.active() && Company.state() == DataSetState::Edit) {
            Company.post();
            Company.applyUpdates();
        }
        // Read after the post, so the limits are saved under the customer just written; an ID of 0
        // means there is none to save them for.
        id = CurrentId(CustInfo);
        if (LimitsShown() && id)
            SaveLimits(id);
    });
    if (!saved)
        return;
    if (appended)
        RefreshData(id);
    else if (LimitsShown())
        LoadLimits(id); // the stored rows' IDs
}

void TCustF::btCreateKeyClick()
{
    // The key is requested inside the change, so an error while making it is rolled back and shown
    // like any other failure.
    ChangeCustomer([this] { CustInfo.fieldByName(QStringLiteral("GUID")).setValue(NewDealerKey(DM.TrW)); });
}

void TCustF::btDeleteKeyClick()
{
    // Clearing sets GUID to null, the very value that makes the create button available again once
    // the customer is shown.
    ChangeCustomer([this] { CustInfo.fieldByName(QStringLiteral("GUID")).clear(); });
}

void TCustF::btWebPassClick()
{
    TSetPassFrm dialog(this);
    // Leaving the dialog any other way returns before the row is put into edit state, so pending
    // changes are neither posted nor lost.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    // Only the digest is kept; the typed password leaves with the dialog.
    const QString digest = MD5HexOfText(dialog.edPass1->text());
    ChangeCustomer([&] { CustInfo.fieldByName(QStringLiteral("WEB_PASS")).setValue(digest); });
}
