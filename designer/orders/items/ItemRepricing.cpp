// Glass units, sandwich panels and slopes among the additional items, and the re-pricing of every
// line when the order's price basis changes.
#include "designer/core/GlassDescr.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/GlassCopy.h"
#include "designer/model/opening/Plane.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/money/PriceParts.h"

#include <QCoreApplication>

int32_t TSelDopsStore::GlassShapeCode(int32_t shape) { return TPlane::GlassShapeCodeOf(shape); }

void TSelDopsStore::PriceGlassItem(const TGlassDescr &glass, const TShprDescr *bars, int32_t width, int32_t height,
                                   int32_t count, int32_t shape, int32_t pos, double &purchase, double &sale)
{
    // Both amounts start at zero, the value left if the glass calculation writes nothing, and the
    // bar costs below are added on top of them.
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::GlassUnits - 1);
    // A sandwich is recognised by both PckTp and the second FlrTp being -1, the same test
    // SetGlassLineFields uses. In that case GlsTp[0] is a profile article rather than a pane, and
    // FlrTp[0] carries paint flags.
    if (glass.PckTp == -1 && glass.FlrTp[1] == -1) {
        // A sandwich: its profile by area, painted by the flags its first spacer kind holds.
        const double quantity = double(width) * height;
        const TArticlePrice price = PriceArticle(PricePart::GlassUnits, glass.GlsTp[0], pos, uint8_t(glass.FlrTp[0]),
                                                 quantity, count, quantity, 'S');
        sale = price.Sale;
        purchase = price.Purchase;
        // PriceArticle was already given the count, so this branch returns before the
        // multiplication by count and the ApplyMarkup call that end the glass unit path.
        return;
    }
    // Glass units are priced in metres, unlike the sandwich above: 1200 by 1500 gives an area of
    // 1.8 and a perimeter of 5.4.
    const double w = width / 1000.0;
    const double h = height / 1000.0;
    const double area = w * h;
    FFur.CalcGlassPrice(glass.IdProv, glass.PckTp, FHost.GetPositionMaterialCode(pos), sale, purchase,
                        GlassShapeCode(shape), 0, area, 2 * (w + h), area, glass.FlrTp, glass.GlsTp, glass.FlrSz,
                        glass.GlsSz);
    // A null pointer and a zero System both mean that the unit has no bars.
    if (bars && bars->System != 0) {
        // The factor depends on the bar system and on how many connectors there are. It scales the
        // bar costs only, never the glass.
        const double factor = GetShprosPriceFactor(bars->System, static_cast<int32_t>(bars->JunctionIds.size()), &FFur);
        const auto addBar = [&](int32_t id, double quantity, const QString &context) {
            double s = 0, p = 0;
            FFur.CalcProfileCost(1, &id, pos, context, false, 0, static_cast<char>(bars->Material), s, p, &quantity);
            sale += s * factor;
            purchase += p * factor;
        };
        // All segments are priced as one quantity, their total Length, while each connector id is
        // priced as one piece, so an id that occurs twice is charged twice.
        addBar(bars->Profile, bars->Length, QStringLiteral("сегменты шпросы"));
        for (const int32_t connector : bars->JunctionIds)
            addBar(connector, 1, QStringLiteral("соединители шпросов"));
    }
    // Up to here the amounts are for one unit. With glass at 100, bars at 20 and a factor of 1.5,
    // one unit is 130 and two are 260. The mark-up then goes on the sale amount alone.
    sale *= count;
    purchase *= count;
    ApplyMarkup(FHost, sale);
}

// Works on the line DopInf stands on, so callers locate it first. The price comes entirely from
// the descriptors stored in the line.
void TSelDopsStore::RepriceGlass()
{
    const std::optional<TGlassDescr> glass =
        ReadGlassDescBlob(DopInf.fieldByName(QStringLiteral("GLS_DESC")).asBytes());
    // Without a readable glass descriptor the line keeps the costs it already has.
    if (!glass)
        return;
    const QByteArray barsBlob = DopInf.fieldByName(QStringLiteral("SH_DESC")).asBytes();
    // A line with no bar descriptor, or one that can't be read, is priced as glass without bars.
    const std::optional<TShprDescr> bars = barsBlob.isEmpty() ? std::nullopt : ReadShprDescBlob(barsBlob);
    double sale = 0, purchase = 0;
    PriceGlassItem(*glass, bars ? &*bars : nullptr, FieldInt(DopInf, "W"), FieldInt(DopInf, "L"),
                   FieldInt(DopInf, "CNT"), FieldInt(DopInf, "GLS_GEO"), FieldInt(DopInf, "POS"), purchase, sale);
    PostCosts(DopInf, sale, purchase, false);
}

TSelDopsStore::TArticlePrice TSelDopsStore::PriceSlope(int32_t profId, int32_t count, int32_t length, int32_t pos)
{
    // The whole length goes in as one quantity with a count of 1, so the count is not applied
    // twice: four pieces of 3000 are priced as 12000.
    return PriceArticle(PricePart::Slopes, profId, pos, QString(), double(length) * count, 1, 0, 0);
}

