// The row handlers of the main data module: applying posted changes, defaults of new rows, checks
// before a change and the record filter of the hardware groups.
#include "catalog/data/CatalogDM.h"

#include "catalog/data/CatalogRoutines.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

using vh::db::DataSet;

namespace {

// The name goes through fromLatin1, so pass plain ASCII column names; Russian text belongs in the
// value, not in the name.
void SetField(DataSet &ds, const char *name, const vh::db::Value &value)
{
    ds.fieldByName(QString::fromLatin1(name)).setValue(value);
}

// Back to the row with that ID after a reopen; the first row when it is gone.
void ReopenAt(DataSet &ds, int32_t id)
{
    Reopen(ds);
    ds.locate(QStringLiteral("ID"), vh::db::Value(id));
}

} // namespace

// Stores closures and runs none of them here. They capture this, so the module has to stay at its
// address while its data sets are in use. Where a post and a delete need the same step,
// afterDelete is a copy of afterPost, taken after afterPost is set.
void TDM::SetUpRowHandlers()
{
    // Post and delete errors of these go to ProfsPostError.
    for (DataSet *ds : std::initializer_list<DataSet *>{&Profs, &ProfSys, &WinTypes, &ProfTypes, &GlassProv, &Fillers,
                                                        &FrameSz, &ShtapStyle, &FurSys, &FurCompon, &FurSubTypes,
                                                        &CostGlass, &GlassCostChg, &FrameCostChg, &FillCostChg}) {
        ds->afterPost = [this](DataSet &d) { Apply(d, true); };
        ds->afterDelete = ds->afterPost;
    }
    // Same wiring as the group above, but with false as the second argument of Apply: these sets
    // do not take the ProfsPostError path.
    for (DataSet *ds : std::initializer_list<DataSet *>{&ColSimple, &FurGroups, &FurSideS, &FurEdgesS}) {
        ds->afterPost = [this](DataSet &d) { Apply(d, false); };
        ds->afterDelete = ds->afterPost;
    }
    KrasLamin.afterPost = [this](DataSet &d) { Apply(d, false); };
    // Colors has a post handler of its own because its rows and two lookups are reopened after the
    // apply; a delete goes through the plain Apply.
    Colors.afterInsert = [this](DataSet &d) { ColorsAfterInsert(d); };
    Colors.afterPost = [this](DataSet &d) { ColorsAfterPost(d); };
    Colors.afterDelete = [this](DataSet &d) { Apply(d, true); };
    CostGroups.afterPost = [this](DataSet &d) { CostGroupsAfterPost(d); };
    CostGroups.afterDelete = CostGroups.afterPost;
    GlassNStand.beforeDelete = [this](DataSet &d) { GlassNStandBeforeDelete(d); };
    GlassNStand.afterPost = [this](DataSet &d) { GlassNStandAfterPost(d); };
    GlassNStand.afterDelete = GlassNStand.afterPost;
    FurCompon_PrnInvoce.afterPost = [this](DataSet &d) { PrnInvoceApply(d); };
    FurCompon_PrnInvoce.afterDelete = FurCompon_PrnInvoce.afterPost;
    FurCompon_PrnInvoce.onNewRecord = [this](DataSet &d) { PrnInvoceNewRecord(d); };
    GlSupportGrp.afterPost = [this](DataSet &d) { GlSupportGrpAfterPost(d); };

    // Abort abandons the post or delete before the row changes. SkipDependencyCheck is tested
    // first, so while it is set the hook is not asked at all. An unset hook counts as yes.
    Profs.beforePost = [this](DataSet &d) {
        if (!SkipDependencyCheck && !Hooks.DependenciesAllow(CurrentId(d), 0))
            throw vh::db::Abort();
    };
    Profs.beforeDelete = Profs.beforePost;
    // Kind 1 asks about a hardware component. SkipDependencyCheck has no effect here, unlike for
    // profiles.
    FurCompon.beforePost = [this](DataSet &d) {
        if (!Hooks.DependenciesAllow(CurrentId(d), 1))
            throw vh::db::Abort();
    };
    FurCompon.beforeDelete = FurCompon.beforePost;

    // SYST_ID is filled before the dialog is shown, so the new row already belongs to the current
    // hardware system. The hook is tested because calling an empty std::function throws.
    FurCompon.afterInsert = [this](DataSet &d) {
        SetField(d, "SYST_ID", CurrentId(FurSys));
        if (Hooks.ShowNewComponentDialog)
            Hooks.ShowNewComponentDialog();
    };
    Fillers.afterInsert = [this](DataSet &d) { SetField(d, "PROVIDER", GlassProvId()); };
    FrameSz.afterInsert = Fillers.afterInsert;
    CostGlass.afterInsert = [this](DataSet &d) { SetField(d, "PROV", GlassProvId()); };
    ShtapStyle.afterInsert = [this](DataSet &d) { SetField(d, "PROF_SYS", ProfSysId()); };
    FurSubTypes.afterInsert = [this](DataSet &d) { SetField(d, "WIN_TP_ID", CurrentId(WinTypes)); };
    // Takes FurGroupsSystemId and not the current row of FurSys: while the system is pinned the
    // groups shown can belong to another system, and a new group must join those on screen.
    FurGroups.afterInsert = [this](DataSet &d) { SetField(d, "SYST", FurGroupsSystemId); };
    GlassCostChg.afterInsert = [this](DataSet &d) {
        // The size comes from the text of a list, so its leading number is parsed; the type beside
        // it is already an ID.
        SetField(d, "SZ_OLD", static_cast<int>(vh::text::leadingInt(Window.GlassSizeText())));
        SetField(d, "GL_TYPE_OLD", Window.GlassTypeId());
        SetField(d, "PROV", GlassProvId());
    };
    FrameCostChg.afterInsert = [this](DataSet &d) {
        SetField(d, "SZ_OLD", static_cast<int>(vh::text::leadingInt(Window.FrameSizeText())));
        SetField(d, "FR_TYPE_OLD", Window.FillerId());
        SetField(d, "PROV", GlassProvId());
    };
    FillCostChg.afterInsert = [this](DataSet &d) {
        SetField(d, "PROV", GlassProvId());
        SetField(d, "FILL_TP_OLD", Window.FillerId());
    };

    // ContainsAllWords is false for a blank pattern, so while filtering is on an empty
    // FurGroupFilterText hides every group. Switch the filter off to show them all.
    FurGroups.onFilterRecord = [this](DataSet &d) {
        return ContainsAllWords(d.fieldByName(QStringLiteral("CODE")).asString(), FurGroupFilterText);
    };

    // These two sets run their cascades on their own scrolling. ProfSys, Profs and FurSys get no
    // scroll handler here; their cascades run when ProfSysAfterScroll, ProfsAfterScroll or
    // FurSysAfterScroll is called.
    GlassProv.afterScroll = [this](DataSet &) { GlassProvAfterScroll(); };
    ShtapStyle.afterScroll = [this](DataSet &) { ShtapStyleAfterScroll(); };
    Compat.afterOpen = [this](DataSet &d) { CompatAfterOpen(d); };
    GlSupport.afterOpen = [this](DataSet &d) { GlSupportAfterOpen(d); };
}

