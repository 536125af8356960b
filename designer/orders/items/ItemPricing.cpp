// The prices of additional items by group: from a tab's input, for given values and for the
// current line when it is re-priced.
#include "designer/orders/items/ItemPricing.h"

#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/ColorFlags.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/money/PaintSurchargeCalc.h"
#include "designer/orders/money/PriceParts.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

namespace {

// Without a money sheet every pair is neutral.
class TNeutralPairs final : public TPricePairs {
public:
    // Gives a default pair whatever the id, so the surcharge calculation can run without testing
    // for a missing sheet.
    TPricePair BasePair(int32_t) const override { return {}; }
    TPricePair CurrentPair(int32_t) const override { return {}; }
};

const TPricePairs &PairsOf(const TFurDM &fur)
{
    // Static, because the function returns a reference that must stay valid after it ends.
    static const TNeutralPairs neutral;
    return fur.Prices ? *fur.Prices : neutral;
}

// A tab's number; text that reads as no number counts as 0.
int32_t NumberOf(const QString &text) { return text.trimmed().toInt(); }

} // namespace

// Markup and discount are multiplied one after the other, not offset against each other: 100 with
// a markup of 20 and a discount of 10 becomes 100 * 1.2 * 0.9 = 108. The callers here pass sale
// amounts only; purchase costs stay as they are.
void ApplyMarkup(const TOrderHost &host, double &amount)
{
    if (host.MarkupOnItems())
        amount = amount * (1 + host.Markup() * 0.01) * (1 - host.Discount() * 0.01);
}

// Reads the article's record on every call, so a loop that needs the letter more than once should
// keep it in a variable.
char TSelDopsStore::UnitLetter(int32_t articleId)
{
    TProfileRecord head;
    FBase.GetProfDescr(articleId, head);
    return head.Units;
}

// The quantity of one piece: its length for 'M', 1 for 'N'. Any other letter gives 0, so nothing
// is charged by quantity.
double TSelDopsStore::PieceQuantity(char unit, int32_t length) { return unit == 'M' ? length : unit == 'N' ? 1 : 0; }

// Writes to the record that is current in rows, so the caller must already stand on the right
// line.
void TSelDopsStore::PostCosts(vh::db::DataSet &rows, double sale, double purchase, bool dropColor)
{
    rows.edit();
    rows.fieldByName(QStringLiteral("COST_PROD")).setAsFloat(sale);
    rows.fieldByName(QStringLiteral("COST_ZCUP")).setAsFloat(purchase);
    // The colour text, its flag and KRAS_PRM are cleared together, so the line does not claim a
    // colour whose text is gone.
    if (dropColor) {
        rows.fieldByName(QStringLiteral("KRAS")).setAsString(QString());
        rows.fieldByName(QStringLiteral("KRSLMN")).setAsBoolean(false);
        rows.fieldByName(QStringLiteral("KRAS_PRM")).setAsInteger(0);
    }
    rows.post();
}

// Prices a line from its stored fields, for DopInf and ConstrInf alike. Three pieces of 1200 in
// 'M' are priced for 1200, multiplied by 3, and surcharged for 3600.
TSelDopsStore::TArticlePrice TSelDopsStore::PriceProfileRow(const vh::db::DataSet &rows)
{
    const int32_t id = FieldInt(rows, "ID");
    const int32_t count = FieldInt(rows, "CNT");
    const char unit = UnitLetter(id);
    const double q = PieceQuantity(unit, FieldInt(rows, "L"));
    return PriceArticle(PricePart::Profiles, id, FieldInt(rows, "POS"), FieldText(rows, "KRAS"), q, count, count * q,
                        unit);
}

TSelDopsStore::TArticlePrice TSelDopsStore::PriceArticle(int32_t part, int32_t articleId, int32_t pos,
                                                         const QString &colors, double quantity, double multiplier,
                                                         double surchargeQuantity, char surchargeLetter)
{
    // An empty colour text means no colour flags and is not given to the parser.
    return PriceArticle(part, articleId, pos, colors.isEmpty() ? uint8_t(0) : ParseColorFlags(colors), quantity,
                        multiplier, surchargeQuantity, surchargeLetter);
}

