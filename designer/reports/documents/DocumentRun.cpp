// The document run: the order header, the flow of the steps and the installation groups; the
// position rows are in DocumentPositions.cpp, the other datasets with the builders.
#include "designer/reports/documents/DocumentRun.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/Rounding.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "designer/reports/documents/DocumentPositions.h"
#include "platform/dataset/Field.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <cmath>
#include <memory>

namespace {

// A date field left empty for a date the database does not hold.
vh::db::Value DateOf(const QDateTime &value) { return value.isValid() ? vh::db::Value(value) : vh::db::Value(); }

// The first character of the text and a point; nothing for an empty text.
QString Initial(const QString &text) { return text.isEmpty() ? QString() : text.left(1) + QLatin1Char('.'); }

// While the run asks for sale prices: purchase prices switched off, and back on afterwards with
// the order priced again as it was.
class TSalePriceScope {
public:
    // Creating the scope changes no prices; only Begin does.
    explicit TSalePriceScope(TDocumentSource &source) : FSource(source) {}
    ~TSalePriceScope()
    {
        // If Begin was never called, the order's prices were not touched and need no second
        // calculation.
        if (!FActive)
            return;
        // The switch comes first, so that the recalculation already works with purchase prices.
        FSource.SetPurchasePrices(true);
        FSource.RecalcAll(false);
    }
    bool Begin()
    {
        // Set before the recalculation, so that the destructor restores the purchase prices even
        // when that recalculation fails.
        FActive = true;
        FSource.SetPurchasePrices(false);
        return FSource.RecalcAll(false);
    }

private:
    TDocumentSource &FSource;
    bool FActive = false;
};

// Writes the single DocsCDS row: customer, prices, counts, user, dealer and the order's totals.
// The decor tables must be complete, as their total goes in here.
void FillHeader(TDocumentContext &context, const TDocCustomer &customer, const TDocDecorTables &decor)
{
    TDocumentSource &source = context.Source;
    TDocumentLookup &lookup = context.Lookup;
    vh::db::DataSet &docs = context.DM.DocsCDS;
    const double factor = context.Factor;
    const int32_t orderId = source.OrderId();
    docs.append();
    SetField(docs, "C_ADRES", customer.Address);
    SetField(docs, "C_NAME", customer.Name);
    SetField(docs, "C_TEL", customer.Contact);
    SetField(docs, "C_NOTE", customer.Note);
    SetField(docs, "STAGEPOS", customer.StagePos);
    SetField(docs, "C_DATE", DateOf(customer.Date));
    SetField(docs, "CREATE_DATE", DateOf(customer.Created));

    // The order price is calculated anew before the parts are read, and everything below uses this
    // one set of prices.
    source.CalcOrderPrice();
    const TDocPrices prices = source.Prices();
    // Rounded before the factor is applied, so the converted total can have a fraction again.
    SetField(docs, "ORDER_SUMM_PRICE", RoundHalfUp(prices.Total) * factor);
    SetField(docs, "ORDER_NUMBER", source.OrderNumber());
    SetField(docs, "ORDER_NUM_WIN", source.PositionButtonCopies());
    SetField(docs, "ORDER_WIN_PRICE", prices.Windows.Value * factor);
    // The pointers lead into the local prices, which lives until the row is posted. A further
    // price part needs only a pair here.
    const std::pair<const char *, const TDocPricePart *> parts[] = {
        {"ORDER_PODOK_PRICE", &prices.Sills},      {"ORDER_OTLIV_PRICE", &prices.Drips},
        {"ORDER_GLASS_PRICE", &prices.Glass},      {"ORDER_MASKIT_SET_PRICE", &prices.Nets},
        {"ORDER_DOBOR_PODST_PRICE", &prices.ExtraProfiles}, {"ORDER_MONTAG_PRICE", &prices.Montage},
        {"ORDER_DOSTAVKA_PRICE", &prices.Delivery}, {"ORDER_OTKOS_PRICE", &prices.Slopes},
        {"ORDER_FLOORUP_PRICE", &prices.FloorLift}, {"ORDER_UNLOAD_PRICE", &prices.Unloading},
        {"ORDER_LOAD_PRICE", &prices.Loading}};
    for (const auto &[field, part] : parts)
        SetField(docs, field, part->Value * factor);
    // Finishing and dismantling go in as whole numbers, cut after the factor is applied: 1234.9
    // becomes 1234. The parts in the table above keep their fractions.
    SetField(docs, "ORDER_OTDELKA_PRICE", int(std::trunc(prices.Finishing.Value * factor)));
    SetField(docs, "ORDER_DEMONTAG_PRICE", int(std::trunc(prices.Dismantling.Value * factor)));
    SetField(docs, "ORDER_LAMIN_OST_PRICE", source.LaminationRemainder() * factor);
    SetField(docs, "ORDER_SKIDKA", source.Discount());

    const TDocExtrasCounts extras = source.CountOrderExtras();
    SetField(docs, "ORDER_NUM_OTLIV", extras.Drips);
    SetField(docs, "ORDER_NUM_PODOK", extras.Sills);
    SetField(docs, "ORDER_NUM_MASKIT", extras.Nets);
    SetField(docs, "ORDER_NUM_DOBOR_PODST", extras.ExtraProfiles);
    SetField(docs, "ORDER_NUM_PODOK_ZAGL", extras.SillCaps);
    SetField(docs, "CURRENCY_DESCR", source.CurrencyName());
    SetField(docs, "CURRENCY_EXC", factor);

    const TDocUser user = source.User();
    SetField(docs, "OWNER_SOTRUDNIK_OTDEL", user.Dept);
    SetField(docs, "OWNER_SOTRUDNIK_DOLJNOST", user.Post);
    SetField(docs, "OWNER_SOTRUDNIK_NAME", user.FirstName);
    SetField(docs, "OWNER_SOTRUDNIK_FAMILIA", user.LastName);
    // A missing name adds nothing, not even its point, so a user without a middle name gets one
    // initial.
    SetField(docs, "OWNER_SOTRUDNIK_INICIAL", Initial(user.FirstName) + Initial(user.MiddleName));
    const std::pair<const char *, const char *> settings[] = {
        {"OWNER_ADRES", "Adr"}, {"OWNER_TEL", "Phone"}, {"OWNER_FIRM_NAME", "Firm"}, {"OWNER_CONTACT_NAME", "Family"}};
    // A setting that is not there gives an empty text.
    for (const auto &[field, name] : settings)
        SetField(docs, field, source.UserSetting(QLatin1String(name)).value_or(QString()));

    // Tells for each price part whether its value was set by hand, so a template can mark it.
    const std::pair<const char *, bool> flags[] = {
        {"IS_CHANGE_WIN_PRICE", prices.Windows.ByHand},   {"IS_CHANGE_PODOK_PRICE", prices.Sills.ByHand},
        {"IS_CHANGE_OTLIV_PRICE", prices.Drips.ByHand},   {"IS_CHANGE_PACKAGE1", prices.Glass.ByHand},
        {"IS_CHANGE_SETKI_PRICE", prices.Nets.ByHand},    {"IS_CHANGE_DOP_PRICE", prices.ExtraProfiles.ByHand},
        {"IS_CHANGE_DEMONTAGE", prices.Dismantling.ByHand}, {"IS_CHANGE_OTDELKA", prices.Finishing.ByHand},
        {"IS_CHANGE_MONTAGE", prices.Montage.ByHand},     {"IS_CHANGE_OTKOS", prices.Slopes.ByHand}};
    for (const auto &[field, flag] : flags)
        SetField(docs, field, flag);

    // The source's dealer applies only while there is no order id. With one, the dealer stored
    // with the order replaces it, and only then are the dates, the dealer's number and the notes
    // filled.
    int32_t dealerId = source.DealerId();
    if (orderId != -1) {
        const TDocOrderDetails details = lookup.OrderDetails(orderId);
        dealerId = details.DealerId;
        SetField(docs, "ORDER_DT_UPLOAD", DateOf(details.Upload));
        SetField(docs, "ORDER_DT_MAKE", DateOf(details.Make));
        SetField(docs, "ORDER_DT", DateOf(details.Ordered));
        SetField(docs, "DEALER_ORDER_NUMBER", details.DealerNumber);
        SetField(docs, "ORDER_NOTE1", details.Notes[0]);
        SetField(docs, "ORDER_NOTE2", details.Notes[1]);
        SetField(docs, "ORDER_NOTE3", details.Notes[2]);
    }
    const TDocDealer dealer = lookup.Dealer(dealerId);
    SetField(docs, "DEALER_NAME", dealer.Name);
    SetField(docs, "DEALER_ADRESS", dealer.Address);
    SetField(docs, "DEALER_PHONE", dealer.Phone);

    // Sums over all copies. Unprojected positions count with their typed sizes, the others with
    // their first construction; a position that has neither adds nothing. A frame without an outer
    // plane still adds its area.
    double perimeter = 0, area = 0;
    for (TDocumentPosition *position : source.Positions()) {
        const int32_t copies = position->Copies();
        if (position->Unprojected()) {
            perimeter += copies * TypedPerimeter(*position);
            area += copies * TypedArea(*position);
        } else if (const TMainFrame *frame = position->FirstConstruction()) {
            if (const TPlane *outer = FirstOuterPlane(*frame))
                perimeter += copies * double(outer->Perimeter()) / 1000;
            area += copies * frame->GetArea();
        }
    }
    // Rounded once, after the summing, so the errors of single positions don't add up.
    SetField(docs, "ORDER_PERIM", double(vh::text::roundTo(perimeter, -2)));
    SetField(docs, "ORDER_AREA", double(vh::text::roundTo(area, -2)));
    SetField(docs, "ORDER_FLOOR", source.FloorNumber());
    // Can be null; the house type is then empty.
    TDocumentMounting *mounting = source.Mounting();
    SetField(docs, "ORDER_HOUSE_TP", mounting ? mounting->HouseType() : QString());
    // The decor total comes without the factor, so it is applied here, as FillDecorRows does for
    // each record.
    SetField(docs, "ORDER_DEKOR_PRICE", decor.Total * factor);
    SetField(docs, "ORDER_PROFIT", prices.Profit);
    SetField(docs, "ORDER_OTKAT", prices.Otkat);
    docs.post();
}

// One row for each group; a mounting position without groups adds none. POS links the row to its
// mounting position through the group's own PosId.
void FillMountingGroups(TDocumentContext &context, TDocumentMounting &mounting)
{
    vh::db::DataSet &groups = context.DM.LstMntgGrpCDS;
    for (const TDocMountingPosition &position : mounting.Positions())
        for (const TDocMountingGroup &group : position.Groups) {
            groups.append();
            SetField(groups, "POS", group.PosId);
            SetField(groups, "DESCR", group.Descr);
            SetField(groups, "PRICE", group.Cost * context.Factor);
            groups.post();
        }
}

} // namespace

