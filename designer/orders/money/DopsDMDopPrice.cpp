// The price lookup of the main window's legacy item list.
#include "designer/data/OVBase.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PriceParts.h"
#include "platform/db/Statement.h"

namespace {

// The net priced from W_DOP as it is.
constexpr int32_t PlainNetItem = 63;

// The price row of a procedure or query: Price and ZAK_Price, null as 0.
struct TPriceRow {
    double Price = 0;
    double ZakPrice = 0;
    // Tells a null price or a missing row from a true price of 0, which Price alone cannot.
    bool PriceNull = true;
};

// A select has to be fetched, and without a row the zeros and PriceNull stay as they are. An
// executed procedure has its values ready after execute, so it is read without a fetch.
TPriceRow Run(vh::db::Statement &st)
{
    st.execute();
    TPriceRow row;
    if (st.type() == vh::db::Statement::Type::Select && !st.fetch())
        return row;
    row.PriceNull = st.value(0).isNull();
    row.Price = st.value(0).asDouble();
    // The query of kind 10 selects a single column, so there is no purchase price to read.
    row.ZakPrice = st.columnCount() > 1 ? st.value(1).asDouble() : 0;
    return row;
}

} // namespace

// Each kind sets its own SQL, runs it through Run and multiplies by the quantity. The sale price
// then passes through the customer's current pair of a price part, while the purchase price stays
// free of it; the plain net and kind 10 depart from this.
void TDopsDM::GetDopPrice(const TDopPriceEntry &entry, double &sale, double &purchase)
{
    const double q = entry.Quantity;
    const double metres = entry.Length * 0.001;
    vh::db::Statement st(FBase.Tr1);
    switch (entry.Kind) {
    case 1: {
        st.setSql(QStringLiteral("execute procedure O_W_DOP_GETPRICE(:ID, :COLORID)"));
        st.setParam(QStringLiteral("ID"), entry.ItemId);
        // The colour is fixed at 1 here; the entry's ColorId is not used for this kind.
        st.setParam(QStringLiteral("COLORID"), 1);
        const TPriceRow row = Run(st);
        // Lengths are in millimetres and prices per metre: 2 pieces of 1500 at 100 make 300 before
        // the pair is applied.
        sale = ApplyPricePart(PricePart::Profiles, q * row.Price * entry.Length * 0.001);
        purchase = q * entry.Length * row.ZakPrice * 0.001;
        break;
    }
    case 2:
    case 3: {
        // A drip without a type is priced at zero without a query, whereas an unknown kind leaves
        // both prices unchanged.
        if (entry.Kind == 3 && entry.TypeId == 0) {
            sale = purchase = 0;
            break;
        }
        // Sills by name, colour and width; drips by type and width; both priced per metre.
        if (entry.Kind == 2) {
            st.setSql(QStringLiteral("execute procedure W_PODOK_GETPRICE(:NAMEID, :COLORID, :WIDTH)"));
            st.setParam(QStringLiteral("NAMEID"), entry.ItemId);
            st.setParam(QStringLiteral("COLORID"), entry.ColorId);
        } else {
            st.setSql(QStringLiteral("execute procedure W_OTLIV_GETPRICE(:TYPEID, :WIDTH)"));
            st.setParam(QStringLiteral("TYPEID"), entry.TypeId);
        }
        // Both procedures take the width under the same name, so it is set once, after either SQL
        // text is in place.
        st.setParam(QStringLiteral("WIDTH"), entry.Width);
        const TPriceRow row = Run(st);
        sale = ApplyPricePart(entry.Kind == 2 ? PricePart::Sills : PricePart::Drips, q * metres * row.Price);
        purchase = q * metres * row.ZakPrice;
        break;
    }
    case 4: {
        // This net takes neither the surcharges below nor the coefficient pair.
        if (entry.ItemId == PlainNetItem) {
            st.setSql(QStringLiteral("select PRICE, ZAK_PRICE from W_DOP where ID = 63"));
            const TPriceRow row = Run(st);
            sale = q * row.Price;
            purchase = q * row.ZakPrice;
            break;
        }
        st.setSql(QStringLiteral("execute procedure W_SETKI_GETPRICE_NAME(:W, :H, :NAMEID)"));
        st.setParam(QStringLiteral("W"), entry.Width);
        st.setParam(QStringLiteral("H"), entry.Length);
        st.setParam(QStringLiteral("NAMEID"), entry.ItemId);
        const TPriceRow row = Run(st);
        // A null sale price zeroes the purchase price as well, even if the procedure returned one.
        double price = row.PriceNull ? 0 : row.Price;
        double zakPrice = row.PriceNull ? 0 : row.ZakPrice;
        if (entry.Option) {
            // The constant is a percentage: 10 gives (10 + 100) x 0.01 = 1.1. A missing constant
            // reads as an empty text, which converts to 0 and gives a factor of 1.
            const double factor =
                (QueryValue(QStringLiteral("select CONVALUE from CONSTANTTABLE where ID = 5")).toInt() + 100) * 0.01;
            price *= factor;
            zakPrice *= factor;
        }
        // The surcharge applies once, however large OptionCount is, and on top of the first: 10
        // and 20 percent together make 1.1 x 1.2 = 1.32.
        if (entry.OptionCount > 0) {
            const double factor =
                (QueryValue(QStringLiteral("select CONVALUE from CONSTANTTABLE where ID = 6")).toInt() + 100) * 0.01;
            price *= factor;
            zakPrice *= factor;
        }
        sale = ApplyPricePart(PricePart::Nets, q * price);
        purchase = q * zakPrice;
        break;
    }
    case 5: {
        st.setSql(QStringLiteral("execute procedure W_DOPFUR_GETPRICE(:NAMEID)"));
        st.setParam(QStringLiteral("NAMEID"), entry.ItemId);
        const TPriceRow row = Run(st);
        // A null price must bypass the pair, because ApplyPricePart would turn 0 into the pair's B
        // and charge for an item without a price.
        sale = row.PriceNull ? 0 : ApplyPricePart(PricePart::Hardware, q * row.Price);
        purchase = q * row.ZakPrice;
        break;
    }
    case 10: {
        st.setSql(QStringLiteral("Select Price From W_DOP where id = :id"));
        st.setParam(QStringLiteral("id"), entry.ItemId);
        const TPriceRow row = Run(st);
        // Sale and purchase are the same amount here, both with the pair of the sills applied.
        sale = purchase = ApplyPricePart(PricePart::Sills, row.Price * q);
        break;
    }
    default:
        break;
    }
}