// The common route of the article prices in this file: the cost for quantity, times multiplier,
// plus the paint surcharge, then markup on the sale. The surcharge has its own quantity, which
// must already cover the whole line because multiplier is not applied to it. Ok = false tells the
// caller that the price or the surcharge could not be determined.
TSelDopsStore::TArticlePrice TSelDopsStore::PriceArticle(int32_t part, int32_t articleId, int32_t pos, uint8_t flags,
                                                         double quantity, double multiplier, double surchargeQuantity,
                                                         char surchargeLetter)
{
    // The hardware module counts its price parts from 0 and the constants here from 1. The part
    // must be set before the cost is calculated, and GetPricePart hands the same one to the
    // surcharge below.
    FFur.SetPricePart(part - 1);
    const char material = FHost.GetPositionMaterialCode(pos);
    TArticlePrice price;
    // A missing article or price unit was reported by the hardware module: no half price.
    if (!FFur.CalcProfileCost(1, &articleId, 0, QString(), true, flags, material, price.Sale, price.Purchase,
                              &quantity))
        return {0, 0, false};
    // Scaled before the surcharge, which is worked out for the full quantity and would otherwise
    // be multiplied a second time.
    price.Sale *= multiplier;
    price.Purchase *= multiplier;
    // A letter of 0 leaves the surcharge out, as for standard drips, whose colour is already part
    // of the article.
    if (surchargeLetter != 0)
        price.Ok = CalcPaintSurcharge(FFur, PairsOf(FFur), articleId, surchargeQuantity, flags, surchargeLetter,
                                      price.Purchase, price.Sale, true, FFur.GetPricePart());
    // Comes last so that the markup covers the surcharge as well.
    ApplyMarkup(FHost, price.Sale);
    return price;
}

// ---- Window sills

void TSelDopsStore::CalcSillTabPrice(const TTabInput &tab, double &purchase, bool &ok, double &sale)
{
    CalcSillPrice(tab.ArticleId, tab.Purp, tab, purchase, ok, sale);
}

// The purpose decides what is counted: PDK1 by pieces, PDKM by total length, ZPDK as one piece.
// For 2 pieces of 1500, PDK1 is priced for 2 and PDKM for 3000, while the surcharge takes 3000 in
// both. Any other purpose returns zero costs and leaves ok as the caller set it.
void TSelDopsStore::CalcSillPrice(int32_t articleId, const QString &purp, const TTabInput &tab, double &purchase,
                                  bool &ok, double &sale)
{
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::Sills - 1);
    const int32_t count = NumberOf(tab.Count);
    const int32_t length = NumberOf(tab.Length);
    // Multiplied as double, since the product of two large whole numbers may not fit in 32 bits:
    // 50000 * 50000 is already too much.
    const double run = double(count) * length;
    TArticlePrice price;
    if (purp == QLatin1String("PDK1"))
        price = PriceArticle(PricePart::Sills, articleId, FPos, tab.Colors, count, 1, run, 'M');
    else if (purp == QLatin1String("PDKM"))
        price = PriceArticle(PricePart::Sills, articleId, FPos, tab.Colors, run, 1, run, 'M');
    else if (purp == QLatin1String("ZPDK"))
        // A cap from the tab is one piece whatever the count.
        price = PriceArticle(PricePart::Sills, articleId, FPos, tab.Colors, 1, 1, 1, 'N');
    else
        return;
    purchase = price.Purchase;
    sale = price.Sale;
    ok = price.Ok;
    // The warning speaks of a removed colour, so it is shown only when one was entered. Clearing
    // it is left to the caller, which gets ok = false.
    if (!ok && !tab.Colors.isEmpty())
        ShowMsg(QStringLiteral("Цена за покраску не определена.\nИнформация о цвете удалена!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
}

// Prices the current line from its stored values, with the material of the line's own position and
// not of FPos. Unlike the tab, it prices a cap by its stored count.
void TSelDopsStore::RepriceSill()
{
    const QString purp = FieldText(DopInf, "PURP");
    const int32_t count = FieldInt(DopInf, "CNT");
    const double run = double(count) * FieldInt(DopInf, "L");
    const int32_t id = FieldInt(DopInf, "ID");
    const int32_t pos = FieldInt(DopInf, "POS");
    const QString colors = FieldText(DopInf, "KRAS");
    TArticlePrice price;
    if (purp == QLatin1String("PDK1"))
        price = PriceArticle(PricePart::Sills, id, pos, colors, count, 1, run, 'M');
    else if (purp == QLatin1String("PDKM"))
        price = PriceArticle(PricePart::Sills, id, pos, colors, run, 1, run, 'M');
    else if (purp == QLatin1String("ZPDK"))
        price = PriceArticle(PricePart::Sills, id, pos, colors, count, 1, count, 'N');
    else
        price = {0, 0, true};
    // For a purpose not priced here the costs become 0 but Ok is true, so the colour stays.
    PostCosts(DopInf, price.Sale, price.Purchase, !price.Ok);
}

// ---- Drips

void TSelDopsStore::CalcDripBlankTabPrice(const TTabInput &tab, double &purchase, bool &ok, TTabEdit &badEdit,
                                          double &sale)
{
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::Drips - 1);
    const int32_t count = NumberOf(tab.Count);
    const int32_t length = NumberOf(tab.Length);
    // When both are missing the count is named first. The costs stay 0 and ok keeps the caller's
    // value; with usable input badEdit is not touched.
    if (count == 0 || length == 0) {
        badEdit = count == 0 ? TTabEdit::Count : TTabEdit::Length;
        return;
    }
    // The drip is charged by total length, so the run serves as both price quantity and surcharge
    // quantity and the multiplier is 1. Four pieces of 2000 give 8000.
    const double run = double(count) * length;
    const TArticlePrice price = PriceArticle(PricePart::Drips, tab.ArticleId, FPos, tab.Colors, run, 1, run, 'M');
    purchase = price.Purchase;
    sale = price.Sale;
    ok = price.Ok;
}

