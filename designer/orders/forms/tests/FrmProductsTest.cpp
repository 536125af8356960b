/*
 * Exercises the product presets window in its two modes: editing a user's own list of presets, and
 * choosing a preset for a given target product. Tests put presets into the user's file through
 * TProductPresets or add them through the form's buttons, then compare the tree, the fields and
 * the file read back. The form depends on database modules from GlassFixture and on two helper
 * dialogs owned by the fixture, so creation and destruction order matters. Message boxes are
 * answered by a ScriptedUi, whose answers are queued before the click that raises the question.
 */
#include "designer/orders/forms/FrmProducts.h"

#include "designer/hardware/forms/SetDopParFrm.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"
#include "designer/util/InstallFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The presets window of user "anna" on the demo copy, her configuration and installation folders
// temporary; the editor starts from PVC system 1 (white, bead style 1, a 24 mm unit), the wooden
// system 2 and the wood-aluminium system 12.
class FrmProductsTest : public GlassFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: productLinks() hands out pointers to the base, colorDM and
        // furDM it provides.
        GlassFixture::SetUp();
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        // ConstrPath is a global shared with other tests in the program, so its old value is kept
        // and put back in TearDown().
        savedConstrPath = ConstrPath;
        ConstrPath = dir.filePath("install");
    }
    void TearDown() override
    {
        // The links given to the form hold raw pointers to the two helper dialogs, so the form is
        // destroyed before them, and they before the data modules of the base fixture.
        form.reset();
        furDialog.reset();
        shtpRez.reset();
        ConstrPath = savedConstrPath;
        qunsetenv("XDG_CONFIG_HOME");
        GlassFixture::TearDown();
    }

    // Each call replaces both helper dialogs. A form built from an earlier call's links must not
    // be used after that, since its pointers lead to the destroyed ones.
    TProductsLinks productLinks()
    {
        TProductsLinks result;
        result.Glass = links();
        shtpRez = std::make_unique<TfmSetShtpRez>(*furDM, *base, nullptr);
        furDialog = std::make_unique<TSetDopParFrm>(*furDM, nullptr);
        result.Prof = {base.get(), colorDM.get(), furDM.get(), shtpRez.get(), furDialog.get()};
        result.Login = "anna";
        const int32_t systems[] = {1, 2, 12};
        for (int i = 0; i < 3; ++i) {
            // The slot is the material number less one: material 1 with system 1 in slot 0, 2 with
            // 2 in slot 1, 3 with 12 in slot 2.
            TProduct &d = result.Defaults[size_t(i)];
            d.Material = i + 1;
            d.ProfSys = systems[i];
            d.Color = 1;
            d.ShtapikStyle = 1;
            // Two 4 mm panes around a 16 mm gap: 4 + 16 + 4 = 24 mm, the PackSize that the presets
            // carry.
            d.Glass = Unit(1, {4, 4, 0}, {16, 0});
        }
        return result;
    }
    TfrmProducts &settings()
    {
        form = std::make_unique<TfrmProducts>(productLinks(), nullptr);
        // FormShow() is called directly, so the form fills itself without appearing on screen.
        // That is why the tests ask isVisibleTo() rather than isVisible().
        form->FormShow();
        return *form;
    }
    static TProduct preset(const QString &name, int32_t material)
    {
        TProduct p;
        p.Name = name;
        p.Material = material;
        // Uses the same pairing of material and system as productLinks(): 1 with 1, 2 with 2, 3
        // with 12.
        p.ProfSys = material == 1 ? 1 : material == 2 ? 2 : 12;
        p.Color = 1;
        p.ShtapikStyle = 1;
        p.Glass = Unit(1, {4, 4, 0}, {16, 0});
        p.PackSize = 24;
        return p;
    }
    // Flattens the tree depth first, so a group's line comes before its children, which get a
    // leading dot. The const_cast is there because the iterator takes a non-const tree; nothing is
    // changed.
    static QStringList tree(const QTreeWidget &view)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&view)); *it; ++it)
            lines << ((*it)->parent() ? "." : "") + (*it)->text(0);
        return lines;
    }

    QTemporaryDir dir;
    QString savedConstrPath;
    std::unique_ptr<TfmSetShtpRez> shtpRez;
    std::unique_ptr<TSetDopParFrm> furDialog;
    std::unique_ptr<TfrmProducts> form;
};

