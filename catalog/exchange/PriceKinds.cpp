/*
 * Holds the fixed descriptions of the price sheets and the one routine that exports them. Each
 * accessor builds its kind on the first call, in a function-local static, and hands out a
 * reference that stays valid until the program ends. Within a kind the captions, the formats and
 * the columns of the select run in the same order, so a column is added or moved in all three
 * together. The select's first column is the row's ID, which the import needs to find the row
 * again. ExportPriceKind binds the parameters, runs the select and passes the open query with the
 * layout to the sheet writer.
 */
#include "catalog/exchange/PriceKinds.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// The select needs USED_ONLY bound before it runs: 0 exports every profile, any other number only
// those whose UN_USE is 0 or null. The left joins keep a profile that has no colour, system,
// purpose or paint row; its cells from those tables are then null.
const TPriceKind &MaterialsKind()
{
    static const TPriceKind kind{
        "Материалы",
        {QStringLiteral("Материалы"),
         false,
         8,
         {"Материалы",        "Система",
          "Назначение",       "Арт.",
          "Описание",         "Размер",
          "Сист.размер",      "Цвет",
          "Цена закуп.",      "Цена прод.",
          "Покрас.наруж.з.",  "Покрас.наруж.п.",
          "Покрас.внут.з.",   "Покрас.внут.п.",
          "Покрас.фальц.з.",  "Покрас.фальц.п.",
          "Нацен.разн.цвета", "Ламин.наруж.з.",
          "Ламин.наруж.п.",   "Ламин.внут.з.",
          "Ламин.внут.п.",    "Цена прод. для доп."},
         {"",     "",     "",     "@",    "",     "0",    "0",    "",     "0.00", "0.00", "0.00",
          "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        QStringLiteral(
            "select P.ID, S.DESCR, D.DESCR, P.ART, P.DESCR, P.GABAR, S.WD_W, C.DESCR, P.COST_ZKUP, "
            "P.COST_PROD, K.KRAS_NARUZ_ZKUP, K.KRAS_NARUZ_PROD, K.KRAS_VNUT_ZKUP, K.KRAS_VNUT_PROD, "
            "K.KRAS_FALC_ZKUP, K.KRAS_FALC_PROD, K.KRAS_RAZN, K.LAMIN_ZKUP, K.LAMIN_PROD, K.LAMIN_VNUT_ZKUP, "
            "K.LAMIN_VNUT_PROD, P.COST_PROD_DOP\n"
            "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID left join PROF_SYSTM S on S.ID = P.SYS "
            "left join DOP_ELEM_PURPS D on D.ID = P.PURP left join S_KRAS_LAMIN K on K.ID = P.ID\n"
            "where :USED_ONLY = 0 or coalesce(P.UN_USE, 0) = 0 order by P.SYS, P.PURP")};
    return kind;
}

// Only the colour may be missing here. System and purpose are inner joins, so a component without
// a matching row in either is left out of the sheet.
const TPriceKind &HardwareKind()
{
    static const TPriceKind kind{
        "Фурнитура",
        {QStringLiteral("Фурнитура"),
         false,
         6,
         {"Фурнитура", "Система", "Назначение", "Арт.", "Описание", "Цвет", "Цена закуп.", "Цена прод."},
         {"0", "@", "@", "@", "@", "@", "0.00", "0.00"}},
        QStringLiteral("select F.ID, S.DESCR, P.DESCR, F.ART, F.DESCR, C.DESCR, F.COST_ZKUP, F.COST_PROD\n"
                       "from FUR_COMPONENTS F left join COLORS C on C.ID = F.COLOR join FUR_SYST S on S.ID = F.SYST_ID "
                       "join FUR_PURPS P on P.PURP = F.PURP order by F.SYST_ID, F.PURP")};
    return kind;
}

// Shares its option name with WoodPaintPricesKind, so one option stands for two sheets. The first
// caption, with its brackets, is the text the import recognises in A1; the sheet name is spelled
// differently and can't replace it.
const TPriceKind &WoodPaintCostsKind()
{
    static const TPriceKind kind{
        "Цвета дерева",
        {QStringLiteral("Лакокрасочные дерево"),
         true,
         0,
         {"Лакокрасочные (дерево)", "Тип", "База", "Цвет", "Цена закуп."},
         {"", "", "", "", "0.00"}},
        QStringLiteral("select M.ID, T.NAME, B.DESCR, C.DESCR, M.ZCUP_COST\n"
                       "from WD_CL_COMPON M join WD_CL_BASE B on B.ID = M.ID_BASE_CL join WD_CL_COLOR C on "
                       "C.ID = M.ID_CL_COLOR join WD_CL_CM_TYPES T on T.ID = M.TP order by T.NAME, B.DESCR, C.DESCR")};
    return kind;
}

// The colour is matched by WD_COLORS.PROF, not by that table's ID. The system cell joins company
// and description with a space, and since SQL concatenation with null gives null, it is null when
// either part is.
const TPriceKind &WoodPaintPricesKind()
{
    static const TPriceKind kind{
        "Цвета дерева",
        {QStringLiteral("Покраска дерево"),
         true,
         0,
         {"Покраска (дерево)", "Система", "Цвет", "Цена прод."},
         {"0", "@", "@", "0.00"}},
        QStringLiteral(
            "select P.ID, S.COMPANY || ' ' || S.DESCR, W.DESCR, P.PROD_COST\n"
            "from WD_CL_COMP P join WD_COLORS W on W.PROF = P.ID_COLOR join PROF_SYSTM S on S.ID = P.ID_SYS")};
    return kind;
}

namespace {

// The name of a glass unit's type (PACK_TYPE, G_TYPE); trimmed, since the literals make a padded CHAR.
QString UnitTypeName(const QString &column)
{
    // The case has no else branch, so a type outside -2 to 2, or a null one, comes out as null.
    return QStringLiteral("trim(case %1 when -2 then 'Без пакета' when -1 then 'Сэндвич' when 0 then 'Стекло' "
                          "when 1 then 'Однокамерный' when 2 then 'Двухкамерный' end)")
        .arg(column);
}

// A glass or frame type as its abbreviation, "###" and its description.
QString TypeText(const QString &alias)
{
    // Both parts are coalesced because one null would turn the whole text into null. An
    // abbreviation "4M" without a description gives "4M###", and a left join that found no type
    // gives a bare "###".
    return QStringLiteral("coalesce(%1.ABR, '') || '###' || coalesce(%1.DESCR, '')").arg(alias);
}

// Builds the select for two tables of the same shape. With typeColumn "GL_TYPE" the joins read
// R.GL_TYPE_OLD and R.GL_TYPE, so the table must have both columns, and types is joined twice, for
// the old and the new type. A row whose type is missing stays, one whose supplier is missing drops
// out. The sheet name doubles as the first caption, by which the import picks its reader. The
// option is kept as a bare pointer and must outlive the kind, as a literal does.
TPriceKind ReplacementKind(const char *option, const QString &sheet, const QString &table, const QString &types,
                           const QString &typeColumn)
{
    return {option,
            {sheet,
             false,
             0,
             {sheet, "Поставщик", "Размер стар.", "Тип стар.", "Размер нов.", "Тип нов.", "Элем. закуп.", "Элем. прод.",
              "Площ. закуп.", "Площ. прод.", "Перим. закуп.", "Перим. прод.", "%. закуп.", "%. прод.", "Пак. закуп.",
              "Пак. прод."},
             {"0", "@", "0", "@", "0", "@", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
              "0.00"}},
            QStringLiteral("select R.ID, P.DESCR, R.SZ_OLD, %4, R.SZ, %5, R.PER_ELEM_ZKUP, R.PER_ELEM_PROD, "
                           "R.PER_S_ZKUP, R.PER_S_PROD, R.PER_PERIM_ZKUP, R.PER_PERIM_PROD, R.PERCENT_ZKUP, "
                           "R.PERCENT_PROD, R.PER_PACK_ZKUP, R.PER_PACK_PROD\n"
                           "from %1 R left join %2 T_OLD on T_OLD.ID = R.%3_OLD left join %2 T_NEW on T_NEW.ID = R.%3 "
                           "join GLASS_PROVIDERS P on P.ID = R.PROV order by R.PROV, R.SZ_OLD, P.DESCR, R.SZ, R.ID")
                .arg(table, types, typeColumn, TypeText(QStringLiteral("T_OLD")), TypeText(QStringLiteral("T_NEW")))};
}

} // namespace

// The type placeholders follow the build-up of the unit: %2, %4 and %6 are the glasses, %3 and %5
// the frames between them, and the arguments must alternate the same way. The types are left joins
// because a unit with fewer panes has no second or third glass to match, yet its row must still be
// exported.
const TPriceKind &StdUnitsKind()
{
    static const TPriceKind kind{
        "Стеклопакеты стд.",
        {QStringLiteral("Стеклопакеты"),
         false,
         0,
         {"Стеклопакеты", "Поставщик (СП)", "Тип", "С1", "Тип1", "Р1", "ТипР1", "С2", "Тип2", "Р2", "ТипР2", "С3",
          "Тип3", "S1", "S2", "Цена закуп.", "Цена прод.", "Приоритет"},
         {"0", "@", "@", "0", "@", "0", "@", "0", "@", "0", "@", "0", "@", "0.0000", "0.0000", "0.00", "0.00", "0"}},
        QStringLiteral("select U.ID, PROV.DESCR, %1, U.G1, %2, U.F1, %3, U.G2, %4, U.F2, %5, U.G3, %6, U.S1, U.S2, "
                       "U.COST_ZKUP, U.COST_PROD, U.PRIO\n"
                       "from GLASS_STD_COST U left join GLASS_TYPES GT1 on GT1.ID = U.GT1 left join GLASS_TYPES GT2 on "
                       "GT2.ID = U.GT2 left join GLASS_TYPES GT3 on GT3.ID = U.GT3 left join GLASS_FILLERS FT1 on "
                       "FT1.ID = U.FT1 left join GLASS_FILLERS FT2 on FT2.ID = U.FT2 left join GLASS_PROVIDERS PROV on "
                       "PROV.ID = U.PROV\n"
                       "order by PROV.DESCR, U.PACK_TYPE, U.G1, U.GT1, U.F1, U.FT1, U.G2, U.GT2, U.F2, U.FT2, U.G3, "
                       "U.GT3, U.S1")
            .arg(UnitTypeName(QStringLiteral("U.PACK_TYPE")), TypeText(QStringLiteral("GT1")),
                 TypeText(QStringLiteral("FT1")), TypeText(QStringLiteral("GT2")), TypeText(QStringLiteral("FT2")),
                 TypeText(QStringLiteral("GT3")))};
    return kind;
}

const TPriceKind &GlassReplacementKind()
{
    static const TPriceKind kind =
        ReplacementKind("Замена стекол", QStringLiteral("Замена стекол"), QStringLiteral("GLASS_COST_CHG"),
                        QStringLiteral("GLASS_TYPES"), QStringLiteral("GL_TYPE"));
    return kind;
}

// The option and the sheet carry different names here; the import goes by the sheet's caption
// "Замена рамок". The types come from GLASS_FILLERS through FR_TYPE_OLD and FR_TYPE.
const TPriceKind &FrameReplacementKind()
{
    static const TPriceKind kind =
        ReplacementKind("Замена заполнений", QStringLiteral("Замена рамок"), QStringLiteral("FRAME_COST_CHG"),
                        QStringLiteral("GLASS_FILLERS"), QStringLiteral("FR_TYPE"));
    return kind;
}

// Supplier, product type and geometry are left joins, so a row that refers to none of them is
// still exported, with those cells null.
const TPriceKind &NonStdUnitsKind()
{
    // The geometries of glass units are the hardware's geometries.
    static const TPriceKind kind{
        "Нестанд. пакеты",
        {QStringLiteral("Нестандартные пакеты"),
         false,
         0,
         {"Нестандартные пакеты", "Поставщик", "Тип изделия", "Тип пакета", "Геометрия", "S1", "S2", "K", "B"},
         {"0", "@", "@", "@", "@", "0.00", "0.00", "0.00", "0.00"}},
        QStringLiteral("select N.ID, P.DESCR, W.DESCR, %1, G.DESCR, N.S1, N.S2, N.K, N.B\n"
                       "from GLASS_NOSTAND N left join WIN_TYPES W on W.ID = N.WIN_TP left join FUR_GEOMETR G on "
                       "G.ID = N.GLASS_GEO left join GLASS_PROVIDERS P on P.ID = N.PROV\n"
                       "order by N.PROV, N.WIN_TP, N.G_TYPE, N.GLASS_GEO, N.S1")
            .arg(UnitTypeName(QStringLiteral("N.G_TYPE")))};
    return kind;
}

void ExportPriceKind(vh::db::Transaction &tr, TExportBook &book, const TPriceKind &kind,
                     const std::function<bool()> &running, const std::vector<std::pair<QString, vh::db::Value>> &params)
{
    // A transaction the caller has already started is used as it is, and it is left open
    // afterwards; ending it is the caller's task.
    tr.startIfNotActive();
    // The rows are counted only when someone listens for the start of a sheet. The count gets the
    // same parameters as the select, or the announced total would not match the filtered rows.
    if (book.Progress.SheetStarted)
        book.Progress.SheetStarted(kind.Layout.SheetName, CountQueryRows(tr, kind.Select, params));
    vh::db::Statement query(tr, kind.Select);
    // Parameters have to be set before execute. Of the kinds here only the materials have one; the
    // others run with the empty default list.
    for (const auto &[name, value] : params)
        query.setParam(name, value);
    query.execute();
    ExportQueryToSheet(query, book, kind.Layout, running);
}