void TSelDopsStore::RepriceDripBlank()
{
    // The same run as on the tab, taken from the line, so unchanged values lead to the same
    // quantity.
    const double run = double(FieldInt(DopInf, "CNT")) * FieldInt(DopInf, "L");
    const TArticlePrice price = PriceArticle(PricePart::Drips, FieldInt(DopInf, "ID"), FieldInt(DopInf, "POS"),
                                             FieldText(DopInf, "KRAS"), run, 1, run, 'M');
    PostCosts(DopInf, price.Sale, price.Purchase, !price.Ok);
}

void TSelDopsStore::CalcStdDripTabPrice(const TTabInput &tab, double &purchase, double &sale, TTabEdit &badEdit)
{
    sale = purchase = 0;
    const int32_t count = NumberOf(tab.Count);
    const int32_t length = NumberOf(tab.Length);
    // The tab gives no article here; it is found by description, colour and length. As the colour
    // is part of that article, pricing passes neither a colour text nor a surcharge letter.
    const int32_t article = FFur.FindAddProfile(tab.Descr, tab.ColorId, length);
    FFur.SetPricePart(PricePart::Drips - 1);
    if (count == 0 || length == 0) {
        badEdit = count == 0 ? TTabEdit::Count : TTabEdit::Length;
        return;
    }
    const TArticlePrice price =
        PriceArticle(PricePart::Drips, article, FPos, QString(), double(count) * length, 1, 0, 0);
    purchase = price.Purchase;
    sale = price.Sale;
}

// The line already holds the article found on the tab, so no search is needed. The colour is kept
// even when the price fails, because no paint was priced.
void TSelDopsStore::RepriceStdDrip()
{
    const TArticlePrice price =
        PriceArticle(PricePart::Drips, FieldInt(DopInf, "ID"), FieldInt(DopInf, "POS"), QString(),
                     double(FieldInt(DopInf, "CNT")) * FieldInt(DopInf, "L"), 1, 0, 0);
    PostCosts(DopInf, price.Sale, price.Purchase, false);
}

// ---- Mosquito nets

