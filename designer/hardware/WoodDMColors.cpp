/*
 * Reads, stores, names and prices wood colours. Stored user colour ids become a set with an inside
 * and an outside definition, each definition then receives its cost entries per profile system,
 * and painted areas are priced from those entries. Queries on the price base need PriceModule() to
 * have run, so each method using them calls it before opening one; user colours, saved ids and RAL
 * names stay on the reference connection. The query objects are shared members, so results are
 * copied out before a query is reopened.
 */
#include "designer/core/SystemParams.h"
#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/WoodDMFields.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace {

QString FieldText(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asString();
}

// The text a saved colour's row gives it: its name, "RAL" for a RAL colour, the typed name for
// a manual one.
QString UserColorText(const TColorDef &def, const QString &descr)
{
    // Manual is tested first, so a typed name wins even when the RAL flag is set too.
    if (def.Manual)
        return def.Description.text();
    return def.RAL ? QStringLiteral("RAL") : descr;
}

// A RAL colour's text is preceded by its number.
QString WithRalNumber(const TColorDef &def, const QString &text)
{
    // The number of a RAL colour is kept in Description: "9016" there and the text "RAL" give
    // "9016 RAL".
    return def.RAL ? def.Description.text() + QLatin1Char(' ') + text : text;
}

// The -2 is a power of ten, so rounding is to hundredths: 12.346 becomes 12.35.
double Round2(double value) { return static_cast<double>(vh::text::roundTo(value, -2)); }

// A database error of a colour lookup is shown once, as a warning.
void ShowColorError(const vh::db::DbError &e) { ShowMsg(e.message(), vh::ui::MbIconWarning); }

// Adds a paint component to the record of its kind.
void Collect(TPaintComponents &collector, int32_t type, double area, double cost)
{
    // The collector holds one record per Type, in the order in which the kinds first turned up. A
    // linear search is enough to keep that rule.
    const auto found =
        std::find_if(collector.begin(), collector.end(), [type](const TPaintComponent &c) { return c.Type == type; });
    if (found == collector.end()) {
        collector.push_back({type, area, cost});
        return;
    }
    // Areas add up per component, not per surface: two components of one kind on the same 2 square
    // metres make a Quantity of 4.
    found->Quantity += area;
    found->Cost += cost;
}

} // namespace

QString RalColorText(const QString &number, const QString &name)
{
    // Trimmed before the emptiness test, so a name of blanks adds no empty parentheses.
    const QString trimmedName = name.trimmed();
    QString text = number.trimmed() + QStringLiteral(" RAL");
    if (!trimmedName.isEmpty())
        text += QStringLiteral(" (") + trimmedName + QLatin1Char(')');
    return text;
}

