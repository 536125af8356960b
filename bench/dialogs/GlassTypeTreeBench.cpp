// The glass-type dialog's tree rebuilt as its list of types opens again (at every change of
// thickness or supplier): 2 000 types of one supplier and thickness in 40 groups, every tenth
// group a TOP group, and ten types often used.
#include "bench/hardware/DemoModules.h"
#include "designer/ui/dialogs/glass/GlassTpFrm.h"
#include "platform/db/Statement.h"

#include <benchmark/benchmark.h>

namespace {

// Type i goes to group i mod 40, which gives each group 50 types.
constexpr int Types = 2000;
constexpr int Groups = 40;

// Sends all rows as one block that loops inside the database engine: 40 groups, 2,000 types with a
// provider row each, and 10 glasses, 4,050 inserts in a single execute.
void AddTypes(TOVBase &base)
{
    // The first arg replaces %1 in both places, the group loop's limit and the mod that spreads
    // the types, so the types refer only to groups the block has inserted.
    vh::db::Statement block(base.TrW,
                            QStringLiteral("execute block as\n"
                                           "declare i integer = 0;\n"
                                           "begin\n"
                                           "  while (i < %1) do begin\n"
                                           "    insert into GLASS_TYPE_GROUPS (ID, DESCR, TOP)\n"
                                           "    values (1000 + :i, 'Группа ' || :i, iif(mod(:i, 10) = 0, 'Y', 'N'));\n"
                                           "    i = i + 1;\n"
                                           "  end\n"
                                           "  i = 0;\n"
                                           "  while (i < %2) do begin\n"
                                           "    insert into GLASS_TYPES (ID, DESCR, ABR, GRP)\n"
                                           "    values (1000 + :i, 'Стекло ' || :i, 'С' || :i, 1000 + mod(:i, %1));\n"
                                           "    insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS, COST)\n"
                                           "    values (1000 + :i, 1, 4, 1000 + :i, 100);\n"
                                           "    if (i < 10) then\n"
                                           "      insert into GLASSES (ID, GTYPE1) values (1000 + :i, 1000 + :i);\n"
                                           "    i = i + 1;\n"
                                           "  end\n"
                                           "end")
                                .arg(Groups)
                                .arg(Types));
    // The block's variables are no statement parameters.
    block.setParamCheck(false);
    block.execute();
    // Committed so that queries running in another transaction can see the rows.
    base.TrW.commit();
}

void RebuildGlassTypeTree(benchmark::State &state)
{
    DemoModules modules;
    TOVBase &base = *modules.base;
    AddTypes(base);
    TGlassTpFrm dialog(base);
    // The last type inserted, 2999. It belongs to group 1039, since 1999 mod 40 is 39, so it is
    // neither in a TOP group nor among the ten types used in glasses.
    dialog.PresetType = 1000 + Types - 1;
    // Closed before the parameters change, as they take effect when the query opens. The values 1
    // and 4 are the PROVIDER and GLASS_SZ of the inserted rows; with others the 2,000 types would
    // not be selected.
    base.GlassTp.close();
    base.GlassTp.setParam(QStringLiteral("PROV"), 1);
    base.GlassTp.setParam(QStringLiteral("SZ"), 4);
    base.GlassTp.open();
    // The dialog and its open query are reused, so the figure holds repeated FormShow calls and
    // not the dialog's construction.
    for (auto _ : state)
        dialog.FormShow();
    state.SetLabel("target 20 ms");
}
BENCHMARK(RebuildGlassTypeTree)->Unit(benchmark::kMillisecond);

} // namespace
