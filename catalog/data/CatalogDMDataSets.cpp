// The editable datasets of the main data module and their update objects.
#include "catalog/data/CatalogDM.h"

#include "designer/data/DataSetSetup.h"

namespace {

// Splits a comma-separated list into names and removes the spaces, including those left where a
// literal was broken over two lines: "ID, DESCR" gives "ID" and "DESCR". Empty parts are dropped,
// so a trailing comma does no harm.
QStringList Columns(const char *list)
{
    return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts).replaceInStrings(QStringLiteral(" "), QString());
}

// Turns ID and DESCR into ":ID, :DESCR". The order is kept, which is what lines the values up with
// the column list of the same insert.
QString ParamList(const QStringList &columns)
{
    QStringList params;
    for (const QString &c : columns)
        params << u':' + c;
    return params.join(QStringLiteral(", "));
}

// Decides whether the modify statement also assigns ID. With Updated, a row edited from ID 4 to 6
// runs "set ID = 6 ... where ID = 4", so the key itself can be changed.
enum class IdWrite { Updated, NotUpdated };

// An update object that writes columns of table, keyed by ID; with NotUpdated the modify leaves
// ID as it is.
void TableStatements(TvhIBUpdateSQL &u, const QString &table, const QStringList &columns, IdWrite id,
                     bool refresh = true)
{
    // For columns ID and DESCR this yields "ID = :ID, DESCR = :DESCR" with Updated and only "DESCR
    // = :DESCR" with NotUpdated. A list holding nothing but ID would leave the set clause empty
    // with NotUpdated.
    QStringList sets;
    for (const QString &c : columns)
        if (id == IdWrite::Updated || c != QLatin1String("ID"))
            sets << c + QStringLiteral(" = :") + c;
    // The insert writes ID in both modes; IdWrite affects only the modify.
    u.insertSql().setText(QStringLiteral("insert into %1 (%2)\nvalues (%3)")
                              .arg(table, columns.join(QStringLiteral(", ")), ParamList(columns)));
    // OLD_ID is the key as it was before the edit. The row has to be found by it, since ID may
    // already hold a new value.
    u.modifySql().setText(
        QStringLiteral("update %1 set %2\nwhere ID = :OLD_ID").arg(table, sets.join(QStringLiteral(", "))));
    u.deleteSql().setText(QStringLiteral("delete from %1 where ID = :OLD_ID").arg(table));
    // The refresh looks for the current ID, not the old one, so it also finds a row that was just
    // inserted or given a new key. It returns only columns of this one table, not those a dataset
    // gets through joins.
    if (refresh)
        u.refreshSql().setText(
            QStringLiteral("select %2 from %1 where ID = :ID").arg(table, columns.join(QStringLiteral(", "))));
}

// Insert and modify run one procedure; delete and refresh are given.
void ProcedureStatements(TvhIBUpdateSQL &u, const QString &write, const QString &remove, const QString &refresh)
{
    // The same text serves new and changed rows, so the procedure behind it has to handle both
    // cases from its parameters alone.
    u.insertSql().setText(write);
    u.modifySql().setText(write);
    u.deleteSql().setText(remove);
    u.refreshSql().setText(refresh);
}

// ID is missing here on purpose: the statements that use this list add it themselves, bound to :ID
// in the insert and to :OLD_ID in the modify.
const char KrasColumns[] = "KRAS_FALC_PROD, KRAS_FALC_ZKUP, KRAS_NARUZ_PROD, KRAS_NARUZ_ZKUP, KRAS_RAZN, KRAS_SAMPLE, "
                           "KRAS_VNUT_PROD, KRAS_VNUT_ZKUP, LAMIN_PROD, LAMIN_VNUT_PROD, LAMIN_VNUT_ZKUP, LAMIN_ZKUP";

} // namespace