// Sets only the SQL texts. A query added here must also be added to the list in BindReferenceData
// or, when it reads the price base, to the one in PriceModule; otherwise it never gets a
// transaction.
void TWoodDM::SetUpColorQueries()
{
    // The column name replaces %1 in both places. Descending order with nulls last puts the
    // highest colour id in the first row: elements with 5, 9 and NULL give 9, and NULL comes first
    // only when no element has a colour.
    const QString saved = QStringLiteral("select distinct elems.%1\n"
                                         "from elems\n"
                                         "  inner join WINS_LIST wins on (elems.win = wins.id)\n"
                                         "  inner join ORDERS_LIST orders on (wins.\"ORDER\" = orders.id)\n"
                                         "where\n"
                                         "  orders.id = :ORD_ID and\n"
                                         "  wins.pos = :POS and\n"
                                         "  coalesce(elems.unproj,0) = :unpr\n"
                                         "order by elems.%1 desc nulls last");
    SavedColorIn.setSql(saved.arg(QStringLiteral("wd_color_in")));
    SavedColorOut.setSql(saved.arg(QStringLiteral("wd_color_out")));
    // The production coefficients join to the left: a colour without them takes 1.
    qrGetColor.setSql(QStringLiteral(
        "select wd_cl_user.id,\n       wd_cl_user.id_color,\n       wd_cl_user.mode,\n"
        "       wd_cl_user.\"TYPE\",\n       wd_cl_user.notstd,\n       wd_cl_user.ral,\n       wd_cl_user.base,\n"
        "       wd_cl_user.\"MANUAL\",\n       wd_cl_user.m_descr,\n       wd_cl_user.quantity,\n"
        "       wd_colors.descr,\n       wd_colors.cost_zkup,\n       wd_colors.cost_prod,\n"
        "       cost_groups.k,\n       cost_groups.b,\n       wd_colors.cl_uplt,\n       wd_colors.cl_wotl,\n"
        "       wd_colors.cl_wotl_ral,\n       wd_colors.cl_wotl_zagl,\n       wd_colors.norm,\n"
        "       wd_colors.weight,\n       coalesce(s_prod_koeff.w,1) k_pr_w\n"
        "from cost_groups\n"
        "   inner join wd_colors on (cost_groups.id = wd_colors.cost_group)\n"
        "   left join s_prod_koeff on (wd_colors.k_id = s_prod_koeff.id)\n"
        "   inner join profile on (wd_colors.id = profile.color_id)\n"
        "   inner join wd_cl_user on (profile.id = wd_cl_user.id_color)\n"
        "where \n   (\n      (wd_cl_user.id = :i_id)\n   )"));
    qrCl.setSql(QStringLiteral("select\n  id,\n  descr\nfrom colors\nwhere\n  id = :ID"));
    // Despite its name, the ID parameter is matched against descr, the RAL number kept as text,
    // and not against the row's id.
    qrClRAL.setSql(QStringLiteral(
        "select\n  id,\n  descr,\n  name\nfrom standart_colors\nwhere\n  descr = :ID and\n  syst = 'RAL'"));
    qrRal.setSql(QStringLiteral("select id, descr, name, std\nfrom standart_colors\nwhere syst='RAL'\norder by descr"));
    // The position parameter is pos here but num_pos in the insert below, although both stand for
    // the column num_pos. The setParam calls must follow these names.
    qrDelColComp.setSql(QStringLiteral("delete from WD_CL_USER_COMP  where ord_id=:ord_id and num_pos=:pos"));
    qrSaveColComp.setSql(QStringLiteral("insert into wd_cl_user_comp (ord_id,num_pos,comp_type,qty,zcup_cost)\n"
                                        "values (:ord_id,:num_pos,:comp_type,:qty,:zcup_cost)"));
    // The id read here is the key of the cost row itself, which qrClZcup takes as its parameter;
    // id_sys is the profile system the cost applies to.
    qrClProd.setSql(QStringLiteral("select wd_cl_comp.id_sys, wd_cl_comp.prod_cost, wd_cl_comp.id\n"
                                   "from wd_cl_comp\nwhere wd_cl_comp.id_color = :id"));
    // Returns one row per consumption range, so a component with three ranges comes three times
    // and LoadColorCosts folds the rows together. The inner joins drop a component that has no
    // range.
    qrClZcup.setSql(QStringLiteral(
        "select wd_cl_compon.zcup_cost,\n       wd_cl_range_rashod.range_from,\n       wd_cl_range_rashod.range_to,\n"
        "       wd_cl_range_rashod.norm,\n       wd_cl_range_rashod.rashod,\n       wd_cl_kras_comp.id_cl_compon,\n"
        "       wd_cl_range_rashod.id_cl_kras_comp,\n       wd_cl_compon.tp\n"
        "from wd_cl_compon\n"
        "   inner join wd_cl_kras_comp on (wd_cl_compon.id = wd_cl_kras_comp.id_cl_compon)\n"
        "   inner join wd_cl_range_rashod on (wd_cl_kras_comp.id = wd_cl_range_rashod.id_cl_kras_comp)\n"
        "where wd_cl_kras_comp.id_cl_comp = :id"));
    qrClTypes.setSql(QStringLiteral("select * from WD_CL_CM_TYPES"));
    // The key is wd_colors.prof, not wd_colors.id. Missing production coefficients count as 1, but
    // a colour without a cost group is dropped by the inner join and looks like an unknown colour.
    sqlGetCol.setSql(QStringLiteral(
        "select wd_colors.norm,\n       wd_colors.weight,\n       coalesce(s_prod_koeff.w,1) w,\n"
        "       coalesce(s_prod_koeff.a,1) a,\n       wd_colors.units,\n       cost_groups.k,\n       cost_groups.b,\n"
        "       wd_colors.descr\n"
        "from wd_colors\n"
        "   left join s_prod_koeff on (s_prod_koeff.id = wd_colors.k_id)\n"
        "   inner join cost_groups on (wd_colors.cost_group = cost_groups.id)\n"
        "where \n   (\n      (wd_colors.prof = :id)\n   )"));
    qrClrGet.setSql(QStringLiteral(
        "select\n  wd_colors.id,\n  wd_colors.descr,\n  wd_colors.\"TYPE\",\n  wd_colors.nstd,\n  wd_colors.base,\n"
        "  wd_colors.weight,\n  wd_colors.cost_zkup,\n  wd_colors.cost_prod,\n  wd_colors.cost_group,\n"
        "  wd_colors.norm,\n  coalesce(wd_colors.cl_uplt,0) as cl_uplt,\n  coalesce(wd_colors.cl_wotl,0) as cl_wotl,\n"
        "  coalesce(wd_colors.cl_wotl_ral,0) as cl_wotl_ral,\n  coalesce(wd_colors.cl_wotl_zagl,0) as cl_wotl_zagl,\n"
        "  wd_colors.prof,\n  cost_groups.k,\n  cost_groups.b\n"
        "from wd_colors\n  inner join cost_groups on (cost_groups.id = wd_colors.cost_group)\n"
        "where\n  wd_colors.prof = :I_ID"));
    qGetColorCompName.setSql(
        QStringLiteral("select wd_cl_base.descr base, wd_cl_color.descr color\nfrom wd_cl_color\n"
                       "   inner join wd_cl_compon on (wd_cl_color.id = wd_cl_compon.id_cl_color)\n"
                       "   inner join wd_cl_base on (wd_cl_compon.id_base_cl = wd_cl_base.id)\n"
                       "where \n   (\n      (wd_cl_compon.id = :id)\n   )"));
    // There is no condition on disabled, so disabled colours are returned as well and the reader
    // has to look at the flag.
    qrClr.setSql(QStringLiteral(
        "select\n  wd_colors.id,\n  wd_colors.descr,\n  wd_colors.\"TYPE\",\n  wd_colors.nstd,\n  wd_colors.base,\n"
        "  wd_colors.weight,\n  wd_colors.cost_zkup,\n  wd_colors.cost_prod,\n  wd_colors.cost_group,\n"
        "  wd_colors.norm,\n  wd_colors.ral,\n  coalesce(wd_colors.cl_uplt,0) as cl_uplt,\n"
        "  coalesce(wd_colors.cl_wotl,0) as cl_wotl,\n  coalesce(wd_colors.cl_wotl_ral,0) as cl_wotl_ral,\n"
        "  coalesce(wd_colors.cl_wotl_zagl,0) as cl_wotl_zagl,\n  wd_colors.prof,\n  cost_groups.k,\n"
        "  cost_groups.b,\n  coalesce(wd_colors.disabled,0) disabled,\n  coalesce(s_prod_koeff.w,1) k_pr_w\n"
        "from wd_colors\n  inner join cost_groups on (cost_groups.id = wd_colors.cost_group)\n"
        "  left join s_prod_koeff on (wd_colors.k_id=s_prod_koeff.id)"));
    // Here the parameter is wd_colors.id, unlike the queries above that find a colour by prof.
    qrUsedRals.setSql(
        QStringLiteral("select standart_colors.descr,\n       standart_colors.syst,\n       standart_colors.name,\n"
                       "       standart_colors.std\nfrom standart_colors\n"
                       "   inner join wd_cl_used_ral on (standart_colors.id = wd_cl_used_ral.id_ral)\n"
                       "where wd_cl_used_ral.id_wd_colors = :id"));
}

