// Storing one piece of an additional item in the order's write transaction.
#include "designer/core/GlassUnitSave.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/opening/Plane.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"

namespace {

// Length and count of one piece by the line's unit divisor: pieces and areas count 1, lengths
// count their millimetres; any other divisor stores nothing of either.
struct TPiece {
    int32_t Length = 0;
    int32_t Count = 0;
};
// For an L of 1500, a divisor of 1 or 1000000 gives length 1500 and count 1, while 1000 gives 1500
// for both.
TPiece PieceOf(const vh::db::DataSet &rows)
{
    const int32_t length = FieldInt(rows, "L");
    switch (FieldInt(rows, "UNITS")) {
    case 1:
    case 1000000:
        return {length, 1};
    case 1000:
        return {length, length};
    default:
        return {};
    }
}

} // namespace

// Stores one piece of the line DopInf stands on, so a line of several pieces takes a call for
// each. Glass goes to SaveGlass and returns early; everything else goes to SaveDopForPos, followed
// by its parts if the line is composite. A valveProfId of 0 or more marks a piece placed on a
// profile.
bool TSelDopsStore::SaveCurrentItem(int32_t pos, int32_t workshop, uint8_t valveSash, int32_t valveOffset,
                                    int32_t valveProfId)
{
    TPiece piece = PieceOf(DopInf);
    // A placed piece counts as one whatever its unit: an L of 600 with divisor 1000 would
    // otherwise store a count of 600.
    if (valveProfId >= 0)
        piece = {FieldInt(DopInf, "L"), 1};
    const bool composite = FieldInt(DopInf, "CONSTRUCT") == 1;
    // A composite line takes its costs from the _SAVE columns, a plain line from the ordinary
    // ones.
    double sale = FieldFloat(DopInf, composite ? "COST_PROD_SAVE" : "COST_PROD");
    double purchase = FieldFloat(DopInf, composite ? "COST_ZCUP_SAVE" : "COST_ZCUP");
    const int32_t count = FieldInt(DopInf, "CNT");
    // The costs are those of the whole line, so 300 for 4 pieces becomes 75 each. A count of 0 is
    // left out to avoid dividing by zero, and 1 needs no division.
    if (count != 0 && count != 1) {
        sale /= count;
        purchase /= count;
    }
    const QString purpose = FieldText(DopInf, "PURP");

    if (purpose == QLatin1String("GLSP") || purpose == QLatin1String("SAND")) {
        TGlassUnitSave unit;
        unit.OrderId = FHost.OrderId();
        // A damaged descriptor stores an empty unit rather than a wrong one.
        unit.Glass =
            ReadGlassDescBlob(DopInf.fieldByName(QStringLiteral("GLS_DESC")).asBytes()).value_or(TGlassDescr{});
        // These lines overwrite what the descriptor brought along, so they have to follow its
        // reading.
        unit.Glass.Trans = 0;
        unit.Glass.CostProd = sale;
        unit.Glass.CostZkup = purchase;
        unit.Glass.Comment = FieldText(DopInf, "GLS_COMMENT");
        unit.Width = FieldInt(DopInf, "W");
        unit.Height = FieldInt(DopInf, "L");
        // Square millimetres to square metres: 1000 x 1500 gives 1.5.
        unit.Square = unit.Width * unit.Height * 0.000001;
        unit.Count = 1;
        unit.Decor = QStringLiteral("N");
        unit.WShop = workshop;
        const int32_t shape = FieldInt(DopInf, "GLS_GEO");
        unit.Geo = TPlane::GlassShapeCodeOf(shape);
        unit.Side = 1;
        const TShprDescr muntins =
            ReadShprDescBlob(DopInf.fieldByName(QStringLiteral("SH_DESC")).asBytes()).value_or(TShprDescr{});
        unit.ShSys = muntins.System;
        unit.ShProf = muntins.Profile;
        unit.ShCam = muntins.Chamber;
        const bool withMuntins = muntins.System != 0;
        // The picture is stored only for a shape other than 1 or for a unit with muntins; the
        // muntins take the same bytes.
        if (shape != 1 || withMuntins)
            unit.Picture = DopInf.fieldByName(QStringLiteral("PIC_STM")).asBytes();
        if (withMuntins)
            unit.Shpros = unit.Picture;
        FBase.SaveGlass(unit);
        return true;
    }

    TDopItem item;
    item.ElemId = FieldInt(DopInf, "ID");
    item.Cnt = piece.Count;
    item.Length = piece.Length;
    item.Width = FieldInt(DopInf, "W");
    item.CostProd = sale;
    item.CostZkup = purchase;
    item.Purp = purpose;
    item.Kras = FieldText(DopInf, "KRAS");
    item.Hidden = DopInf.fieldByName(QStringLiteral("HIDDEN")).asBoolean();
    item.WShop = workshop;
    TDopPlace place;
    QString characteristic;
    // Only VEVA fills the place; for other purposes it stays as constructed and the valve
    // arguments go no further than the piece above.
    if (purpose == QLatin1String("VEVA")) {
        place.VentBarIndex = valveProfId;
        place.VentFrom = valveOffset;
        place.VentSash = valveSash;
    } else if (const int32_t drawn = FieldInt(DopInf, "IS_SIZE_OTLV"); drawn != 0) {
        characteristic = FieldText(DopInf, "CHARACT");
        // Any number but -1 is appended behind a null character, so a value of 7 gives the text,
        // the null character and "7". With -1 the text goes alone, and with 0 the characteristic
        // stays empty.
        if (drawn != -1)
            characteristic += QChar(0) + QString::number(drawn);
    }
    const int32_t ownerId = FFur.SaveDopForPos(FHost.OrderId(), pos, item, place, characteristic);
    if (composite)
        SaveCompositePart(pos, workshop, ownerId);
    // An id of 0 counts as a failure for VEVA alone; every other purpose reports success. The
    // parts are saved before this, under whatever id came back.
    return ownerId != 0 || purpose != QLatin1String("VEVA");
}

