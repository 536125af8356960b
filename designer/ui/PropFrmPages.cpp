// The settings dialog's default-value pages: colours, glass units, wood colours, muntins, the
// workshop of additional items and the mosquito nets, drip caps and sills.
#include "designer/ui/PropFrm.h"

#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the pages for default values, fills them from Settings and stores them back. A page's
// frame or lists exist only when the data modules they need do, so the fill and store steps test
// for null and skip what is absent. Muntin systems and profiles come from shared datasets whose
// current row matters: a list is filled by moving the cursor, which is then put back on the first
// row. Signals are blocked where a refill would otherwise start handlers again. StoreDefaultPages
// writes what the pages show, so the fill must run before it.
const QString UseByDefault = QStringLiteral("Использовать по умолчанию:");

QLabel *StateLabel(QWidget *page, const char *name)
{
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A fixed list filled from a dataset's rows: text shown, id kept.
void FillFromDataSet(QComboBox *box, vh::db::DataSet &rows, const QString &textField)
{
    // A refill is not a choice of the user: without the blocker it would run
    // cbShSysPropertiesChange or EnableApply.
    const QSignalBlocker quiet(box);
    box->clear();
    // A closed dataset leaves the box empty.
    if (!rows.active())
        return;
    // This moves the dataset's cursor past its last row; a caller that needs a current row must
    // position it again.
    for (rows.first(); !rows.eof(); rows.next())
        box->addItem(rows.fieldByName(textField).asString(), rows.fieldByName(QStringLiteral("ID")).asInteger());
    // Qt selects the first item added to an empty box. The choice is taken back, so that the
    // caller decides what is shown.
    box->setCurrentIndex(-1);
}

} // namespace

void TPropFrm::BuildColorPages()
{
    QWidget *colors = Page(QStringLiteral("Цвета"));
    auto *colorLayout = new QVBoxLayout(colors);
    const TProfFrameLinks profLinks = TProfFrameLinks::Program();
    // The frame needs all four links. Without one of them PInf stays null and the page shows only
    // its state label.
    if (profLinks.Base && profLinks.Colors && profLinks.FurDM && profLinks.ShtpRez) {
        PInf = new TSetProfFrame(profLinks, colors);
        PInf->setObjectName(QStringLiteral("PInf"));
        colorLayout->addWidget(PInf);
    }
    lbColorState = StateLabel(colors, "lbColorState");
    colorLayout->addWidget(lbColorState);
    colorLayout->addStretch();

    QWidget *glass = Page(QStringLiteral("Стеклопакеты"));
    auto *glassLayout = new QVBoxLayout(glass);
    const TGlassFrmLinks glassLinks = TGlassFrmLinks::Program();
    if (glassLinks.Base && glassLinks.FurDM && glassLinks.Colors) {
        GInf = new TGlassFrm(glassLinks, glass);
        GInf->setObjectName(QStringLiteral("GInf"));
        glassLayout->addWidget(GInf);
    }
    lbGlassState = StateLabel(glass, "lbGlassState");
    glassLayout->addWidget(lbGlassState);
    glassLayout->addStretch();
}

void TPropFrm::BuildWoodPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(UseByDefault, page));
    if (WoodDM) {
        frSelectCol1 = new TfrSelectCol(*WoodDM, page);
        frSelectCol1->setObjectName(QStringLiteral("frSelectCol1"));
        // The frame reports changes through a callback, not through a signal connected here.
        frSelectCol1->FOnColorsChanged = [this] { EnableApply(); };
        layout->addWidget(frSelectCol1);
    }
    layout->addStretch();
}

void TPropFrm::BuildMuntinPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    form->addRow(new QLabel(UseByDefault, page));
    cbShSys = new QComboBox(page);
    cbShSys->setObjectName(QStringLiteral("cbShSys"));
    cbShpros = new QComboBox(page);
    cbShpros->setObjectName(QStringLiteral("cbShpros"));
    form->addRow(QStringLiteral("Используемая система шпросов"), cbShSys);
    form->addRow(QStringLiteral("Профиль шпросов"), cbShpros);
    // A change of system also refills the profile box, so it has its own handler; a change of
    // profile only enables "Применить".
    connect(cbShSys, &QComboBox::currentIndexChanged, this, &TPropFrm::cbShSysPropertiesChange);
    connect(cbShpros, &QComboBox::currentIndexChanged, this, &TPropFrm::EnableApply);
}