namespace {

// One net of the supplier's price table; 0 after the message when the table cannot price it.
void NetCost(TFurDM &fur, int32_t supplier, int32_t netType, int32_t width, int32_t height, char material,
             double &purchase, double &sale)
{
    // A database error is turned into a message and zero costs, so the callers go on with their
    // totals. Other exceptions pass through.
    try {
        fur.CalcNetCost(supplier, netType, width, height, purchase, sale, material);
    } catch (const vh::db::DbError &e) {
        // Cleared again because the call may have filled one of the two before it failed.
        purchase = sale = 0;
        ShowMsg(QStringLiteral("Цена москитной сетки не определена.\n") + e.message(),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    }
}

} // namespace

void TSelDopsStore::CalcNetTabPrice(const TTabInput &tab, double &purchase, double &sale, TTabEdit &badEdit)
{
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::Nets - 1);
    const int32_t count = NumberOf(tab.Count);
    const int32_t width = NumberOf(tab.Width);
    // The net's height comes from the tab's length field, and RepriceNet likewise reads it from L.
    const int32_t height = NumberOf(tab.Length);
    NetCost(FFur, tab.SupplierId, tab.ArticleId, width, height, FHost.GetPositionMaterialCode(FPos), purchase, sale);
    // The table gives the price of one net, so both amounts are multiplied by the count before
    // markup goes on the sale.
    purchase *= count;
    sale *= count;
    ApplyMarkup(FHost, sale);
    // Priced first, then the first empty size or count is named.
    if (width == 0)
        badEdit = TTabEdit::Width;
    else if (height == 0)
        badEdit = TTabEdit::Length;
    else if (count == 0)
        badEdit = TTabEdit::Count;
}

// Prices a net like the tab does, but from plain numbers and with the supplier looked up from the
// net type. No field is reported as wrong; a count of 0 simply gives 0.
void TSelDopsStore::CalcNetPrice(int32_t netType, int32_t count, int32_t width, int32_t height, double &sale,
                                 double &purchase)
{
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::Nets - 1);
    NetCost(FFur, FFur.GetNetSupplier(netType), netType, width, height, FHost.GetPositionMaterialCode(FPos), purchase,
            sale);
    purchase *= count;
    sale *= count;
    ApplyMarkup(FHost, sale);
}

void TSelDopsStore::RepriceNet()
{
    const int32_t netType = FieldInt(DopInf, "ID");
    const int32_t count = FieldInt(DopInf, "CNT");
    double purchase = 0, sale = 0;
    FFur.SetPricePart(PricePart::Nets - 1);
    // The line holds no supplier that is read here, so it is looked up by net type. The material
    // is that of the line's own position, which may differ from FPos.
    NetCost(FFur, FFur.GetNetSupplier(netType), netType, FieldInt(DopInf, "W"), FieldInt(DopInf, "L"),
            FHost.GetPositionMaterialCode(FieldInt(DopInf, "POS")), purchase, sale);
    purchase *= count;
    sale *= count;
    ApplyMarkup(FHost, sale);
    // Nets have no paint to price, so the colour fields are left alone.
    PostCosts(DopInf, sale, purchase, false);
}

// ---- Vent valves: the article's own prices for every piece.

void TSelDopsStore::ValveCost(int32_t articleId, int32_t count, double &sale, double &purchase)
{
    vh::db::Statement st(FBase.Tr1, QStringLiteral("select cost_prod, cost_zkup from profile where id = :ID"));
    st.setParam(QStringLiteral("ID"), articleId);
    st.execute();
    // Zeroed before the fetch, so an article that is not found costs 0 and is not an error.
    sale = purchase = 0;
    if (st.fetch()) {
        sale = st.value(0).asDouble();
        purchase = st.value(1).asDouble();
    }
    // Markup is a plain factor, so applying it to one piece before the count gives the same total
    // as applying it afterwards.
    ApplyMarkup(FHost, sale);
    sale *= count;
    purchase *= count;
}

// Uses the article's present prices, so a change in the profile table reaches the line when it is
// re-priced.
void TSelDopsStore::RepriceValve()
{
    double sale = 0, purchase = 0;
    ValveCost(FieldInt(DopInf, "ID"), FieldInt(DopInf, "CNT"), sale, purchase);
    PostCosts(DopInf, sale, purchase, false);
}