TDocumentRun::TDocumentRun(TDocumentSource &source, TDocumentOutput &output) : FSource(source), FOutput(output) {}

// Prices are settled first, then the datasets are filled, then the report is shown or printed.
// False means that the run ended before any template was loaded: nothing to print, a recalculation
// that failed, or a cancelled question.
bool TDocumentRun::Run(const QString &reportName, const QString &templatePath, bool preview)
{
    // An order id of -1 is acceptable only while an offer is open.
    if (FSource.OrderId() == -1 && !FSource.OfferOpen())
        return false;
    // A missing setting keeps these defaults. Only an exact "N" turns grouping off and only an
    // exact "Y" turns the opening numbers on; any other value, lower case included, acts like the
    // default.
    bool grouping = true, openingNumbers = false;
    if (const std::optional<QString> value = FSource.UserSetting(QStringLiteral("RepGrouping")))
        grouping = *value != QLatin1String("N");
    if (const std::optional<QString> value = FSource.UserSetting(QStringLiteral("ShowStvorNum")))
        openingNumbers = *value == QLatin1String("Y");

    for (TDocumentPosition *position : FSource.Positions())
        position->ReleaseMoveAndRotate();
    // Stale prices are never printed: a refused or failed recalculation ends the run.
    if (!FSource.RecalcAll(true))
        return false;
    // Declared here to live until Run returns: the purchase prices come back on every way out, and
    // on success only after the document has been put out.
    TSalePriceScope salePrices(FSource);
    if (FSource.PurchasePrices()) {
        // Yes goes on with the purchase prices as they are, No switches to sale prices for this
        // run, and Cancel ends it.
        const int answer = vh::ui::messageBox(PurchasePriceQuestion, vh::ui::applicationTitle(),
                                              vh::ui::MbYesNoCancel | vh::ui::MbIconQuestion);
        if (answer == vh::ui::IdCancel)
            return false;
        if (answer == vh::ui::IdNo && !salePrices.Begin())
            return false;
    }

    // Each run has its own data module, so the datasets carry no rows over from an earlier
    // document.
    auto dm = std::make_unique<TDocsDM>();
    FOutput.LoadTemplate(dm->DocsRep, reportName, templatePath);
    // The context works on the datasets of dm and must not be used after dm is released. The price
    // factor is read once here, so all rows are converted alike.
    TDocumentContext context{*dm, FSource, FSource.Lookup(), FSource.PriceFactor(), grouping, openingNumbers,
                             FSource.AdditionalItems()};

    TDocCustomer customer;
    if (FSource.OfferOpen()) {
        customer = FSource.OfferCustomer();
        // Without a contact person the offer is made out to its customer.
        if (customer.Name.trimmed().isEmpty())
            customer.Name = context.Lookup.Dealer(FSource.DealerId()).Name;
        // An offer takes its creation time from the database and has neither a note nor a stage
        // position.
        customer.Created = context.Lookup.OfferCreateTime(FSource.OfferId());
        customer.Note.clear();
        customer.StagePos = 0;
    } else {
        customer = context.Lookup.StageCustomer(FSource.OrderId());
    }

    // Comes before the header, which prints the decor total, and before the position rows, which
    // look their records up here.
    const TDocDecorTables decor = BuildDecorTables(FSource);
    FillHeader(context, customer, decor);

    // Starting sizes, passed by reference for the template to replace. The block pictures are made
    // only if the call returns true.
    int height = 500, width = 500;
    if (FOutput.BlockPictureSize(dm->DocsRep, templatePath, height, width))
        FillBlockPictures(context, DocumentPictureSide(width), DocumentPictureSide(height));
    // The same variables are set anew, so the block picture's size doesn't carry over to the
    // position pictures. Note the order: height first in the call, width first in QSize.
    height = width = 200;
    FOutput.PictureSize(dm->DocsRep, templatePath, height, width);
    const QSize pictureSize(DocumentPictureSide(width), DocumentPictureSide(height));

    // Shared by all positions, so hardware is summed over the document. FillFurRows takes it over
    // by move, after which it must not be read.
    THardwareSummary hardware;
    for (TDocumentPosition *position : FSource.Positions())
        FillPositionRow(context, *position, decor, pictureSize, hardware);
    FillFurRows(context, std::move(hardware));
    TDocumentMounting *mounting = FSource.Mounting();
    if (mounting)
        FillMountingRows(context, *mounting);

    FillAdditionalItemLists(context);
    // A second pass, made after the position rows; the flag tells whether the position has a
    // construction.
    for (TDocumentPosition *position : FSource.Positions())
        FillPositionLists(context, *position, position->FirstConstruction() != nullptr);
    if (mounting)
        FillMountingGroups(context, *mounting);

    // By now all datasets are filled; both ways put out the same report.
    if (preview)
        FOutput.ShowPreview(dm->DocsRep, reportName, templatePath);
    else
        FOutput.PrintDirect(dm->DocsRep, reportName, templatePath);
    // Released ahead of the scope's end; neither the context nor the datasets are used below.
    dm.reset();

    // Reached after a preview as well as after printing, but not when the run ended early, as all
    // the early returns stand above.
    for (TDocumentPosition *position : FSource.Positions())
        if (TMainFrame *frame = position->FirstConstruction())
            for (TVentValve *valve : frame->VentValves)
                valve->CalcRect();
    return true;
}
