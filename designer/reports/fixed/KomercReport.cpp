/*
 * Collects an order or offer into four in-memory tables and a set of named variables, which a
 * report template then lays out. The constructor builds the tables and registers them under fixed
 * names; Run loads the template, calls Fill and shows the preview. Fill walks the positions and
 * their constructions, writes a KomWins row for each construction with glass and kit rows under
 * the same ROW, then adds the additional items. Area and cost gather in one TTotals on the way and
 * go out as variables at the end, with the seller's and customer's data.
 */
#include "designer/reports/fixed/KomercReport.h"

#include "designer/model/bar/PictureTransform.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "designer/reports/picture/FramePicture.h"
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/Field.h"
#include "platform/text/Numbers.h"

#include <QImage>
#include <cmath>

namespace {

constexpr int CompositionPictureSide = 200;
constexpr int CompositionOutline = 3;

// The picture of one construction as the composition shows it.
QByteArray ConstructionPicture(TMainFrame &frame)
{
    QByteArray stream;
    // The contours are written to a byte stream first and drawn from it below; transform and
    // counter start afresh for each construction.
    vh::bin::BinaryWriter out(&stream);
    TPictureTransform transform;
    int32_t counter = 0;
    frame.WritePlaneContours(out, transform, counter);
    QImage picture(CompositionPictureSide, CompositionPictureSide, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the ground has to be painted before the drawing.
    picture.fill(Qt::white);
    vh::gdi::Font font{.name = QStringLiteral("Arial"), .height = 15};
    DrawFramePicture(stream, -1, true, true, &picture, CompositionOutline, &font, true, false);
    return BitmapStream(picture);
}

// Square metres of the outer contour's box, times the count.
double ConstructionArea(const TMainFrame &frame, int32_t count)
{
    // Without an outer contour the construction adds no area, though its row is still written.
    const TPlane *outer = FirstOuterPlane(frame);
    if (!outer)
        return 0;
    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    outer->GetBoundsEx(minX, maxX, minY, maxY);
    const double width = std::fabs(double(minX.X - maxX.X)), height = std::fabs(double(minY.Y - maxY.Y));
    // Scale applies to both sides, hence twice, and the last factor turns square millimetres into
    // square metres: 1500 by 1400 at Scale 1 and a count of 2 gives 4.2.
    return width * height * frame.Scale * frame.Scale * count * 0.000001;
}

QString DateText(const QDateTime &date) { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

struct TTotals {
    double Area = 0;
    double Cost = 0;
};

} // namespace

TKomercReport::TKomercReport()
{
    const struct {
        vh::db::MemDataSet &Set;
        const char *Name, *Fields;
    } defs[] = {
        {KomWins, "KomWins",
         "ROW I, POS I, CNT I, DESCR T256, PROF_SYS T512, COLOR T256, FUR_SYST T256, WIN_COST C, POS_COST C, PIC G"},
        {KomPack, "KomPack", "ROW I, FORMULA T256"},
        {KomCompl, "KomCompl", "ROW I, DESCR T256"},
        {KomDops, "KomDops", "DESCR T256, COST C, CNT I, POS T16"},
    };
    for (const auto &def : defs) {
        def.Set.setObjectName(QLatin1String(def.Name));
        def.Set.setCutsLongTexts(true);
        // Each item is a field's name and its type code; the fields are declared before
        // createDataSet builds the table from them.
        for (const QString &field : QString::fromLatin1(def.Fields).split(u','))
            def.Set.addFieldDef(DocsFieldDef(field));
        def.Set.createDataSet();
        frxKomerc.AddDataSet(QLatin1String(def.Name), &def.Set);
    }
}

bool TKomercReport::Run(TDocumentSource &source, TDocumentOutput &output, const QString &templatePath)
{
    if (source.OrderId() == -1 && !source.OfferOpen())
        return false;
    output.LoadTemplate(frxKomerc, KomercReportTitle, templatePath);
    // Fill's answer can go unread here, since the same test has just passed above.
    Fill(source);
    output.ShowPreview(frxKomerc, KomercReportTitle, templatePath);
    return true;
}

bool TKomercReport::Fill(TDocumentSource &source)
{
    if (source.OrderId() == -1 && !source.OfferOpen())
        return false;
    // Emptied first, so that a second fill does not add to the rows of the one before.
    for (vh::db::MemDataSet *set : {&KomWins, &KomCompl, &KomPack, &KomDops})
        set->emptyDataSet();
    TDocumentLookup &lookup = source.Lookup();
    TTotals totals;
    int32_t row = 0;
    for (TDocumentPosition *position : source.Positions()) {
        const int32_t number = position->Number(), count = position->Copies();
        const QString marking = position->Note();
        for (TMainFrame *frame : position->Constructions()) {
            // The number runs on across positions: two constructions in the first position take 1
            // and 2, and the next position starts at 3. KomPack and KomCompl rows repeat it to
            // find their construction.
            ++row;
            KomWins.append();
            SetField(KomWins, "ROW", row);
            SetField(KomWins, "POS", number);
            SetField(KomWins, "CNT", count);
            SetField(KomWins, "DESCR",
                     marking.isEmpty() ? QStringLiteral("позиция № ") + QString::number(number) : marking);
            SetField(KomWins, "PROF_SYS", position->ProfileCaption() + u' ' + CleanProfileText(frame->BlockText));
            SetField(KomWins, "COLOR", position->ColorCaption());
            SetField(KomWins, "FUR_SYST", position->FurCaption());
            const double price = frame->GetPrice();
            // The product is rounded, not the unit price: 100.4 times 3 is 301.2 and gives 301,
            // while WIN_COST is made from 100. The total adds the same rounded 301 that goes into
            // POS_COST.
            const auto positionCost = double(vh::text::roundHalfEven(price * count));
            SetField(KomWins, "WIN_COST", MoneyValue(double(vh::text::roundHalfEven(price))));
            SetField(KomWins, "POS_COST", MoneyValue(positionCost));
            totals.Cost += positionCost;
            SetField(KomWins, "PIC", ConstructionPicture(*frame));
            KomWins.post();

            QList<TGlassDescr *> glasses;
            frame->CollectGlassDescrs(glasses, nullptr, true);
            for (const TGlassDescr *glass : std::as_const(glasses)) {
                KomPack.append();
                SetField(KomPack, "ROW", row);
                // A PckTp of -1 marks a filling without panes; only its thickness is named, so 24
                // gives "Сэндвич - 24".
                SetField(KomPack, "FORMULA", glass->PckTp == -1
                                                 ? QStringLiteral("Сэндвич - ") + QString::number(glass->GlsSz[0])
                                                 : lookup.GlassText(*glass, false));
                KomPack.post();
            }
            // KitText holds kit codes parted by spaces; empty parts are dropped, so a sash with no
            // text adds no row.
            for (const TMainFrame *sash : frame->Sashes)
                for (const QString &kit : sash->KitText.split(u' ', Qt::SkipEmptyParts)) {
                    KomCompl.append();
                    SetField(KomCompl, "ROW", row);
                    SetField(KomCompl, "DESCR", lookup.DopKitName(kit));
                    KomCompl.post();
                }
            totals.Area += ConstructionArea(*frame, count);
        }
    }
    for (const TDocAdditionalItem &item : source.AdditionalItems()) {
        KomDops.append();
        SetField(KomDops, "DESCR", item.Charact);
        SetField(KomDops, "COST", MoneyValue(item.SalePrice));
        SetField(KomDops, "CNT", item.Count);
        SetField(KomDops, "POS", item.Pos == 0 ? QStringLiteral("-") : QString::number(item.Pos));
        KomDops.post();
        // SalePrice goes into the total as it stands, without being multiplied by Count.
        totals.Cost += item.SalePrice;
    }

    const bool offer = source.OfferOpen();
    // An offer brings its own customer; for an order the data come from the lookup by order id.
    const TDocCustomer customer = offer ? source.OfferCustomer() : lookup.StageCustomer(source.OrderId());
    const TDocPrices prices = source.Prices();
    // The total is what the price panel totals: the installation and the finishing shown above it too.
    totals.Cost += prices.Montage.Value + prices.Finishing.Value;
    // The customer's variables keep their names; the template places them by what they hold.
    const std::pair<const char *, QVariant> values[] = {
        {"TP_REP", offer ? QStringLiteral("Коммерческое предложение") : QStringLiteral("Заказ")},
        {"NUMBER", source.OrderNumber()},
        {"CUST_NAME", DateText(customer.Date)},
        {"CUST_ADDR", customer.Address},
        {"CUST_TEL", customer.Name},
        {"CUST_CONTACT", customer.Contact},
        {"CUST_NOTE", offer ? QString() : customer.Note},
        {"SALER_NAME", source.UserSetting(QStringLiteral("Firm")).value_or(QString())},
        {"SALER_ADDR", source.UserSetting(QStringLiteral("Adr")).value_or(QString())},
        {"SALER_TEL", source.UserSetting(QStringLiteral("Phone")).value_or(QString())},
        {"SALER_CONTACT", source.UserSetting(QStringLiteral("Family")).value_or(QString())},
        {"MONTAG", prices.Montage.Value},
        {"OTDELKA", prices.Finishing.Value},
        {"ZAK_S", totals.Area},
        {"ZAK_COST", totals.Cost},
    };
    for (const auto &[name, value] : values)
        frxKomerc.SetVariable(QLatin1String(name), value);
    return true;
}
