// The linked items of an extra profile or window board: filled from the article's attached items,
// coloured by their colour rules, priced and added with the article.
#include "designer/data/OVBase.h"
#include "designer/hardware/ColorFlags.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/items/PositionList.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <utility>

namespace {

// The colour rule bits of a linked item.
namespace LinkRule {
constexpr int32_t Inside = 1;
constexpr int32_t Outside = 2;
constexpr int32_t Rebate = 4;
constexpr int32_t Swapped = 8;
constexpr int32_t NoPainting = 16;
constexpr int32_t NoLamination = 32;
// The three side bits together, 1 + 2 + 4 = 7, used as a mask. CheckLinkedColors leaves an item
// alone when none of them is set.
constexpr int32_t Sides = Inside | Outside | Rebate;
} // namespace LinkRule

// The rule bits of the attached item's flags, each counting when it is 1.
int32_t RuleBits(const vh::db::DataSet &iron)
{
    // Only a value of exactly 1 sets a bit. An item with INT_COL = 1 and FAL_COL = 1 gets 1 + 4 =
    // 5.
    const std::pair<const char *, int32_t> flags[] = {
        {"INT_COL", LinkRule::Inside},     {"OUT_COL", LinkRule::Outside},   {"FAL_COL", LinkRule::Rebate},
        {"INVERT_COL", LinkRule::Swapped}, {"NO_RAL", LinkRule::NoPainting}, {"NO_REN", LinkRule::NoLamination}};
    int32_t bits = 0;
    for (const auto &[field, bit] : flags)
        if (FieldInt(iron, field) == 1)
            bits |= bit;
    return bits;
}

// Unticked items stay in AddInf, but pricing, adding and reducing pass over them.
bool Ticked(const vh::db::DataSet &rows) { return rows.fieldByName(QStringLiteral("USE")).asBoolean(); }

// A hand price counts only for an item that has an article. With ID 0 the flag is ignored and the
// price is calculated again.
bool HandPriced(const vh::db::DataSet &rows)
{
    return FieldInt(rows, "ID") != 0 && rows.fieldByName(QStringLiteral("HAND_PRICE")).asBoolean();
}

// Writes the costs to the current record. When the colour could not be priced, its text is cleared
// too, so the item is not later added in a colour its price does not cover.
void WriteCosts(vh::db::DataSet &rows, double sale, double purchase, bool dropColor)
{
    rows.edit();
    SetField(rows, "COST_PROD", sale);
    SetField(rows, "COST_ZCUP", purchase);
    if (dropColor)
        SetField(rows, "KRAS", QString());
    rows.post();
}

} // namespace

void TSelDopsStore::FillLinkedItems(int32_t articleId, const QString &colors, bool applyRules)
{
    if (!FLinkReady)
        return;
    // Emptied before the search, so an article without attached items leaves an empty list and not
    // the items of the previous article.
    AddInf.emptyDataSet();
    if (FBase.FindIron(articleId, QStringLiteral("ALL"), QString()) == 0)
        return;
    vh::db::DataSet &iron = FBase.LocIron;
    // The rules matter only when there is a colour to apply them to. Otherwise the bits are stored
    // as 0, and CheckLinkedColors then skips the item.
    const bool keepRules = applyRules && !colors.isEmpty();
    for (iron.first(); !iron.eof(); iron.next()) {
        const QString purp = FieldText(iron, "PURP");
        AddInf.append();
        // The two ids change places here: the attached record's IRON_ID is the article to price
        // and becomes ID, while the record's own ID is kept as IRON_ID and handed on to a
        // component line.
        SetField(AddInf, "ID", FieldInt(iron, "IRON_ID"));
        SetField(AddInf, "IRON_ID", FieldInt(iron, "ID"));
        SetField(AddInf, "PURP", purp);
        // The count is rounded to whole pieces, halves away from zero: 1.5 becomes 2.
        SetField(AddInf, "CNT", int32_t(std::lround(FieldFloat(iron, "CNT"))));
        SetField(AddInf, "DESCR", FieldText(iron, "DESCR"));
        SetField(AddInf, "COLOR", FieldText(iron, "COLOR"));
        SetField(AddInf, "COST_PROD", 0.0);
        SetField(AddInf, "COST_ZCUP", 0.0);
        SetField(AddInf, "KRAS", colors);
        // A cap of variant "S" is offered unticked.
        SetField(AddInf, "USE", !(purp == QLatin1String("ZPDK") && FieldText(iron, "VAR_O") == QLatin1String("S")));
        SetField(AddInf, "KRS_POSIB", keepRules ? RuleBits(iron) : 0);
        // Marks the colour as not yet worked out, so CheckLinkedColors will take the item once.
        SetField(AddInf, "KRS_CHECK", 0);
        SetField(AddInf, "HAND_PRICE", false);
        SetField(AddInf, "HAND_ID", false);
        AddInf.post();
    }
    AddInf.first();
}

