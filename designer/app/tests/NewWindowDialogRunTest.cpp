// The new-window parameters dialog in the running designer: what it starts from, what it keeps
// as defaults, its checks, and the positions made through it.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/core/LocalSettings.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/testing/LaidOut.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// The unit a glass frame shows: its layout, pane and spacer sizes, and supplier.
QString UnitText(const TGlassFrm &frame)
{
    TGlassDescr d;
    frame.GetGlassDescr(d);
    return QStringLiteral("%1: %2-%3-%4 p%5 s%6")
        .arg(d.PckTp)
        .arg(d.GlsSz[0])
        .arg(d.FlrSz[0])
        .arg(d.GlsSz[1])
        .arg(d.GlsTp[0])
        .arg(d.IdProv);
}

class NewWindowDialogRunTest : public RunningDesigner {
protected:
    static std::unique_ptr<TForm3> dialog(TForm1 &form, bool fresh = true, bool askCount = true)
    {
        auto d = std::make_unique<TForm3>(form.State, TForm3::THost{}, fresh, askCount, TProfFrameLinks::Program(),
                                          TGlassFrmLinks::Program(), &form);
        d->SetTemplateMode(true);
        return d;
    }
};

} // namespace

// Without stored defaults every page gets the one-chamber 4-16-4 unit with the supplier found for
// it; glass attributes without "prof" count as no defaults; stored ones take the supplier found
// unless the database keeps the stored one.
TEST_F(NewWindowDialogRunTest, ThePagesStartFromTheStoredDefaultsOrTheBuiltInUnit)
{
    struct Case {
        const char *name;
        bool storeProf;
        uint8_t keepSupplier;
        QString units; // the three frames
        bool defaultsSet;
        int32_t defaultSupplier;
    } cases[] = {
        {"nothing stored", false, 0, "1: 4-16-4 p1 s1|1: 4-16-4 p1 s1|1: 4-16-4 p1 s1", false, 0},
        {"glass without a profile system", false, 1, "1: 4-16-4 p1 s1|1: 4-16-4 p1 s1|1: 4-16-4 p1 s1", false, 0},
        {"stored, supplier found again", true, 0, "1: 4-12-4 p1 s1", true, 1},
        // The frame shows only a supplier it lists; the defaults keep the stored one.
        {"stored, supplier kept", true, 1, "1: 4-12-4 p1 s1", true, 77},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        QStringList units;
        bool defaultsSet = !c.defaultsSet;
        int32_t supplier = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          for (const auto &[name, value] :
                               std::initializer_list<std::pair<const char *, int32_t>>{{"glassed", 1},
                                                                                       {"gls1", 1},
                                                                                       {"gls2", 1},
                                                                                       {"sz1", 4},
                                                                                       {"sz2", 4},
                                                                                       {"flr1", 1},
                                                                                       {"flrSz1", 12},
                                                                                       {"pckTp", 1},
                                                                                       {"prov", 77}})
                              if (c.name != cases[0].name)
                                  LocalSettings->SetDefsInt(QLatin1String(name), value);
                          if (c.storeProf)
                              LocalSettings->SetDefsInt(QStringLiteral("prof"), 1);
                          SV_GL_PROV = c.keepSupplier;
                          auto d = dialog(form);
                          d->Prepare();
                          const int frames = c.storeProf ? 1 : 3;
                          for (TGlassFrm *f : {d->GlassFrm1, d->GlassFrm2, d->GlassFrm3})
                              if (units.size() < frames)
                                  units << UnitText(*f);
                          defaultsSet = form.State.DefaultParamsSet;
                          supplier = form.State.WindowDefaults.Glass.IdProv;
                      }),
                  0);
        EXPECT_EQ(units.join(QLatin1Char('|')), c.units);
        EXPECT_EQ(defaultsSet, c.defaultsSet);
        EXPECT_EQ(supplier, c.defaultSupplier);
    }
    SV_GL_PROV = 0;
}