bool TWoodDM::GetSavedPositionColors(int32_t orderId, int32_t pos, int32_t &insideId, int32_t &outsideId)
{
    // Cleared first, so a side without a stored row reports 0, the value LoadUserColors takes as
    // no colour.
    insideId = outsideId = 0;
    // The drawn construction's elements first; the unprojected items only when it has none.
    const auto read = [&](vh::db::QueryDataSet &query, int32_t &id) {
        const CloseOnExit closer(query);
        for (const int32_t unprojected : {0, 1}) {
            // On the second pass the query is still open from the first, so it is closed before
            // its parameters change.
            query.close();
            query.setParam(QStringLiteral("ORD_ID"), orderId);
            query.setParam(QStringLiteral("POS"), pos);
            query.setParam(QStringLiteral("unpr"), unprojected);
            query.open();
            // Any row ends the search, even one whose colour is NULL. The unprojected items
            // therefore serve only when the first pass returned no rows at all.
            if (!query.isEmpty()) {
                id = query.field(0).asInteger();
                return true;
            }
        }
        return false;
    };
    // Both reads run before the results are combined. Putting the calls directly into the || would
    // skip the outside colour whenever the inside one was found.
    const bool inside = read(SavedColorIn, insideId);
    const bool outside = read(SavedColorOut, outsideId);
    return inside || outside;
}

