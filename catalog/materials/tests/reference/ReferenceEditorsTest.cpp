#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/reference/ColorSettings.h"
#include "catalog/materials/reference/ColorsCompat.h"
#include "catalog/materials/reference/Constr.h"
#include "catalog/materials/reference/DeltaWeld.h"
#include "catalog/materials/reference/GlassTpEdit.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using vh::db::Value;

namespace {

class ReferenceEditorsTest : public vh::test::CatalogTest {
protected:
    TfrColorsCompat &compat()
    {
        start();
        compatFrame = std::make_unique<TfrColorsCompat>(*dm);
        compatFrame->RefreshData();
        return *compatFrame;
    }

    // A constructive 9001 of type PROF without composition.
    Tfr_Constr &constr(QStringList rows = {})
    {
        rows.prepend("insert into PROFILE (ID, DESCR, PURP, CONSTRUCT, COST_GROUP, UNITS) "
                     "values (9001, 'Конструктив', 'PROF', 1, 2, 1000)");
        prepare(rows);
        start();
        constrFrame = std::make_unique<Tfr_Constr>(*dm);
        constrFrame->RefreshData();
        EXPECT_TRUE(constrFrame->Constr.locate("ID", Value(9001)));
        return *constrFrame;
    }

    // The picker answered with OK on the material, or cancelled.
    void pick(int32_t material)
    {
        ui.answerModal(material ? vh::ui::mrOk : vh::ui::mrCancel, [material](QObject *form) {
            auto *picker = qobject_cast<Tf_Profile *>(form);
            ASSERT_NE(picker, nullptr);
            picker->FormShow();
            picker->Materials.locate("ID", Value(material));
        });
    }

    std::unique_ptr<TfrColorsCompat> compatFrame;
    std::unique_ptr<Tfr_Constr> constrFrame;
};

} // namespace