// The markup typed is held within the user's limits, shown with two decimals.
TEST_F(NewWindowDialogRunTest, TheMarkupIsHeldWithinTheUsersLimits)
{
    ScriptedUi ui;
    QStringList shown;
    QList<double> stored;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.MIN_CHRG = 5;
                      form.State.MAX_CHRG = 20;
                      auto d = dialog(form);
                      for (const char *typed : {"3", "12,5", "25"}) {
                          d->edNacen->setText(QLatin1String(typed));
                          d->edNacenPropertiesChange();
                          shown << d->edNacen->text();
                          stored << form.State.Markup;
                      }
                  }),
              0);
    EXPECT_EQ(shown, (QStringList{QLocale().toString(5.0, 'f', 2), "12,5", QLocale().toString(20.0, 'f', 2)}));
    EXPECT_EQ(stored, (QList<double>{5, 12.5, 20}));
}

// Another page than the material of the defaults drops them; "По умолчанию" on the
// wood-aluminium page stores its section and the page, where the next fresh dialog opens.
TEST_F(NewWindowDialogRunTest, ThePageAndTheStoredDefaultsFollowTheMaterial)
{
    ScriptedUi ui;
    bool keptOnPvc = false, keptOnWood = true;
    int32_t page = -1, storedProf = -1, nextIndex = -1, nextMaterial = -1;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      {
                          auto d = dialog(form);
                          d->Prepare();
                          form.State.DefaultParamsSet = true;
                          form.State.WindowDefaults.Material = 1;
                          form.State.WindowDefaults.Letter = 'P';
                          d->MaterialSelect->setCurrentIndex(0);
                          keptOnPvc = form.State.DefaultParamsSet;
                          d->MaterialSelect->setCurrentIndex(1);
                          keptOnWood = form.State.DefaultParamsSet;
                          d->MaterialSelect->setCurrentIndex(2);
                          ui.answer(vh::ui::IdOk);
                          d->Button3Click();
                      }
                      LocalSettings->GetDefsInt(QStringLiteral("active_page"), page);
                      LocalSettings->GetWoodAlumDefsInt(QStringLiteral("prof"), storedProf);
                      form.State.DefaultParamsSet = false;
                      auto next = dialog(form);
                      nextIndex = next->MaterialSelect->currentIndex();
                      nextMaterial = next->GetMaterial();
                  }),
              0);
    EXPECT_TRUE(keptOnPvc);
    EXPECT_FALSE(keptOnWood);
    EXPECT_EQ(page, 2);
    EXPECT_NE(storedProf, -1);
    EXPECT_EQ(nextIndex, 2);
    EXPECT_EQ(nextMaterial, 3);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Использовать параметры по умолчанию?"));
}

// A system whose suppliers exclude the unit's refuses the confirmation and the dialog stays; a
// cancelled count keeps it open too.
TEST_F(NewWindowDialogRunTest, AConfirmationNeedsAnAllowedSupplierAndACount)
{
    struct Case {
        const char *name;
        int32_t supplier; // chosen by hand; 0 the one found
        bool countAsked;
        int result;
        const char *message;
    } cases[] = {
        {"a foreign supplier", 77, false, 0,
         "Выбранный стеклопакет не совместим с выбранной системой профиля! Выберите другие параметры позиции"},
        {"the count cancelled", 0, true, 0, ""},
    };
    prepare({"insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (900, 1, 'PACK_PROV_ENABLE', 1)"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        int result = -1;
        int32_t profSys = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          // The demo's bead: style 1 for 24 mm in white.
                          form.State.WindowDefaults.IdShtpStyle = 1;
                          auto d = dialog(form);
                          d->Prepare();
                          d->PInf->SetColor(1);
                          profSys = d->GetProfSys();
                          if (c.supplier) {
                              TGlassDescr unit;
                              d->GlassFrm1->GetGlassDescr(unit);
                              unit.IdProv = c.supplier;
                              unit.ProvSet = 1;
                              d->GlassFrm1->ShowSupplier(unit);
                          }
                          if (*c.message)
                              ui.answer(vh::ui::IdOk);
                          if (c.countAsked)
                              ui.answerModal(vh::ui::mrCancel);
                          d->Button2Click(d->Button2);
                          result = d->result();
                      }),
                  0);
        EXPECT_EQ(profSys, 1);
        EXPECT_EQ(result, c.result);
        const qsizetype messages = *c.message ? 1 : 0;
        ASSERT_EQ(ui.messages().size(), messages);
        if (messages) {
            EXPECT_EQ(ui.messages()[0].text, c.message);
        }

        EXPECT_EQ(ui.forms().size(), c.countAsked ? 2 : 1) << "the login, then the count";
    }
}

