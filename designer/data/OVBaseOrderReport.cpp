// The datasets and handlers of the order composition report: the order's windows with their
// profile systems, window counts, glass units, sashes and hardware marks, and their pictures.
#include "designer/data/GlassFormula.h"
#include "designer/data/OVBase.h"
#include "platform/text/Numbers.h"

using vh::db::DataSet;
using vh::db::FieldType;
using vh::db::QueryDataSet;

// Static, so one loader serves every TOVBase. While it is not set, ReportPicture stays empty and
// the report handlers fall back to a blank image and no sashes.
TWinPictureLoader TOVBase::LoadWinPicture;

namespace {

// The database is taken from the transaction, so a dataset cannot end up with a transaction that
// belongs to another database.
void setReportQuery(QueryDataSet &ds, vh::db::Transaction &tr, const QString &sql)
{
    ds.setDatabase(&tr.database());
    ds.setTransaction(&tr);
    ds.setSql(sql);
}

QString WholeNumber(double value) { return vh::text::formatFloat(QStringLiteral("####0"), value); }

} // namespace

// Codes -4 to -1 have fixed marks; any other code is printed as a number, so 1050 gives "1050" and
// 0 gives "0".
QString SashHandleMark(int32_t code)
{
    switch (code) {
    case -4:
        return QStringLiteral("-");
    case -3:
        return QStringLiteral("Б");
    case -2:
        return QStringLiteral("С");
    case -1:
        return QStringLiteral("П");
    default:
        return WholeNumber(code);
    }
}

// WinsRep is the master, with one row for each window of the order. ProfRep, PosCntRep and
// GlassRep follow its current row through the scroll handler, and FurRep is opened for one sash at
// a time by frOrdReportGetValue.
void TOVBase::SetUpOrderReportDataSets()
{
    setReportQuery(WinsRep, Tr1,
                   QStringLiteral("select W.*, O.NUMBER from WINS_LIST W\n"
                                  "left join ORDERS_LIST O on O.ID = W.\"ORDER\"\n"
                                  "where W.\"ORDER\" = :ord_id\n"
                                  "order by W.POS"));
    WinsRep.afterScroll = [this](DataSet &) { WinsRepAfterScroll(); };
    // Column 4 is the count, so the system and colour used by the most elements of the window come
    // first. The inner joins leave out elements whose profile has no system or no colour row.
    setReportQuery(ProfRep, Tr1,
                   QStringLiteral("select S.COMPANY, S.DESCR, C.DESCR as COL, count(*) as CNT from ELEMS E\n"
                                  "join PROFILE P on P.ID = E.PROF\n"
                                  "join PROF_SYSTM S on S.ID = P.SYS\n"
                                  "join COLORS C on C.ID = P.COLOR_ID\n"
                                  "where E.WIN = :WIN_ID\n"
                                  "group by S.COMPANY, S.DESCR, C.DESCR\n"
                                  "order by 4 desc"));
    setReportQuery(PosCntRep, Tr1,
                   QStringLiteral("select count(*) as CNT from WINS_LIST where \"ORDER\" = :ord_id and POS = :pos"));
    // Glass units that agree in package type, glasses, fillers and thicknesses fall into one row
    // with their counts summed. A new plain column has to be added to the group by as well, or the
    // statement is rejected.
    setReportQuery(GlassRep, Tr1,
                   QStringLiteral("select G.PACK_TYPE, G.GTYPE1, G.GTYPE2, G.GTYPE3, G.GSZ1, G.GSZ2, G.GSZ3,\n"
                                  "G.FTYPE1, G.FTYPE2, G.FSZ1, G.FSZ2, A1.ABR as ABR_G1, A2.ABR as ABR_G2,\n"
                                  "A3.ABR as ABR_G3, F1.ABR as ABR_F1, F2.ABR as ABR_F2, sum(G.CNT) as CNT\n"
                                  "from GLASSES G\n"
                                  "left join GLASS_TYPES A1 on A1.ID = G.GTYPE1\n"
                                  "left join GLASS_TYPES A2 on A2.ID = G.GTYPE2\n"
                                  "left join GLASS_TYPES A3 on A3.ID = G.GTYPE3\n"
                                  "left join GLASS_FILLERS F1 on F1.ID = G.FTYPE1\n"
                                  "left join GLASS_FILLERS F2 on F2.ID = G.FTYPE2\n"
                                  "where G.ORD_ID = :ORD_ID and G.POS = :POS\n"
                                  "group by G.PACK_TYPE, G.GTYPE1, G.GTYPE2, G.GTYPE3, G.GSZ1, G.GSZ2, G.GSZ3,\n"
                                  "G.FTYPE1, G.FTYPE2, G.FSZ1, G.FSZ2, A1.ABR, A2.ABR, A3.ABR, F1.ABR, F2.ABR"));
    // FORMULA does not come from the select; GlassRepCalcFields computes it for each row from the
    // other columns.
    GlassRep.addCalculatedField(QStringLiteral("FORMULA"), FieldType::VarChar, 100);
    GlassRep.onCalcFields = [this](DataSet &ds) { GlassRepCalcFields(ds); };
    // Components without a mark are filtered out here, so they add no blank lines to the text that
    // is joined from these rows.
    setReportQuery(FurRep, Tr1,
                   QStringLiteral("select substring(C.TXT_MARK from 1 for 30) as DESCR from FURNITURA F\n"
                                  "join FUR_COMPONENTS C on C.ID = F.COMPON\n"
                                  "where F.WIN_ID = :WIN_ID and F.TRANSOM = :TRANSOM and\n"
                                  "C.TXT_MARK is not null and C.TXT_MARK <> ''\n"
                                  "order by F.ID"));
}