QString TWoodDM::ReadUserColor(TColorDef &def, TWoodColors &colors, int32_t userColorId)
{
    // Reset before the query, so a missing row leaves mode 0 and def untouched. The mode belongs
    // to the whole set: when LoadUserColors reads both sides, the outside row is read last and
    // decides it.
    colors.Mode = 0;
    const CloseOnExit closer(qrGetColor);
    ReopenWith(qrGetColor, QStringLiteral("i_id"), userColorId);
    if (qrGetColor.isEmpty())
        return QString();
    colors.Mode = WoodInt(qrGetColor, "MODE");
    def.ColorId = WoodInt(qrGetColor, "ID_COLOR");
    def.Type = WoodInt(qrGetColor, "TYPE");
    def.NotStd = WoodInt(qrGetColor, "NOTSTD");
    def.RAL = WoodInt(qrGetColor, "RAL");
    def.Base = WoodInt(qrGetColor, "BASE");
    def.Manual = WoodInt(qrGetColor, "MANUAL");
    // Not read from the row; GetColorCostParams sets the same constant, and the two have to agree
    // for a colour to have one base amount whichever way it was loaded.
    def.BaseAmount = 1000;
    def.Norm = WoodNum(qrGetColor, "NORM");
    def.Weight = WoodInt(qrGetColor, "WEIGHT");
    def.K = WoodNum(qrGetColor, "K");
    def.B = WoodNum(qrGetColor, "B");
    def.KPrW = WoodNum(qrGetColor, "K_PR_W");
    // Must come before UserColorText, which takes the text of a manual colour from
    // def.Description.
    def.SetDescription(FieldText(qrGetColor, "M_DESCR"));
    return UserColorText(def, FieldText(qrGetColor, "DESCR"));
}

QString TWoodDM::LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId)
{
    colors.Clear();
    colors.Inside.UserColorId = insideId;
    colors.Outside.UserColorId = outsideId;
    // With no ids the cleared set is the answer and the database is not asked. When only one id is
    // 0, that side stays cleared and its text empty.
    if (insideId == 0 && outsideId == 0)
        return QString();
    try {
        QString inside = insideId ? ReadUserColor(colors.Inside, colors, insideId) : QString();
        QString outside = outsideId ? ReadUserColor(colors.Outside, colors, outsideId) : QString();
        // Derived from the definitions rather than stored, so both sides must have been read by
        // now. AddPaintCost and GetColorsDescr choose their branch by this flag.
        colors.TwoColors = TColorDef::Equals(colors.Inside, colors.Outside) ? 0 : 1;
        colors.Inside.UserColorId = insideId;
        colors.Outside.UserColorId = outsideId;
        QString result;
        if (!inside.isEmpty()) {
            inside = WithRalNumber(colors.Inside, inside);
            result = inside;
        }
        if (!outside.isEmpty())
            outside = WithRalNumber(colors.Outside, outside);
        // Two colours are named outside first: outside "White" and inside "Oak" give "White Oak".
        // A single colour is named by the inside text alone.
        if (colors.TwoColors)
            result = outside + QLatin1Char(' ') + result;
        // Loaded inside the try block, so an error in the price base also discards the colours
        // already read.
        LoadColorCosts(colors.Inside);
        LoadColorCosts(colors.Outside);
        // Each side ends with '@', outside first, as in "White@Oak@". The limit of 255 characters
        // covers the separators too.
        colors.Description = (outside + QLatin1Char('@') + inside + QLatin1Char('@')).left(255);
        return result;
    } catch (const vh::db::DbError &e) {
        // The error may come after one side was filled, so the whole set is cleared instead of
        // being left half read.
        colors.Clear();
        ShowColorError(e);
        return QString();
    }
}

