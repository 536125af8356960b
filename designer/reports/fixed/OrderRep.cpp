/*
 * Prints the composition of an order with a group header per position, and draws windows from
 * their stored designs. Before each header DetailBand1BeforePrint draws the current WinsRep
 * record's picture, opens the window's queries and writes their rows as comma-separated texts into
 * the labels. GetWindowPicture unpacks and draws the design and also returns the sash sizes and
 * the overall width, which the same handler prints. The constructor also hands that function to
 * TOVBase through the static hook LoadWinPicture.
 */
#include "designer/reports/fixed/OrderRep.h"

#include "designer/data/OVBase.h"
#include "designer/model/stream/StoredDesignPicture.h"
#include "designer/reports/fixed/ReportLabels.h"
#include "platform/text/Numbers.h"
#include "platform/zip/Archive.h"

namespace {

// The group header carries the position's content; the data band of zero height only walks the
// records. Neighbouring records with the same POS therefore share one header.
constexpr char OrderRepTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Состав заказа">
  <page width="210" height="297" orientation="portrait" left="15" top="10" right="10" bottom="10"/>
  <title name="TitleBand1" height="12">
    <text left="0" top="0" width="185" height="8" size="14" bold="yes" align="center">Состав заказа [WinsRep."NUMBER"]</text>
  </title>
  <group condition='WinsRep."POS"'>
    <groupheader name="DetailBand1" height="58">
      <picture name="QRImage1" left="0" top="2" width="52" height="52" border="all"/>
      <text left="56" top="2" width="12" height="6" bold="yes">Поз.</text>
      <text left="68" top="2" width="20" height="6" bold="yes">[WinsRep."POS"]</text>
      <text name="QRLabel2" left="90" top="2" width="40" height="6"></text>
      <text left="56" top="8" width="129" height="6">[WinsRep."DESCR"]</text>
      <text left="56" top="14" width="42" height="6">Профиль:</text>
      <text name="QRLabel4" left="98" top="14" width="87" height="6"></text>
      <text left="56" top="20" width="42" height="6">Цвет:</text>
      <text name="QRLabel11" left="98" top="20" width="87" height="6"></text>
      <text left="56" top="26" width="42" height="6">Стеклопакеты:</text>
      <text name="QRLabel7" left="98" top="26" width="87" height="6"></text>
      <text left="56" top="32" width="42" height="6">Подставочный профиль:</text>
      <text name="QRLabel15" left="98" top="32" width="87" height="6"></text>
      <text left="56" top="38" width="42" height="6">Створки:</text>
      <text name="QRLabel13" left="98" top="38" width="87" height="6" stretch="yes"></text>
      <line x1="0" y1="57" x2="185" y2="57"/>
    </groupheader>
    <masterdata name="MasterData1" dataset="WinsRep" height="0"/>
  </group>
  <pagefooter height="8">
    <text left="0" top="1" width="185" height="6" align="right">Страница [Page] из [TotalPages]</text>
  </pagefooter>
</report>
)";

QString WholeNumber(double value) { return vh::text::formatFloat(QStringLiteral("####0"), value); }

// The fields of a query's first row, read as they come: an empty query answers empty fields.
QString FirstRowText(vh::db::DataSet &rows, const QString &field)
{
    // The row read is the one the dataset stands on, which lets join below use this for each row
    // in turn. A closed or empty query gives an empty text.
    return rows.active() && !rows.isEmpty() ? rows.fieldByName(field).asString() : QString();
}

} // namespace

TOrderRep *OrderRep = nullptr;

TOrderRep::TOrderRep(TOVBase &data, QObject *parent) : QObject(parent), FData(data)
{
    QuickRep.AddDataSet(QStringLiteral("WinsRep"), &data.WinsRep);
    QuickRep.LoadTemplateText(QByteArray(OrderRepTemplate));
    QuickRep.BandEvents(QStringLiteral("DetailBand1")).BeforePrint = [this](TReportBand &) {
        DetailBand1BeforePrint();
    };
    // The hook is a static member of TOVBase, so it does not belong to one data module; the
    // destructor empties it.
    TOVBase::LoadWinPicture = &TOrderRep::GetWindowPicture;
}

TOrderRep::~TOrderRep() { TOVBase::LoadWinPicture = {}; }