void TPropFrm::BuildWorkshopPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    cbWShop = new QComboBox(page);
    cbWShop->setObjectName(QStringLiteral("cbWShop"));
    form->addRow(QStringLiteral("Цех для дополнительной комплектации заказа"), cbWShop);
    connect(cbWShop, &QComboBox::currentIndexChanged, this, &TPropFrm::EnableApply);
}

// Makes three pages alike from a table. Its order (nets, drip caps, sills) is the index into
// grTypes, grColors and lbAccessory, and ShowAccessoryLabels relies on it.
void TPropFrm::BuildAccessoryPages()
{
    struct TAccessoryPage {
        const char *Caption;
        const char *Name;
        vh::db::DataSet *Types;
        vh::db::DataSet *Colors;
    };
    const TAccessoryPage pages[] = {
        {"Москитные сетки", "Mos", FurDM ? &FurDM->MosTypes : nullptr, FurDM ? &FurDM->MosColors : nullptr},
        {"Водоотливы", "Otliv", FurDM ? &FurDM->Otliv : nullptr, FurDM ? &FurDM->OtlivColors : nullptr},
        {"Подоконники", "Podok", FurDM ? &FurDM->Podok : nullptr, FurDM ? &FurDM->PodokColors : nullptr}};
    for (size_t i = 0; i < 3; ++i) {
        const TAccessoryPage &p = pages[i];
        QWidget *page = Page(QString::fromUtf8(p.Caption));
        auto *grid = new QGridLayout(page);
        // Types and Colors are both null or both set, as both depend on FurDM, so one test covers
        // them. Without the module only the labels are made.
        if (p.Types) {
            const QString name = QLatin1String(p.Name);
            // The object names are put together from the short name: "Mos" gives grMosTypes,
            // grMosColors and lbMosDefault.
            grTypes[i] = NewListGrid(page, qPrintable(QStringLiteral("gr%1Types").arg(name)), *p.Types,
                                     QStringLiteral("DESCR"), QStringLiteral("Наименование"));
            grColors[i] = NewListGrid(page, qPrintable(QStringLiteral("gr%1Colors").arg(name)), *p.Colors,
                                      QStringLiteral("COLOR"), QStringLiteral("Цвет"));
            grid->addWidget(grTypes[i], 0, 0);
            grid->addWidget(grColors[i], 0, 1);
            // A row chosen by the user, or a click on one, is an edit.
            for (QTableView *view : {grTypes[i], grColors[i]}) {
                // The connection belongs to the present selection model; giving the view another
                // model later would replace it and lose this signal.
                connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TPropFrm::EnableApply);
                connect(view, &QTableView::clicked, this, &TPropFrm::EnableApply);
            }
        }
        grid->addWidget(new QLabel(UseByDefault, page), 1, 0);
        lbAccessory[i] = new QLabel(page);
        lbAccessory[i]->setObjectName(QStringLiteral("lb%1Default").arg(QLatin1String(p.Name)));
        grid->addWidget(lbAccessory[i], 1, 1);
    }
}

// Appends to the box without emptying it, so it is meant to run once. Without the data module only
// the two fixed choices below are offered.
void TPropFrm::FillWorkshops()
{
    TIdTextList workshops;
    if (OVBase)
        OVBase->FillWorkshops(2, &workshops, QLatin1Char('A'));
    // The two fixed choices use ids 0 (no workshop) and -1 (ask the user). ReadWorkshop and
    // StoreDefaultPages use -1 as the value when nothing else is known.
    workshops.append({QStringLiteral("Без цеха"), 0});
    workshops.append({QStringLiteral("Спрашивать пользователя"), -1});
    const QSignalBlocker quiet(cbWShop);
    for (const TIdText &w : workshops)
        cbWShop->addItem(w.Text, w.Id);
    cbWShop->setCurrentIndex(-1);
}

// ---- fill ----

void TPropFrm::ReadWoodColors()
{
    if (!frSelectCol1)
        return;
    TWoodColors colors;
    Settings.GetWoodColorDefaults(colors);
    frSelectCol1->SetColors(colors);
}