// Works in three stages: the table gives each dataset its query, generator and update object, then
// the update objects get their statements, and last come the calculated fields. Rows are read in
// TrR and written in TrW. A new editable dataset needs an entry in the table and statements below.
void TDM::SetUpEditableDataSets()
{
    // Ties a dataset to its update object, its select and the generator for its ID. The references
    // point at members of the module, so the loop configures the real objects, not copies.
    struct Editable {
        vh::db::QueryDataSet &ds;
        TvhIBUpdateSQL &u;
        const char *sql;
        // Null when ID isn't drawn from a generator.
        const char *generator;
    };
    // Column names in these selects must match the parameter names in the statements below, since
    // the update objects fill parameters from the fields of the row. A column that a statement
    // writes but the select doesn't return would have no field to come from. FurSideS and
    // FurEdgesS read through procedures, yet their generators are those of the tables FUR_COMPL
    // and FUR_EDGES, where their rows are written.
    const Editable editables[] = {
        {Profs, ProfsU, ProfsSql, "GEN_PROFILE_ID"},
        {IrnProfs, IrnProfsU,
         "select I.ID, I.IRN_ID, I.PROF_ID, I.CNT, I.VAR, P.PURP, P.GABAR, P.ART, P.DESCR, P.COST_ZKUP, P.COST_PROD,\n"
         "  P.COLOR_ID, C.DESCR as COLOR\n"
         "from IRON I left join PROFILE P on P.ID = I.IRN_ID left join COLORS C on C.ID = P.COLOR_ID\n"
         "where I.PROF_ID = :PROF_ID order by I.ID",
         "GEN_IRON_ID"},
        {ProfSys, ProfSysU, "select * from PROF_SYSTM order by ID", "GEN_PROF_SYSTM_ID"},
        {WinTypes, WinTypesU, "select * from WIN_TYPES order by ID", nullptr},
        {ProfTypes, ProfTypesU, "select * from PROF_TYPES order by ID", nullptr},
        {Colors, ColorsU, "select * from COLORS_S(:PROF_SYS)", "GEN_COLORS_ID"},
        {GlassProv, GlassProvU, "select * from GLASS_PROVIDERS order by PRIO nulls last, ID", "GEN_GLASS_PROVIDERS_ID"},
        {Fillers, FillersU, "select * from PROV_SUPPORTED_FILLERS(:PROV)", "GEN_GLASS_FILLERS_ID"},
        {FrameSz, FrmSzU, "select * from GLASS_PR_FRAMES where PROVIDER = :PROV order by FRAM_SZ", nullptr},
        {ShtapStyle, ShtpStlU, "select * from SHTAP_STYLE where PROF_SYS = :PROF_SYS order by ID",
         "GEN_SHTAP_STYLE_ID"},
        {FurSys, FurSysU, "select * from FUR_SYST", "GEN_FUR_SYST_ID"},
        {FurCompon, FComponU,
         "select C.ID, C.DESCR, C.SYST_ID, C.COST_ZKUP, C.COST_PROD, C.PURP, C.ART, C.COST_GROUP, C.L1, C.L2, C.H1,\n"
         "  C.H2, C.LR, C.HAND, C.PRIO, C.PROF_SYS, C.W1, C.W2, C.W3, C.DORM, C.OP_CNT, C.SHTULP, C.COLOR, "
         "C.COL_MARK,\n"
         "  C.ICO, C.TXT_MARK, C.PLACE, C.K_ID, C.TXT_LBL, P.DESCR as PURP_DESCR, coalesce(P.IN_WIN, 'N') as IN_WIN,\n"
         "  coalesce(P.FIXED_PRICE, 0) as FIXED_PRICE\n"
         "from FUR_COMPONENTS C right join FUR_PURPS P on P.PURP = C.PURP\n"
         "where C.SYST_ID = :SYST_ID\n"
         "order by C.PURP, C.L1",
         "GEN_FUR_COMPONENTS_ID"},
        {FurSubTypes, FurSTpsU, "select * from FUR_SUBTYPES where WIN_TP_ID = :WIN_TP_ID order by ID",
         "GEN_FUR_SUBTYPES_ID"},
        {CostGroups, CostGrpU, "select * from COST_GROUPS order by ID", "GEN_COST_GROUPS_ID"},
        {CostGlass, CostGlsU, "select * from GLASS_STD_COST where PROV = :PROV order by PRIO nulls last, ID",
         "GEN_GLASS_STD_COST_ID"},
        {GlassCostChg, GlsChgU,
         "select * from GLASS_COST_CHG where SZ_OLD = :SZ_OLD and GL_TYPE_OLD = :GL_TYPE_OLD and PROV = :PROV order by "
         "ID",
         "GEN_GLASS_COST_CHG_ID"},
        {FrameCostChg, FrmCstChgU,
         "select * from FRAME_COST_CHG where SZ_OLD = :SZ_OLD and FR_TYPE_OLD = :FR_TYPE_OLD and PROV = :PROV order by "
         "ID",
         "GEN_FRAME_COST_CHG_ID"},
        {FillCostChg, FillChgU,
         "select * from FILL_COST_CHG where FILL_TP_OLD = :FILL_TP_OLD and PROV = :PROV order by ID",
         "GEN_FILL_COST_CHG_ID"},
        {ColSimple, CSimpleU, "select * from COL_SIMPLE order by ID", "GEN_COL_SIMPLE_ID"},
        {KrasLamin, KrasU,
         "select P.ID, P.ART, P.DESCR, D.DESCR as PURP_DESCR, K.KRAS_FALC_PROD, K.KRAS_FALC_ZKUP, K.KRAS_NARUZ_PROD,\n"
         "  K.KRAS_NARUZ_ZKUP, K.KRAS_RAZN, K.KRAS_SAMPLE, K.KRAS_VNUT_PROD, K.KRAS_VNUT_ZKUP, K.LAMIN_PROD,\n"
         "  K.LAMIN_VNUT_PROD, K.LAMIN_VNUT_ZKUP, K.LAMIN_ZKUP\n"
         "from PROFILE P join COLORS C on C.ID = P.COLOR_ID left join DOP_ELEM_PURPS D on D.ID = P.PURP\n"
         "  left join S_KRAS_LAMIN K on K.ID = P.ID\n"
         "where C.SIDES in (0, 18)\n"
         "order by P.DESCR, P.ID",
         nullptr},
        {GlassNStand, GNStandU, "select * from GLASS_NOSTAND_S(:PROV_ID)", nullptr},
        {FurGroups, FurGrpU, "select * from FUR_GROUPS where SYST = :SYST order by ID", "GEN_FUR_GROUPS_ID"},
        {FurCompon_PrnInvoce, FurCompon_PrnInvoceU,
         "select ID, DESCR, coalesce(IS_COLOR, 0) as IS_COLOR, CNT, FUR_COMP_ID from K_FUR_PRINT_INVOCE\n"
         "where FUR_COMP_ID = :ID order by ID",
         "GEN_K_FUR_PRINT_INVOCE_ID"},
        {FurSideS, FurSideSU, "select * from FUR_SIDE_S(:TREE_ID, :ZONE, :GROUP_ID)", "GEN_FUR_COMPL_ID"},
        {FurEdgesS, FurEdgesSU, "select * from FUR_EDGES_S(:TREE_ID, :ZONE, :GROUP_ID)", "GEN_FUR_EDGES_ID"},
    };
    for (const Editable &e : editables) {
        e.ds.setParent(this);
        e.u.setParent(this);
        SetUpQuery(e.ds, TrR, QString::fromUtf8(e.sql));
        // Edits stay in the dataset's cache until they are applied through the update object. That
        // is what lets datasets read in TrR have their changes written in TrW.
        e.ds.setCachedUpdates(true);
        // Entries without a generator must get their ID some other way: WinTypes and ProfTypes
        // need it supplied with the row, KrasLamin takes it from PROFILE, and FrameSz has none at
        // all.
        if (e.generator)
            e.ds.setGeneratorField(QStringLiteral("ID"), QString::fromLatin1(e.generator));
        e.u.SetUpdateTransaction(&TrW);
        e.ds.setUpdateObject(&e.u);
    }
    // The :ID in the detail's query is the ID of the current FurCompon row. This link is why
    // FurSysAfterScroll closes the detail first and opens it last.
    FurCompon_PrnInvoce.setMasterSource(&FurCompon);

    // Only stored columns belong in this list. The calculated COLOR added below is left out,
    // because PROFILE stores just COLOR_ID and a statement naming COLOR would fail.
    TableStatements(ProfsU, QStringLiteral("PROFILE"),
                    Columns("ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, LASTUPD, COLOR_ID, W1, W2, W3, ZAGLEN, ZT, "
                            "BURN, TECHN, SYS, COST_GROUP, DORM, MILL, UNITS, NORM, PURP, CONSTRUCT, PRN_INVOICE, "
                            "WD_PROF_BRUS, K_ID, ARM_GABAR, DELTA_GRP_ID, UN_USE, COST_PROD_DOP, FIXED_PRICE"),
                    IdWrite::NotUpdated);
    // FULL_NAME is calculated from COMPANY and DESCR and so isn't written.
    TableStatements(
        ProfSysU, QStringLiteral("PROF_SYSTM"),
        Columns("ID, COMPANY, DESCR, LASTUPD, MOS_DELTA, MATERIAL, WD_SORT_ID, WD_W, CONSTR_PRM, GLS_DELTA, UN_USE"),
        IdWrite::NotUpdated);
    // These two tables have no generator, so their IDs are entered values, and Updated lets an
    // entered ID be corrected later.
    TableStatements(WinTypesU, QStringLiteral("WIN_TYPES"), Columns("ID, DESCR, LASTUPD"), IdWrite::Updated);
    TableStatements(ProfTypesU, QStringLiteral("PROF_TYPES"), Columns("ID, DESCR, LASTUPD"), IdWrite::Updated);
    TableStatements(GlassProvU, QStringLiteral("GLASS_PROVIDERS"), Columns("ID, DESCR, PRIO"), IdWrite::Updated);
    // No refresh statement is set: IrnProfs rows also show columns from PROFILE and COLORS, which
    // a select from IRON alone doesn't return.
    TableStatements(IrnProfsU, QStringLiteral("IRON"), Columns("ID, IRN_ID, PROF_ID, CNT, VAR"), IdWrite::Updated,
                    false);
    TableStatements(CSimpleU, QStringLiteral("COL_SIMPLE"), Columns("ID, DESCR, RGB, DEF_DOP_COLOR"), IdWrite::Updated);
    TableStatements(FurSysU, QStringLiteral("FUR_SYST"),
                    Columns("ID, DESCR, HIDN, DEF_HANDLE, DEF_HANDLE_BALK, MATERIAL, ICO"), IdWrite::NotUpdated);
    // PURP_DESCR, IN_WIN and FIXED_PRICE come from FUR_PURPS through the join and are left out, so
    // editing a component never writes to its purpose.
    TableStatements(
        FComponU, QStringLiteral("FUR_COMPONENTS"),
        Columns("ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, L1, L2, H1, H2, LR, HAND, "
                "PRIO, PROF_SYS, W1, W2, W3, DORM, OP_CNT, SHTULP, COLOR, COL_MARK, ICO, TXT_MARK, PLACE, "
                "K_ID, TXT_LBL"),
        IdWrite::Updated);
    TableStatements(FurGrpU, QStringLiteral("FUR_GROUPS"), Columns("ID, DESCR, CODE, SYST"), IdWrite::NotUpdated);
    // FurGrpU is the only update object in this method with these two flags turned on; the others
    // keep their defaults.
    FurGrpU.AutoCommit = true;
    FurGrpU.ReopenDataset = true;
    TableStatements(ShtpStlU, QStringLiteral("SHTAP_STYLE"), Columns("ID, PROF_SYS, DESCR"), IdWrite::NotUpdated);
    TableStatements(FurSTpsU, QStringLiteral("FUR_SUBTYPES"), Columns("ID, WIN_TP_ID, DESCR, FUL_CMPL"),
                    IdWrite::Updated);
    TableStatements(CostGrpU, QStringLiteral("COST_GROUPS"),
                    Columns("ID, DESCR, K, B, KPROD, RECALC, SUBTYPE, K_PROD_DOP, B_PROD_DOP, RECALC_DOP"),
                    IdWrite::Updated);
    // ID is more than a key here: rows with equal PRIO are ordered by it, and StdGlPrev and
    // StdGlNext step along it. Writing a different ID therefore also moves the row in the list.
    TableStatements(CostGlsU, QStringLiteral("GLASS_STD_COST"),
                    Columns("ID, G1, G2, G3, F1, F2, PROV, COST_ZKUP, COST_PROD, S1, S2, GT1, GT2, GT3, FT1, FT2, "
                            "PACK_TYPE, PRIO, K_ID"),
                    IdWrite::Updated);
    // SZ_OLD and GL_TYPE_OLD are real columns that the dataset filters on. Don't confuse them with
    // the OLD_ prefix, which stands for a field's value before the edit.
    TableStatements(
        GlsChgU, QStringLiteral("GLASS_COST_CHG"),
        Columns("ID, SZ, GL_TYPE, STD_PACK, COST_ZKUP, COST_PROD, PER_ELEM_ZKUP, PER_ELEM_PROD, PER_S_ZKUP, "
                "PER_S_PROD, PER_PERIM_ZKUP, PER_PERIM_PROD, PERCENT_ZKUP, PERCENT_PROD, PER_PACK_ZKUP, "
                "PER_PACK_PROD, PROV, SZ_OLD, GL_TYPE_OLD, K_ID"),
        IdWrite::Updated);
    TableStatements(
        FrmCstChgU, QStringLiteral("FRAME_COST_CHG"),
        Columns("ID, FR_TYPE, FR_TYPE_OLD, K_ID, PER_ELEM_PROD, PER_ELEM_ZKUP, PER_PACK_PROD, PER_PACK_ZKUP, "
                "PER_PERIM_PROD, PER_PERIM_ZKUP, PER_S_PROD, PER_S_ZKUP, PERCENT_PROD, PERCENT_ZKUP, PROV, "
                "STD_PACK, SZ, SZ_OLD"),
        IdWrite::Updated);
    // Unlike the glass and frame changes, these rows are selected by filler and supplier only, so
    // there is no size column to write.
    TableStatements(
        FillChgU, QStringLiteral("FILL_COST_CHG"),
        Columns("ID, FILL_TP, STD_PACK, PER_ELEM_ZKUP, PER_ELEM_PROD, PER_S_ZKUP, PER_S_PROD, PER_PERIM_ZKUP, "
                "PER_PERIM_PROD, PERCENT_ZKUP, PERCENT_PROD, PER_PACK_ZKUP, PER_PACK_PROD, PROV, FILL_TP_OLD, K_ID"),
        IdWrite::Updated);
    // The select turns a null IS_COLOR into 0, so saving a row that had null stores 0.
    TableStatements(FurCompon_PrnInvoceU, QStringLiteral("K_FUR_PRINT_INVOCE"),
                    Columns("ID, DESCR, IS_COLOR, CNT, FUR_COMP_ID"), IdWrite::Updated);
    // FurSideS reads from the procedure FUR_SIDE_S but saves straight into the table FUR_COMPL, so
    // the procedure has to return these columns under the same names.
    TableStatements(FurSideSU, QStringLiteral("FUR_COMPL"),
                    Columns("ID, TREE_ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2, CNT, CODE, HAND, DISBL, UDLIN, PURP"),
                    IdWrite::NotUpdated);
    TableStatements(FurEdgesSU, QStringLiteral("FUR_EDGES"),
                    Columns("ID, TREE_ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, DISBL, ORD, PURP"), IdWrite::NotUpdated);

    // GLASS_PR_FRAMES has no key of its own: a frame size is its supplier and width.
    FrmSzU.insertSql().setText(
        QStringLiteral("insert into GLASS_PR_FRAMES (PROVIDER, FRAM_SZ) values (:PROVIDER, :FRAM_SZ)"));
    // Both columns are the key and both can be edited, so the where clause needs the old values.
    // Changing supplier 3 from width 16 to 18 sets FRAM_SZ to 18 where PROVIDER is 3 and FRAM_SZ
    // is 16.
    FrmSzU.modifySql().setText(QStringLiteral("update GLASS_PR_FRAMES set PROVIDER = :PROVIDER, FRAM_SZ = :FRAM_SZ\n"
                                              "where PROVIDER = :OLD_PROVIDER and FRAM_SZ = :OLD_FRAM_SZ"));
    FrmSzU.deleteSql().setText(
        QStringLiteral("delete from GLASS_PR_FRAMES where PROVIDER = :OLD_PROVIDER and FRAM_SZ = :OLD_FRAM_SZ"));

    // One list feeds the insert, the modify and the refresh, so a new price column is added in
    // KrasColumns and in the KrasLamin select.
    const QStringList kras = Columns(KrasColumns);
    KrasU.insertSql().setText(QStringLiteral("insert into S_KRAS_LAMIN (ID, %1)\nvalues (:ID, %2)")
                                  .arg(kras.join(QStringLiteral(", ")), ParamList(kras)));
    // A profile without a price row gets one.
    KrasU.modifySql().setText(
        QStringLiteral("update or insert into S_KRAS_LAMIN (ID, %1)\nvalues (:OLD_ID, %2) matching (ID)")
            .arg(kras.join(QStringLiteral(", ")), ParamList(kras)));
    // Removes the price row only; the profile stays. KrasLamin reaches prices by a left join, so
    // the profile is still listed at the next open, with its prices null.
    KrasU.deleteSql().setText(QStringLiteral("delete from S_KRAS_LAMIN where ID = :OLD_ID"));
    KrasU.refreshSql().setText(
        QStringLiteral("select ID, %1 from S_KRAS_LAMIN where ID = :ID").arg(kras.join(QStringLiteral(", "))));

    // The dataset is opened with PROF_SYS, but these statements use P_SYS, which is a field of the
    // row. The refresh reads one colour through COLORS_S1 instead of running the whole list again.
    ProcedureStatements(
        ColorsU,
        QStringLiteral("execute procedure COLORS_IU(:ID, :DESCR, :SIDES, :P_SYS, :USED, :MAIN, :ART, :RGB, "
                       ":INTR, :EXTR, :BODY)"),
        QStringLiteral("execute procedure COLORS_D(:OLD_ID)"), QStringLiteral("select * from COLORS_S1(:P_SYS, :ID)"));
    // The write takes the supplier as well as the filler, while the delete goes by ID alone: it
    // removes the filler from GLASS_FILLERS itself, not just from the list of the supplier in
    // front.
    ProcedureStatements(FillersU,
                        QStringLiteral("execute procedure GLASS_FILLERS_IU(:PROVIDER, :ID, :DESCR, :ABR, :SUPPORT, "
                                       ":COST_ZKUP, :COST_PROD, :SZ)"),
                        QStringLiteral("delete from GLASS_FILLERS where ID = :OLD_ID"),
                        QStringLiteral("select ID, DESCR, ABR, SZ from GLASS_FILLERS where ID = :ID"));
    // The refresh joins WIN_TYPES so that WIN_TP_DESCR follows when WIN_TP is changed; the name
    // isn't stored in GLASS_NOSTAND.
    ProcedureStatements(
        GNStandU,
        QStringLiteral("execute procedure GLASS_NOSTAND_IU(:ID, :PROV, :WIN_TP, :GLASS_GEO, :K, :B, :S1, "
                       ":S2, :G_TYPE)"),
        QStringLiteral("delete from GLASS_NOSTAND where ID = :ID"),
        QStringLiteral("select N.*, W.DESCR as WIN_TP_DESCR from GLASS_NOSTAND N\n"
                       "left join WIN_TYPES W on W.ID = N.WIN_TP where N.ID = :ID"));

    // The editable list and the lookup get the same FULL_NAME, so a system reads alike in both.
    // The handler works on the dataset passed to it and captures nothing, which lets one lambda
    // serve the two.
    for (vh::db::QueryDataSet *ds : {&ProfSys, &PSysLookup}) {
        ds->addCalculatedField(QStringLiteral("FULL_NAME"), vh::db::FieldType::VarChar, 101);
        ds->onCalcFields = [](vh::db::DataSet &d) {
            d.fieldByName(QStringLiteral("FULL_NAME"))
                .setAsString(d.fieldByName(QStringLiteral("COMPANY")).asString() + u' ' +
                             d.fieldByName(QStringLiteral("DESCR")).asString());
        };
    }
    // The colour's name, by which the profiles grid sorts.
    Profs.addCalculatedField(QStringLiteral("COLOR"), vh::db::FieldType::VarChar, 50);
    // The name comes from ColorsLookup, which reads the whole COLORS table, and not from Colors,
    // which is reopened for one profile system. A profile without a colour gets an empty text and
    // no lookup is made.
    Profs.onCalcFields = [this](vh::db::DataSet &d) {
        const vh::db::Value color = d.fieldByName(QStringLiteral("COLOR_ID")).value();
        d.fieldByName(QStringLiteral("COLOR"))
            .setAsString(color.isNull()
                             ? QString()
                             : ColorsLookup.lookup(QStringLiteral("ID"), {color}, QStringLiteral("DESCR")).asString());
    };
    FurCompon.addCalculatedField(QStringLiteral("DESC_ART"), vh::db::FieldType::VarChar, 133);
    // The name of the profile system a component is made for, which the catalogue shows and the zone
    // rows' purpose text carries.
    FurCompon.addCalculatedField(QStringLiteral("PROF_SYS_STR"), vh::db::FieldType::VarChar, 101);
    // Fills both calculated fields for a row. A component with DESCR "Hinge" and ART "A12" gets
    // the DESC_ART "Hinge - A12".
    FurCompon.onCalcFields = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("DESC_ART"))
            .setAsString(d.fieldByName(QStringLiteral("DESCR")).asString() + QStringLiteral(" - ") +
                         d.fieldByName(QStringLiteral("ART")).asString());
        // PROF_SYS_STR stays empty when the component names no system or while PSysLookup is
        // closed, so opening FurCompon doesn't require the lookup to be open. The text is the
        // system's DESCR without the company, unlike FULL_NAME.
        const vh::db::Value system = d.fieldByName(QStringLiteral("PROF_SYS")).value();
        d.fieldByName(QStringLiteral("PROF_SYS_STR"))
            .setAsString(system.isNull() || !PSysLookup.active()
                             ? QString()
                             : PSysLookup.lookup(QStringLiteral("ID"), {system}, QStringLiteral("DESCR")).asString());
    };
}
