/*
 * Prints a glass-unit order from a list in memory, feeding the report engine through band handlers
 * instead of a dataset. For each line QuickRep1NeedData says whether an item is left,
 * QRBand3BeforePrint fills the labels and moves the index on, and QRBand3AfterPrint reads the
 * printed figures back into the sheet and grand totals. The page footer shows and clears the
 * sheet's sums, the closing band shows the grand ones. Items and the glass they point to have to
 * stay unchanged during a run.
 */
#include "designer/reports/fixed/GlsRep.h"

#include "designer/reports/fixed/ReportLabels.h"
#include "platform/text/Numbers.h"

namespace {

// The sheet's layout; the handlers fill its labels by name.
constexpr char GlassOrderTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Заказ стеклопакетов">
  <page width="210" height="297" orientation="portrait" left="15" top="10" right="10" bottom="10"/>
  <onstart>StartGlassOrder()</onstart>
  <pageheader name="QRBand1" height="14">
    <text name="QRLabelFirm" left="0" top="0" width="185" height="7" size="12" bold="yes"></text>
    <text name="QRLabelSupplier" left="0" top="7" width="135" height="6"></text>
    <text name="QRLabelDate" left="135" top="7" width="50" height="6" align="right"></text>
    <child name="ChildBand1" height="9">
      <text name="QRLabelOrder" left="0" top="1" width="185" height="7" size="12" bold="yes"></text>
      <child name="ChildBand2" height="7">
        <text left="0" top="0" width="25" height="7" bold="yes" border="all" align="center">Ширина, мм</text>
        <text left="25" top="0" width="25" height="7" bold="yes" border="all" align="center">Высота, мм</text>
        <text left="50" top="0" width="20" height="7" bold="yes" border="all" align="center">Кол-во</text>
        <text left="70" top="0" width="85" height="7" bold="yes" border="all" align="center">Тип пакета</text>
        <text left="155" top="0" width="30" height="7" bold="yes" border="all" align="center">Площадь, кв.м</text>
      </child>
    </child>
  </pageheader>
  <masterdata name="QRBand3" height="6">
    <text name="QRLabelWidth" left="0" top="0" width="25" height="6" border="all" align="right"></text>
    <text name="QRLabelHeight" left="25" top="0" width="25" height="6" border="all" align="right"></text>
    <text name="QRLabelCount" left="50" top="0" width="20" height="6" border="all" align="right"></text>
    <text name="QRLabelType" left="70" top="0" width="85" height="6" border="all"></text>
    <text name="QRLabelArea" left="155" top="0" width="30" height="6" border="all" align="right"></text>
  </masterdata>
  <pagefooter name="QRBand4" height="8">
    <text name="QRLabelSheetArea" left="0" top="1" width="70" height="6"></text>
    <text name="QRLabelSheetCount" left="70" top="1" width="70" height="6"></text>
    <text left="140" top="1" width="45" height="6" align="right">Лист [Page]</text>
  </pagefooter>
  <summary name="QRBand2" height="16">
    <text left="0" top="2" width="30" height="6" bold="yes">Итого:</text>
    <text name="QRLabelTotalCount" left="30" top="2" width="50" height="6" bold="yes"></text>
    <text left="0" top="8" width="30" height="6" bold="yes">Площадь:</text>
    <text name="QRLabelTotalArea" left="30" top="8" width="50" height="6" bold="yes"></text>
  </summary>
</report>
)";

// The pattern keeps at most two decimals and drops trailing zeros, so 0.96 keeps both digits and
// 1.5 gets no second one.
QString Area(float area) { return vh::text::formatFloat(QStringLiteral("####0.##"), area); }

} // namespace

TGlsRep::TGlsRep(TGlassAbbreviation glassType, TGlassAbbreviation fillerType)
    : FGlassType(std::move(glassType)), FFillerType(std::move(fillerType))
{
    // The template's onstart calls this by name, so a second run of the same object begins at the
    // first item again. Without the reset ItemIndex would still stand past the last item and no
    // line would print.
    QuickRep1.AddFunction(QStringLiteral("function StartGlassOrder: Boolean"), QStringLiteral("Varnholt"),
                          QStringLiteral("Сбрасывает итоги заказа стеклопакетов"),
                          [this](const QString &, const QVariantList &) {
                              ResetRunState();
                              return QVariant(true);
                          });
    QuickRep1.LoadTemplateText(QByteArray(GlassOrderTemplate));
    QuickRep1.BandEvents(QStringLiteral("QRBand1")).BeforePrint = [this](TReportBand &) { QRBand1BeforePrint(); };
    QuickRep1.BandEvents(QStringLiteral("ChildBand1")).BeforePrint = [this](TReportBand &) { ChildBand1BeforePrint(); };
    TBandEvents &detail = QuickRep1.BandEvents(QStringLiteral("QRBand3"));
    // The template gives this band no dataset, so its lines come from this yes or no answer.
    detail.NeedData = [this](TReportBand &) { return QuickRep1NeedData(); };
    detail.BeforePrint = [this](TReportBand &) { QRBand3BeforePrint(); };
    detail.AfterPrint = [this](TReportBand &) { QRBand3AfterPrint(); };
    QuickRep1.BandEvents(QStringLiteral("QRBand4")).BeforePrint = [this](TReportBand &) { QRBand4BeforePrint(); };
    QuickRep1.BandEvents(QStringLiteral("QRBand2")).BeforePrint = [this](TReportBand &) { QRBand2BeforePrint(); };
}

