/*
 * Prepares the hardware module's queries, attaches them to a database and runs its short lookups
 * and state updates. The constructor sets up the data sets and puts them on the base if there is
 * one; DataModuleCreate then binds the reference data, opens the price base and loads the lists
 * and costs. The single-row lookups close, set parameters, open, read and close again, so their
 * results are copied out before the last close. The price pair methods depend on Prices and
 * PricePart being set.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/ColorDM.h"
#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurCaches.h"
#include "platform/db/Metadata.h"

TFurDM *FurDM = nullptr;

TFurDM::TFurDM(QObject *parent) : QObject(parent)
{
    // A read-only transaction that sees the latest committed row versions and reports a lock
    // conflict at once instead of waiting.
    OldCostTr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                         QStringLiteral("read")});
    // Has to come before PutOnBase, which walks the list of data sets filled in here.
    SetUpDataSets();
    if (OVBase)
        PutOnBase(*OVBase, false);
}

TFurDM::~TFurDM() = default;

void TFurDM::SetUpDataSets()
{
    CostHyst.setSql(QStringLiteral("select ID, DBNAME, DT_TM from S_COST_HYST where ID = :ID"));
    // "is distinct from" also keeps the systems whose HIDN is null; a plain "<>" would drop them.
    FurSyst.setSql(QStringLiteral("select ID, DESCR, HIDN, DEF_HANDLE, DEF_HANDLE_BALK, MATERIAL from FUR_SYST\n"
                                  "where HIDN is distinct from 'Y'\norder by ID"));
    qGetFurSystName.setSql(QStringLiteral("select DESCR from FUR_SYST where ID = :id"));
    // The ordering puts the narrowest sufficient profile first, then the shortest, and
    // FindRevealProfile takes that first row.
    qrOtksFind.setSql(
        QStringLiteral("select ID, GABAR, ZAGLEN from PROFILE\n"
                       "where PURP = 'OTKS' and DESCR = :DESCR and GABAR >= :GABAR and ZAGLEN >= :ZAGLEN\n"
                       "order by GABAR, ZAGLEN, ID"));
    qrSetDopTrns.setSql(QStringLiteral("update dop_trans set state = :state where (ID = :trns_id)"));
    qrSetMosTrns.setSql(QStringLiteral("update mos_trans set state = :state where (ID = :trns_id)"));
    // The flag marks statements that write; PutOnBase uses it to choose the transaction.
    FMainDataSets = {{&CostHyst, false},   {&FurSyst, false},     {&qGetFurSystName, false}, {&qrOtksFind, false},
                     {&FurHandles, false}, {&qrSetDopTrns, true}, {&qrSetMosTrns, true}};
    SetUpPositionDataSets();
    SetUpHardwareDataSets();
    SetUpBeadDataSets();
    SetUpSashDataSets();
    SetUpPaintDataSets();
    SetUpDopDataSets();
    SetUpNetDataSets();
    SetUpSashHardwareDataSets();
    SetUpCostDataSets();
}

void TFurDM::PutOnBase(TOVBase &base, bool reopen)
{
    for (const TMainDataSet &m : FMainDataSets) {
        // The open state is noted before closing, because the data set is closed while its
        // transaction is exchanged. Updates go to TrW, reads to Tr1.
        const bool wasOpen = m.DataSet->active();
        m.DataSet->close();
        UseTransaction(*m.DataSet, m.Write ? base.TrW : base.Tr1);
        if (reopen && wasOpen)
            m.DataSet->open();
    }
}

void TFurDM::DataModuleCreate()
{
    // Comes first because the price base is opened by the database name of the base bound here.
    BindReferenceData();
    if (!BaseRef)
        throw std::logic_error("the hardware module needs the reference data module");
    OldCostDB.close();
    OpenPriceBase(BaseRef->IBDatabase1.databaseName());
    Reopen(FurSyst);
    OpenDopLists();
    LoadWorkCosts();
}

void TFurDM::BindReferenceData(const TFurBinding *binding)
{
    // Only an explicitly bound base moves the data sets, reopening those that were open. Base and
    // colours fall back to the global modules separately, so a binding may give just one of them.
    if (binding && binding->Base) {
        BaseRef = binding->Base;
        PutOnBase(*BaseRef, true);
    } else
        BaseRef = OVBase;
    ColorRef = binding && binding->Color ? binding->Color : ColorDM;
}

void TFurDM::ClearCostCache()
{
    // The linked caches may be absent; the module's own remembered results are dropped either way.
    if (Caches)
        Caches->Clear();
    FPrepared.clear();
    FHandlesHaveIco.reset();
    FProfParams.clear();
    FGlassCands.clear();
}

QString TFurDM::GetFurSystemDescr(int32_t systemId)
{
    qGetFurSystName.close();
    qGetFurSystName.setParam(QStringLiteral("id"), systemId);
    qGetFurSystName.open();
    const QString descr = qGetFurSystName.isEmpty() ? QString() : qGetFurSystName.fieldByName("DESCR").asString();
    qGetFurSystName.close();
    return descr;
}

void TFurDM::SetTransState(vh::db::QueryDataSet &query, int32_t transId, int32_t state)
{
    // One helper serves both updates because their statements use the same parameter names.
    // Nothing is committed here.
    query.setParam(QStringLiteral("state"), state);
    query.setParam(QStringLiteral("trns_id"), transId);
    query.execSql();
}

void TFurDM::SetDopTransState(int32_t transId, int32_t state) { SetTransState(qrSetDopTrns, transId, state); }

void TFurDM::SetNetTransState(int32_t transId, int32_t state) { SetTransState(qrSetMosTrns, transId, state); }

std::optional<TRevealProfile> TFurDM::FindRevealProfile(const QString &descr, double width, double length)
{
    qrOtksFind.close();
    qrOtksFind.setParam(QStringLiteral("DESCR"), descr);
    qrOtksFind.setParam(QStringLiteral("GABAR"), width);
    qrOtksFind.setParam(QStringLiteral("ZAGLEN"), length);
    qrOtksFind.open();
    std::optional<TRevealProfile> found;
    // With fitting profiles 40 and 50 wide for a width of 35, the one of 40 is returned; no row
    // leaves the result empty.
    if (!qrOtksFind.isEmpty())
        found = TRevealProfile{qrOtksFind.fieldByName("ID").asInteger(), qrOtksFind.fieldByName("GABAR").asFloat()};
    qrOtksFind.close();
    return found;
}

bool TFurDM::TestField(const QString &table, const QString &field)
{
    return vh::db::columnExists(OldCostTr, table, field);
}

TPricePair TFurDM::BasePair() const
{
    // The part is checked against its range before it is used as an index; without prices or with
    // a part outside it, a default pair is returned.
    return Prices && PricePart >= 0 && PricePart < TPricePairs::PartCount ? Prices->BasePair(PricePart) : TPricePair{};
}

TPricePair TFurDM::CurrentPair() const
{
    return Prices && PricePart >= 0 && PricePart < TPricePairs::PartCount ? Prices->CurrentPair(PricePart)
                                                                          : TPricePair{};
}

TKitPricePairs TFurDM::KitPricePairs() const
{
    const TPricePair sale = CurrentPair(), purchase = BasePair();
    // The order matters: the sale pair from the current prices first, then the purchase pair from
    // the base prices.
    return {sale.K, sale.B, purchase.K, purchase.B};
}
