#include "catalog/exchange/PriceKinds.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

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

void ExportPriceKind(vh::db::Transaction &tr, TExportBook &book, const TPriceKind &kind,
                     const std::function<bool()> &running, const std::vector<std::pair<QString, vh::db::Value>> &params)
{
    tr.startIfNotActive();
    vh::db::Statement query(tr, kind.Select);
    for (const auto &[name, value] : params)
        query.setParam(name, value);
    query.execute();
    ExportQueryToSheet(query, book, kind.Layout, running);
}