QString TGlsRep::TypeText(const TGlassDescr &descr) const { return GlassTypeText(descr, FGlassType, FFillerType); }

void TGlsRep::MergeItems()
{
    MergeGlassOrderItems(Items);
    // Merging can shorten the list, so an index left from an earlier run could point past its end.
    ResetRunState();
}

void TGlsRep::ResetRunState()
{
    ItemIndex = 0;
    TotalCount = 0;
    TotalArea = 0;
    SheetCount = 0;
    SheetArea = 0;
    Continued = false;
}

void TGlsRep::QRBand1BeforePrint()
{
    SetReportText(QuickRep1, QStringLiteral("QRLabelFirm"), FirmName);
    SetReportText(QuickRep1, QStringLiteral("QRLabelSupplier"), QStringLiteral("в ") + Supplier);
    SetReportText(QuickRep1, QStringLiteral("QRLabelDate"), Date.toString(QStringLiteral("dd.MM.yyyy")));
}

void TGlsRep::ChildBand1BeforePrint()
{
    QString text = QStringLiteral("Заказ № ") + OrderNumber;
    // Continued is false until the first footer has printed, so the first sheet carries the plain
    // number and the later ones the addition.
    if (Continued)
        text += QStringLiteral(" (продолжение)");
    SetReportText(QuickRep1, QStringLiteral("QRLabelOrder"), text);
}

bool TGlsRep::QuickRep1NeedData() { return ItemIndex < int32_t(Items.size()); }

void TGlsRep::QRBand3BeforePrint()
{
    // The index moves here and not in QuickRep1NeedData, so asking twice skips nothing. The access
    // is unchecked and relies on that method having answered true for this line.
    const TGlassOrderItem &item = Items[size_t(ItemIndex++)];
    SetReportText(QuickRep1, QStringLiteral("QRLabelWidth"), QString::number(item.Width));
    SetReportText(QuickRep1, QStringLiteral("QRLabelHeight"), QString::number(item.Height));
    SetReportText(QuickRep1, QStringLiteral("QRLabelCount"), QString::number(item.Count));
    // The area is of one unit, not of the whole line: 1200 by 800 mm gives 0.96. The product is
    // taken in double because 50000 by 50000 would already overflow int32_t.
    SetReportText(QuickRep1, QStringLiteral("QRLabelArea"), Area(float(double(item.Width) * item.Height * 1e-6)));
    SetReportText(QuickRep1, QStringLiteral("QRLabelType"), item.Descr ? TypeText(*item.Descr) : QString());
}

void TGlsRep::QRBand3AfterPrint()
{
    // What the sheet shows is what it adds up.
    const int32_t count = ReportText(QuickRep1, QStringLiteral("QRLabelCount")).toInt();
    // The rounded text is read back, not the exact area: 333 by 333 mm is 0.110889, prints as 0.11
    // and with a count of 10 adds 1.1. A text that is no number counts as 0.
    const auto area = float(vh::text::strToFloatDef(ReportText(QuickRep1, QStringLiteral("QRLabelArea")), 0));
    TotalCount += count;
    SheetCount += count;
    TotalArea += area * float(count);
    SheetArea += area * float(count);
}

void TGlsRep::QRBand4BeforePrint()
{
    SetReportText(QuickRep1, QStringLiteral("QRLabelSheetArea"),
                  QStringLiteral("Площадь: ") + Area(SheetArea) + QStringLiteral(" кв.м"));
    SetReportText(QuickRep1, QStringLiteral("QRLabelSheetCount"),
                  QStringLiteral("Всего на листе: %1 шт.").arg(SheetCount));
    // Cleared only after the labels are set, so the next sheet adds up from zero while the grand
    // totals go on.
    SheetCount = 0;
    SheetArea = 0;
    // The heading of the next sheet reads this flag in ChildBand1BeforePrint.
    Continued = true;
}

void TGlsRep::QRBand2BeforePrint()
{
    SetReportText(QuickRep1, QStringLiteral("QRLabelTotalArea"), Area(TotalArea));
    SetReportText(QuickRep1, QStringLiteral("QRLabelTotalCount"), QStringLiteral("%1 шт.").arg(TotalCount));
}
