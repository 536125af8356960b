/*
 * Answers the documents' questions about orders, dealers, glass, profiles, hardware and colours by
 * passing them on to the global data modules. The methods that need a module test its pointer
 * first and return an empty value without it; the two switches at the end read global parameters
 * instead. Stage, dealer and order data take two steps: a query on OVBase is opened for the id,
 * then the fields are copied out of OVBase's own dataset, so each opening must come before its
 * reads. The drip pictures go another way, through a statement run on OVBase's transaction.
 */
#include "designer/reports/documents/DocDataLookup.h"

#include "designer/core/ProfileRecord.h"
#include "designer/core/SystemParams.h"
#include "designer/data/ColorDM.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"

namespace {

// Reads the dataset's current record without moving it, so the caller must have opened the query
// for the wanted id. The emptiness test comes first because an empty dataset has no record to take
// a field from.
QString Text(vh::db::DataSet &rows, const char *field)
{
    return rows.isEmpty() ? QString() : rows.fieldByName(QLatin1String(field)).asString();
}

QDateTime DateTime(vh::db::DataSet &rows, const char *field)
{
    if (rows.isEmpty())
        return {};
    const vh::db::Field &f = rows.fieldByName(QLatin1String(field));
    // A null date becomes an invalid QDateTime instead of being converted, so a caller can tell
    // "no date" with isValid().
    return f.isNull() ? QDateTime() : f.asDateTime();
}

// The first row of the drip query for the id: its picture and description; none without one.
std::optional<TDocPicture> DripRow(const QString &sql, int32_t id)
{
    // The statement runs on the module's transaction, so without the module there is nothing to
    // run it on.
    if (!OVBase)
        return std::nullopt;
    vh::db::Statement query(OVBase->Tr1, sql);
    query.setParam(QStringLiteral("ID"), id);
    query.execute();
    std::optional<TDocPicture> picture;
    // Fetches once, so further rows are ignored, and reads the values before the query is closed.
    if (query.fetch())
        picture = TDocPicture{query.value(QStringLiteral("PIC")).asBytes(),
                              query.value(QStringLiteral("DESCR")).asString()};
    query.close();
    return picture;
}

} // namespace

TDocCustomer TDocDataLookup::StageCustomer(int32_t orderId)
{
    TDocCustomer customer;
    if (!OVBase)
        return customer;
    OVBase->OpenStageInfo(orderId);
    vh::db::DataSet &stage = OVBase->StageInfo;
    customer.Address = Text(stage, "ADDRESS");
    customer.Contact = Text(stage, "KONTAKTDATA");
    customer.Name = Text(stage, "FIO");
    customer.Note = Text(stage, "NOTE");
    customer.Date = DateTime(stage, "UNLOADDATE");
    customer.Created = DateTime(stage, "CDATE");
    // The number is read without a helper, so the empty stage is tested here and gives 0.
    customer.StagePos = stage.isEmpty() ? 0 : stage.fieldByName(QStringLiteral("STAGEPOS")).asInteger();
    return customer;
}

QDateTime TDocDataLookup::OfferCreateTime(int32_t offerId)
{
    return OVBase ? OVBase->GetProposalCreateTime(offerId) : QDateTime();
}

TDocDealer TDocDataLookup::Dealer(int32_t companyId)
{
    if (!OVBase)
        return {};
    OVBase->OpenDealerInfo(companyId);
    vh::db::DataSet &dealer = OVBase->DealerInfo;
    return {Text(dealer, "NAME"), Text(dealer, "ADDRESS"), Text(dealer, "TELEFON")};
}

TDocOrderDetails TDocDataLookup::OrderDetails(int32_t orderId)
{
    TDocOrderDetails details;
    if (!OVBase)
        return details;
    details.DealerId = OVBase->GetOrderDealer(orderId);
    // GetDealer is not opened here: the number comes from the record that dataset holds after the
    // GetOrderDealer call, so keep this order.
    details.DealerNumber = Text(OVBase->GetDealer, "D_NUMBER");
    OVBase->OpenOrderDates(orderId);
    details.Upload = DateTime(OVBase->OrdDates, "UNLOADDATE");
    details.Make = DateTime(OVBase->OrdDates, "MAKEDATE");
    details.Ordered = DateTime(OVBase->OrdDates, "ORDERDATE");
    OVBase->OpenOrderInfo(orderId);
    details.Notes = {Text(OVBase->OrderInfo, "NOTE1"), Text(OVBase->OrderInfo, "NOTE2"),
                     Text(OVBase->OrderInfo, "NOTE3")};
    return details;
}

QString TDocDataLookup::GlassText(const TGlassDescr &glass, bool full)
{
    return OVBase ? OVBase->GlassDescription(glass.PckTp, glass.GlsSz, glass.GlsTp, glass.FlrSz, glass.FlrTp, full)
                  : QString();
}