// Shows a profile together with its system. For profile 12 of system 3, system 3 is chosen, its
// profiles are loaded and 12 is selected among them. Profile 0 means none is stored: system 1 is
// shown with the first of its profiles.
void TPropFrm::SetMuntinDefault(int32_t profile)
{
    if (!OVBase)
        return;
    FillFromDataSet(cbShSys, OVBase->qrShSys, QStringLiteral("DESCR"));
    if (profile != 0) {
        ChooseShprosSystem(OVBase->GetShprosSystem(profile));
        // The lookup must come after ChooseShprosSystem, which replaces the list. A profile not
        // found there leaves the box without a choice.
        cbShpros->setCurrentIndex(cbShpros->findData(profile));
        return;
    }
    ChooseShprosSystem(1);
    vh::db::DataSet &profiles = OVBase->qrShpros;
    // Reads the dataset's current row, which is the first one because ChooseShprosSystem has just
    // returned the cursor there.
    if (profiles.active() && !profiles.isEmpty())
        cbShpros->setCurrentIndex(cbShpros->findData(profiles.fieldByName(QStringLiteral("ID")).asInteger()));
}

// Selects the system, loads its profiles and leaves no profile chosen. It uses OVBase unchecked,
// so callers test it first.
void TPropFrm::ChooseShprosSystem(int32_t system)
{
    {
        // Without the blocker the new index would call cbShSysPropertiesChange, which would enter
        // this method again.
        const QSignalBlocker quiet(cbShSys);
        cbShSys->setCurrentIndex(cbShSys->findData(system));
    }
    // A system missing from the list leaves no current item, and the profiles are then opened for
    // id 0.
    OVBase->OpenShprosProfiles(cbShSys->currentIndex() < 0 ? 0 : cbShSys->currentData().toInt());
    FillFromDataSet(cbShpros, OVBase->qrShpros, QStringLiteral("NAME"));
    // The profile list stays on its first row, as reopened; the caller chooses in it.
    OVBase->qrShpros.first();
}

// After the user changes the system the profile box has no choice until one is picked; stored in
// that state, the profile is written as 0.
void TPropFrm::cbShSysPropertiesChange()
{
    if (OVBase)
        ChooseShprosSystem(cbShSys->currentIndex() < 0 ? 0 : cbShSys->currentData().toInt());
    EnableApply();
}

void TPropFrm::ReadWorkshop()
{
    // Starts with the id of "Спрашивать пользователя", which FillWorkshops has put in the list.
    int32_t workshop = -1;
    Settings.GetDefsInt(QStringLiteral("DopWShop"), workshop);
    const int index = cbWShop->findData(workshop);
    // A workshop no longer in the list leaves the box as it was.
    if (index >= 0)
        cbWShop->setCurrentIndex(index);
}

// Shows the stored unit of the default type, or a built-in one when that type has none, and then
// the state of the type shown.
void TPropFrm::ReadGlassDefault()
{
    if (!GInf)
        return;
    // New-window defaults that name no unit type show the stored unit of the built-in's type: the
    // fill ends with a store, which would otherwise write the built-in unit over it.
    int32_t packType = 1;
    Settings.GetDefsInt(QStringLiteral("pckTp"), packType);
    TGlassDescr stored;
    if (Settings.FindGlassDefault(packType, stored)) {
        for (size_t i = 0; i < 3; ++i) {
            GInf->PaneType[i] = stored.GlsTp[i];
            GInf->PaneSz[i] = stored.GlsSz[i];
        }
        for (size_t i = 0; i < 2; ++i) {
            GInf->SpacerType[i] = stored.FlrTp[i];
            GInf->SpacerSz[i] = stored.FlrSz[i];
        }
        GInf->PackType = stored.PckTp;
        GInf->Provider = stored.IdProv;
    } else {
        // The built-in unit 4-16-4; the third pane and the second spacer stay as they are.
        GInf->PaneType[0] = GInf->PaneType[1] = 1;
        GInf->PaneSz[0] = GInf->PaneSz[1] = 4;
        GInf->SpacerType[0] = 1;
        GInf->SpacerSz[0] = 16;
        GInf->PackType = 1;
        // The sizes and types are copied into plain arrays for the provider search, including the
        // third pane and second spacer as the frame holds them.
        int32_t sizes[3], types[3], spacerSizes[2], spacerTypes[2];
        for (size_t i = 0; i < 3; ++i) {
            sizes[i] = GInf->PaneSz[i];
            types[i] = GInf->PaneType[i];
        }
        for (size_t i = 0; i < 2; ++i) {
            spacerSizes[i] = GInf->SpacerSz[i];
            spacerTypes[i] = GInf->SpacerType[i];
        }
        // Without the data module the provider is 0.
        GInf->Provider = OVBase ? OVBase->FindGlassProvider(1, sizes, types, spacerSizes, spacerTypes) : 0;
    }
    GInf->Label3->clear();
    GInf->OnChange = [this] { GlassFrameChanged(); };
    GInf->SetGlassDescr(0, 0, 0, 1, QString(), 0, TWoodColors());
    TGlassDescr shown;
    // Asks about the type now shown, which may differ from the one read: if type 2 has no stored
    // unit, the frame shows the built-in type 1 and the label tells whether type 1 is stored.
    ShowState(lbGlassState, Settings.FindGlassDefault(GInf->PackType, shown));
}