// Both sides need a colour, a paint or a standard colour; the kind comes first, then the source,
// then the compatible side, each refused with its own text before the next is looked at.
TEST_F(ReferenceEditorsTest, CompatibilityChecksTheKindThenBothSides)
{
    TfrColorsCompat &f = compat();
    const int rows = f.List.recordCount();
    struct Case {
        const char *Name;
        bool Kind, Source, Compatible;
        const char *Refusal;
    } cases[] = {
        {"no kind", false, true, true, "Тип не выбран."},
        {"kind only", true, false, false, "Исходый цвет не выбран."},
        {"no compatible side", true, true, false, "Совместимый цвет не выбран."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ui.answer(vh::ui::IdOk);
        f.ClearCompatEdit();
        if (c.Kind)
            f.cbSides->Choose(Value(19));
        if (c.Source)
            f.cbWdColor->Choose(Value(760));
        if (c.Compatible)
            f.cbCColor->Choose(Value(10));
        f.btAdd->click();
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_EQ(ui.messages().last().text, QString::fromUtf8(c.Refusal));
        EXPECT_EQ(ui.messages().last().icon(), vh::ui::Icon::Error);
    }
    EXPECT_EQ(committed("select count(*) from COLORS_COMPAT").value(0), QString::number(rows));
}

// A row whose only source is a wood paint is stored by "Добавить" and by "Изменить", the boxes not
// chosen as 0 and empty codes; a double click loads it back.
TEST_F(ReferenceEditorsTest, CompatibilityStoresAWoodPaintAloneOnEitherButton)
{
    TfrColorsCompat &f = compat();
    f.cbSides->Choose(Value(17));
    f.cbWdColor->Choose(Value(761));
    f.cbCKras->Choose(Value("9016"));
    f.btAdd->click();
    const QString newest = "select SIDES, COLOR, WD_COLOR, KRAS, C_COLOR, C_WD_COLOR, C_KRAS from COLORS_COMPAT "
                           "where ID = (select max(ID) from COLORS_COMPAT)";
    EXPECT_EQ(committed(newest), QStringList({"17|0|761||0|0|9016"}));
    EXPECT_EQ(f.cbSides->currentIndex(), -1) << "the panel is emptied";

    const int32_t id = committed("select max(ID) from COLORS_COMPAT").value(0).toInt();
    f.RefreshData();
    ASSERT_TRUE(vh::test::doubleClickRowOf(*f.tvList, f.List, id));
    EXPECT_EQ(f.cbWdColor->Chosen().asInt(), 761);
    EXPECT_TRUE(f.cbColor->Chosen().isNull()) << "0 chooses nothing";
    f.cbWdColor->Choose(Value(762));
    f.btUpd->click();
    EXPECT_EQ(committed(newest), QStringList({"17|0|762||0|0|9016"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// "Изменить" and "Удалить" on an empty list do nothing and say nothing; a row whose kind is gone
// is not listed but stays.
TEST_F(ReferenceEditorsTest, CompatibilityEmptyListAndMissingKinds)
{
    prepare({"delete from COLORS_COMPAT where SIDES = 19", "delete from COLOR_SIDES where ID = 17"});
    TfrColorsCompat &f = compat();
    EXPECT_TRUE(f.List.isEmpty());
    f.cbSides->Choose(Value(0));
    f.cbColor->Choose(Value(1));
    f.cbCColor->Choose(Value(2));
    f.btUpd->click();
    f.btDel->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(committed("select count(*) from COLORS_COMPAT where SIDES = 17"), QStringList({"3"}));
}

// A new constructive takes the price group of the smallest ID and zero prices; its units follow
// its type's unit letter.
TEST_F(ReferenceEditorsTest, NewConstructivesTakeDefaultsAndUnitsOfTheirType)
{
    prepare({"insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('KVM', 'Площадь', 'S')"});
    Tfr_Constr &f = constr();
    struct Case {
        const char *Purp;
        int Units;
        const char *UnitText;
    } cases[] = {{"PROF", 1000, "м."}, {"FERB", 1, "шт."}, {"KVM", 7, "S"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Purp);
        f.Constr.append();
        EXPECT_EQ(f.Constr.fieldByName("COST_GROUP").asInteger(), 1);
        f.Constr.fieldByName("PURP").setValue(Value(c.Purp));
        f.Constr.fieldByName("DESCR").setValue(Value("Новый"));
        f.Constr.fieldByName("UNITS").setValue(7);
        f.Constr.post();
        const QString id = f.Constr.fieldByName("ID").asString();
        EXPECT_EQ(committed("select UNITS, COST_GROUP, COST_ZKUP, COST_PROD, CONSTRUCT, NORM from PROFILE where ID = " + id),
                  QStringList({QString::number(c.Units) + "|1|0|0|1|0"}));
        EXPECT_EQ(f.Constr.fieldByName("UNT_TEXT").asString(), QString::fromUtf8(c.UnitText));
    }
    EXPECT_EQ(Tfr_Constr::UnitText("K"), "K");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A cancelled picker adds nothing; a chosen material is stored at once with one piece and no
// colour flags; while an invoice line links it, it cannot be deleted.
TEST_F(ReferenceEditorsTest, CompositionRowsArePickedAndGuardedByInvoiceLines)
{
    Tfr_Constr &f = constr();
    pick(0);
    EXPECT_THROW(f.Complect.append(), vh::db::Abort);
    EXPECT_TRUE(f.Complect.isEmpty());
    pick(3);
    f.Complect.append();
    const QString rows = "select IRN_ID, CNT, INT_COL, OUT_COL, FAL_COL, INVERT_COL, CORRECT, NO_RAL, NO_REN from IRON "
                         "where PROF_ID = 9001";
    EXPECT_EQ(committed(rows), QStringList({"3|1|0|0|0|0|0|0|0"}));
    ASSERT_EQ(f.LinkChoice.recordCount(), 1) << "the linked-material choices are read again";
    const int32_t ironId = f.Complect.fieldByName("ID").asInteger();
    EXPECT_EQ(f.LinkChoice.fieldByName("NAME").asString(),
              QString::number(ironId) + "/ " + committed("select coalesce(P.ART, '') || ' ' || P.DESCR || ' (' || "
                                                          "C.DESCR || ')' from PROFILE P join COLORS C on C.ID = "
                                                          "P.COLOR_ID where P.ID = 3")
                                                    .value(0));

    f.PrintInvoce.append();
    EXPECT_EQ(f.PrintInvoce.fieldByName("CONSTR_ID").asInteger(), 9001);
    f.PrintInvoce.fieldByName("PROF_ID").setValue(ironId);
    f.PrintInvoce.fieldByName("DESCR").setValue(Value("Створка"));
    f.PrintInvoce.post();
    EXPECT_EQ(committed("select CONSTR_ID, PROF_ID, DESCR from K_PRINT_INVOCE"),
              QStringList({"9001|" + QString::number(ironId) + "|Створка"}));

    ui.answer(vh::ui::IdOk);
    EXPECT_THROW(f.Complect.deleteRecord(), vh::db::Abort);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нельзя удалить элемент конструктива связанный с отображением в накладной! \n"
                                     " Сначала удалите существующую связь!");
    EXPECT_EQ(ui.messages()[0].caption, "Ошибка");
    EXPECT_EQ(committed("select count(*) from IRON where PROF_ID = 9001"), QStringList({"1"}));

    f.PrintInvoce.deleteRecord();
    f.Complect.deleteRecord();
    EXPECT_EQ(committed("select count(*) from IRON where PROF_ID = 9001"), QStringList({"0"}));
    EXPECT_TRUE(f.LinkChoice.isEmpty());
}

// Deleting a constructive is written at once; a delete the database refuses is rolled back and
// shown with the fixed text.
TEST_F(ReferenceEditorsTest, ConstructiveDeletesAreWrittenAtOnce)
{
    Tfr_Constr &f = constr({"insert into PROFILE (ID, DESCR, PURP, CONSTRUCT, COST_GROUP) "
                            "values (9002, 'Второй', 'PROF', 1, 1)",
                            "create exception NO_DELETE 'занят'", "grant usage on exception NO_DELETE to CATALOG",
                            "create trigger PROFILE_BD9 for PROFILE before delete as begin "
                            "if (old.ID = 9002) then exception NO_DELETE; end"});
    f.Constr.deleteRecord();
    EXPECT_EQ(committed("select count(*) from PROFILE where ID = 9001"), QStringList({"0"}));
    ASSERT_TRUE(f.Constr.locate("ID", Value(9002)));
    ui.answer(vh::ui::IdOk);
    EXPECT_THROW(f.Constr.deleteRecord(), vh::db::Abort);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Ошибка работы c Базой Данных!");
    EXPECT_EQ(committed("select count(*) from PROFILE where ID = 9002"), QStringList({"1"}));
    EXPECT_FALSE(dm->TrW.isActive());
}

// A correspondence posted without a colour is warned about and still stored; it is there after
// the dialog is closed and opened again; a colour chosen from the type's colours is stored.
TEST_F(ReferenceEditorsTest, ColourCorrespondenceIsStoredOnEveryPost)
{
    start();
    {
        Tf_ColorSettings d(*dm);
        d.Links.append();
        d.Links.fieldByName("STANDART_COLOR_ID").setValue(11);
        d.Links.fieldByName("PURP").setValue(Value("PROF"));
        ui.answer(vh::ui::IdOk);
        d.Links.post();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Не выбран стандартный цвет!");
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
    }
    const QString row = "select PURP, COLOR_ID from K_COLOR_LINK where STANDART_COLOR_ID = 11";
    EXPECT_EQ(committed(row), QStringList({"PROF|0"}));

    Tf_ColorSettings d(*dm);
    ASSERT_TRUE(d.Links.locate("STANDART_COLOR_ID", Value(11)));
    const QString colour = committed("select min(COLOR_ID) from PROFILE where PURP = 'PROF'").value(0);
    ui.answerModal(vh::ui::mrOk, [colour](QObject *form) {
        auto *list = qobject_cast<Tf_Colors *>(form);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->ColorList.locate("ID", Value(colour.toInt())));
    });
    d.ChangeColorClick();
    EXPECT_EQ(committed(row), QStringList({"PROF|" + colour}));

    // Another type drops the colour again.
    d.Links.edit();
    d.Links.fieldByName("PURP").setValue(Value("IRON"));
    ui.answer(vh::ui::IdOk);
    d.Links.post();
    EXPECT_EQ(committed(row), QStringList({"IRON|0"}));
}

// New glass types and groups take their generator's IDs when posted and wait in TrW for the idle
// commit.
TEST_F(ReferenceEditorsTest, GlassTypesAndGroupsAreCommittedByTheIdleCommit)
{
    prepare({"set generator GEN_GLASS_TYPE_GROUPS_ID to 40", "set generator GEN_GLASS_TYPES_ID to 70"});
    start();
    TGlassTpEdit d(*dm);
    d.GlassTGrp.append();
    d.GlassTGrp.fieldByName("DESCR").setValue(Value("Бронированные"));
    d.GlassTGrp.post();
    d.GlassTp.append();
    d.GlassTp.fieldByName("DESCR").setValue(Value("Триплекс"));
    d.GlassTp.fieldByName("ABR").setValue(Value("Т"));
    d.GlassTp.fieldByName("GRP").setValue(41);
    d.GlassTp.post();
    EXPECT_TRUE(dm->TrW.isActive());
    EXPECT_TRUE(committed("select ID from GLASS_TYPES where ID = 71").isEmpty());
    wait(1600);
    EXPECT_EQ(committed("select ID, DESCR, TOP from GLASS_TYPE_GROUPS where ID = 41"), QStringList({"41|Бронированные|N"}));
    EXPECT_EQ(committed("select ID, GRP, NEED_CMNT from GLASS_TYPES where ID = 71"), QStringList({"71|41|N"}));
}

// The material types are neither added nor removed; an edited row is committed at once and stays
// current.
TEST_F(ReferenceEditorsTest, MaterialTypesAreOnlyEdited)
{
    start();
    TfrDopPurps f(*dm);
    f.RefreshData();
    const int rows = f.DopPurps.recordCount();
    EXPECT_THROW(f.DopPurps.append(), vh::db::Abort);
    EXPECT_THROW(f.DopPurps.deleteRecord(), vh::db::Abort);
    EXPECT_EQ(f.DopPurps.recordCount(), rows);
    ASSERT_TRUE(f.DopPurps.locate("ID", Value("SHTP")));
    const int recNo = f.DopPurps.recNo();
    f.DopPurps.edit();
    f.DopPurps.fieldByName("GRP").setValue(Value("Штапики"));
    f.DopPurps.fieldByName("IN_BILL").setValue(0);
    f.DopPurps.post();
    EXPECT_FALSE(dm->TrW.isActive());
    EXPECT_EQ(committed("select GRP, IN_BILL, INVOICE_INWIN from DOP_ELEM_PURPS where ID = 'SHTP'"),
              QStringList({"Штапики|0|1"}));
    EXPECT_EQ(f.DopPurps.fieldByName("ID").asString(), "SHTP");
    EXPECT_EQ(f.DopPurps.recNo(), recNo);
    auto *model = f.tvDopPurps->model();
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
}

// A range needs its start below its end; ranges may overlap and groups share a name; the menu of
// groups is built again once when the dialog goes.
TEST_F(ReferenceEditorsTest, WeldingRangesAndGroups)
{
    start();
    const int fills = window.DeltaWeldMenuFills;
    {
        TfmDeltaWeld d(*dm);
        for (int i = 0; i < 2; ++i) {
            d.edName->setText("  Сварка 90  ");
            d.btGrpAddClick();
        }
        EXPECT_EQ(committed("select count(*) from DELTA_WELD_GRP where DESCR = 'Сварка 90'"), QStringList({"2"}));
        ASSERT_TRUE(d.Groups.locate("ID", Value(1)));
        struct Case {
            const char *Begin, *End, *Delta;
            bool Stored;
        } cases[] = {{"0", "0", "1", false}, {"5", "5", "1", false}, {"7", "3", "1", false}, {"", "3", "1", false},
                     {"0", "1", "2,5", true}, {"0", "60", "1.25", true}};
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.Begin) + "-" + c.End);
            const QString before = committed("select count(*) from DELTA_WELD where GRP_ID = 1").value(0);
            if (!c.Stored)
                ui.answer(vh::ui::IdOk);
            d.edBeg->setText(c.Begin);
            d.edEnd->setText(c.End);
            d.edDelta->setText(c.Delta);
            d.btRngAddClick();
            const int after = committed("select count(*) from DELTA_WELD where GRP_ID = 1").value(0).toInt();
            EXPECT_EQ(after, before.toInt() + (c.Stored ? 1 : 0));
            if (!c.Stored) {
                EXPECT_EQ(ui.messages().last().text, "Данные заполнены не полностью.");
            }
        }
        EXPECT_EQ(committed("select ANGLE_BEG, ANGLE_END, cast(DELTA * 100 as integer) from DELTA_WELD "
                            "where GRP_ID = 1 and ANGLE_END in (1, 60) order by ANGLE_END"),
                  QStringList({"0|1|250", "0|60|125"}));
        EXPECT_EQ(window.DeltaWeldMenuFills, fills);
    }
    EXPECT_EQ(window.DeltaWeldMenuFills, fills + 1);
    EXPECT_EQ(window.DeltaWeldMenu.size(), 3);
}
