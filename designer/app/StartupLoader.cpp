#include "designer/app/StartupLoader.h"

#include "common/files/FileCont.h"
#include "designer/app/PlugIn.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/ColorDM.h"
#include "designer/data/DMMain.h"
#include "designer/data/OVBase.h"
#include "designer/data/ProfSysPrm.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/forms/SetDopParFrm.h"
#include "designer/model/DataModules.h"
#include "designer/model/forms/FalshConstrFrm.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/CalendarFrm.h"
#include "designer/orders/forms/MesMngr.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PaintSurchargeCalc.h"
#include "designer/reports/fixed/OrderRep.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/PreviewFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PrgrFrm.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/StartFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/dialogs/KrasColorsFrm.h"
#include "designer/ui/dialogs/SelRalFrm.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/GlassTpFrm.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/sash/SetTransFrm.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace {

constexpr int StepCount = 23;
constexpr int GaugeStep = 100 / StepCount;

// One step: its titles (two for the step that creates two forms) and what it creates; none yet
// where the module is not part of the program.
struct TLoaderStep {
    QStringList Titles;
    std::function<void(TForm1 &)> Create;
    // Whether the step runs at all (its title shows only then); the gauge advances regardless.
    std::function<bool(const TForm1 &)> Wanted;
};

// Points link at module while it lives.
template <typename Link, typename Module>
void LinkWhileAlive(Module *module, Link *&link)
{
    Link *const linked = module;
    link = linked;
    QObject::connect(module, &QObject::destroyed, [linked, &link] {
        if (link == linked)
            link = nullptr;
    });
}

// A data module owned by the main window, so it goes with it at shut-down, and named by its global
// while it lives.
template <typename Module>
Module *NewModule(TForm1 &form, Module *&global)
{
    auto *module = new Module(&form);
    LinkWhileAlive(module, global);
    return module;
}

// A failure of a creation handler is shown; start-up goes on with the module as far as it was
// built.
void CreateDMMain(TForm1 &form)
{
    TDMMain *module = NewModule(form, DMMain);
    vh::ui::runGuarded([&] { module->DataModuleCreate(); });
}

// The settings form gives the main window the currency of the user's settings.
void CreatePropFrm(TForm1 &form)
{
    NewModule(form, PropFrm);
    if (!PropFrm)
        return;
    form.SetCurrency(PropFrm->GetCurrencyId());
    PropFrm->DocumentsMenu = form.DocumentsMenu;
    if (TStartPanel *panel = form.pnCntrlButt)
        PropFrm->SetCalcButtons({panel->btCalc1, panel->btCalc2, panel->btCalc3});
    PropFrm->SetMainMenu(form.menuBar());
}

// The order composition report, over the reference data module; it draws the module's window
// pictures while it lives.
void CreateOrderRep(TForm1 &form)
{
    if (!OVBase)
        return;
    LinkWhileAlive(new TOrderRep(*OVBase, &form), OrderRep);
}

void CreateOVBase(TForm1 &form)
{
    TOVBase *module = NewModule(form, OVBase);
    LinkWhileAlive(module, GlobalDataModules.OVBase);
    vh::ui::runGuarded([&] { module->DataModuleCreate(TDbLogin{CurrentDatabase, CurrentLogin, CurrentPassword}); });
}

// The profile-system conditions: the parameter module reads every parameter once through the
// reference data module's connection, and the main window keeps the condition records over it. A
// database error is the step's error; the program then goes on without conditions.
void CreateChkConds(TForm1 &form)
{
    if (!OVBase)
        return;
    vh::ui::runGuarded([&] {
        if (!dmProfSysPrm) {
            auto module = std::make_unique<TdmProfSysPrm>(&form);
            module->Connect(&OVBase->IBDatabase1, &OVBase->Tr1);
            dmProfSysPrm = module.release();
        }
        form.ChkConds = std::make_unique<TChkConds>(dmProfSysPrm);
        ChkConds = form.ChkConds.get();
    });
}

// The production calendar, the drop-down of the order form's date editors.
void CreateCalendarFrm(TForm1 &form)
{
    auto *window = new TCalendarFrm(form, &form);
    LinkWhileAlive(window, CalendarFrm);
}