void TWoodDM::SaveUserColors(const TWoodColors &colors, int32_t &insideId, int32_t &outsideId)
{
    // Each side is stored by its own call with the same mode. If the second call throws, insideId
    // already holds its new value.
    insideId = SelectUserColor(colors.Inside, colors.Mode, insideId);
    outsideId = SelectUserColor(colors.Outside, colors.Mode, outsideId);
}

int32_t TWoodDM::SelectUserColor(const TColorDef &def, int32_t mode, int32_t savedId)
{
    if (!BaseRef)
        throw std::logic_error("the wood module needs the reference data module");
    // Runs in the write transaction without committing it, so the stored colour and the id
    // returned last only if the caller commits.
    vh::db::Statement sp(BaseRef->TrW,
                         QStringLiteral("execute procedure WD_SELECT_COLOR(:I_COLOR, :I_TYPE, :I_NOTSTD, :I_RAL, "
                                        ":I_BASE, :I_MANUAL, :I_M_DESCR, :I_QNT, :I_MODE, :I_ID_SAVED)"));
    sp.setParam(QStringLiteral("I_COLOR"), def.ColorId);
    sp.setParam(QStringLiteral("I_TYPE"), def.Type);
    sp.setParam(QStringLiteral("I_NOTSTD"), def.NotStd);
    sp.setParam(QStringLiteral("I_RAL"), def.RAL);
    sp.setParam(QStringLiteral("I_BASE"), def.Base);
    sp.setParam(QStringLiteral("I_MANUAL"), def.Manual);
    sp.setParam(QStringLiteral("I_M_DESCR"), def.Description.text());
    sp.setParam(QStringLiteral("I_QNT"), 0);
    sp.setParam(QStringLiteral("I_MODE"), mode);
    sp.setParam(QStringLiteral("I_ID_SAVED"), savedId);
    sp.execute();
    return sp.value(QStringLiteral("O_COLOR_USER")).asInt();
}