// Asks only once the row is already being inserted, so anything but Yes has to take the row back
// with cancel. P_SYS is set after that test, when there is still a row to write to.
void TDM::ColorsAfterInsert(DataSet &ds)
{
    if (vh::ui::messageBox(QStringLiteral("Добавить запись?"), QStringLiteral("Новая запись"),
                           vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes) {
        ds.cancel();
        return;
    }
    SetField(ds, "P_SYS", ProfSysId());
}

void TDM::ColorsAfterPost(DataSet &ds)
{
    try {
        ColorsU.ApplyUpdates(); // commits TrW
    } catch (const vh::db::DbError &) {
        ProfsPostError(ds);
    }
    // CurrentId is evaluated before ReopenAt closes the set, so the cursor can return to the
    // posted colour.
    ReopenAt(ds, CurrentId(ds));
    // Both lookups are reopened after the apply so that their lists show the change.
    Reopen(ColorsLookup);
    Reopen(DopColLookup);
}

void TDM::CostGroupsAfterPost(DataSet &ds)
{
    // Apply comes first, so that CGLookup is reread after the change has been sent.
    Apply(ds, true);
    Reopen(CGLookup);
}

void TDM::GlassNStandBeforeDelete(DataSet &ds)
{
    // Ranges with AUTO_CRT 1 are kept: throwing from beforeDelete stops the delete before the row
    // is touched.
    if (ds.fieldByName(QStringLiteral("AUTO_CRT")).asInteger() == 1)
        throw vh::db::DbError(QStringLiteral("Нельзя удалить автоматически созданный диапазон."));
}

void TDM::GlassNStandAfterPost(DataSet &ds)
{
    try {
        GNStandU.ApplyUpdates(); // commits TrW
    } catch (const vh::db::DbError &error) {
        if (vh::db::Database::isConnectionLost(error))
            ConnectionLost();
        // Rethrown for a lost connection as well, if ConnectionLost returns. Leaving here skips
        // the reopen below.
        throw;
    }
    ReopenAt(ds, CurrentId(ds));
}

void TDM::PrnInvoceApply(DataSet &ds)
{
    try {
        FurCompon_PrnInvoceU.ApplyUpdates(); // commits TrW
    } catch (const vh::db::DbError &error) {
        if (vh::db::Database::isConnectionLost(error))
            ConnectionLost();
        // As with ProfsPostError, only the failed statement was undone: TrW keeps the rest.
        ds.cancelUpdates();
        // The error ends with this message and is not rethrown, so the code that posted goes on as
        // after a success.
        vh::ui::messageBox(QStringLiteral("Ошибка работы c Базой Данных!"), QStringLiteral("Ошибка"),
                           vh::ui::MbOk | vh::ui::MbIconError);
    }
}

void TDM::PrnInvoceNewRecord(DataSet &ds)
{
    // The line is tied to the component current at this moment; it starts with a count of 1 and no
    // colour flag.
    SetField(ds, "FUR_COMP_ID", CurrentId(FurCompon));
    SetField(ds, "IS_COLOR", 0);
    SetField(ds, "CNT", 1);
}

// GlSupportGrp holds a copy of query rows, so its post alone stores nothing. The SUPPORT flag of
// the posted row is turned into a statement on the database: with SUPPORT 1, size 4 and type 7
// AddGlSupport runs for the current supplier, with SUPPORT 0 DelGlSupport runs with the same three
// values.
void TDM::GlSupportGrpAfterPost(DataSet &ds)
{
    const int32_t type = ds.fieldByName(QStringLiteral("GL_TYPE_ID")).asInteger();
    const int32_t size = ds.fieldByName(QStringLiteral("SZ")).asInteger();
    // A row without a type or a size names no combination to add or delete.
    if (type == 0 || size == 0)
        return;
    const bool supported = ds.fieldByName(QStringLiteral("SUPPORT")).asInteger() != 0;
    vh::db::QueryDataSet &statement = supported ? AddGlSupport : DelGlSupport;
    statement.setParam(QStringLiteral("PROVIDER"), GlassProvId());
    statement.setParam(QStringLiteral("GLASS_SZ"), size);
    statement.setParam(QStringLiteral("GLASS"), type);
    // A failure undoes this change alone; the other editors' changes stay in TrW.
    try {
        RunUndoable([&] { statement.execSql(); });
    } catch (const std::exception &error) {
        if (vh::db::Database::isConnectionLost(error))
            ConnectionLost();
        // Leaves before the commit, so a failed statement does not commit what else is waiting in
        // TrW.
        return;
    }
    // Commits the whole transaction, including changes other editors have left in TrW.
    TrW.commit();
}

void TDM::OpenGlSupportGrp(int32_t prov, int32_t expnd)
{
    GlSupportGrpSource.close();
    GlSupportGrpSource.setParam(QStringLiteral("PROV"), prov);
    GlSupportGrpSource.setParam(QStringLiteral("EXPND"), expnd);
    GlSupportGrpSource.open();
    // The rows are copied out, so the source query can be closed at once and the copy edited
    // without it.
    GlSupportGrp.copyFrom(GlSupportGrpSource);
    GlSupportGrpSource.close();
}