// The dialog shown at the size its layout asks for gives the profile-system panel of each page
// the room its controls need, beside the glass unit frame.
TEST_F(NewWindowDialogRunTest, EachPageShowsItsProfilePanelWhole)
{
    ScriptedUi ui;
    QStringList faults;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      auto d = dialog(form);
                      d->Prepare();
                      d->show();
                      const QWidget *const panels[] = {d->PInf, d->PWInf, d->PWAInf};
                      for (int page = 0; page < 3; ++page) {
                          d->MaterialSelect->setCurrentIndex(page);
                          d->layout()->activate();
                          const QWidget *panel = panels[page];
                          if (panel->width() < panel->minimumSizeHint().width() || panel->width() < 200)
                              faults << QStringLiteral("page %1: panel %2 wide").arg(page).arg(panel->width());
                          faults << vh::test::CrampedControls(panel);
                      }
                  }),
              0);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// A refusal answers each confirmation, also while an open order logs its messages so that an
// opening asks each question once: the user who chose again must hear why once more.
TEST_F(NewWindowDialogRunTest, ARefusalIsShownAtEveryConfirmation)
{
    const QString noBead =
        QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета.");
    const struct {
        const char *name;
        void (TForm3::*confirm)();
    } cases[] = {
        {"a template", nullptr},
        {"a block window", &TForm3::Button5Click},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        int result = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          // An order's opening or creation starts the log.
                          ResetMsgLog(false);
                          auto d = dialog(form);
                          d->Prepare();
                          // A unit thicker than any bead of the demo.
                          TGlassDescr unit;
                          d->GlassFrm1->GetGlassDescr(unit);
                          unit.FlrSz[0] = 60;
                          d->GlassFrm1->ShowSupplier(unit);
                          ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
                          for (int click = 0; click < 2; ++click)
                              c.confirm ? (d.get()->*c.confirm)() : d->Button2Click(d->Button2);
                          result = d->result();
                          ResetMsgLog(true);
                      }),
                  0);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(ui.messages().size(), 2);
        for (const auto &message : ui.messages())
            EXPECT_EQ(message.text, noBead);
    }
}

// A PVC profile system that draws no arcs hides the shape plug-ins' tab; another shows it.
TEST_F(NewWindowDialogRunTest, TheShapeTabFollowsThePvcSystemsGeometry)
{
    struct Case {
        const char *name;
        const char *param; // of system 1, none when empty
        bool shown;
    } cases[] = {{"no geometry limits", "", true},
                 {"arcs excluded", "GEOM_ARC", false},
                 {"obliques excluded", "GEOM_OBLIQUE", false}};
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false)) {
            startAgain();
            writeSettledSettings();
        }
        if (*c.param)
            prepare({QString("insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (901, 1, '%1', 1)")
                         .arg(c.param)});
        ScriptedUi ui;
        bool shown = !c.shown;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          auto d = dialog(form);
                          d->Prepare();
                          d->PInf->SetProfSys(1);
                          shown = d->GmtrFrame1->PageControl1->isTabVisible(1);
                      }),
                  0);
        EXPECT_EQ(shown, c.shown);
    }
}