// Turns the colours copied from the article into each item's own, following the bits in KRS_POSIB.
// The item either keeps a colour text reduced to its sides or changes to another article that
// already has the colour. Returns the NUM_ELEM of the items for which no coloured article was
// found.
QList<int32_t> TSelDopsStore::CheckLinkedColors()
{
    QList<int32_t> uncoloured;
    for (AddInf.first(); !AddInf.eof(); AddInf.next()) {
        const QString colors = FieldText(AddInf, "KRAS");
        // Items with KRS_CHECK = 1 must not be worked on again: a second pass would swap the sides
        // back or look for a coloured article from an already changed item.
        if (colors.isEmpty() || colors == QLatin1String("@@") || FieldInt(AddInf, "KRS_CHECK") == 1)
            continue;
        const int32_t bits = FieldInt(AddInf, "KRS_POSIB");
        if ((bits & LinkRule::Sides) == 0)
            continue;
        TColorCodes codes = SplitColorText(colors);
        // Swapped before the side bits are applied, so the bits speak of the item's own sides.
        // With outside A and inside B, an item that is swapped and takes only the outside ends
        // with B there.
        if (bits & LinkRule::Swapped)
            std::swap(codes.Outside, codes.Inside);
        int32_t article = FieldInt(AddInf, "ID");
        QString newColors;
        bool coloured = false;
        // One of the two bits is enough to send the item this way. newColors stays empty, because
        // the colour is then carried by the article itself and not by a colour text.
        if (bits & (LinkRule::NoPainting | LinkRule::NoLamination)) {
            // The item comes in the linked colour of the one side it takes instead.
            QString color;
            // The choice works only when exactly one side bit is set. Inside with Outside gives 3,
            // which matches no case: the message appears, color stays empty and the item ends up
            // among the uncoloured ones.
            switch (bits & LinkRule::Sides) {
            case LinkRule::Inside:
                color = codes.Inside;
                break;
            case LinkRule::Outside:
                color = codes.Outside;
                break;
            case LinkRule::Rebate:
                color = codes.Rebate;
                break;
            default:
                ShowMsg(QStringLiteral("Неправильно настроены доп цвета для элементов конструктива!"),
                        vh::ui::MbOk | vh::ui::MbIconError);
            }
            int32_t colorId = 0;
            // Both searches must succeed: first the linked colour for the item's purpose, then the
            // article of the same description in that colour. If either fails, the item keeps its
            // article.
            if (!color.isEmpty() && FFur.FindLinkedColor(color, FieldText(AddInf, "PURP"), colorId))
                if (const int32_t inColor = FFur.FindArticleInColor(FieldText(AddInf, "DESCR"), colorId)) {
                    article = inColor;
                    coloured = true;
                }
        } else {
            // Sides the item does not take are blanked but their separators stay. Bits 5 (inside
            // and rebate) turn A, B, C into "@B@C".
            if (!(bits & LinkRule::Outside))
                codes.Outside.clear();
            if (!(bits & LinkRule::Inside))
                codes.Inside.clear();
            if (!(bits & LinkRule::Rebate))
                codes.Rebate.clear();
            newColors = codes.Outside + QLatin1Char('@') + codes.Inside + QLatin1Char('@') + codes.Rebate;
            coloured = true;
        }
        if (!coloured)
            uncoloured << FieldInt(AddInf, "NUM_ELEM");
        AddInf.edit();
        // The colour name belongs to the article, so it is read again only when the article has
        // changed.
        if (article != FieldInt(AddInf, "ID")) {
            SetField(AddInf, "ID", article);
            SetField(AddInf, "COLOR", FBase.GetProfColorName(article));
        }
        // For an uncoloured item this clears the text, so a later call skips it at the empty check
        // and does not report it twice.
        SetField(AddInf, "KRAS", newColors);
        if (coloured)
            SetField(AddInf, "KRS_CHECK", 1);
        AddInf.post();
    }
    return uncoloured;
}

