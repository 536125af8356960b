/*
 * Prices profile pieces and looks up profile parameters, reading the database on a cache miss.
 * ProfileCostElem is the shared lookup: it gives back a cached record or a new one held by the
 * caller's fresh pointer. CalcProfileCost and GetProfileWasteNorms move that new record into the
 * ProfCost cache once HasPriceUnits has accepted it. GetProfParam keeps a cache of its own,
 * FProfParams, which also remembers parameters that were not found.
 */
#include "designer/hardware/FurDM.h"

#include "designer/core/CutRecord.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/ProfileCost.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace {

QString MissingProfileMsg(int32_t profId)
{
    return QStringLiteral("Несуществующий профиль ID=") + QString::number(profId);
}

// A profile parameter as a number; 0 when the profile lacks it.
double ParamNumber(TFurDM &fd, int32_t profId, const QString &name)
{
    QVariant value;
    return fd.GetProfParam(profId, name, value) ? value.toDouble() : 0;
}

} // namespace

// The returned pointer is borrowed. On a hit the cache owns the record and fresh stays as it was;
// on a miss fresh owns it, so the result must not be used after fresh is gone. Null means there is
// no cost row and the user has already seen missingMsg.
const TPCElem *TFurDM::ProfileCostElem(int32_t profId, const QString &missingMsg, std::unique_ptr<TPCElem> &fresh)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TPCElem>();
    elem->ProfId = profId;
    // The new record doubles as the search key, with just ProfId filled in here; on a miss the
    // same object takes the values of the row.
    if (const TPCElem *hit = caches.ProfCost.Find(elem.get()))
        return hit;
    ProfileCost.close();
    ProfileCost.setParam(QStringLiteral("ID"), profId);
    ProfileCost.open();
    if (ProfileCost.isEmpty()) {
        ProfileCost.close();
        ShowMsg(missingMsg, vh::ui::MbIconWarning);
        return nullptr;
    }
    const auto real = [this](const char *name) { return ProfileCost.fieldByName(QLatin1String(name)).asFloat(); };
    elem->Norm = real("NORM");
    elem->Units = ProfileCost.fieldByName(QStringLiteral("UNITS")).asInteger();
    elem->K = real("K");
    elem->B = real("B");
    elem->CostZkup = real("COST_ZKUP");
    elem->CostProd = real("COST_PROD");
    elem->P = real("P");
    elem->W = real("W");
    elem->A = real("A");
    elem->CostProdDop = real("COST_PROD_DOP");
    elem->FixedPrice = ProfileCost.fieldByName(QStringLiteral("FIXED_PRICE")).asInteger() != 0 ? 1 : 0;
    ProfileCost.close();
    elem->KrasNorm = ParamNumber(*this, profId, QStringLiteral("P_NORM_KRAS"));
    elem->LaminNorm = ParamNumber(*this, profId, QStringLiteral("P_NORM_LAMIN"));
    fresh = std::move(elem);
    return fresh.get();
}

bool TFurDM::HasPriceUnits(const TPCElem &elem)
{
    if (elem.Units != 0)
        return true;
    ShowMsg(QStringLiteral("Не настроено поле \"Цена за...\" для профиля №") + QString::number(elem.ProfId),
            vh::ui::MbIconWarning);
    return false;
}

// Needs n entries in both ids and lengths, which are read in parallel. The first piece without a
// cost row or units ends the loop with false, and the prices then still hold what the earlier
// pieces added.
bool TFurDM::CalcProfileCost(int32_t n, const int32_t *ids, int32_t pos, const QString &context, bool additional,
                             uint8_t colorFlags, char material, double &salePrice, double &dealerPrice,
                             const double *lengths)
{
    salePrice = 0;
    dealerPrice = 0;
    for (int32_t i = 0; i < n; ++i) {
        // For id 12, context X and position 3 the text ends in "ID=12 для X в позиции 3"; position
        // 0 stands for no position and is left out.
        QString missing = MissingProfileMsg(ids[i]);
        if (!context.isEmpty())
            missing += QStringLiteral(" для ") + context;
        if (pos != 0)
            missing += QStringLiteral(" в позиции ") + QString::number(pos);
        std::unique_ptr<TPCElem> fresh;
        const TPCElem *elem = ProfileCostElem(ids[i], missing, fresh);
        // A record without units is not cached, so it is read and reported again.
        if (!elem || !HasPriceUnits(*elem))
            return false;
        AddProfilePiece(*elem, additional, colorFlags, material, lengths[i], BasePair(), CurrentPair(), salePrice,
                        dealerPrice);
        // Comes after the pricing because elem points to the object that fresh gives up here.
        if (fresh)
            CheckedCaches().ProfCost.Insert(fresh.release());
    }
    return true;
}

// Prices one bar as a list of one piece. The success flag is dropped: a bar that cannot be priced
// leaves both sums at the 0 they were reset to.
void TFurDM::CalcProfileCost(const TCutRecord &bar, char material, double &sale, double &purchase)
{
    const double length = bar.Length;
    CalcProfileCost(1, &bar.ProfId, 0, QString(), false, static_cast<uint8_t>(bar.PaintFlags), material, sale, purchase,
                    &length);
}

// The three norms are written only on success; on false the caller's values are untouched.
bool TFurDM::GetProfileWasteNorms(int32_t profId, double &norm, double &laminNorm, double &krasNorm)
{
    std::unique_ptr<TPCElem> fresh;
    const TPCElem *elem = ProfileCostElem(profId, MissingProfileMsg(profId), fresh);
    if (!elem || !HasPriceUnits(*elem))
        return false;
    norm = elem->Norm;
    laminNorm = elem->LaminNorm;
    krasNorm = elem->KrasNorm;
    if (fresh)
        CheckedCaches().ProfCost.Insert(fresh.release());
    return true;
}

// Without a row the result is false and value is left alone. A row whose TYPE is not 0, 1 or 2
// also gives false, but sets value to 0.
bool TFurDM::GetProfParam(int32_t profId, const QString &name, QVariant &value)
{
    auto cached = FProfParams.find({profId, name});
    if (cached == FProfParams.end()) {
        TProfParamRow row;
        qProfPrm.close();
        qProfPrm.setParam(QStringLiteral("id"), profId);
        qProfPrm.setParam(QStringLiteral("prm"), name);
        qProfPrm.open();
        row.Found = !qProfPrm.isEmpty();
        row.Known = row.Found;
        if (row.Found)
            switch (qProfPrm.fieldByName(QStringLiteral("TYPE")).asInteger()) {
            case 0:
                row.Value = qProfPrm.fieldByName(QStringLiteral("VAL_I")).asInteger();
                break;
            case 1:
                row.Value = qProfPrm.fieldByName(QStringLiteral("VAL_F")).asFloat();
                break;
            case 2:
                row.Value = qProfPrm.fieldByName(QStringLiteral("VAL_S")).asString();
                break;
            default:
                row.Value = 0;
                row.Known = false;
            }
        qProfPrm.close();
        cached = FProfParams.emplace(std::make_pair(profId, name), row).first;
    }
    if (cached->second.Found)
        value = cached->second.Value;
    return cached->second.Known;
}
