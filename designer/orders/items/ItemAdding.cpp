// Adding additional items and their components, describing them and keeping them current.
#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/ColorFlags.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/PositionList.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/money/PriceParts.h"
#include "designer/util/DescrUtils.h"

#include <functional>

namespace {

// "П" for a painting code, "Л" for a lamination film.
QString Mark(const QString &code) { return IsRalCode(code) ? QStringLiteral("П") : QStringLiteral("Л"); }

} // namespace

// Appends one row to DopInf, fills it by the groups its purpose code belongs to, posts it and
// returns its LOC_ID. The group blocks set the texts, prices and CNT_SUMM; the fields shared by
// all groups follow, and the description comes last because it is built from the fields already
// set.
int32_t TSelDopsStore::AddItem(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                               const QString &purp, const QString &colors, int32_t transom, int32_t trans,
                               TPositionList *list, bool hidden, int32_t valveProfId, int32_t valveFrom,
                               int32_t valveTrns, const QString &dripText)
{
    DopInf.append();
    const auto set = [this](const char *field, const vh::db::Value &value) { SetField(DopInf, field, value); };
    set("CNT", count);
    set("W", width);
    set("L", length);
    // Only priceProfile changes this, so nets, glass and valves store UNITS as 0.
    int32_t divisor = 0;
    const char material = FHost.GetPositionMaterialCode(pos);
    const uint8_t flags = colors.isEmpty() ? 0 : ParseColorFlags(colors);
    // A profile article of a group: its texts, its divisor and its unit prices for the quantity.
    const auto priceProfile = [&](int32_t part, const std::function<double(char)> &quantityOf) {
        TProfileRecord head;
        set("DESCR", FBase.GetProfDescr(articleId, head));
        set("COLOR", FBase.GetProfColorName(articleId));
        divisor = UnitsOfLetter(head.Units);
        // The price part is set on the module before the cost is asked for, and is one less than
        // the PricePart constant.
        FFur.SetPricePart(part - 1);
        // The unit letter is known only now, because GetProfDescr has filled head; that is why the
        // quantity comes in as a function and not as a number.
        double quantity = quantityOf(head.Units);
        // The module returns amounts for one piece, which are then multiplied by the count: a sale
        // of 120.5 for 4 pieces stores 482.
        double sale = 0, purchase = 0;
        // A missing article or price unit leaves the line at 0 after the module's message.
        if (!FFur.CalcProfileCost(1, &articleId, 0, QString(), true, flags, material, sale, purchase, &quantity))
            sale = purchase = 0;
        set("COST_PROD", count * sale);
        set("COST_ZCUP", count * purchase);
    };
    // The groups are found by part of the code, so ZPDK counts as a sill as well, and a code
    // holding two of these parts would run both blocks, the later one overwriting shared fields.
    const bool sill = purp.contains(QLatin1String("PDK"));
    const bool drip = purp.contains(QLatin1String("OTL"));
    const bool net = purp.contains(QLatin1String("MSK"));
    const bool glass = purp.contains(QLatin1String("GLSP")) || purp.contains(QLatin1String("SAND"));
    const bool slope = purp.contains(QLatin1String("OTKS"));
    const bool valve = purp.contains(QLatin1String("VEVA"));
    if (sill) {
        // Here the whole code must match. PDK1 and ZPDK are priced as one piece whatever their
        // length, while another sill of length 1500 is priced for a quantity of 1500.
        const bool perPiece = purp == QLatin1String("PDK1") || purp == QLatin1String("ZPDK");
        priceProfile(PricePart::Sills, [&](char) { return perPiece ? 1.0 : double(length); });
        set("CNT_SUMM", purp.contains(QLatin1String("ZPDK")) ? 0 : count);
    }
    if (drip) {
        priceProfile(PricePart::Drips, [&](char) { return double(length); });
        set("CNT_SUMM", count);
    }
    // The fixed groups keep their own prices when the catalogue lists their codes too.
    if (!sill && !drip && !net && !glass && !slope && !valve && IsPurposeCode(purp)) {
        // Unlike the sills, drips and slopes, these articles let the unit letter decide the
        // quantity.
        priceProfile(PricePart::Profiles, [&](char unit) { return PieceQuantity(unit, length); });
        set("CNT_SUMM", count);
    }
    if (net) {
        set("DESCR", FFur.GetNetTypeDescr(articleId));
        // CalcNetPrice receives the count and its amounts are stored as they come, so they must
        // not be multiplied again.
        double sale = 0, purchase = 0;
        CalcNetPrice(articleId, count, width, length, sale, purchase);
        set("COST_PROD", sale);
        set("COST_ZCUP", purchase);
        set("CNT_SUMM", count);
    }
    // Glass gets no description, colour name or price in this method.
    if (glass)
        set("CNT_SUMM", count);
    if (slope) {
        priceProfile(PricePart::Slopes, [&](char) { return double(length); });
        set("CNT_SUMM", 0);
    }
    if (valve) {
        TProfileRecord head;
        set("DESCR", FBase.GetProfDescr(articleId, head));
        set("COLOR", FBase.GetProfColorName(articleId));
        set("CNT_SUMM", count);
        set("VENT_VALVE_INSTALLED_PROFILE_ID", valveProfId);
        set("VENT_VALVE_FROM", valveFrom);
        set("VENT_VALVE_TRNS", static_cast<int16_t>(valveTrns));
        // Priced as its re-pricing does: the article's prices for every piece.
        double sale = 0, purchase = 0;
        // The count goes into ValveCost as well, so the results are already amounts for the whole
        // line.
        ValveCost(articleId, count, sale, purchase);
        set("COST_PROD", sale);
        set("COST_ZCUP", purchase);
    }
    set("HIDDEN", hidden);
    set("UNITS", divisor);
    set("KRAS", colors);
    set("KRSLMN", !colors.isEmpty());
    set("GROUP", GetGroupName(purp));
    set("PURP", purp);
    // Article 0 means no article and is stored as null.
    if (articleId != 0)
        set("ID", articleId);
    else
        set("ID", vh::db::Value());
    set("POS", pos);
    set("TRANSOM", transom);
    set("TRANS", trans);
    // The text may carry a picture number after a zero character. "A", a zero character and "3"
    // give CHARACT "A" and IS_SIZE_OTLV 3. Without the zero character the whole text is kept and
    // the number is -1.
    if (drip && !dripText.isEmpty()) {
        const qsizetype zero = dripText.indexOf(QChar(0));
        bool whole = zero >= 0;
        // toInt sets whole to false when the rest is not a number; IS_SIZE_OTLV then becomes -1,
        // while the text before the zero character is still used.
        const int32_t picture = whole ? dripText.mid(zero + 1).toInt(&whole) : -1;
        set("IS_SIZE_OTLV", whole ? picture : -1);
        set("CHARACT", zero >= 0 ? dripText.left(zero) : dripText);
    } else {
        set("IS_SIZE_OTLV", 0);
        set("CHARACT", BuildCharact(-1, QString()));
    }
    DopInf.post();
    const int32_t locId = FieldInt(DopInf, "LOC_ID");
    // The list is optional, and its entry is the description followed by the count, such as "...
    // 2шт.".
    if (list)
        list->AddEntry(FieldText(DopInf, "CHARACT") + QLatin1Char(' ') + QString::number(count) + QStringLiteral("шт."),
                       locId);
    return locId;
}