void TPropFrm::ReadColorDefault()
{
    if (!PInf)
        return;
    const auto changed = [this](int32_t profSys, int32_t color, int32_t shtap, int32_t sides) {
        ColorFrameChanged(profSys, color, shtap, sides);
    };
    int32_t profSys = 0, sides = 0, color = 0, seal = 0;
    // The stored colour is shown only if the system, the sides and a default for that pair are all
    // found; otherwise the frame is set up with system 0 and colour -1.
    if (Settings.GetDefsInt(QStringLiteral("prof"), profSys) && Settings.GetDefsInt(QStringLiteral("sds"), sides) &&
        Settings.FindColorDefault(profSys, sides, color, seal))
        PInf->Setup(profSys, color, sides, 1, 1, 1, 1, changed, QStringLiteral("@@"), 0, seal, true);
    else
        PInf->Setup(0, -1, 0, 1, 1, 1, 1, changed, QStringLiteral("@@"), 0, 0, true);
}

// The colour found is not compared with the one chosen: the label tells only whether this pair of
// system and sides has a stored default.
void TPropFrm::ColorFrameChanged(int32_t profSys, int32_t /*color*/, int32_t /*shtap*/, int32_t sides)
{
    int32_t color = 0, seal = 0;
    ShowState(lbColorState, Settings.FindColorDefault(profSys, sides, color, seal));
    EnableApply();
}

void TPropFrm::GlassFrameChanged()
{
    TGlassDescr stored;
    // Only the result matters; the unit read into stored is dropped. Defaults are kept by unit
    // type, so changing the type may change the state.
    ShowState(lbGlassState, GInf && Settings.FindGlassDefault(GInf->PackType, stored));
    EnableApply();
}

void TPropFrm::ShowState(QLabel *label, bool stored)
{
    label->setText(stored ? QStringLiteral("Настроен") : QStringLiteral("Не настраивался"));
    QPalette palette = label->palette();
    // The normal colour comes from a fresh default palette, since the label's own may still hold
    // the red of an earlier call.
    palette.setColor(QPalette::WindowText, stored ? QPalette().color(QPalette::WindowText) : QColor(Qt::red));
    label->setPalette(palette);
}

void TPropFrm::ShowAccessoryDefaults()
{
    // Without the hardware module the labels keep their last texts and are only shown again.
    if (FurDM)
        AccessoryLabels = SelectAccessoryDefaults(Settings, *FurDM);
    ShowAccessoryLabels();
}

void TPropFrm::ShowAccessoryLabels()
{
    lbAccessory[0]->setText(AccessoryLabels.Net);
    lbAccessory[1]->setText(AccessoryLabels.Drip);
    lbAccessory[2]->setText(AccessoryLabels.Sill);
}

// ---- store ----

void TPropFrm::StoreDefaultPages()
{
    // System 0 means none is chosen, as after a fill without a stored default, so no entry is
    // written for it.
    if (PInf && PInf->GetProfSys() != 0)
        Settings.SaveColorDefault(PInf->GetProfSys(), PInf->GetSides(), PInf->GetColor(), PInf->GetSeal());
    if (GInf) {
        TGlassDescr glass;
        GInf->GetGlassDescr(glass);
        Settings.SaveGlassDefault(glass);
    }
    if (FurDM) {
        // Storing returns the texts of the new defaults, which are shown at once.
        AccessoryLabels = StoreAccessoryDefaults(Settings, *FurDM);
        ShowAccessoryLabels();
    }
    TWoodColors colors;
    // When the frame's check fails, the stored wood colours stay as they were.
    if (frSelectCol1 && frSelectCol1->GetColorsChecked(colors))
        Settings.SaveWoodColorDefaults(colors);
    // No choice is stored as 0, which SetMuntinDefault takes as no profile set.
    Settings.SetDefsInt(QStringLiteral("shpross_profile"),
                        cbShpros->currentIndex() < 0 ? 0 : cbShpros->currentData().toInt());
    // No choice is stored as -1, the same id as asking the user.
    Settings.SetDefsInt(QStringLiteral("DopWShop"), cbWShop->currentIndex() < 0 ? -1 : cbWShop->currentData().toInt());
}
