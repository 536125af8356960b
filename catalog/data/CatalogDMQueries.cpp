// The read-only datasets of the main data module, and its statements and procedures in TrW.
#include "catalog/data/CatalogDM.h"

#include "designer/data/DataSetSetup.h"

namespace {
using Query = vh::db::QueryDataSet TDM::*;
// One row of the setup tables below: a dataset of the module and the SQL it gets.
struct QueryText {
    // A pointer to member, not to an object, so a table can name datasets without an instance; the
    // loops apply it to this.
    Query query;
    // UTF-8 text, since some selects contain Cyrillic labels.
    const char *sql;
};
} // namespace

// Gives the lookup and list queries their text and binds them to TrR. None of them gets cached
// updates or an update object here; the editable datasets are set up in SetUpEditableDataSets.
// ScriptWrite is the exception to the reading transaction.
void TDM::SetUpReadOnlyDataSets()
{
    // Some entries rely on details of their SQL. StdGlPrev and StdGlNext return the nearest ID on
    // either side: with IDs 3, 5 and 9, a start at 5 gives 3 and 9, and at either end one of them
    // returns no row. FurTree lists the children of a node, FurSystTree the top nodes (LNK = 0) of
    // one hardware system. ProfBrus counts null as 0, so unset columns pass its filter. TestTable
    // finds user tables only, leaving out system tables and views.
    const QueryText reads[] = {
        {&TDM::Compat,
         "select P.ID, P.GABAR, P.ART, C.DESCR as COLOR, P.DESCR, P.COST_ZKUP, P.COST_PROD, K.ID as COMP_REC_ID,\n"
         "  K.SYS_ID, K.WIN_TP_ID, K.PROF_TP_ID, K.SRT\n"
         "from COMPATIBLE1 K join PROFILE P on P.ID = K.PROF_ID left join COLORS C on C.ID = P.COLOR_ID\n"
         "where K.SYS_ID = :PROF_SYS and K.WIN_TP_ID = :WIN_TYPE and K.PROF_TP_ID = :PROF_TYPE\n"
         "order by K.SRT, K.ID"},
        {&TDM::Profs2, "select * from PROFILE where GABAR <> 0 and GABAR is not null order by DESCR"},
        {&TDM::Profs3, "select * from PROFILE where GABAR <> 0 and GABAR is not null order by DESCR"},
        {&TDM::ProfLookup,
         "select P.ID, P.GABAR, P.ART, P.DESCR, P.COST_ZKUP, P.COST_PROD, P.LASTUPD, P.COLOR_ID, P.W1, P.W2, P.W3,\n"
         "  P.ZAGLEN, P.ZT, P.BURN, P.TECHN, P.SYS, P.COST_GROUP, C.DESCR as COLOR\n"
         "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID"},
        {&TDM::GlSupport,
         "select SZ, GL_TYPE, GL_ABR, SUPPORT, GL_TYPE_ID, COST_PROD, COST_ZKUP from PROV_SUPPORTED_GLASSES(:PROV)"},
        {&TDM::GlSupportGrpSource, "select * from PROV_SUPP_GLASS_GRP(:PROV, :EXPND)"},
        {&TDM::FurOpenTypes, "select ID, DESCR from FUR_OPEN_TYPES order by ID"},
        {&TDM::FurGeo, "select ID, DESCR from FUR_GEOMETR order by ID"},
        {&TDM::GlassSz, "select SZ from GLASS_SIZES order by SZ"},
        {&TDM::GlassTypes, "select ID, DESCR, ABR from GLASS_TYPES order by ID"},
        {&TDM::FurTree, "select ID, DESCR, LVL, IMG, LNK, DFLT, EXT_ID from FUR_TREE where LNK = :LNK order by ID"},
        {&TDM::FurTreeInfo, "select ID, DESCR, LVL, IMG, LNK, DFLT, EXT_ID from FUR_TREE where ID = :ID"},
        {&TDM::FurSystTree, "select ID, DESCR, LVL, IMG, LNK, DFLT, EXT_ID from FUR_TREE where LNK = 0 and EXT_ID = "
                            ":FUR_SYST order by ID"},
        {&TDM::FurPurps, "select PURP, DESCR from FUR_PURPS order by DESCR"},
        {&TDM::PSysLookup, "select * from PROF_SYSTM order by ID"},
        {&TDM::ColorsLookup, "select * from COLORS order by ID"},
        {&TDM::DopColLookup, "select * from COLORS where SIDES = 10 order by ID"},
        {&TDM::FurColors, "select * from COLORS where SIDES = 10 order by ID"},
        {&TDM::CGLookup, "select ID, DESCR, K, B from COST_GROUPS order by ID"},
        {&TDM::RezForStyle,
         "select P.DESCR as REZ, S.REZ_ID, C.DESCR as COLOR, P.DESCR || ' (' || coalesce(C.DESCR, '') || ')' as NAME\n"
         "from SHTAPIK S join PROFILE P on P.ID = S.REZ_ID left join COLORS C on C.ID = P.COLOR_ID\n"
         "where S.PROF_SYS = :PROF_SYS and S.STYLE = :STYLE\n"
         "group by P.DESCR, S.REZ_ID, C.DESCR\n"
         "order by 1, 2"},
        {&TDM::ShtForStyle, "select distinct P.DESCR as SHT from SHTAPIK S join PROFILE P on P.ID = S.SHTAP_ID\n"
                            "where S.PROF_SYS = :PROF_SYS and S.STYLE = :STYLE\n"
                            "order by 1"},
        {&TDM::ShtapSize,
         "select distinct S.SZ from SHTAPIK S join PROFILE P on P.ID = S.SHTAP_ID\n"
         "where P.DESCR = :SHTAP and S.REZ_ID = :REZ_ID and S.PROF_SYS = :PROF_SYS and S.STYLE = :STYLE\n"
         "order by S.SZ"},
        {&TDM::CostGroup, "select K, B from COST_GROUPS where ID = :ID"},
        {&TDM::ProfPurps, "select ID, DESCR, UNT from DOP_ELEM_PURPS order by ID"},
        {&TDM::GrpForCompon,
         "select G.ID, G.DESCR, S.DESCR as SYS, G.CODE from FUR_GROUPS G left join FUR_SYST S on S.ID = G.SYST\n"
         "where exists (select 1 from FUR_COMPL F where F.GROUP_ID = G.ID and F.COMPON_ID = :COMPON_ID)\n"
         "   or exists (select 1 from FUR_EDGES E where E.GROUP_ID = G.ID and E.COMPON_ID = :COMPON_ID)\n"
         "order by G.ID"},
        {&TDM::StdGlPrev, "select first 1 ID from GLASS_STD_COST where ID < :ID order by ID desc"},
        {&TDM::StdGlNext, "select first 1 ID from GLASS_STD_COST where ID > :ID order by ID"},
        {&TDM::qrKP, "select ID, P, W, A, DESCR from S_PROD_KOEFF order by ID"},
        {&TDM::qrProfComp, "select D.DESCR as PURP, P.DESCR, P.GABAR, P.SYS\n"
                           "from PROFILE P left join DOP_ELEM_PURPS D on D.ID = P.PURP\n"
                           "group by D.DESCR, P.DESCR, P.GABAR, P.ZT, P.SYS\n"
                           "order by P.ZT nulls last, P.DESCR"},
        {&TDM::qrProfCompSel, "select ID from PROFILE"},
        {&TDM::qrProfLink,
         "select P.ID, D.DESCR as PURP, P.ART, P.DESCR, P.GABAR, P.SYS, C.DESCR as COLOR,\n"
         "  case D.UNT when '1' then 'шт' when 'M' then 'м' when 'K' then 'л' when 'S' then 'кв.м' end as UNTS\n"
         "from PROFILE P left join DOP_ELEM_PURPS D on D.ID = P.PURP left join COLORS C on C.ID = P.COLOR_ID\n"
         "where 1=1\n"
         "order by D.DESCR, P.DESCR"},
        {&TDM::qrColSides, "select ID, DESCR from COLOR_SIDES order by ID"},
        {&TDM::qrDayParams, "select P.ID, P.DESCR as PARAM_DESCR, G.DESCR as GRP_DESCR\n"
                            "from DAY_CLOSE_PARAMS P left join DAY_CLOSE_PARAM_GRP G on G.ID = P.GRP\n"
                            "order by P.GRP, P.ID"},
        {&TDM::qrWShops,
         "select ID, DESCR,\n"
         "  case MATERIAL when 'P' then 'ПВХ' when 'W' then 'Дерево' when 'A' then 'Алюминий' else 'Нет' end as MAT\n"
         "from WORKSHOP order by ID"},
        {&TDM::qrDWGrp, "select ID, DESCR from DELTA_WELD_GRP order by ID"},
        {&TDM::Params, "select VAL, INTG, FLT, BOOL, STR from PARAMS where PAR_NAME = :PAR_NAME"},
        {&TDM::TestTable,
         "select RDB$RELATION_NAME from RDB$RELATIONS\n"
         "where RDB$RELATION_NAME = :TABLE_NAME and coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"},
        {&TDM::ProfBrus,
         "select * from PROFILE\n"
         "where PURP = 'PROF' and coalesce(WD_PROF_BRUS, 0) = 0 and coalesce(W1, 0) = 0 and coalesce(W2, 0) = 0\n"
         "  and coalesce(W3, 0) = 0 and coalesce(UN_USE, 0) = 0 and coalesce(BURN, 0) = 0 and coalesce(TECHN, 0) = 0\n"
         "  and coalesce(trim(ZT), '') = ''\n"
         "order by DESCR, ID"},
        // The SQL script tool gives these their text.
        {&TDM::ScriptRead, ""},
        {&TDM::OpForZone,
         "select G.OP_GROUP_ID, P.OP_L_ID as ID1, L.DESCR as DESCR1, L.ART as ART1, L.SHTULP as SHTULP1,\n"
         "  LP.DESCR as PURP_DESCR1, P.OP_R_ID as ID2, R.DESCR as DESCR2, R.ART as ART2, R.SHTULP as SHTULP2,\n"
         "  RP.DESCR as PURP_DESCR2\n"
         "from OP_FOR_GETR G join OP_FOR_GROUP P on P.GROUP_ID = G.OP_GROUP_ID\n"
         "  left join FUR_COMPONENTS L on L.ID = P.OP_L_ID left join FUR_PURPS LP on LP.PURP = L.PURP\n"
         "  left join FUR_COMPONENTS R on R.ID = P.OP_R_ID left join FUR_PURPS RP on RP.PURP = R.PURP\n"
         "where G.GETR_ID = :GETR_ID order by G.ID, P.ID"},
    };
    // The member pointer is resolved on this module, so each entry configures the dataset itself.
    // The order of entries has no effect on the result.
    for (const QueryText &r : reads) {
        (this->*r.query).setParent(this);
        // Decoding as UTF-8 matters for the unit and material names in qrProfLink and qrWShops;
        // read as Latin-1 they would come out garbled.
        SetUpQuery(this->*r.query, TrR, QString::fromUtf8(r.sql));
    }
    // ScriptWrite is set up outside the table because the loop binds its entries to TrR, while
    // this dataset has to run in TrW. Its counterpart ScriptRead stays in the table.
    ScriptWrite.setParent(this);
    SetUpQuery(ScriptWrite, TrW, QString());

    // Profs2 lists profiles of all systems, and USED marks those of the current one. Profs3 has
    // the same select but doesn't get the flag.
    Profs2.addCalculatedField(QStringLiteral("USED"), vh::db::FieldType::Boolean);
    // The handler asks for ProfSysId each time it runs instead of keeping a copy from setup. With
    // system 4 current, a profile whose SYS is 4 gets true and one with 7 gets false. Flags
    // already calculated reflect the system that was current at that moment.
    Profs2.onCalcFields = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("USED"))
            .setAsBoolean(d.fieldByName(QStringLiteral("SYS")).asInteger() == ProfSysId());
    };
}