// ---- Profile articles

void TSelDopsStore::CalcProfileTabPrice(const TTabInput &tab, double &purchase, double &sale, bool &ok,
                                        TTabEdit &badEdit)
{
    sale = purchase = 0;
    FFur.SetPricePart(PricePart::Profiles - 1);
    TProfileRecord head;
    FBase.GetProfDescr(tab.ArticleId, head);
    const int32_t length = NumberOf(tab.Length);
    // Only 'M' articles need a length. A positive ZAGLEN is the longest one accepted: with 6000, a
    // length of 6000 passes and 6500 is refused. A ZAGLEN of 0 sets no limit.
    if (head.Units == 'M' && (length == 0 || (head.ZAGLEN > 0 && length > head.ZAGLEN)))
        badEdit = TTabEdit::Length;
    const double q = PieceQuantity(head.Units, length);
    const int32_t count = NumberOf(tab.Count);
    // Checked after the length, so when both are wrong the count is the one reported. The price is
    // still calculated; the caller has to look at badEdit.
    if (count == 0)
        badEdit = TTabEdit::Count;
    const TArticlePrice price =
        PriceArticle(PricePart::Profiles, tab.ArticleId, FPos, tab.Colors, q, count, count * q, head.Units);
    purchase = price.Purchase;
    sale = price.Sale;
    ok = price.Ok;
}

// Here quantity is already the amount for one article, with length and pieces multiplied in by the
// caller, as PriceLinkedItems does. The unit letter is used only for the surcharge.
void TSelDopsStore::CalcProfilePrice(int32_t profId, int32_t count, const QString &colors, int32_t quantity, bool &ok,
                                     double &sale, double &purchase)
{
    sale = purchase = 0;
    const TArticlePrice price = PriceArticle(PricePart::Profiles, profId, FPos, colors, quantity, count,
                                             double(count * quantity), UnitLetter(profId));
    purchase = price.Purchase;
    sale = price.Sale;
    ok = price.Ok;
}

void TSelDopsStore::RepriceProfile()
{
    const TArticlePrice price = PriceProfileRow(DopInf);
    // An ordinary line takes the price as it is and loses its colour if that could not be priced.
    if (FieldInt(DopInf, "CONSTRUCT") != 1) {
        PostCosts(DopInf, price.Sale, price.Purchase, !price.Ok);
        return;
    }
    // A composite line keeps its colour; its own part is kept apart from its components'.
    double componentsPurchase = 0;
    // Started from 0 above because RepriceComponents adds to the purchase sum it is given.
    const double componentsSale = RepriceComponents(componentsPurchase);
    DopInf.edit();
    // The saved fields hold the article alone and the cost fields the whole line. An article at
    // 1000 with components at 250 is stored as 1000 in COST_PROD_SAVE and 1250 in COST_PROD.
    DopInf.fieldByName(QStringLiteral("COST_PROD_SAVE")).setAsFloat(price.Sale);
    DopInf.fieldByName(QStringLiteral("COST_ZCUP_SAVE")).setAsFloat(price.Purchase);
    DopInf.post();
    PostCosts(DopInf, price.Sale + componentsSale, price.Purchase + componentsPurchase, false);
}

// Re-prices the components now in ConstrInf and returns their sale total. The purchase total is
// added to purchase, which the caller must set first.
double TSelDopsStore::RepriceComponents(double &purchase)
{
    double sale = 0;
    for (ConstrInf.first(); !ConstrInf.eof(); ConstrInf.next()) {
        // A hand-set price is kept, yet it still counts in the totals, which are read from the
        // stored costs below.
        if (!ConstrInf.fieldByName(QStringLiteral("HAND_PRICE")).asBoolean()) {
            const TArticlePrice price = PriceProfileRow(ConstrInf);
            PostCosts(ConstrInf, price.Sale, price.Purchase, !price.Ok);
        }
        sale += FieldFloat(ConstrInf, "COST_PROD");
        purchase += FieldFloat(ConstrInf, "COST_ZCUP");
    }
    return sale;
}
