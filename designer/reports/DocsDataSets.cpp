// The datasets of the report data module with their fields, types and widths, as the templates
// read them through their aliases.
#include "designer/reports/DocsDM.h"

#include <QStringList>
#include <stdexcept>

namespace {

// Field types: T<width> text, I int32, S int16, F double, C currency, D date, B boolean,
// G graphic, L blob.
const std::vector<TDocsDataSetDef> Defs = {
    {"DocsCDS", "frxDocsDS",
     "C_ADRES T256, C_NAME T256, C_TEL T256, C_DATE D, ORDER_SUMM_PRICE F, ORDER_NUMBER T256, ORDER_NUM_WIN I, "
     "ORDER_WIN_PRICE F, ORDER_SKIDKA F, ORDER_PODOK_PRICE F, ORDER_OTLIV_PRICE F, ORDER_MASKIT_SET_PRICE F, "
     "ORDER_DOBOR_PODST_PRICE F, ORDER_MONTAG_PRICE F, ORDER_DEMONTAG_PRICE I, ORDER_OTDELKA_PRICE I, "
     "ORDER_DOSTAVKA_PRICE F, ORDER_NUM_PODOK I, ORDER_NUM_OTLIV I, ORDER_NUM_MASKIT I, ORDER_NUM_DOBOR_PODST I, "
     "ORDER_NUM_PODOK_ZAGL I, OWNER_ADRES T256, OWNER_TEL T16, OWNER_FIRM_NAME T256, OWNER_CONTACT_NAME T256, "
     "OWNER_SOTRUDNIK_NAME T256, OWNER_SOTRUDNIK_DOLJNOST T256, OWNER_SOTRUDNIK_OTDEL T256, "
     "OWNER_SOTRUDNIK_INICIAL T256, OWNER_SOTRUDNIK_FAMILIA T256, C_NOTE T256, ORDER_DT_UPLOAD D, ORDER_DT_MAKE D, "
     "ORDER_DT D, DEALER_NAME T64, DEALER_ADRESS T256, DEALER_PHONE T16, ORDER_NOTE1 T256, ORDER_NOTE2 T256, "
     "ORDER_NOTE3 T256, DEALER_ORDER_NUMBER T15, ORDER_GLASS_PRICE C, ORDER_AREA F, ORDER_PERIM F, "
     "ORDER_FLOORUP_PRICE C, ORDER_UNLOAD_PRICE C, ORDER_FLOOR I, ORDER_HOUSE_TP T256, ORDER_DEKOR_PRICE F, "
     "ORDER_LOAD_PRICE C, ORDER_LAMIN_OST_PRICE F, IS_CHANGE_WIN_PRICE B, IS_CHANGE_PODOK_PRICE B, "
     "IS_CHANGE_OTLIV_PRICE B, IS_CHANGE_PACKAGE1 B, IS_CHANGE_SETKI_PRICE B, IS_CHANGE_DOP_PRICE B, "
     "IS_CHANGE_DEMONTAGE B, IS_CHANGE_OTDELKA B, IS_CHANGE_MONTAGE B, CURRENCY_DESCR T256, CURRENCY_EXC F, "
     "ORDER_OTKAT F, ORDER_PROFIT F, ORDER_OTKOS_PRICE F, IS_CHANGE_OTKOS B, CREATE_DATE D, STAGEPOS I",
     ""},
    {"WinsCDS", "frxWinsCDS",
     "WTYPE T256, PIC G, WNUM_POS I, WPROF T256, WART T512, WCOLOR T128, WFUR T32, WCOUNT I, KRAS_N T32, "
     "KRAS_V T32, KRAS_F T32, WCOST C, WAREA F, WPODSTAV I, WPERIM F, STAGE_ID I, WHOUSE_TP T256, TRNS_CNT I, "
     "WPOS_NOTE T1024, CLR_UPLT T30, CLR_SHTP T30, SHTP_STYLE T30, WPOROG T256",
     ""},
    {"WinsPackCDS", "frxWinsPackCDS", "POS S, FORMULA T100, STG_ID I, PACK_NUM I, PACK_TYPE I, FORMULA_FULL T256",
     "POS;STG_ID"},
    {"WinsComplCDS", "frxWinsComplCDS", "POS S, DESCR T100, NUM I, STG_ID I", "POS;STG_ID"},
    {"TrnsCDS", "frxTrnsCDS", "POS I, HANDLE T32, OPENTP T32, NUM I, FURTP T200, HEIGHT I", "POS"},
    {"MskCDS", "frxMskCDS", "DESCR T256, POS I, NUM I, COLOR T256, SIZE T50, COST C, S F", "POS"},
    {"WinsDekCDS", "frxWinsDekCDS",
     "ART T20, SIDES T20, DESCR T256, OUT_COLOR T256, IN_COLOR T256, PRICE F, POS I, STG_ID I", "POS;STG_ID"},
    {"DekorCDS", "frxDekorCDS", "INFO T256, Glasses T20, POS S, STG_ID I", "POS;STG_ID"},
    {"ShprosCDS", "frxShprosCDS", "INFO T256, Glasses T20, POS S, STG_ID I", "POS;STG_ID"},
    {"DopsCDS", "frxDopsCDS",
     "DESCR T100, COST C, CNT I, POS T5, PURP T30, PURP_DESCR T256, KRAS T256, PIC L, PIC_DESCR T100", ""},
    {"LstWinCDS", "frxLstWinCDS", "POS I, W I, H I, COST C, CNT I, PERIM F, S F", ""},
    {"LstPckCDS", "frxLstPckCDS",
     "W I, H I, FORMULA T256, NOTE T256, POS I, SHPROS I, SHPROF T200, SHSYS T200, SHCAM I, SHNAME T200, DECOR I, "
     "DK_PROF T256, DK_CLR T256, DK_KRAS T256, NUM I, PICT G, COST C, SANDWICH I, SN_SIZE I, SN_PROF T256, "
     "SN_COLOR T256, SN_KRS_OUT T256, SN_KRS_IN T256, GLASSNUM I, FORMULA_FULL T256",
     ""},
    {"LstMntgGrpCDS", "frxLstMntgGrpCDS", "POS I, DESCR T256, PRICE C", ""},
    {"MntgPosCDS", "frxMntgPosCDS",
     "MNTG_HOUSE T256, POS I, MNTG_USLUGA T256, MNTG_USLUGA_ID I, MNTG_GRP T256, MNTG_OPER T256, MNTG_ZCUP_PRICE C, "
     "MNTG_PROD_PRICE C, MNTG_PRM_VAL F, MNTG_PRM T256, POS_DESCR T256, WIN_CNT I, COST C",
     ""},
    {"FurCDS", "frxFurCDS", "FUR_SYS_DESCR T256, DESCR T256, CNT I, ART T256, Price C, PriceCnt C, ID I", ""},
    {"HandlesCDS", "frxHandlesDS", "ID I, SIDE S, TYPE I, DESCR T100, HEIGHT F, CNT I", ""},
    {"BlkCDS", "frxBlkCDS", "Pic G, Pos T32", ""},
    {"cdsAll", "frxcdsAll",
     "ID I, PURP T4, Descr T256, COST_PROD C, COST_ZCUP C, COUNT F, ART T256, ZCUP_ED F, ED_IZM T5", ""},
    {"WinsLineCDS", "frxWinsLineDS", "DESCR T50, NUM I, CNT I, COLOR T100, POS S, WIDTH I", ""},
};

// Money keeps four decimals, as the currency type.
constexpr int CurrencyScale = 4;

} // namespace

