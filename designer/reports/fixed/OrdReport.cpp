/*
 * Sets up an order composition report on the reference data module's datasets, with a value
 * handler that passes the report's requests on to the module. The sash band has no dataset and is
 * counted by two indexes. A window's master band sets the next index to 0; each request for a sash
 * line tests it, copies it to the current index and moves on, and the module's handler receives
 * the current one. TReportObjects lets that handler fill pictures and texts by name without
 * knowing the report.
 */
#include "designer/reports/fixed/OrdReport.h"

#include "designer/data/OVBase.h"
#include "designer/reports/fixed/ReportLabels.h"

namespace {

constexpr char OrdReportTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Состав заказа">
  <page width="210" height="297" orientation="portrait" left="15" top="10" right="10" bottom="10"/>
  <title name="ReportTitle1" height="12">
    <text left="0" top="0" width="185" height="8" size="14" bold="yes" align="center">Состав заказа [WinsRep."NUMBER"]</text>
  </title>
  <group condition='WinsRep."POS"'>
    <groupheader name="GroupHeader1" height="8">
      <text left="0" top="1" width="12" height="6" bold="yes">Поз.</text>
      <text left="12" top="1" width="20" height="6" bold="yes">[WinsRep."POS"]</text>
      <text left="40" top="1" width="12" height="6">Кол.</text>
      <text left="52" top="1" width="20" height="6">[PosCntRep."CNT"]</text>
    </groupheader>
    <masterdata name="MasterData1" dataset="WinsRep" height="56" onbeforeprint="GET_PIC">
      <picture name="Picture1" left="0" top="1" width="53" height="53" border="all"/>
      <text left="56" top="1" width="129" height="6">[WinsRep."DESCR"]</text>
      <text left="56" top="7" width="42" height="6">Цвет:</text>
      <text left="98" top="7" width="87" height="6">[ProfRep."COL"]</text>
      <text left="56" top="13" width="42" height="6">Подставочный профиль:</text>
      <text name="Memo11" left="98" top="13" width="87" height="6"></text>
      <detaildata name="DetailData1" dataset="ProfRep" height="6">
        <text left="56" top="0" width="42" height="6">[IIF(Line = 1, 'Профиль:', '')]</text>
        <text left="98" top="0" width="87" height="6">[ProfRep."DESCR"]</text>
      </detaildata>
      <detaildata name="DetailData2" dataset="GlassRep" height="6">
        <text left="56" top="0" width="42" height="6">[IIF(Line = 1, 'Стеклопакеты:', '')]</text>
        <text left="98" top="0" width="87" height="6">[GlassRep."FORMULA"]</text>
      </detaildata>
      <detaildata name="DetailData3" height="6" onbeforeprint="GET_SZ">
        <text left="56" top="0" width="42" height="6">[IIF(Line = 1, 'Створки:', '')]</text>
        <text name="Memo8" left="98" top="0" width="15" height="6" align="right"></text>
        <text name="Memo9" left="113" top="0" width="15" height="6" align="right"></text>
        <text name="Memo10" left="130" top="0" width="12" height="6" align="center"></text>
        <text name="Memo20" left="142" top="0" width="43" height="6" stretch="yes"></text>
      </detaildata>
    </masterdata>
  </group>
  <pagefooter height="8">
    <text left="0" top="1" width="185" height="6" align="right">Страница [Page]</text>
  </pagefooter>
</report>
)";

// The report's objects as the module's value handler fills them.
class TReportObjects final : public TOrderReportObjects {
public:
    explicit TReportObjects(TReport &report) : FReport(report) {}
    bool HasObject(const QString &name) const override { return FReport.FindObject(name) != nullptr; }
    void SetPicture(const QString &name, const QImage &picture) override
    {
        // When no picture object answers to the name, nothing is set.
        if (auto *view = FReport.FindObject<TReportPicture>(name))
            view->Picture = picture;
    }
    void SetText(const QString &name, const QString &text) override { SetReportText(FReport, name, text); }

private:
    TReport &FReport;
};

} // namespace

// The report is given pointers to the module's datasets and the handlers use FData, so the module
// has to outlive this object.
TOrdReport::TOrdReport(TOVBase &data) : FData(data)
{
    frOrdReport.AddDataSet(QStringLiteral("WinsRep"), &data.WinsRep);
    frOrdReport.AddDataSet(QStringLiteral("ProfRep"), &data.ProfRep);
    frOrdReport.AddDataSet(QStringLiteral("PosCntRep"), &data.PosCntRep);
    frOrdReport.AddDataSet(QStringLiteral("GlassRep"), &data.GlassRep);
    frOrdReport.LoadTemplateText(QByteArray(OrdReportTemplate));
    frOrdReport.OnGetValue = [this](const QString &name) {
        TReportObjects objects(frOrdReport);
        // Names reach the module in upper case, so the case used in a template does not matter.
        // The sash index goes along with each name, whether the name needs it or not.
        return FData.frOrdReportGetValue(name.toUpper(), objects, FSizesCurrent);
    };
    // Without this the second window's sash list would go on from where the first one's ended.
    frOrdReport.BandEvents(QStringLiteral("MasterData1")).BeforePrint = [this](TReportBand &) { FSizesNext = 0; };
    frOrdReport.BandEvents(QStringLiteral("DetailData3")).NeedData = [this](TReportBand &) {
        // The end test comes before the step, so a window without sashes ends the list at once
        // with both indexes unchanged.
        if (FData.frSizesRepCheckEOF(FSizesNext))
            return false;
        // The line being printed needs the old value: at the first sash FSizesCurrent becomes 0
        // and FSizesNext 1, and the value handler is given 0.
        FSizesCurrent = FSizesNext++;
        return true;
    };
}