// A sandwich travels in the glass arrays: types 0 to 2, the first size, and the first filler type
// reduced to a yes or no. Without the module, parts is left untouched.
QString TDocDataLookup::SandwichText(const TGlassDescr &glass, std::array<QString, 4> *parts)
{
    if (!OVBase)
        return {};
    // The four texts go to a local array first, because the call needs all of them while the
    // caller may pass null for parts.
    std::array<QString, 4> texts;
    const QString text = OVBase->GetSandwichInfo(glass.GlsTp[0], glass.GlsSz[0], glass.FlrTp[0] != 0, glass.GlsTp[1],
                                                 glass.GlsTp[2], texts[0], texts[1], texts[2], texts[3]);
    if (parts)
        *parts = texts;
    return text;
}

QString TDocDataLookup::BeadColorName(int32_t beadId) { return ColorDM ? ColorDM->GetBeadColorName(beadId) : QString(); }

QString TDocDataLookup::ColorName(int32_t colorId) { return ColorDM ? ColorDM->GetColorName(colorId) : QString(); }

QString TDocDataLookup::DopKitName(const QString &kitId) { return FurDM ? FurDM->GetDopKitName(kitId) : QString(); }

QString TDocDataLookup::FurSystemDescr(int32_t furSystem)
{
    return FurDM ? FurDM->GetFurSystemDescr(furSystem) : QString();
}

QString TDocDataLookup::FurDescr(int32_t componentId) { return FurDM ? FurDM->GetFurDescr(componentId) : QString(); }

QString TDocDataLookup::FurArt(int32_t componentId) { return FurDM ? FurDM->GetFurArt(componentId) : QString(); }

QString TDocDataLookup::ProfDescr(int32_t profileId)
{
    // The call demands a record to fill; only the returned text is used here.
    TProfileRecord record;
    return OVBase ? OVBase->GetProfDescr(profileId, record) : QString();
}

QString TDocDataLookup::ProfArticle(int32_t profileId) { return OVBase ? OVBase->GetProfArticle(profileId) : QString(); }

QString TDocDataLookup::ProfColorName(int32_t profileId)
{
    return OVBase ? OVBase->GetProfColorName(profileId) : QString();
}

QChar TDocDataLookup::PurposeUnit(const QString &purpose) { return OVBase ? OVBase->GetPurposeUnit(purpose) : QChar(); }

QString TDocDataLookup::PurposeDescr(const QString &purpose)
{
    return OVBase ? OVBase->GetPurposeDescr(purpose) : QString();
}

// Without the module the answer is false and both names keep the caller's values, so callers
// should pass them in empty.
bool TDocDataLookup::ShprosNames(int32_t profileId, QString &name, QString &system)
{
    return OVBase && OVBase->GetShprosNames(profileId, name, system);
}

void TDocDataLookup::ReopenShprosQueries()
{
    if (OVBase)
        OVBase->ReopenShprosQueries();
}

// Profiles are matched by description and colour, not by id, so a profile finds the group through
// any equal twin. The coalesce makes a null colour equal to 0; a plain comparison of two nulls
// would match nothing in SQL. Of several groups the lowest id wins.
std::optional<TDocPicture> TDocDataLookup::DripGroupPicture(int32_t profileId)
{
    // The group of the drip items made of a profile of the same description and colour.
    return DripRow(QStringLiteral("select first 1 G.ID, G.PIC, G.DESCR\n"
                                  "from VODOTL_GRP G join VODOTL_COMP C on C.VOD_GRP = G.ID\n"
                                  "join PROFILE P on P.ID = C.VODOTL\n"
                                  "join PROFILE Q on Q.ID = :ID\n"
                                  "where P.DESCR = Q.DESCR and coalesce(P.COLOR_ID, 0) = coalesce(Q.COLOR_ID, 0)\n"
                                  "order by G.ID"),
                   profileId);
}

std::optional<TDocPicture> TDocDataLookup::DripPicture(int32_t pictureId)
{
    return DripRow(QStringLiteral("select ID, GRP_ID, PIC, DESCR from VODOTL_PIC where ID = :ID"), pictureId);
}

QString TDocDataLookup::WoodColorDescr(int32_t colorId) { return WoodDM ? WoodDM->GetColorDescr(colorId, false) : QString(); }

QString TDocDataLookup::PaintComponentName(int32_t componentId)
{
    return WoodDM ? WoodDM->GetColorCompName(componentId) : QString();
}

bool TDocDataLookup::PrintGlassItems() const { return PRN_AL_GLS != 0; }

bool TDocDataLookup::DripPictures() const { return VDTV_SET != 0; }