// Only the master query is opened here; its scroll handler opens the queries that depend on the
// window.
void TOVBase::OpenOrderReport(int32_t orderId)
{
    WinsRep.close();
    WinsRep.setParam(QStringLiteral("ord_id"), orderId);
    WinsRep.open();
}

void TOVBase::CloseOrderReport()
{
    // WinsRep is closed first: once it is closed, no scroll of it can reopen the others after this
    // loop has closed them.
    for (QueryDataSet *ds : {&WinsRep, &ProfRep, &PosCntRep, &GlassRep, &FurRep})
        ds->close();
}

void TOVBase::WinsRepAfterScroll()
{
    OpenWindowReportQueries();
    // The old picture is dropped before the tests below, so without a loader or at the end of the
    // rows the report does not show the previous window's picture.
    ReportPicture.reset();
    const QByteArray graph = WinsRep.fieldByName(QStringLiteral("GRAPH")).asBytes();
    if (LoadWinPicture && !WinsRep.eof())
        ReportPicture = LoadWinPicture(graph, 200, 200);
}

// ProfRep is bound to the window's own ID, the other two to the order and position. Windows that
// share a position therefore show the same glass rows and the same count.
void TOVBase::OpenWindowReportQueries()
{
    const int32_t order = WinsRep.fieldByName(QStringLiteral("ORDER")).asInteger();
    const int32_t pos = WinsRep.fieldByName(QStringLiteral("POS")).asInteger();
    ProfRep.close();
    ProfRep.setParam(QStringLiteral("WIN_ID"), WinsRep.fieldByName(QStringLiteral("ID")).asInteger());
    ProfRep.open();
    PosCntRep.close();
    PosCntRep.setParam(QStringLiteral("ord_id"), order);
    PosCntRep.setParam(QStringLiteral("pos"), pos);
    PosCntRep.open();
    GlassRep.close();
    GlassRep.setParam(QStringLiteral("ORD_ID"), order);
    GlassRep.setParam(QStringLiteral("POS"), pos);
    GlassRep.open();
}

void TOVBase::GlassRepCalcFields(DataSet &DataSet)
{
    auto field = [&](const QString &name) -> vh::db::Field & { return DataSet.fieldByName(name); };
    TGlassFormulaParts parts;
    parts.PackType = field(QStringLiteral("PACK_TYPE")).asInteger();
    for (int i = 0; i < 3; ++i) {
        // Column names count from 1 and the arrays from 0: i = 0 reads GSZ1 and ABR_G1 into
        // element 0.
        parts.GlsSz[i] = field(QStringLiteral("GSZ%1").arg(i + 1)).asInteger();
        parts.GlsAbr[i] = field(QStringLiteral("ABR_G%1").arg(i + 1)).asString();
    }
    for (int i = 0; i < 2; ++i) {
        parts.FlrSz[i] = field(QStringLiteral("FSZ%1").arg(i + 1)).asInteger();
        parts.FlrAbr[i] = field(QStringLiteral("ABR_F%1").arg(i + 1)).asString();
    }
    field(QStringLiteral("FORMULA")).setValue(GlassFormula(parts));
}

// The two known names act as commands: they write texts and the picture into the report's objects
// and return 0. Any other name gives an invalid QVariant. Objects that the report does not have
// are skipped.
QVariant TOVBase::frOrdReportGetValue(const QString &name, TOrderReportObjects &objects, int32_t sizesRecNo)
{
    auto fill = [&](const QString &object, const QString &text) {
        if (objects.HasObject(object))
            objects.SetText(object, text);
    };
    if (name == QLatin1String("GET_PIC")) {
        if (objects.HasObject(QStringLiteral("Picture1")))
            objects.SetPicture(QStringLiteral("Picture1"), ReportPicture ? ReportPicture->Bitmap : QImage());
        fill(QStringLiteral("Memo11"), WholeNumber(ReportPicture ? ReportPicture->BaseValue : 0));
        return 0;
    }
    if (name == QLatin1String("GET_SZ")) {
        // sizesRecNo counts from 0. The negative test must come before the cast to size_t, which
        // would turn -1 into a huge number.
        if (!ReportPicture || sizesRecNo < 0 || size_t(sizesRecNo) >= ReportPicture->Sashes.size())
            return 0;
        const TSashSizeRec &sash = ReportPicture->Sashes[size_t(sizesRecNo)];
        fill(QStringLiteral("Memo8"), WholeNumber(sash.Width));
        fill(QStringLiteral("Memo9"), WholeNumber(sash.Height));
        fill(QStringLiteral("Memo10"), SashHandleMark(sash.HandleCode));
        if (objects.HasObject(QStringLiteral("Memo20"))) {
            FurRep.close();
            FurRep.setParam(QStringLiteral("WIN_ID"), WinsRep.fieldByName(QStringLiteral("ID")).asInteger());
            // Sashes are numbered from 0 here and from 1 in TRANSOM, so record 0 reads the
            // hardware with TRANSOM 1.
            FurRep.setParam(QStringLiteral("TRANSOM"), sizesRecNo + 1);
            FurRep.open();
            QString marks;
            // Every mark is followed by a line break, the last one too; a sash without marks
            // clears the memo.
            for (FurRep.first(); !FurRep.eof(); FurRep.next())
                marks += FurRep.fieldByName(QStringLiteral("DESCR")).asString() + QStringLiteral("\r\n");
            FurRep.close();
            objects.SetText(QStringLiteral("Memo20"), marks);
        }
        return 0;
    }
    return {};
}

// Records count from 0: with a Count of 2, records 0 and 1 are printed and 2 ends the band.
// Without a picture the count is 0 and the band ends at once.
bool TOVBase::frSizesRepCheckEOF(int32_t recNo) const { return recNo >= (ReportPicture ? ReportPicture->Count : 0); }