// Prices the ticked items for count articles of the given length, stores the costs in AddInf and
// returns the sale total, with the purchase total in purchase. Both are 0 while FLinkReady is off.
double TSelDopsStore::PriceLinkedItems(int32_t length, int32_t count, double &purchase)
{
    purchase = 0;
    double sale = 0;
    if (!FLinkReady)
        return sale;
    for (AddInf.first(); !AddInf.eof(); AddInf.next()) {
        if (!Ticked(AddInf))
            continue;
        if (!HandPriced(AddInf)) {
            const int32_t id = FieldInt(AddInf, "ID");
            const char unit = UnitLetter(id);
            const int32_t perPiece = FieldInt(AddInf, "CNT");
            // This is the quantity for one article; count is applied inside CalcProfilePrice. With
            // length 1200, two per piece and count 3, an 'M' item is priced for 2400 and
            // multiplied by 3. Units other than 'M' and 'N' give 0.
            const int32_t quantity = unit == 'M' ? length * perPiece : unit == 'N' ? perPiece : 0;
            bool ok = true;
            double itemSale = 0, itemPurchase = 0;
            CalcProfilePrice(id, count, FieldText(AddInf, "KRAS"), quantity, ok, itemSale, itemPurchase);
            WriteCosts(AddInf, itemSale, itemPurchase, !ok);
        }
        // The sums are read back from the record, so hand-priced items, whose stored costs were
        // left untouched, are included in the same way.
        sale += FieldFloat(AddInf, "COST_PROD");
        purchase += FieldFloat(AddInf, "COST_ZCUP");
    }
    return sale;
}

double TSelDopsStore::PriceLinkedItemsByCount(int32_t count, int32_t length)
{
    double total = 0;
    if (!FLinkReady)
        return total;
    for (AddInf.first(); !AddInf.eof(); AddInf.next()) {
        if (!Ticked(AddInf))
            continue;
        if (HandPriced(AddInf)) {
            total += FieldFloat(AddInf, "COST_PROD");
            continue;
        }
        // CalcSillPrice takes its numbers as tab text, so one piece of the given length is written
        // out as strings. Its result is therefore a price per piece, which is multiplied by count
        // when stored.
        TTabInput piece;
        piece.Count = QStringLiteral("1");
        piece.Length = QString::number(length);
        // A board without a colour gives its items "@@": nothing to paint.
        const QString colors = FieldText(AddInf, "KRAS");
        piece.Colors = IsBlankColorText(colors) ? QString() : colors;
        double unitSale = 0, unitPurchase = 0;
        // Starts as true because CalcSillPrice leaves ok unchanged for a purpose it does not
        // price; the item then costs 0 and keeps its colour.
        bool ok = true;
        CalcSillPrice(FieldInt(AddInf, "ID"), FieldText(AddInf, "PURP"), piece, unitPurchase, ok, unitSale);
        WriteCosts(AddInf, count * unitSale, count * unitPurchase, !ok);
        total += unitSale;
    }
    return total;
}

// Copies the ticked items with the costs already stored in AddInf, so pricing has to run first.
// With asRows they become lines of their own in DopInf, otherwise components in ConstrInf.
void TSelDopsStore::AddLinkedItems(int32_t length, int32_t count, bool asRows)
{
    // Components are built afresh, so the previous ones are removed first. Lines in DopInf are
    // only added to.
    if (!asRows)
        while (!ConstrInf.isEmpty())
            ConstrInf.deleteRecord();
    for (AddInf.first(); !AddInf.eof(); AddInf.next()) {
        if (!Ticked(AddInf))
            continue;
        const int32_t id = FieldInt(AddInf, "ID");
        const char unit = UnitLetter(id);
        const int32_t perPiece = FieldInt(AddInf, "CNT");
        // Items in other units are still added, but with 0 pieces. ReduceArticleWithLinks finds
        // them again by that zero.
        const int32_t pieces = unit == 'M' || unit == 'N' ? count * perPiece : 0;
        const QString purp = FieldText(AddInf, "PURP");
        const QString colors = FieldText(AddInf, "KRAS");
        vh::db::DataSet &rows = asRows ? static_cast<vh::db::DataSet &>(DopInf) : ConstrInf;
        // A component shows its composite line's characteristic, read before the append.
        const QString ownerCharact = asRows ? QString() : BuildCharact(-1, QString());
        rows.append();
        SetField(rows, "CNT", pieces);
        SetField(rows, "POS", FPos);
        SetField(rows, "DESCR", FieldText(AddInf, "DESCR"));
        SetField(rows, "COST_PROD", FieldFloat(AddInf, "COST_PROD"));
        SetField(rows, "COST_ZCUP", FieldFloat(AddInf, "COST_ZCUP"));
        SetField(rows, "W", 0);
        // Only 'M' items carry a length. The others are stored with 0, which is also the length
        // ReduceArticleWithLinks looks for.
        SetField(rows, "L", unit == 'M' ? length : 0);
        SetField(rows, "ID", id);
        SetField(rows, "PURP", purp);
        SetField(rows, "GROUP", GetGroupName(purp));
        SetField(rows, "COLOR", FieldText(AddInf, "COLOR"));
        SetField(rows, "KRAS", colors);
        SetField(rows, "KRSLMN", !colors.isEmpty());
        SetField(rows, "TRANSOM", 0);
        SetField(rows, "TRANS", 0);
        SetField(rows, "UNITS", UnitsOfLetter(unit));
        if (asRows) {
            SetField(rows, "CNT_SUMM", purp == QLatin1String("ZPDK") ? 0 : perPiece);
            SetField(rows, "IS_SIZE_OTLV", 0);
            SetField(rows, "CHARACT", BuildCharact(-1, QString()));
        } else {
            SetField(rows, "CHARACT", ownerCharact);
            SetField(rows, "IRON_ID", FieldInt(AddInf, "IRON_ID"));
            SetField(rows, "HAND_PRICE", AddInf.fieldByName(QStringLiteral("HAND_PRICE")).asBoolean());
            SetField(rows, "HAND_ID", AddInf.fieldByName(QStringLiteral("HAND_ID")).asBoolean());
        }
        rows.post();
        // Done after the post, because the entry's text and id are read from the new DopInf line.
        // Without a position list the line is added silently.
        if (asRows && FPosList)
            FPosList->AddEntry(FieldText(DopInf, "CHARACT") + QLatin1Char(' ') + QString::number(pieces) +
                                   QStringLiteral("шт."),
                               FieldInt(DopInf, "LOC_ID"));
    }
}