// Appends a row to ConstrInf and returns its LOC_ID. DopInf must stand on the composite line when
// this is called, because BuildCharact(-1) reads DopInf's current row and not the component's own.
// The prices are for one piece and are multiplied by count here, and handPrice and handId count as
// set only when they are exactly 1.
int32_t TSelDopsStore::AppendComponent(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                                       const QString &purp, const QString &colors, int32_t transom, int32_t trans,
                                       bool hidden, double unitPurchase, double unitSale, int32_t handPrice,
                                       int32_t handId, int32_t ironId)
{
    TProfileRecord head;
    // Besides the text this fills head, whose unit letter is needed for UNITS below.
    const QString descr = FBase.GetProfDescr(articleId, head);
    ConstrInf.append();
    const auto set = [this](const char *field, const vh::db::Value &value) { SetField(ConstrInf, field, value); };
    set("CNT", count);
    set("W", width);
    set("L", length);
    set("DESCR", descr);
    set("COLOR", FBase.GetProfColorName(articleId));
    set("UNITS", UnitsOfLetter(head.Units));
    set("COST_PROD", count * unitSale);
    set("COST_ZCUP", count * unitPurchase);
    set("CNT_SUMM", count);
    set("HAND_PRICE", handPrice == 1);
    set("HAND_ID", handId == 1);
    set("HIDDEN", hidden);
    set("KRAS", colors);
    set("KRSLMN", !colors.isEmpty());
    set("GROUP", GetGroupName(purp));
    set("PURP", purp);
    if (articleId != 0)
        set("ID", articleId);
    set("POS", pos);
    set("TRANSOM", transom);
    set("TRANS", trans);
    set("IRON_ID", ironId);
    // The component shows what its composite line is.
    set("CHARACT", BuildCharact(-1, QString()));
    ConstrInf.post();
    return FieldInt(ConstrInf, "LOC_ID");
}