TEST_F(FrmProductsTest, PresetsAreGroupedByMaterialAndChooseModeShowsTheTargetsAlone)
{
    {
        // The presets are saved under the login that productLinks() passes, so the form finds them
        // when it opens.
        TProductPresets file("anna");
        for (const TProduct &p : {preset("Дуб", 2), preset("Белое", 1), preset("Алюм", 3), preset("Бук", 2)})
            file.List.push_back(std::make_unique<TProduct>(p));
        // Otherwise the two wooden presets would differ by name alone, which adding in the form
        // treats as the same product.
        file.List[3]->Color = 2;
        ASSERT_TRUE(file.SaveProducts());
    }
    vh::ui::ScriptedUi ui;
    TfrmProducts &f = settings();
    EXPECT_EQ(f.windowTitle(), "Настройка продуктов");
    // Groups stand in the order their material first occurs in the list: wood, PVC,
    // wood-aluminium. The fourth preset joins the first group instead of opening another.
    EXPECT_EQ(tree(*f.tvProducts), QStringList({"Дерево", ".Дуб", ".Бук", "ПВХ", ".Белое", "Дерево-ал", ".Алюм"}));
    EXPECT_EQ(f.SelectedPreset(), f.Presets.List[0].get()) << "the first preset is selected";
    EXPECT_EQ(f.edName->text(), "Дуб");
    // The tab index is the material less one, so wood, material 2, is tab 1.
    EXPECT_EQ(f.MaterialSelect->currentIndex(), 1);

    TProduct target;
    target.Name = "Позиция 3";
    target.Material = ProductMaterial::WoodAlum;
    target.Kras = "1@2@";
    // Passing a target switches the form to choose mode, and the choice is written into that
    // object. The assignment also destroys the first form, so f is not used from here on.
    form = std::make_unique<TfrmProducts>(productLinks(), nullptr, target);
    form->FormShow();
    EXPECT_EQ(form->windowTitle(), "Выбор продукта");
    EXPECT_EQ(form->btSave->text(), "Выбрать");
    EXPECT_FALSE(form->btAdd->isVisibleTo(form.get()));
    EXPECT_TRUE(form->edName->isReadOnly());
    EXPECT_EQ(tree(*form->tvProducts), QStringList({"Дерево-ал", ".Алюм"}));
    // The target's material is fixed: only its own tab, index 2 for wood-aluminium, may be
    // entered.
    EXPECT_FALSE(form->MaterialSelectChanging(0));
    EXPECT_TRUE(form->MaterialSelectChanging(2));
    form->tvProducts->setCurrentItem(form->tvProducts->topLevelItem(0)->child(0));
    form->btSave->click();
    EXPECT_EQ(form->result(), vh::ui::mrOk);
    EXPECT_EQ(target.ProfSys, 12);
    // The construction comes from the preset, while the target keeps its own name and Kras.
    EXPECT_EQ(target.Name, "Позиция 3");
    EXPECT_EQ(target.Kras, "1@2@");
}

TEST_F(FrmProductsTest, AddingNeedsANameAndRefusesAPresetDifferingOnlyByName)
{
    vh::ui::ScriptedUi ui;
    TfrmProducts &f = settings();
    EXPECT_TRUE(f.Presets.List.empty());
    EXPECT_EQ(f.MaterialSelect->currentIndex(), 0);
    EXPECT_FALSE(f.btSaveEdit->isVisibleTo(&f));

    // Queued before the click, because the message is raised and answered inside click().
    ui.answer(vh::ui::IdOk);
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Введите название продукта");

    f.edName->setText("  Стандарт  ");
    f.btAdd->click();
    ASSERT_EQ(f.Presets.List.size(), 1u);
    // Refers to the object owned by the list. It stays valid to the end, since the second add is
    // refused and nothing is deleted.
    const TProduct &added = *f.Presets.List[0];
    EXPECT_EQ(added.Name, "Стандарт");
    EXPECT_EQ(added.Material, ProductMaterial::Pvc);
    EXPECT_EQ(added.ProfSys, 1);
    EXPECT_EQ(added.PackSize, 24);
    EXPECT_EQ(added.Glass.PckTp, 1);
    EXPECT_NE(added.Glass.IdShtp, 0) << "the bead of system 1 for 24 mm";
    EXPECT_TRUE(f.Modified());
    EXPECT_EQ(tree(*f.tvProducts), QStringList({"ПВХ", ".Стандарт"}));
    EXPECT_TRUE(f.btSaveEdit->isVisibleTo(&f));

    ui.answer(vh::ui::IdOk);
    // Only the name changes, so the product still equals the stored one and is refused.
    f.edName->setText("Другое имя");
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, "Уже есть такой продукт");
    EXPECT_EQ(f.Presets.List.size(), 1u);

    // Saved into her own file, which reads back the same.
    f.btSave->click();
    TProductPresets back("anna");
    ASSERT_TRUE(back.LoadProducts());
    ASSERT_EQ(back.List.size(), 1u);
    EXPECT_TRUE(TProduct::Equals(*back.List[0], added));
    EXPECT_FALSE(f.Modified());
}

TEST_F(FrmProductsTest, DeletingAllAsksFirstAndClosingAsksToSaveChanges)
{
    {
        TProductPresets file("anna");
        file.List.push_back(std::make_unique<TProduct>(preset("Белое", 1)));
        ASSERT_TRUE(file.SaveProducts());
    }
    vh::ui::ScriptedUi ui;
    TfrmProducts &f = settings();
    // The refusal comes first to show that the list survives it; the same command is then repeated
    // with Yes.
    ui.answer(vh::ui::IdNo);
    f.miDeleteAll->trigger();
    EXPECT_EQ(f.Presets.List.size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Очистить данные всех продуктов?");
    EXPECT_EQ(ui.messages()[0].defaultButton(), 1);
    ui.answer(vh::ui::IdYes);
    f.miDeleteAll->trigger();
    EXPECT_TRUE(f.Presets.List.empty());
    EXPECT_TRUE(tree(*f.tvProducts).isEmpty());

    ui.answer(vh::ui::IdYes);
    f.close();
    EXPECT_EQ(ui.messages().back().text, "Данные были изменены.\nСохранить изменения?");
    // The file was written at the start of the test, so its absence shows that saving the emptied
    // list removed it.
    EXPECT_FALSE(QFile::exists(f.Presets.ProductsFileName(true))) << "an empty list deletes her file";
}

} // namespace
