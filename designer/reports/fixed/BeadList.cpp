/*
 * Prints a list with two lines for each glass of an order, one for its width and one for its
 * height. The query supplies the glasses, the template repeats its detail band for them, and a
 * handler fills the band's named texts just before it is printed. The query's ORDER_ID needs a
 * value before the report runs; setting the order number changes only the title.
 */
#include "designer/reports/fixed/BeadList.h"

#include "designer/reports/fixed/ReportLabels.h"
#include "platform/dataset/Field.h"

#include <cmath>

namespace {

// Five columns of 37 mm make 185, the 210 mm of the page less its side margins of 15 and 10. The
// band is 12 mm high and holds two lines of 6. The code finds texts, band and data set by the
// names given here, so a renamed one must change in both places.
constexpr char BeadListTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Штапики заказа">
  <page width="210" height="297" orientation="portrait" left="15" top="10" right="10" bottom="10"/>
  <title name="TitleBand1" height="12">
    <text name="QRLabel10" left="0" top="0" width="185" height="8" size="14" bold="yes" align="center"></text>
  </title>
  <columnheader name="ColumnHeaderBand1" height="7">
    <text left="0" top="0" width="37" height="7" bold="yes" border="all" align="center">Ширина пакета</text>
    <text left="37" top="0" width="37" height="7" bold="yes" border="all" align="center">Положение</text>
    <text left="74" top="0" width="37" height="7" bold="yes" border="all" align="center">Длина</text>
    <text left="111" top="0" width="37" height="7" bold="yes" border="all" align="center">Количество</text>
    <text left="148" top="0" width="37" height="7" bold="yes" border="all" align="center">Позиция</text>
  </columnheader>
  <masterdata name="DetailBand1" dataset="Shtapik" height="12">
    <text name="QRThickness1" left="0" top="0" width="37" height="6" border="all" align="right"></text>
    <text left="37" top="0" width="37" height="6" border="all" align="center">Г</text>
    <text name="QRLength1" left="74" top="0" width="37" height="6" border="all" align="right"></text>
    <text name="QRCount1" left="111" top="0" width="37" height="6" border="all" align="right"></text>
    <text name="QRPos1" left="148" top="0" width="37" height="6" border="all" align="right"></text>
    <text name="QRThickness2" left="0" top="6" width="37" height="6" border="all" align="right"></text>
    <text left="37" top="6" width="37" height="6" border="all" align="center">В</text>
    <text name="QRLength2" left="74" top="6" width="37" height="6" border="all" align="right"></text>
    <text name="QRCount2" left="111" top="6" width="37" height="6" border="all" align="right"></text>
    <text name="QRPos2" left="148" top="6" width="37" height="6" border="all" align="right"></text>
  </masterdata>
  <pagefooter height="8">
    <text left="0" top="1" width="185" height="6" align="right">Страница [Page] из [TotalPages]</text>
  </pagefooter>
</report>
)";

} // namespace

// The report gets the address of a member and the handler keeps this, so the form must stay where
// it was built for as long as the report is used.
TForm6::TForm6(vh::db::Transaction &transaction)
{
    Shtapik.setTransaction(&transaction);
    // The condition on POS also drops rows where it is null, since such a comparison is not true
    // in SQL.
    Shtapik.setSql(QStringLiteral("select HEIGHT, WIDTH, FSZ1, FSZ2, GSZ1, GSZ2, GSZ3, CNT, POS from GLASSES\n"
                                  "where ORD_ID = :ORDER_ID and POS <> 0\n"
                                  "order by POS"));
    QuickRep1.AddDataSet(QStringLiteral("Shtapik"), &Shtapik);
    QuickRep1.LoadTemplateText(QByteArray(BeadListTemplate));
    QuickRep1.BandEvents(QStringLiteral("DetailBand1")).BeforePrint = [this](TReportBand &) {
        DetailBand1BeforePrint();
    };
}

// Replaces the whole title text, so calling it again does not pile up numbers.
void TForm6::SetOrderNumber(const QString &number)
{
    SetReportText(QuickRep1, QStringLiteral("QRLabel10"), QStringLiteral("Штапики заказа № ") + number);
}

// Reads the record the data set stands on at that moment, so it relies on being called once the
// report has moved to the row.
void TForm6::DetailBand1BeforePrint()
{
    auto value = [this](const char *name) { return Shtapik.fieldByName(QLatin1String(name)).asFloat(); };
    // Added up first and rounded once: three parts of 4.4 give 13.2 and print as 13, while
    // rounding each would give 12.
    const long long thickness =
        std::llround(value("FSZ1") + value("FSZ2") + value("GSZ1") + value("GSZ2") + value("GSZ3"));
    // A glass has two sides of each length, so 3 glasses need 6 pieces per line.
    const QString count = QString::number(Shtapik.fieldByName(QStringLiteral("CNT")).asInteger() * 2);
    const QString pos = QString::number(Shtapik.fieldByName(QStringLiteral("POS")).asInteger());
    // The order follows the template: the first entry fills the upper line, marked Г, and the
    // second the lower one, marked В.
    const double sides[] = {value("WIDTH"), value("HEIGHT")};
    for (int line = 1; line <= 2; ++line) {
        SetReportText(QuickRep1, QStringLiteral("QRThickness%1").arg(line), QString::number(thickness));
        // Adds 10 to the side and cuts off the fraction instead of rounding: 595.7 becomes 605.7
        // and prints as 605.
        SetReportText(QuickRep1, QStringLiteral("QRLength%1").arg(line),
                      QString::number(static_cast<long long>(std::trunc(sides[line - 1] + 10))));
        SetReportText(QuickRep1, QStringLiteral("QRCount%1").arg(line), count);
        SetReportText(QuickRep1, QStringLiteral("QRPos%1").arg(line), pos);
    }
}