// Takes unit prices the caller already has; AddComponentPriced works them out from the article
// instead.
int32_t TSelDopsStore::AddComponent(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                                    const QString &purp, const QString &colors, int32_t transom, int32_t trans,
                                    bool hidden, double unitPurchase, double unitSale, int32_t handPrice,
                                    int32_t handId, int32_t ironId)
{
    return AppendComponent(articleId, pos, count, width, length, purp, colors, transom, trans, hidden, unitPurchase,
                           unitSale, handPrice, handId, ironId);
}

int32_t TSelDopsStore::AddComponentPriced(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                                          const QString &purp, const QString &colors, int32_t transom, int32_t trans,
                                          bool hidden, int32_t handPrice, int32_t handId, int32_t ironId)
{
    // The price part has to be chosen again before each calculation, since AddItem leaves the
    // module on whichever part it used last.
    FFur.SetPricePart(PricePart::Profiles - 1);
    double quantity = PieceQuantity(UnitLetter(articleId), length);
    double sale = 0, purchase = 0;
    // The calculation is for one piece, as AppendComponent multiplies by count. On failure both
    // prices are zeroed, and the component is still added.
    if (!FFur.CalcProfileCost(1, &articleId, 0, QString(), true, colors.isEmpty() ? 0 : ParseColorFlags(colors),
                              FHost.GetPositionMaterialCode(pos), sale, purchase, &quantity))
        sale = purchase = 0;
    // Purchase goes before sale here, the reverse of the order CalcProfileCost uses; both are
    // doubles, so the compiler would not notice a swap.
    return AppendComponent(articleId, pos, count, width, length, purp, colors, transom, trans, hidden, purchase, sale,
                           handPrice, handId, ironId);
}