// Splits the text into a name and a type code: "OWNER_TEL T16" gives a VarChar field OWNER_TEL of
// size 16. Malformed text throws std::logic_error. DefineDataSets runs during construction of
// TDocsDM, so a bad table entry stops the module from being created instead of surfacing later in
// a report.
vh::db::FieldDef DocsFieldDef(const QString &text)
{
    // Trimming is needed because the field lists are cut at commas, which leaves a blank before
    // the following names. Two blanks between name and type would make three parts and be refused.
    const QStringList parts = text.trimmed().split(u' ');
    if (parts.size() != 2 || parts[1].isEmpty())
        throw std::logic_error("a field of the report data module without its type");
    vh::db::FieldDef def;
    def.name = parts[0];
    // The first letter alone selects the type; what follows it is read only for T.
    const QChar type = parts[1].front();
    switch (type.unicode()) {
    case u'T':
        def.type = vh::db::FieldType::VarChar;
        // The digits after the T are the width, so "T256" gives 256. Text that is not a number
        // gives 0.
        def.size = parts[1].mid(1).toInt();
        break;
    case u'I':
        def.type = vh::db::FieldType::Integer;
        break;
    case u'S':
        def.type = vh::db::FieldType::SmallInt;
        break;
    case u'F':
        def.type = vh::db::FieldType::Double;
        break;
    // Stored as a scaled decimal rather than a double, so an amount such as 12.3456 keeps its four
    // places exactly.
    case u'C':
        def.type = vh::db::FieldType::Numeric;
        def.scale = CurrencyScale;
        break;
    case u'D':
        def.type = vh::db::FieldType::Date;
        break;
    case u'B':
        def.type = vh::db::FieldType::Boolean;
        break;
    // Both letters give the same blob type; the distinction between graphic and plain blob exists
    // only in the table.
    case u'G':
    case u'L':
        def.type = vh::db::FieldType::Blob;
        break;
    // A new type letter needs its own case here before the table may use it.
    default:
        throw std::logic_error("an unknown field type of the report data module");
    }
    return def;
}