void TWoodDM::LoadColorCosts(TColorDef &def)
{
    PriceModule();
    def.Clear();
    struct Prod {
        int32_t Id;
        TColorCostEntry Entry;
    };
    // The cost rows are copied out and their query closed before the components are read, one
    // query per row. Id is kept beside the entry because that second query needs it and
    // TColorCostEntry does not hold it.
    std::vector<Prod> rows;
    {
        const CloseOnExit closer(qrClProd);
        ReopenWith(qrClProd, QStringLiteral("id"), def.ColorId);
        for (qrClProd.first(); !qrClProd.eof(); qrClProd.next())
            rows.push_back(
                {WoodInt(qrClProd, "ID"), {WoodInt(qrClProd, "ID_SYS"), WoodNum(qrClProd, "PROD_COST"), {}}});
    }
    // Filled completely before it is handed to def, so an error while reading never leaves a
    // partial list there.
    auto entries = std::make_shared<std::vector<TColorCostEntry>>();
    for (Prod &row : rows) {
        const CloseOnExit closer(qrClZcup);
        ReopenWith(qrClZcup, QStringLiteral("id"), row.Id);
        // Refers into the row's own entry, so it must not be used after the entry is moved into
        // the list at the end of the loop body.
        std::vector<TColorCostComponent> &components = row.Entry.Components;
        for (qrClZcup.first(); !qrClZcup.eof(); qrClZcup.next()) {
            const int32_t id = WoodInt(qrClZcup, "ID_CL_KRAS_COMP");
            // Rows of one component are merged by id: (7, 0-100), (7, 100-200) and (8, 0-100) give
            // component 7 with two ranges and component 8 with one.
            auto component = std::find_if(components.begin(), components.end(),
                                          [id](const TColorCostComponent &c) { return c.Id == id; });
            if (component == components.end()) {
                components.push_back({id,
                                      WoodInt(qrClZcup, "ID_CL_COMPON"),
                                      WoodNum(qrClZcup, "ZCUP_COST"),
                                      WoodInt(qrClZcup, "TP"),
                                      {}});
                // push_back may reallocate the vector and invalidate the iterator, so it is taken
                // again.
                component = components.end() - 1;
            }
            component->Ranges.push_back({WoodInt(qrClZcup, "RANGE_FROM"), WoodInt(qrClZcup, "RANGE_TO"),
                                         WoodNum(qrClZcup, "NORM"), WoodNum(qrClZcup, "RASHOD")});
        }
        // The query has no order by, so the ranges are sorted by lower bound here. The stable sort
        // keeps ranges with the same From in the order read.
        for (TColorCostComponent &c : components)
            std::stable_sort(c.Ranges.begin(), c.Ranges.end(),
                             [](const TColorCostRange &a, const TColorCostRange &b) { return a.From < b.From; });
        entries->push_back(std::move(row.Entry));
    }
    def.Entries = std::move(entries);
    def.OwnsEntries = 1;
}

void TWoodDM::LoadColorCompTypes()
{
    if (FCompTypesLoaded)
        return;
    PriceModule();
    const CloseOnExit closer(qrClTypes);
    Reopen(qrClTypes);
    for (qrClTypes.first(); !qrClTypes.eof(); qrClTypes.next())
        if (WoodInt(qrClTypes, "ONE_TIME") == 1)
            FOneTimeTypes.push_back(WoodInt(qrClTypes, "ID"));
    // Set after the complete read, so an error on the way lets the next call try again. The flag
    // is needed besides the list because a catalogue without one-time kinds leaves the list empty.
    FCompTypesLoaded = true;
}

// SaveColorComp only inserts, so the old rows of a position have to be removed through this method
// before its components are saved again; otherwise both generations would remain.
void TWoodDM::DeleteColorComps(int32_t orderId, int32_t pos)
{
    qrDelColComp.setParam(QStringLiteral("ord_id"), orderId);
    qrDelColComp.setParam(QStringLiteral("pos"), pos);
    qrDelColComp.execSql();
}

void TWoodDM::SaveColorComp(const TPaintComponent &comp, int32_t orderId, int32_t pos, int32_t count)
{
    qrSaveColComp.setParam(QStringLiteral("ord_id"), orderId);
    qrSaveColComp.setParam(QStringLiteral("num_pos"), pos);
    qrSaveColComp.setParam(QStringLiteral("comp_type"), comp.Type);
    // The component holds amounts for one item, and count scales both: area 1.5 and cost 30 with
    // count 4 are stored as 6 and 120. One-time kinds are not checked here, so the caller has to
    // pass a fitting count.
    qrSaveColComp.setParam(QStringLiteral("qty"), comp.Quantity * count);
    qrSaveColComp.setParam(QStringLiteral("zcup_cost"), comp.Cost * count);
    qrSaveColComp.execSql();
}