std::optional<TOrderPicture> TOrderRep::GetWindowPicture(const QByteArray &graph, int width, int height)
{
    if (graph.isEmpty())
        return std::nullopt;
    try {
        QByteArray design;
        {
            // The inner block closes the archive before the drawing starts; only the extracted
            // bytes are carried on.
            const vh::zip::Archive archive(graph, vh::zip::NameCodePage::Cp1251);
            if (!archive.contains(QStringLiteral("WINDATA")))
                return std::nullopt;
            design = archive.extract(QStringLiteral("WINDATA"));
        }
        TStoredDesignPicture drawn;
        if (DrawStoredDesign(design, width, height, 1, &drawn).isNull())
            return std::nullopt;
        TOrderPicture picture;
        picture.Bitmap = drawn.Bitmap;
        picture.Sashes = drawn.SashSizes;
        picture.Count = int32_t(drawn.SashSizes.size());
        // The width is the distance between the two ends: ends at 100 and 1600 give 1500.
        picture.BaseValue = drawn.OverallWidthEnds[1] - drawn.OverallWidthEnds[0];
        return picture;
    } catch (const std::exception &) {
        // A design that fails with a standard exception costs only its picture: the caller gets
        // nullopt, and the header is still filled, with an empty image, no sashes and a width of
        // 0.
        return std::nullopt;
    }
}

void TOrderRep::DetailBand1BeforePrint()
{
    const std::optional<TOrderPicture> picture =
        GetWindowPicture(FData.WinsRep.fieldByName(QStringLiteral("GRAPH")).asBytes(), PictureSize, PictureSize);
    // An empty QImage replaces the previous position's picture, which would otherwise stay in the
    // object.
    if (auto *image = QuickRep.FindObject<TReportPicture>(QStringLiteral("QRImage1")))
        image->Picture = picture ? picture->Bitmap : QImage();

    // Has to run before the reads below, since a closed query yields empty texts.
    FData.OpenWindowReportQueries();
    auto join = [](vh::db::DataSet &rows, const std::function<QString()> &item) {
        // The first row is read whether there is one or not.
        QString text = item();
        // The walk ends behind the last row. Two rows A and B give "A, B"; with no rows the text
        // is only the item's frame, such as "(0)" for the glass.
        if (rows.active() && !rows.isEmpty())
            for (rows.next(); !rows.eof(); rows.next())
                text += QStringLiteral(", ") + item();
        return text;
    };
    vh::db::DataSet &profiles = FData.ProfRep;
    profiles.first();
    // The colour is taken before join, which moves the dataset off its first row.
    SetReportText(QuickRep, QStringLiteral("QRLabel11"), FirstRowText(profiles, QStringLiteral("COL")));
    SetReportText(QuickRep, QStringLiteral("QRLabel4"), join(profiles, [&] {
                      return FirstRowText(profiles, QStringLiteral("COMPANY")) + QLatin1Char(' ') +
                             FirstRowText(profiles, QStringLiteral("DESCR"));
                  }));
    SetReportText(QuickRep, QStringLiteral("QRLabel2"),
                  QStringLiteral("Кол. ") +
                      QString::number(FirstRowText(FData.PosCntRep, QStringLiteral("CNT")).toInt()));
    vh::db::DataSet &glass = FData.GlassRep;
    glass.first();
    SetReportText(QuickRep, QStringLiteral("QRLabel7"), join(glass, [&] {
                      return FirstRowText(glass, QStringLiteral("FORMULA")) + QLatin1Char('(') +
                             QString::number(FirstRowText(glass, QStringLiteral("CNT")).toInt()) + QLatin1Char(')');
                  }));

    // Each sash ends in a semicolon, the last one too; without a picture the text stays empty and
    // clears the label.
    QString sashes;
    if (picture)
        for (const TSashSizeRec &sash : picture->Sashes)
            sashes += WholeNumber(sash.Width) + QStringLiteral("  ") + WholeNumber(sash.Height) + QStringLiteral("  ") +
                      SashHandleMark(sash.HandleCode) + QStringLiteral("; ");
    SetReportText(QuickRep, QStringLiteral("QRLabel13"), sashes);
    SetReportText(QuickRep, QStringLiteral("QRLabel15"), WholeNumber(picture ? picture->BaseValue : 0));
}