void TSelDopsStore::CalcSlopePrice(int32_t profId, int32_t count, double &sale, double &purchase, int32_t length)
{
    // This price is taken at the store's position FPos, whereas RepriceSlope uses the position
    // written in the line. Both go through PriceSlope, so the calculation itself can't differ.
    const TArticlePrice price = PriceSlope(profId, count, length, FPos);
    sale = price.Sale;
    purchase = price.Purchase;
}

void TSelDopsStore::RepriceSlope()
{
    const TArticlePrice price =
        PriceSlope(FieldInt(DopInf, "ID"), FieldInt(DopInf, "CNT"), FieldInt(DopInf, "L"), FieldInt(DopInf, "POS"));
    PostCosts(DopInf, price.Sale, price.Purchase, false);
}

void TSelDopsStore::RepriceCurrentItem()
{
    // Sill and net purposes come in several variants, for example MSKO and MSKP for nets.
    // Shortening them to the common code lets one key comparison below cover them all.
    QString code = FieldText(DopInf, "PURP");
    if (code.contains(QLatin1String("PDK")))
        code = QStringLiteral("PDK");
    if (code.contains(QLatin1String("MSK")))
        code = QStringLiteral("MSK");
    // Only the exact drip codes reach the drip prices; other "OTL" codes are profiles.
    const int32_t key = PurpKey(code);
    if (key == PurpKey(QStringLiteral("OTLV")))
        RepriceDripBlank();
    else if (key == PurpKey(QStringLiteral("OTLS")))
        RepriceStdDrip();
    else if (key == PurpKey(QStringLiteral("PDK")))
        RepriceSill();
    else if (key == PurpKey(QStringLiteral("MSK")))
        RepriceNet();
    else if (key == PurpKey(QStringLiteral("GLSP")) || key == PurpKey(QStringLiteral("SAND")))
        RepriceGlass();
    else if (key == PurpKey(QStringLiteral("OTKS")))
        RepriceSlope();
    else if (key == PurpKey(QStringLiteral("VEVA")))
        RepriceValve();
    else
        RepriceProfile();
}

// Moves the cursor of DopInf and leaves it at the end, so a caller that needs a current line has
// to locate it again.
void TSelDopsStore::RepriceAll()
{
    for (DopInf.first(); !DopInf.eof(); DopInf.next()) {
        // The window stays responsive through a long list.
        QCoreApplication::processEvents();
        RepriceCurrentItem();
    }
}

void TSelDopsStore::SetGlassLineFields(const TGlassDescr &glass, const TShprDescr &bars)
{
    const bool sandwich = glass.PckTp == -1 && glass.FlrTp[1] == -1;
    const QString purp = sandwich ? QStringLiteral("SAND") : QStringLiteral("GLSP");
    // Only a sandwich has an article of its own; a glass unit is stored with ID 0 and is
    // identified by its descriptor.
    SetField(DopInf, "ID", sandwich ? glass.GlsTp[0] : 0);
    SetField(DopInf, "PURP", purp);
    SetField(DopInf, "GROUP", GetGroupName(purp));
    // These fields are reset before the branches, so a line that changes from one kind to the
    // other keeps no bars or paint from its former state.
    SetField(DopInf, "TRANSOM", 0);
    SetField(DopInf, "SH_DESC", vh::db::Value());
    SetField(DopInf, "KRAS", QString());
    SetField(DopInf, "KRAS_PRM", 0);
    SetField(DopInf, "KRSLMN", false);
    if (sandwich) {
        TProfileRecord record;
        SetField(DopInf, "DESCR", FBase.GetProfDescr(glass.GlsTp[0], record));
        const int32_t flags = glass.FlrTp[0];
        SetField(DopInf, "KRAS_PRM", flags);
        if (flags != 0) {
            // A zero colour becomes empty text but the separator stays, so the side remains known:
            // colours 5 and 0 give 5@, and 0 and 7 give @7.
            const auto number = [](int32_t colour) { return colour ? QString::number(colour) : QString(); };
            SetField(DopInf, "KRAS", number(glass.GlsTp[1]) + QLatin1Char('@') + number(glass.GlsTp[2]));
            SetField(DopInf, "KRSLMN", true);
        }
    } else {
        SetField(DopInf, "DESCR",
                 FBase.GlassDescription(glass.PckTp, glass.GlsSz, glass.GlsTp, glass.FlrSz, glass.FlrTp, false));
        SetField(DopInf, "COLOR", QString());
        if (bars.System != 0)
            SetField(DopInf, "SH_DESC", ShprDescBlob(bars));
    }
    // RepriceGlass reads this descriptor back, so it must describe the same glass as the fields
    // set above.
    SetField(DopInf, "GLS_DESC", GlassDescBlob(glass));
    SetField(DopInf, "GLS_COMMENT", glass.Comment);
}