void TWoodDM::AddPaintCost(const TWoodColors &colors, int32_t profSys, int32_t side, double length, double width,
                           TPaintComponents *collector, double &baseCost, double &currentCost)
{
    LoadColorCompTypes();
    const TFurDM *prices = PriceModule();
    const TPricePair basePair = prices ? prices->BasePair() : TPricePair{};
    const TPricePair currentPair = prices ? prices->CurrentPair() : TPricePair{};
    // WD_CL_PERS is a percentage; 60 gives a share of 0.6.
    const double share = WD_CL_PERS * 0.01;
    // Takes millimetres and gives square metres: 2000 by 100 is 0.2.
    const double area = length * width * 1e-6;
    // One side's painting over the given area: its price and, for the collector, its components.
    const auto paint = [&](const TColorDef &def, double paintedArea) {
        // A colour without a cost entry for this profile system adds neither price nor components.
        const TColorCostEntry *e = FindColorSysCost(def, profSys);
        if (!e)
            return;
        // The unit price is rounded before it is multiplied, and the product is not. Cost 10.04
        // with K 1.1 and B 0 gives 11.044, rounded to 11.04, and 0.2 square metres then add 2.208.
        baseCost += Round2(e->ProdCost * basePair.K + basePair.B) * paintedArea;
        // The production coefficient KPrW raises only the current cost; the base cost leaves it
        // out.
        currentCost += Round2(e->ProdCost * def.KPrW * currentPair.K + currentPair.B) * paintedArea;
        // Components are collected at their purchase cost, without price pair, coefficient or
        // rounding.
        if (collector)
            for (const TColorCostComponent &c : e->Components)
                Collect(*collector, c.Type, paintedArea, c.ZcupCost * paintedArea);
    };
    // Side 1 is inside, 2 outside and 3 both; other values add nothing. Both sides in one colour
    // are painted once over the full area, while two colours take the share each: 0.2 square
    // metres at 60 percent makes 0.12 per colour.
    if (side == 1 || (side == 3 && !colors.TwoColors))
        paint(colors.Inside, area);
    else if (side == 2)
        paint(colors.Outside, area);
    else if (side == 3) {
        paint(colors.Outside, area * share);
        paint(colors.Inside, area * share);
    }
}

bool TWoodDM::GetColorCostParams(int32_t colorId, TColorDef *def, char material, QString &text)
{
    PriceModule();
    const CloseOnExit closer(sqlGetCol);
    ReopenWith(sqlGetCol, QStringLiteral("id"), colorId);
    // An unknown colour empties the text but leaves def as it was, so the caller must look at the
    // result before using the parameters.
    if (sqlGetCol.isEmpty()) {
        text.clear();
        return false;
    }
    if (def) {
        def->BaseAmount = 1000;
        def->Norm = WoodNum(sqlGetCol, "NORM");
        def->Weight = WoodInt(sqlGetCol, "WEIGHT");
        def->K = WoodNum(sqlGetCol, "K");
        def->B = WoodNum(sqlGetCol, "B");
        if (material == 'V')
            def->KPrW = WoodNum(sqlGetCol, "A");
        else if (material == 'W')
            def->KPrW = WoodNum(sqlGetCol, "W");
    }
    text = FieldText(sqlGetCol, "DESCR");
    return true;
}

QString TWoodDM::GetColorsDescr(const TWoodColors &colors)
{
    const auto sideText = [this](const TColorDef &def) {
        QString text;
        // Called for the name alone, hence no definition and no material. The result can be
        // ignored because a missing colour gives an empty text.
        GetColorCostParams(def.ColorId, nullptr, 0, text);
        return def.RAL ? def.Description.text() + QStringLiteral(" RAL") : text;
    };
    const QString inside = sideText(colors.Inside);
    const QString outside = sideText(colors.Outside);
    // An empty outside text falls back to the inside one, which avoids a leading blank.
    return colors.TwoColors && !outside.isEmpty() ? outside + QLatin1Char(' ') + inside : inside;
}

QString TWoodDM::GetColorDescr(int32_t colorId, bool ral)
{
    try {
        vh::db::QueryDataSet &query = ral ? qrClRAL : qrCl;
        const CloseOnExit closer(query);
        // For a RAL colour colorId is the RAL number, not a row id. It is passed as text because
        // qrClRAL compares it with the text column descr.
        if (ral)
            ReopenWith(query, QStringLiteral("ID"), QString::number(colorId));
        else
            ReopenWith(query, QStringLiteral("ID"), colorId);
        if (query.isEmpty())
            return QString();
        return ral ? RalColorText(FieldText(query, "DESCR"), FieldText(query, "NAME"))
                   : FieldText(query, "DESCR").trimmed();
    } catch (const vh::db::DbError &e) {
        ShowColorError(e);
        return QString();
    }
}