// Stores the parts that belong to one piece of the composite line, linked to it by ownerId. DopInf
// must still stand on the line and ConstrInf must show its parts.
void TSelDopsStore::SaveCompositePart(int32_t pos, int32_t workshop, int32_t ownerId)
{
    // The count divides the parts' counts below, so a line without pieces ends here.
    const int32_t itemCount = FieldInt(DopInf, "CNT");
    if (itemCount <= 0)
        return;
    for (ConstrInf.first(); !ConstrInf.eof(); ConstrInf.next()) {
        const QString purpose = FieldText(ConstrInf, "PURP");
        // Glass parts are passed over here, as SaveDops gets none of the glass descriptors.
        if (purpose == QLatin1String("GLSP") || purpose == QLatin1String("SAND"))
            continue;
        const TPiece piece = PieceOf(ConstrInf);
        const int32_t count = FieldInt(ConstrInf, "CNT");
        TDopItem item;
        item.ElemId = FieldInt(ConstrInf, "ID");
        item.Cnt = piece.Count;
        item.Width = FieldInt(ConstrInf, "W");
        item.Length = piece.Length;
        // As with the line itself, the cost covers the part's whole count and is brought down to
        // one; a count of 0 costs nothing.
        item.CostProd = count != 0 ? FieldFloat(ConstrInf, "COST_PROD") / count : 0;
        item.CostZkup = count != 0 ? FieldFloat(ConstrInf, "COST_ZCUP") / count : 0;
        item.Purp = purpose;
        item.Kras = FieldText(ConstrInf, "KRAS");
        item.Hidden = ConstrInf.fieldByName(QStringLiteral("HIDDEN")).asBoolean();
        item.WShop = workshop;
        const int32_t handPrice = ConstrInf.fieldByName(QStringLiteral("HAND_PRICE")).asBoolean() ? 1 : 0;
        const int32_t handId = ConstrInf.fieldByName(QStringLiteral("HAND_ID")).asBoolean() ? 1 : 0;
        // The part's count is for the whole line, so 6 parts in a line of 3 give two rows for this
        // piece. Each row carries the same item, which is why the loop repeats the call instead of
        // raising Cnt.
        for (int32_t i = 0; i < count / itemCount; ++i)
            FFur.SaveDops(FHost.OrderId(), pos, item, 0, FieldInt(ConstrInf, "IRON_ID"), ownerId, handPrice, handId);
    }
}