// Prepares the inserts, deletes, updates and procedure calls that change data outside the update
// objects. They are bound to TrW, the transaction the update objects also write in. Here they get
// only their text and transaction; parameters have to be set before each run.
void TDM::SetUpStatements()
{
    // AddGlSupport stores COST_PROD, or COST_ZKUP when that is null: null and 12.5 store 12.5. The
    // casts give both parameters a type, which Firebird can't infer inside coalesce. DelSht takes
    // the bead by name, so it removes the rows of every profile with that DESCR, in whatever
    // colour, within one system and style; DelRez goes by the seal's ID instead. FurAddNode passes
    // no ID, so the database has to supply it, whereas AddGlSupport and AddGlType draw theirs from
    // a generator.
    const QueryText statements[] = {
        {&TDM::AddGlSupport, "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS, COST)\n"
                             "values (gen_id(GEN_GLASS_PR_TYPES_ID, 1), :PROVIDER, :GLASS_SZ, :GLASS, "
                             "coalesce(cast(:COST_PROD as numeric(15, 4)), cast(:COST_ZKUP as numeric(15, 4))))"},
        {&TDM::DelGlSupport,
         "delete from GLASS_PR_TYPES where PROVIDER = :PROVIDER and GLASS_SZ = :GLASS_SZ and GLASS = :GLASS"},
        {&TDM::AddGlSize, "insert into GLASS_SIZES (SZ) values (:SZ)"},
        {&TDM::DelGlSize, "delete from GLASS_SIZES where SZ = :SZ"},
        {&TDM::AddGlType,
         "insert into GLASS_TYPES (ID, DESCR, ABR) values (gen_id(GEN_GLASS_TYPES_ID, 1), :DESCR, :ABR)"},
        {&TDM::DelGlType, "delete from GLASS_TYPES where ID = :ID"},
        {&TDM::FurAddNode, "insert into FUR_TREE (DESCR, LVL, IMG, LNK) values (:DESCR, :LVL, :IMG, :LNK)"},
        {&TDM::FurDelNode, "delete from FUR_TREE where ID = :ID"},
        {&TDM::DelSht, "delete from SHTAPIK where PROF_SYS = :PROF_SYS and STYLE = :STYLE\n"
                       "  and SHTAP_ID in (select ID from PROFILE where DESCR = :SHTAP)"},
        {&TDM::DelRez, "delete from SHTAPIK where PROF_SYS = :PROF_SYS and STYLE = :STYLE and REZ_ID = :REZ_ID"},
        {&TDM::StdGlChgID, "update GLASS_STD_COST set ID = :NEW_ID where ID = :ID"},
        {&TDM::DelIrn, "execute procedure IRON_D(:ID)"},
        {&TDM::CompChSrt, "execute procedure COMPAT_CH_SRT(:ID_FROM, :ID_TO)"},
        {&TDM::AddComp, "execute procedure COMPAT_I(:SYS_ID, :WIN_TP_ID, :PROF_TP_ID, :PROF_ID)"},
        {&TDM::DelCompat, "execute procedure COMPAT_D(:ID)"},
        {&TDM::ProfIU,
         "execute procedure PROFILE_IU(:ID, :GABAR, :ART, :DESCR, :COST_ZKUP, :COST_PROD, :LASTUPD, :COLOR_ID, :W1,\n"
         "  :W2, :W3, :ZAGLEN, :ZT)"},
        {&TDM::FurComplCopy, "execute procedure FUR_COMPL_COPY(:TREE_ID_FROM, :TREE_ID_TO)"},
        {&TDM::FurEdgesCopy, "execute procedure FUR_EDGES_COPY(:TREE_ID_FROM, :TREE_ID_TO)"},
        {&TDM::FurEdgesSort, "execute procedure FUR_EDGES_CHG_SORT(:ID1, :ID2)"},
        {&TDM::FurZoneCopy, "execute procedure FUR_ZONE_COPY(:ZONE_FROM, :ZONE_TO, :TREE_ID_FROM, :TREE_ID_TO)"},
        {&TDM::ShtapEdit, "execute procedure SHTAP_EDIT(:PROF_SYS, :STYLE, :SHTAP, :REZ_ID, :SZ)"},
        {&TDM::ShtapEdit2, "execute procedure SHTAP_EDIT2(:PROF_SYS, :STYLE, :SHTAP, :REZ_ID, :SZ)"},
        {&TDM::CalcCosts, "execute procedure CALC_PROD_COSTS"},
        {&TDM::OpToSide, "execute procedure OP_TO_SIDE(:OP_ID, :TREE_ID, :ZONE, :GROUP_ID)"},
        {&TDM::OpToEdge, "execute procedure OP_TO_EDGE(:OP_ID, :TREE_ID, :ZONE, :GROUP_ID)"},
    };
    // The same steps as for the read-only datasets, except for the transaction. An entry placed in
    // the wrong table would still be set up, but would run in the other transaction.
    for (const QueryText &s : statements) {
        (this->*s.query).setParent(this);
        SetUpQuery(this->*s.query, TrW, QString::fromUtf8(s.sql));
    }
    // A temporary key that GLASS_STD_COST.ID (INTEGER) can hold.
    StdGlDelTmp.setParent(this);
    // Clears whatever row holds the temporary key. StdGlChgID finds rows by ID alone, so
    // exchanging 5 and 9 needs a third value: 5 to the temporary key, 9 to 5, then the temporary
    // key to 9. Setting 5 to 9 directly would leave no way to tell the two rows apart. The key is
    // a constant written into the text, so this statement has no parameters.
    SetUpQuery(StdGlDelTmp, TrW, QStringLiteral("delete from GLASS_STD_COST where ID = %1").arg(StdGlTempId));
}