// The reminders of orders and glass units, on the reference data module's connection.
void CreateMesMngr(TForm1 &form)
{
    if (OVBase)
        LinkWhileAlive(new TMesMngr(&form, OVBase->Tr1, OVBase->TrW), MesMngr);
}

// The production-day module asks the check library of the installation folder with the main
// window's characteristics of the open order.
void CreateDCL_DM(TForm1 &form)
{
    if (!OVBase)
        return;
    auto *module = new TDCL_DM(*OVBase, form, &form);
    LinkWhileAlive(module, DCL_DM);
    form.HandBuildersTo(*module, ConstrPath);
    vh::ui::runGuarded([&] { module->DataModuleCreate(); });
}

// The hardware module works on the main window's caches; frames and bars reach it as their
// hardware lookup, the reference data module asks it for profile parameters.
void CreateFurDM(TForm1 &form)
{
    TFurDM *module = NewModule(form, FurDM);
    module->Caches = form.FurCaches();
    LinkWhileAlive(module, GlobalDataModules.FurDM);
    if (OVBase) {
        TOVBaseDataModules links = OVBase->DataModules();
        links.FurDM = module;
        OVBase->SetDataModules(links);
    }
    vh::ui::runGuarded([&] { module->DataModuleCreate(); });
}

// An order's attached files, read and written on the reference data module's connection.
void CreateFileCont(TForm1 &form)
{
    if (!OVBase)
        return;
    auto *window = new TFileCont(TFileContSetup{TFileHolder::Order, &OVBase->Tr1, &OVBase->TrW, {}}, &form);
    LinkWhileAlive(window, FileCont);
}

// The wood module works on the main window's caches; frames and bars reach it as their wood lookup.
void CreateWoodDM(TForm1 &form)
{
    TWoodDM *module = NewModule(form, WoodDM);
    module->Caches = form.WoodCaches();
    LinkWhileAlive(module, GlobalDataModules.WoodDM);
    vh::ui::runGuarded([&] { module->DataModuleCreate(); });
}

// The colour module answers the reference data module, the hardware module (created before it)
// and the frames; the reference data module's painting-colour choice gets its dialog.
void CreateColorDM(TForm1 &form)
{
    TColorDM *module = NewModule(form, ColorDM);
    LinkWhileAlive(module, GlobalDataModules.ColorDM);
    if (!OVBase)
        return;
    TOVBaseDataModules links = OVBase->DataModules();
    links.ColorDM = module;
    OVBase->SetDataModules(links);
    OVBase->NewKrasColorsFrm = TKrasColorsFrm::Factory(*OVBase);
    if (FurDM)
        FurDM->BindReferenceData();
}

// The bead and gasket dialog hands its defaults to the main window; it needs the hardware and
// reference data modules.
void CreateSetShtpRez(TForm1 &form)
{
    if (!FurDM || !OVBase)
        return;
    vh::ui::runGuarded([&] { LinkWhileAlive(new TfmSetShtpRez(*FurDM, *OVBase, &form, &form), fmSetShtpRez); });
}

// The hardware options dialog hands the hardware system of new designs to the main window.
void CreateSetDopParFrm(TForm1 &form)
{
    if (!FurDM)
        return;
    vh::ui::runGuarded([&] { LinkWhileAlive(new TSetDopParFrm(*FurDM, &form, &form), SetDopParFrm); });
}

// The glass dialogs that every glass unit frame shares; all but the supplier list read the
// reference data module, the glass dialog itself also the hardware and colour modules.
void CreateGlassProvFrm(TForm1 &form) { LinkWhileAlive(new TGlassProvFrm(&form), GlassProvFrm); }

void CreateGlassTpFrm(TForm1 &form)
{
    if (!OVBase)
        return;
    vh::ui::runGuarded([&] {
        LinkWhileAlive(new TGlassTpFrm(*OVBase, &form), GlassTpFrm);
        FollowGlassTypes(*OVBase, GlassTpFrm);
    });
}

void CreateFillerFrm(TForm1 &form)
{
    if (OVBase)
        LinkWhileAlive(new TFillerFrm(*OVBase, &form), FillerFrm);
}

void CreateSetGlassFrm(TForm1 &form)
{
    if (OVBase && FurDM)
        LinkWhileAlive(new TSetGlassFrm(TGlassFrmLinks::Program(), &form), SetGlassFrm);
}

