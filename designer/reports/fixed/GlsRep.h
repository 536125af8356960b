#pragma once
#include "designer/reports/engine/Report.h"
#include "designer/reports/fixed/GlassOrder.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

// The glass-unit order sheet: the items to order, merged, printed a line each with the area of
// one unit, a total per sheet in the page footer and a grand total at the end. The areas are
// single-precision sums of the printed, rounded areas times the counts.
class TGlsRep {
public:
    TGlsRep(TGlassAbbreviation glassType, TGlassAbbreviation fillerType);
    TGlsRep(const TGlsRep &) = delete;
    TGlsRep &operator=(const TGlsRep &) = delete;

    std::vector<TGlassOrderItem> Items;
    QString FirmName;    // the ordering firm, the user's setting
    QString Supplier;    // the supplier chosen in the parameters dialog
    QString OrderNumber; // the open order's number text
    QDate Date = QDate::currentDate();

    // Equal items merged (MergeGlassOrderItems), then the run state reset.
    void MergeItems();
    void ResetRunState();
    // The sheet's text of a unit's glass.
    QString TypeText(const TGlassDescr &descr) const;

    TReport QuickRep1;

    // The run state; reset when the report starts.
    int32_t ItemIndex = 0;
    int32_t TotalCount = 0;
    float TotalArea = 0;
    int32_t SheetCount = 0;
    float SheetArea = 0;
    bool Continued = false;

private:
    void ChildBand1BeforePrint();
    bool QuickRep1NeedData();
    void QRBand1BeforePrint();
    void QRBand3BeforePrint();
    void QRBand3AfterPrint();
    void QRBand4BeforePrint();
    void QRBand2BeforePrint();

    TGlassAbbreviation FGlassType, FFillerType;
};