void TWoodDM::GetColorCompanions(int32_t insideId, int32_t outsideId, int32_t &wotl, int32_t &wotlRal,
                                 int32_t &wotlZagl, int32_t &uplt)
{
    // Zeroed before anything can fail, so a missing colour or a database error leaves 0 for
    // whatever was not found.
    wotl = wotlRal = wotlZagl = uplt = 0;
    try {
        PriceModule();
        const CloseOnExit closer(qrClrGet);
        ReopenWith(qrClrGet, QStringLiteral("I_ID"), outsideId);
        if (!qrClrGet.isEmpty()) {
            wotl = WoodInt(qrClrGet, "CL_WOTL");
            wotlRal = WoodInt(qrClrGet, "CL_WOTL_RAL");
            wotlZagl = WoodInt(qrClrGet, "CL_WOTL_ZAGL");
        }
        // The same query serves both sides, so the three values of the outside colour are taken
        // before it is reopened for the inside one, which supplies only uplt.
        ReopenWith(qrClrGet, QStringLiteral("I_ID"), insideId);
        if (!qrClrGet.isEmpty())
            uplt = WoodInt(qrClrGet, "CL_UPLT");
    } catch (const vh::db::DbError &e) {
        ShowColorError(e);
    }
}

QString TWoodDM::GetColorCompName(int32_t componId)
{
    PriceModule();
    const CloseOnExit closer(qGetColorCompName);
    ReopenWith(qGetColorCompName, QStringLiteral("id"), componId);
    if (qGetColorCompName.isEmpty())
        return QString();
    // The base comes first: "Lacquer" and "Oak" give "Lacquer Oak".
    return FieldText(qGetColorCompName, "BASE") + QLatin1Char(' ') + FieldText(qGetColorCompName, "COLOR");
}

std::vector<TWoodColorRow> TWoodDM::ColorCatalogue()
{
    PriceModule();
    std::vector<TWoodColorRow> rows;
    {
        // The inner block ends the catalogue query before the RAL queries below start, one for
        // each RAL colour.
        const CloseOnExit closer(qrClr);
        Reopen(qrClr);
        for (qrClr.first(); !qrClr.eof(); qrClr.next()) {
            TWoodColorRow row;
            row.Id = WoodInt(qrClr, "ID");
            row.Descr = FieldText(qrClr, "DESCR");
            row.Type = WoodInt(qrClr, "TYPE");
            row.NStd = WoodInt(qrClr, "NSTD");
            row.Base = WoodInt(qrClr, "BASE");
            row.Weight = WoodInt(qrClr, "WEIGHT");
            row.Norm = WoodNum(qrClr, "NORM");
            row.Ral = WoodInt(qrClr, "RAL");
            row.Prof = WoodInt(qrClr, "PROF");
            row.K = WoodNum(qrClr, "K");
            row.B = WoodNum(qrClr, "B");
            row.Disabled = WoodInt(qrClr, "DISABLED");
            row.KPrW = WoodNum(qrClr, "K_PR_W");
            rows.push_back(row);
        }
    }
    for (TWoodColorRow &row : rows) {
        // Disabled and non-RAL colours stay in the result with an empty RalTexts; skipping them
        // just saves a query each.
        if (row.Disabled == 1 || row.Ral != 1)
            continue;
        const CloseOnExit closer(qrUsedRals);
        ReopenWith(qrUsedRals, QStringLiteral("id"), row.Id);
        for (qrUsedRals.first(); !qrUsedRals.eof(); qrUsedRals.next())
            row.RalTexts << RalColorText(FieldText(qrUsedRals, "DESCR"), FieldText(qrUsedRals, "NAME"));
    }
    return rows;
}

QStringList TWoodDM::OverlayRalNumbers()
{
    // This list is read over the reference connection, so PriceModule() is not needed. The order
    // is that of the text column descr.
    const CloseOnExit closer(qrRal);
    Reopen(qrRal);
    QStringList numbers;
    for (qrRal.first(); !qrRal.eof(); qrRal.next())
        numbers << FieldText(qrRal, "DESCR").trimmed();
    return numbers;
}