// The one sash construction dialog; its lower fillings run the program's glass dialog.
void CreateSetTransFrm(TForm1 &form)
{
    if (OVBase && FurDM)
        LinkWhileAlive(new TSetTransFrm(*FurDM, *OVBase, *FurDM, SetGlassFrm, &form), SetTransFrm);
}

// The money sheet module prices through the hardware module's costing (its pairs) and the
// construction model's painting surcharge.
void CreateDopsDM(TForm1 &form)
{
    if (!OVBase)
        return;
    auto *module = new TDopsDM(*OVBase, form, &form);
    LinkWhileAlive(module, DopsDM);
    vh::ui::runGuarded([&] { module->DataModuleCreate(); });
    if (FurDM) {
        const QPointer<TFurDM> fur = FurDM;
        fur->Prices = module;
        QObject::connect(module, &QObject::destroyed, [fur] {
            if (fur)
                fur->Prices = nullptr;
        });
    }
    ConnectPaintSurcharge();
    QObject::connect(module, &QObject::destroyed, [] { DisconnectPaintSurcharge(); });
}

// The additional-items window holds the open order's items; the design windows and the
// construction model reach it through their links.
void CreateSelDopsFrm(TForm1 &form)
{
    if (!OVBase || !FurDM)
        return;
    vh::ui::runGuarded([&] {
        auto *window = new TSelDopsFrm(*OVBase, *FurDM, form, &form);
        LinkWhileAlive(window, SelDopsWindow);
        LinkWhileAlive<TSelDopsLink>(window, SelDopsFrm);
        LinkWhileAlive<TAdditionalItems>(window, AdditionalItems);
        // The decorative bars' colour command opens the window's colour dialog.
        const QPointer<TSelRALFrm> dialog = window->SelRALFrm;
        TFalshConstrFrm::SetColorChooser([dialog](vh::gdi::TPoint topLeft) -> std::optional<TOverlayColors> {
            if (!dialog)
                return std::nullopt;
            const auto chosen = dialog->ChooseAt(QPoint(topLeft.X, topLeft.Y));
            if (!chosen)
                return std::nullopt;
            return TOverlayColors{chosen->first, chosen->second};
        });
        QObject::connect(window, &QObject::destroyed, [] { TFalshConstrFrm::SetColorChooser({}); });
    });
}

// The installation window holds the open order's installation.
void CreateMntgFrm(TForm1 &form)
{
    if (!OVBase || !FurDM)
        return;
    vh::ui::runGuarded([&] { LinkWhileAlive(new TMntgFrm(*OVBase, *FurDM, &form), MntgFrm); });
}

const std::vector<TLoaderStep> &LoaderSteps()
{
    static const std::vector<TLoaderStep> steps = {
        {{QStringLiteral("Календарь [TCalendarFrm]")}, CreateCalendarFrm, {}},
        {{QStringLiteral("Модуль данных (дополнительный) [TDMMain]")}, CreateDMMain, {}},
        {{QStringLiteral("Модуль данных (основной) [TOVBase]")}, CreateOVBase, {}},
        {{QStringLiteral("Модуль проверки ограничений [TChkConds]")}, CreateChkConds, {}},
        {{QStringLiteral("Модуль данных (основной) [TDCL_DM]")}, CreateDCL_DM, {}},
        {{QStringLiteral("Модуль данных (дерево) [TWoodDM]")}, CreateWoodDM, {}},
        {{QStringLiteral("Стеклопакеты (поставщики) [TGlassProvFrm]")}, CreateGlassProvFrm, {}},
        {{QStringLiteral("Стеклопакеты (типы стекол) [TGlassTpFrm]")}, CreateGlassTpFrm, {}},
        {{QStringLiteral("Модуль данных (фурнитура) [TFurDM]")}, CreateFurDM, {}},
        {{QStringLiteral("Модуль данных (цвета) [TColorDM]")}, CreateColorDM, {}},
        {{QStringLiteral("Фурнитура [TSetDopParFrm]"), QStringLiteral("Штапики, уплотнение [TSetShtpRez]")},
         [](TForm1 &form) {
             CreateSetDopParFrm(form);
             CreateSetShtpRez(form);
         },
         {}},
        {{QStringLiteral("Стеклопакеты (рамки и заполнения) [TFillerFrm]")}, CreateFillerFrm, {}},
        {{QStringLiteral("Стеклопакеты (конструкции) [TSetGlassFrm]")}, CreateSetGlassFrm, {}},
        {{QStringLiteral("Документация (состав заказа) [TOrderRep]")}, CreateOrderRep, {}},
        {{QStringLiteral("Просмотр документации (состав заказа) [TPreviewFrm]")},
         [](TForm1 &form) { NewModule(form, PreviewFrm); },
         {}},
        {{QStringLiteral("Просмотр документации (разное) [TfrPrevFrm]")},
         [](TForm1 &form) { NewModule(form, frPrevFrm); },
         {}},
        {{QStringLiteral("Настройки [TPropFrm]")}, CreatePropFrm, {}},
        {{QStringLiteral("Прикрепленные файлы [TFileCont]")},
         CreateFileCont,
         [](const TForm1 &form) { return form.State.OrderPlugInsEnabled; }},
        {{QStringLiteral("Напоминания [TMesMngr]")}, CreateMesMngr, {}},
        {{QStringLiteral("Модуль данных (доп. комплектация) [TDopsDM]")}, CreateDopsDM, {}},
        {{QStringLiteral("Конструкция створок [TSetTransFrm]")}, CreateSetTransFrm, {}},
        {{QStringLiteral("Доп. комплектация [TSelDopsFrm]")}, CreateSelDopsFrm, {}},
        {{QStringLiteral("Монтаж [TMntgFrm]")}, CreateMntgFrm, {}},
    };
    return steps;
}