// Hands out the table itself, not a copy; the reference stays good while the program runs.
const std::vector<TDocsDataSetDef> &DocsDataSetDefs() { return Defs; }

// Builds the datasets from the table and registers them with the report. Called once, from
// DataModuleCreate, before the report functions and band events are set.
void TDocsDM::DefineDataSets()
{
    // Pairs with the table by index, so both must keep the same order: swapping two pointers would
    // give one dataset the fields and alias of another.
    vh::db::MemDataSet *const sets[] = {&DocsCDS,    &WinsCDS,    &WinsPackCDS,   &WinsComplCDS, &TrnsCDS,
                                        &MskCDS,     &WinsDekCDS, &DekorCDS,      &ShprosCDS,    &DopsCDS,
                                        &LstWinCDS,  &LstPckCDS,  &LstMntgGrpCDS, &MntgPosCDS,   &FurCDS,
                                        &HandlesCDS, &BlkCDS,     &cdsAll,        &WinsLineCDS};
    // Guards the length of this pointer list. A new dataset needs a table row, a pointer at the
    // same place and a higher number here.
    static_assert(std::size(sets) == 19);
    for (size_t i = 0; i < Defs.size(); ++i) {
        vh::db::MemDataSet &set = *sets[i];
        set.setObjectName(QLatin1String(Defs[i].Name));
        set.setCutsLongTexts(true);
        // The field order in the table becomes the order of the definitions in the dataset.
        for (const QString &field : QString::fromLatin1(Defs[i].Fields).split(u','))
            set.addFieldDef(DocsFieldDef(field));
        // Tests the first character, so a dataset without a master needs an empty string here, not
        // a null pointer.
        if (*Defs[i].KeyFields) {
            // Detail rows follow the current position; a new one takes its number and stage.
            const QString keys = QLatin1String(Defs[i].KeyFields);
            // WinsCDS stands second in the table, ahead of its details, so its own fields are
            // already created when a detail is bound to it.
            set.setMasterSource(&WinsCDS);
            // Master and detail fields correspond by place: "POS;STG_ID" binds POS to WNUM_POS and
            // STG_ID to STAGE_ID. A lone "POS", as in TrnsCDS and MskCDS, has no stage field and
            // is bound by the window number alone. Key lists of another shape would need their own
            // master list.
            set.setMasterFields(keys.contains(u';') ? QStringLiteral("WNUM_POS;STAGE_ID") : QStringLiteral("WNUM_POS"),
                                keys);
        }
        // Comes after the field definitions, from which the dataset is created.
        set.createDataSet();
        // Templates find the data by this alias, which does not follow from the object name by a
        // fixed rule: DocsCDS is frxDocsDS, while WinsCDS is frxWinsCDS. Renaming an alias breaks
        // the templates that use it.
        DocsRep.AddDataSet(QLatin1String(Defs[i].Alias), &set);
    }
    // Lines are ordered by position first, then by description, width and colour within it. The
    // fields must exist by now, hence the place after the loop.
    WinsLineCDS.addIndex(QStringLiteral("ByPosition"), QStringLiteral("POS;DESCR;WIDTH;COLOR"));
    // Selects the index just added, so the two names must agree.
    WinsLineCDS.setIndexName(QStringLiteral("ByPosition"));
}