void TSelDopsStore::LoadArticleLinks(int32_t articleId, const QString &colors, bool applyRules)
{
    // FillLinkedItems does nothing while FLinkReady is off, so the flag is raised for this call
    // and then given back its former value.
    const bool ready = std::exchange(FLinkReady, true);
    FillLinkedItems(articleId, colors, applyRules);
    FLinkReady = ready;
}

void TSelDopsStore::AppendArticleLinks(int32_t length, int32_t count, bool asComponents)
{
    if (DopInf.isEmpty())
        return;
    // Adding lines moves the current record of DopInf, so the owner's id is remembered and the
    // owner is made current again at the end.
    const int32_t owner = FieldInt(DopInf, "LOC_ID");
    // The items go with their line's position, not with whatever the window was opened for.
    const bool ready = std::exchange(FLinkReady, true);
    // FPos decides both the position material used in pricing and the POS of the new lines. The
    // position list is set aside so that AddLinkedItems makes no entries in it.
    const int32_t pos = std::exchange(FPos, FieldInt(DopInf, "POS"));
    TPositionList *const list = std::exchange(FPosList, nullptr);
    double purchase = 0;
    PriceLinkedItems(length, count, purchase);
    AddLinkedItems(length, count, !asComponents);
    FLinkReady = ready;
    FPos = pos;
    FPosList = list;
    LocateItem(owner);
}

// Reduces the article and, when its accessories are separate lines, those as well. The result
// speaks only of the article itself.
bool TSelDopsStore::ReduceArticleWithLinks(int32_t articleId, int32_t length, bool checkRight, bool record,
                                           int32_t count)
{
    bool ownLines = false;
    // The filter is removed so that the search below covers lines it would hide.
    DopInf.setFiltered(false);
    DopInf.setFilter(QString());
    // Looks for the article's line at position 0 before ReduceItem changes anything. A line with
    // CONSTRUCT = 1 keeps its items as components, so there are no separate lines to take back.
    if (DopInf.locate(QStringLiteral("ID;L;POS"), std::vector<vh::db::Value>{articleId, length, 0}))
        ownLines = FieldInt(DopInf, "CONSTRUCT") != 1;
    const bool taken = ReduceItem(articleId, length, checkRight, record, count);
    if (!ownLines)
        return taken;
    // The accessories were added as lines for count pieces of this length: take the same back.
    LoadArticleLinks(articleId, QString(), false);
    for (AddInf.first(); !AddInf.eof(); AddInf.next()) {
        if (!Ticked(AddInf))
            continue;
        const int32_t id = FieldInt(AddInf, "ID");
        const char unit = UnitLetter(id);
        // Mirrors the numbers used by AddLinkedItems: count times CNT pieces, with the length only
        // for 'M'. For count 2 and CNT 4, 8 pieces are taken back.
        if (unit == 'M' || unit == 'N')
            ReduceItem(id, unit == 'M' ? length : 0, checkRight, record, count * FieldInt(AddInf, "CNT"));
        else if (DopInf.locate(QStringLiteral("ID;L;POS;CNT"), std::vector<vh::db::Value>{id, 0, 0, 0}))
            DeleteCurrentItem(record, checkRight); // its line of no pieces
    }
    return taken;
}