void AdvanceGauge()
{
    if (StartFrm)
        StartFrm->prgr->setValue(StartFrm->prgr->value() + GaugeStep);
}

// The order named by "b <id>": the order list selects that one order.
void SelectCommandLineOrder(const QStringList &args)
{
    if (AutomationMode || args.size() < 2 || args[0].toLower() != QLatin1String("b") || args[1].isEmpty() || !OVBase)
        return;
    ShowLoadingStatus(QStringLiteral("Открытие заказа"));
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    orders.close();
    orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
    orders.setParam(QStringLiteral("ARCH"), 1);
    // Read as the C library reads a number: "12x" is 12, "abc" is 0.
    orders.setParam(QStringLiteral("ORD_ID"), static_cast<int32_t>(vh::text::leadingInt(args[1])));
    orders.open();
    OrderFromCommandLine = true;
}

} // namespace

QStringList StartupStepTitles()
{
    QStringList titles;
    for (const TLoaderStep &step : LoaderSteps())
        titles << step.Titles;
    return titles;
}

void StartupLoader(TForm1 &form, const QStringList &args)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // On every way out, an exception included.
    struct Finish {
        TForm1 &Form;
        ~Finish()
        {
            QGuiApplication::restoreOverrideCursor();
            Form.CloseProgress();
            Form.FreeStartFrm();
        }
    } finish{form};

    // The splash window's gauge shows the progress during start-up.
    form.CreateProgress(StepCount);
    if (PrgrFrm)
        PrgrFrm->hide();
    if (StartFrm)
        StartFrm->prgr->setValue(0);

    for (const TLoaderStep &step : LoaderSteps()) {
        if (vh::ui::terminationRequested())
            return;
        if (!step.Wanted || step.Wanted(form)) {
            for (const QString &title : step.Titles)
                ShowLoadingStatus(title);
            if (step.Create)
                step.Create(form);
        }
        form.StepProgress(1);
        AdvanceGauge();
    }
    if (vh::ui::terminationRequested())
        return;

    ShowLoadingStatus(QStringLiteral("Дилерских настройки [TDilerGUID]"));
    form.DilerGUID = std::make_unique<TDilerGUID>(true);
    if (form.DilerGUID->IsLoaded()) {
        form.PlugIn = std::make_unique<TPlugIn>(InstallPath(QStringLiteral("PlugIns")).value_or(QString()), qApp,
                                                OVBase ? &OVBase->IBDatabase1 : nullptr,
                                                OVBase ? &OVBase->Tr1 : nullptr, OVBase ? &OVBase->TrW : nullptr);
        form.SetInitialMarkupMode();
        SelectCommandLineOrder(args);
    } else {
        ShowMsg(QStringLiteral("Отсутствуют настройки конструктора."), vh::ui::MbIconError);
        form.CloseProgress();
        vh::ui::requestTermination();
    }
}