// Builds the text as description, colour and size without spaces between them: "Sill", "white",
// 200 and 1500 give "Sill(white)(200x1500)". A locId of -1 takes DopInf's current row, even one
// still being edited; any other id is located first, and an unknown one gives an empty text.
QString TSelDopsStore::BuildCharact(int32_t locId, const QString &sizeText)
{
    if (locId != -1 && !LocateItem(locId))
        return {};
    QString size;
    const int32_t w = FieldInt(DopInf, "W");
    const int32_t l = FieldInt(DopInf, "L");
    // Both 0 and -1 stand for no size, so a width of 200 with a length of -1 gives "(200)".
    const auto given = [](int32_t v) { return v != 0 && v != -1; };
    if (!sizeText.isEmpty())
        size = QLatin1Char('(') + sizeText + QLatin1Char(')');
    else if (given(w) && given(l))
        size = QStringLiteral("(%1x%2)").arg(w).arg(l);
    else if (given(w))
        size = QStringLiteral("(%1)").arg(w);
    else if (given(l))
        size = QStringLiteral("(%1)").arg(l);

    QString marks;
    const QString colors = FieldText(DopInf, "KRAS");
    if (!colors.isEmpty()) {
        QStringList parts;
        SplitText(u'@', colors, parts);
        if (parts.size() < 2)
            marks = Mark(colors);
        else {
            // Two codes joined by @ are the outer and the inner colour, and each that is not empty
            // adds its own mark: a film outside and a painting code inside give "ЛП". The two
            // members are set only here, so after a single code they still hold their earlier
            // values.
            FOutColor = parts[0];
            FInColor = parts[1];
            for (const QString &part : {FOutColor, FInColor})
                if (!part.isEmpty())
                    marks += Mark(part);
        }
        marks.prepend(QLatin1Char(' '));
    }
    QString color = FieldText(DopInf, "COLOR") + marks;
    if (!color.isEmpty())
        color = QLatin1Char('(') + color + QLatin1Char(')');
    return FieldText(DopInf, "DESCR") + color + size;
}

// A 0 means keep the stored value, so this method cannot set a field to 0. Width and length lose
// their fraction (1499.9 becomes 1499), and the two prices are stored as given, as amounts for the
// whole line.
void TSelDopsStore::UpdateItem(int32_t locId, int32_t count, double width, double length, double purchase, double sale)
{
    if (!LocateItem(locId))
        return;
    DopInf.edit();
    if (width != 0)
        DopInf.fieldByName(QStringLiteral("W")).setAsInteger(static_cast<int32_t>(width));
    if (length != 0)
        DopInf.fieldByName(QStringLiteral("L")).setAsInteger(static_cast<int32_t>(length));
    if (count != 0)
        DopInf.fieldByName(QStringLiteral("CNT")).setAsInteger(count);
    if (purchase != 0)
        DopInf.fieldByName(QStringLiteral("COST_ZCUP")).setAsFloat(purchase);
    if (sale != 0)
        DopInf.fieldByName(QStringLiteral("COST_PROD")).setAsFloat(sale);
    // Rebuilt after the sizes are set, since the text is read from the row's fields.
    DopInf.fieldByName(QStringLiteral("CHARACT")).setAsString(BuildCharact(-1, QString()));
    // Taken from the field rather than from the parameter: with a count of 0 the stored CNT stays,
    // and CNT_SUMM must follow that.
    DopInf.fieldByName(QStringLiteral("CNT_SUMM"))
        .setAsInteger(FieldText(DopInf, "PURP") == QLatin1String("ZPDK") ? 0 : FieldInt(DopInf, "CNT"));
    DopInf.post();
}

// Unlike in UpdateItem, a 0 is written here like other values.
void TSelDopsStore::SetValveFrom(int32_t locId, int32_t from)
{
    if (!LocateItem(locId))
        return;
    DopInf.edit();
    DopInf.fieldByName(QStringLiteral("VENT_VALVE_FROM")).setAsInteger(from);
    DopInf.post();
}

void TSelDopsStore::UpdateValveCount(int32_t locId, int32_t count)
{
    if (!LocateItem(locId))
        return;
    DopInf.edit();
    // The text does not contain the count, so it can be rebuilt before CNT changes.
    DopInf.fieldByName(QStringLiteral("CHARACT")).setAsString(BuildCharact(-1, QString()));
    if (count != 0) {
        DopInf.fieldByName(QStringLiteral("CNT")).setAsInteger(count);
        DopInf.fieldByName(QStringLiteral("CNT_SUMM")).setAsInteger(count);
    }
    DopInf.post();
    // A valve's cost covers all its pieces, so it is priced again once the new count is posted;
    // this also happens when count is 0 and CNT stayed as it was.
    RepriceValve();
}
