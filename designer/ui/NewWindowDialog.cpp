/*
 * Asks for material, profile, hardware and glass of a new window and leaves the answer in the
 * shared TMainState. Three tab pages, one per material, pair a glass frame with a profile frame,
 * and the getters read the pair of the page that CurrentIndex names. Entering a page sets
 * FMaterial and, unless Switching is set, runs Prepare, which fills the frames from the state's
 * defaults or from the settings file. Profile frames report changes through ProfileChanged, which
 * passes them on to the glass frame. Confirming looks for a bead that fits the glass before the
 * dialog closes with mrOk.
 */
#include "designer/ui/NewWindowDialog.h"

#include "designer/core/LocalSettings.h"
#include "designer/core/MaterialLetters.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/offers/OfferLists.h"
#include "designer/ui/MainState.h"
#include "designer/ui/NewWindowDefaults.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// One flag for the whole class, not for one dialog. While it is true, MaterialSelectChanging still
// records the new material but does not refill the page.
bool TForm3::Switching = false;

namespace {

// The page names, which give the material: "PVX" 1, "Wood" 2, "WoodAlum" 3.
const char *const PageNames[] = {"PVX", "Wood", "WoodAlum"};
// Same order as PageNames and as the frame arrays in the constructor; a material number is the
// index plus 1.
const char *const PageCaptions[] = {"ПВХ", "Дерево", "Дерево-алюминий"};

// Sets a flag for the length of a scope, giving back the value it had.
class TFlagScope {
public:
    // The old value is remembered before the flag is set, so scopes can be nested: an inner one
    // that finds true leaves true behind. The flag is held by reference and must outlive the
    // scope.
    explicit TFlagScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~TFlagScope() { m_flag = m_old; }
    // A copy would give the old value back a second time, possibly while the first scope still
    // needs the flag.
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// Two decimals with the decimal sign of the user's locale: 12.5 becomes "12,50" where a comma is
// used. edNacenPropertiesChange reads the text with the same locale.
QString MarkupText(double value) { return QLocale().toString(value, 'f', 2); }

} // namespace

TForm3::TForm3(TMainState &state, THost host, bool fresh, bool askCount, const TProfFrameLinks &profLinks,
               const TGlassFrmLinks &glassLinks, QWidget *parent)
    : QDialog(parent), FState(state), FHost(std::move(host)), FFresh(fresh), FAskCount(askCount)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Предварительные параметры окна"));
    MaterialSelect = new QTabWidget(this);
    MaterialSelect->setObjectName(QStringLiteral("MaterialSelect"));
    std::array<QWidget *, 3> pages{};
    std::array<TGlassFrm *, 3> glass{};
    std::array<TfrTemplateProf *, 3> prof{};
    // Made without a parent, since the group boxes do not exist yet. The loop below hands each
    // frame to its group, which then owns it.
    PInf = new TSetProfFrame(profLinks);
    PWInf = new TSetWoodProfFrame(profLinks);
    PWAInf = new TSetWoodProfFrame(profLinks);
    prof = {PInf, PWInf, PWAInf};
    const char *const profNames[] = {"PInf", "PWInf", "PWAInf"};
    for (int i = 0; i < 3; ++i) {
        // Has no parent until addTab below takes it over into the tab widget.
        pages[size_t(i)] = new QWidget;
        pages[size_t(i)]->setObjectName(QLatin1String(PageNames[i]));
        auto *group = new QGroupBox(QStringLiteral("Параметры"), pages[size_t(i)]);
        glass[size_t(i)] = new TGlassFrm(glassLinks, group);
        glass[size_t(i)]->setObjectName(QStringLiteral("GlassFrm%1").arg(i + 1));
        prof[size_t(i)]->setParent(group);
        prof[size_t(i)]->setObjectName(QLatin1String(profNames[i]));
        auto *row = new QHBoxLayout(group);
        row->addWidget(glass[size_t(i)]);
        row->addWidget(prof[size_t(i)]);
        auto *column = new QVBoxLayout(pages[size_t(i)]);
        column->addWidget(group);
        MaterialSelect->addTab(pages[size_t(i)], QString::fromUtf8(PageCaptions[i]));
    }
    PVX = pages[0];
    Wood = pages[1];
    WoodAlum = pages[2];
    GlassFrm1 = glass[0];
    GlassFrm2 = glass[1];
    GlassFrm3 = glass[2];
    UsePodstav = new QCheckBox(QStringLiteral("Использовать подставочный профиль"), PVX);
    UsePodstav->setObjectName(QStringLiteral("UsePodstav"));
    UsePodstav->setChecked(true);
    // The box belongs to the PVC page alone and goes below the group, into the column layout set
    // in the loop.
    PVX->layout()->addWidget(UsePodstav);

    GmtrFrame1 = new TGmtrFrame(this);
    GmtrFrame1->setObjectName(QStringLiteral("GmtrFrame1"));
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button2 = button("Button2", "OK");
    Button2->setDefault(true);
    Button2->hide();
    // Two buttons read "OK" but take different ways: Button2 leads to Button2Click, Button5 to
    // Button5Click. SetTemplateMode shows or hides Button5.
    Button5 = button("Button5", "OK");
    Button1 = button("Button1", "Отмена");
    Button4 = button("Button4", "Справка");
    Button4->setEnabled(false); // no help is installed
    Button3 = button("Button3", "По умолчанию");
    bUnpr = button("bUnpr", "Не проектируемое");
    Button6 = button("Button6", "И");
    edNacen = new QLineEdit(this);
    edNacen->setObjectName(QStringLiteral("edNacen"));
    // Takes digits with an optional point or comma and up to two decimals: "12", "12," and "12.55"
    // pass, while "12.555" and "-3" do not.
    edNacen->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+((\\.|\\,)(\\d(\\d)?)?)?")), edNacen));

    auto *buttons = new QHBoxLayout;
    // The casts give the list one element type; without them the line edit and the push buttons
    // have no common type to deduce.
    for (QWidget *w : {static_cast<QWidget *>(edNacen), static_cast<QWidget *>(Button6),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(bUnpr)})
        buttons->addWidget(w);
    buttons->addStretch();
    for (QPushButton *b : {Button2, Button5, Button1, Button4})
        buttons->addWidget(b);
    auto *body = new QHBoxLayout;
    body->addWidget(MaterialSelect);
    body->addWidget(GmtrFrame1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Button2Click takes the sender as an argument because it tells the plain OK, "bUnpr" and the
    // template buttons apart by it.
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(bUnpr, &QPushButton::clicked, this, [this] { Button2Click(bUnpr); });
    connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
    connect(Button1, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm3::Button6Click);
    // textEdited comes from typing only, not from setText, so the handler can rewrite the field
    // without calling itself.
    connect(edNacen, &QLineEdit::textEdited, this, &TForm3::edNacenPropertiesChange);
    // Comes for a click on a tab as well as for setCurrentIndex in ShowPage; Switching is what
    // tells the two apart.
    connect(MaterialSelect->tabBar(), &QTabBar::currentChanged, this, &TForm3::MaterialSelectChanging);
    // Has to be last: it fills the frames made above and changes the page, which needs the
    // connected page handler to set FMaterial.
    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate()
{
    const TWindowDefaults &d = FState.WindowDefaults;
    GlassFrm1->SetGlassDescr(d.IdShtpStyle, 1, 12, FMaterial, d.AllKras, 12, d.WoodColors);
    // A click on a template both chooses it and confirms the dialog, since Button2Click gets the
    // clicked tool button as sender.
    GmtrFrame1->LoadButtons([this](QToolButton *sender) { Button2Click(sender); });
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the frame calls back after the loop has ended. It
        // names the page that reported the change, which need not be the one shown.
        const auto change = [this, i](int32_t profSys, int32_t color, int32_t shtap, int32_t) {
            ProfileChanged(i, profSys, color, shtap);
        };
        if (i == 0) {
            PInf->Setup(1, -1, 0, d.IdShtpStyle, d.IdFurSys, d.IdSubFur, d.IdClrDop, change, d.AllKras, d.PrmKras, -1,
                        true);
            continue;
        }
        // The two wood pages share one class and differ by this flag: page 1 is set up as wood,
        // page 2 as showing overlays.
        const int32_t flags = i == 1 ? TSetWoodProfFrame::WoodMaterialFlag : TSetWoodProfFrame::OverlaysShownFlag;
        (i == 1 ? PWInf : PWAInf)
            ->Setup(1, -1, 0, d.IdShtpStyle, d.IdFurSys, d.IdSubFur, d.IdClrDop, change, d.AllKras, d.PrmKras,
                    &d.WoodColors, flags, d.WnkColor);
    }
    if (FFresh) {
        const int32_t material = LocalSettings ? StoredActiveMaterial(*LocalSettings) : 1;
        // When this changes the page, the page handler has already set FMaterial and the next call
        // finds nothing to do. When the page was current before, no signal comes and SetMaterial
        // sets the number.
        ShowPage(PageOf(material));
        SetMaterial(material);
    } else {
        const char letter = d.Letter;
        // Any other letter gives 0, no material yet, which Prepare later turns into 1.
        FMaterial = letter == 'P' ? 1 : letter == 'W' ? 2 : letter == 'V' ? 3 : 0;
        // A dialog that is not fresh shows its material's page.
        if (FMaterial)
            ShowPage(PageOf(FMaterial));
    }
    // Until this method ends, edNacenPropertiesChange returns at once, so filling the field cannot
    // write a rounded markup back to the state.
    const TFlagScope loading(FLoading);
    edNacen->setVisible(FState.HasRight7);
    Button6->setVisible(FState.HasRight7);
    edNacen->setText(MarkupText(FState.Markup));
    FMarkupOnItems = FState.MarkupOnItems;
    Button6->setText(FMarkupOnItems ? QStringLiteral("В") : QStringLiteral("И"));
}

// Shows or hides the template frame and keeps the other widgets' room by changing the dialog's
// width: 800 with a frame of 250 becomes 550 and later 800 again.
void TForm3::SetTemplateMode(bool templates)
{
    Button5->setVisible(!templates);
    // A repeated call must not change the width twice. isHidden tells the frame's own setting even
    // before the dialog is on screen, when isVisible would still be false.
    if (templates == !GmtrFrame1->isHidden())
        return;
    const int width = GmtrFrame1->sizeHint().width();
    GmtrFrame1->setVisible(templates);
    resize(this->width() + (templates ? width : -width), height());
}

void TForm3::SetMaterial(int32_t material)
{
    if (material == FMaterial)
        return;
    FMaterial = material;
    // A number outside 1 to 3 is kept as the material, but no page belongs to it and the shown one
    // stays.
    if (material >= 1 && material <= 3)
        ShowPage(PageOf(material));
}

// Changes the page from code without refilling it. Prepare itself shows pages, so without the flag
// a page change inside it would start another Prepare.
void TForm3::ShowPage(int index)
{
    const TFlagScope switching(Switching);
    MaterialSelect->setCurrentIndex(index);
}

// During MaterialSelectChanging the page being entered counts, whatever the tab widget reports;
// otherwise FEntering is -1 and the tab widget answers.
int TForm3::CurrentIndex() const { return FEntering >= 0 ? FEntering : MaterialSelect->currentIndex(); }

TGlassFrm *TForm3::GlassFrameOf(int index) const
{
    switch (index) {
    case 0:
        return GlassFrm1;
    case 1:
        return GlassFrm2;
    case 2:
        return GlassFrm3;
    default:
        return nullptr;
    }
}

TfrTemplateProf *TForm3::ProfFrameOf(int index) const
{
    switch (index) {
    case 0:
        return PInf;
    case 1:
        return PWInf;
    case 2:
        return PWAInf;
    default:
        return nullptr;
    }
}

// The getters below use the result without a test, so they rely on CurrentIndex being 0 to 2.
TfrTemplateProf *TForm3::GetProfFrame() const { return ProfFrameOf(CurrentIndex()); }
TGlassFrm *TForm3::GetGlassFrame() const { return GlassFrameOf(CurrentIndex()); }

// Fills the current page. The state's own defaults win once DefaultParamsSet is set; before that
// the settings file is asked.
void TForm3::Prepare()
{
    if (FMaterial == 0)
        SetMaterial(1);
    if (FState.DefaultParamsSet)
        PrepareFromMainDefaults();
    else
        PrepareFromStored();
    // Setup is run again on the PVC frame with the values the frame holds at this point, so that
    // only the seal colour and its default mark change. The callback is part of that call and has
    // to be passed along again.
    if (FState.WindowDefaults.SealColor != 0) {
        PInf->Setup(
            PInf->GetProfSys(), PInf->GetColor(), PInf->GetSides(), PInf->GetShtap(), PInf->GetFurSys(),
            PInf->GetSubKit(), PInf->GetAddColor(),
            [this](int32_t p, int32_t c, int32_t s, int32_t) { ProfileChanged(0, p, c, s); }, PInf->GetPaintColors(),
            PInf->GetPaintFlags(), FState.WindowDefaults.SealColor, FState.WindowDefaults.DefaultSeal != 0);
    }
}

// Takes six plain integers in a row, hardware before profile; two swapped arguments would still
// compile.
void TForm3::SetProfile(TfrTemplateProf &frame, int32_t furSys, int32_t profSys, int32_t shtp, int32_t color,
                        int32_t colDop, int32_t sides)
{
    frame.SetFurSys(furSys);
    frame.SetProfSys(profSys);
    frame.SetShtap(shtp);
    frame.SetColor(color);
    frame.SetAddColor(colDop);
    frame.SetSides(sides);
    // The colour is given a second time so that it is the last value set, after the profile
    // system, additional colour and sides that were set around the first call.
    frame.SetColor(color);
}

void TForm3::PrepareFromMainDefaults()
{
    const TWindowDefaults &d = FState.WindowDefaults;
    // A letter other than 'V' or 'W' falls to the PVC page.
    const int index = d.Letter == 'V' ? 2 : d.Letter == 'W' ? 1 : 0;
    ShowPage(index);
    TGlassFrm &glass = *GlassFrameOf(index);
    TfrTemplateProf &prof = *ProfFrameOf(index);
    // A copy, so that clearing the comment leaves the one in the shared defaults alone.
    TGlassDescr unit = d.Glass;
    unit.Comment.clear();
    glass.ShowSupplier(unit);
    SetProfile(prof, d.IdFurSys, d.IdProfSys, d.IdShtpStyle, d.IdClr, d.IdClrDop, d.Sides);
    prof.SetOverlayText(d.WnkColor);
    // Must follow SetProfile: bead style, profile system and colour are read back from the profile
    // frame that was just filled.
    glass.SetGlassDescr(prof.GetShtap(), prof.GetProfSys(), prof.GetColor(), FMaterial, d.AllKras, prof.GetColor(),
                        d.WoodColors);
    prof.SetWoodColors(d.WoodColors);
    prof.SetPaintColorsText(d.AllKras, d.PrmKras);
}

void TForm3::PrepareFromStored()
{
    const std::optional<TStoredWindowDefaults> stored =
        LocalSettings ? ReadStoredDefaults(*LocalSettings, FMaterial) : std::nullopt;
    // With nothing stored, the three pages get the built-in unit and the shared defaults stay
    // untouched. DefaultParamsSet remains false, so the next Prepare looks into the settings
    // again.
    if (!stored) {
        TGlassDescr unit = BuiltInGlassUnit();
        if (OVBase)
            unit.IdProv = OVBase->FindGlassProvider(unit.PckTp, unit.GlsSz, unit.GlsTp, unit.FlrSz, unit.FlrTp);
        // Read once from the current page and given to the three glass frames; on the PVC page
        // these are the initial values of TWoodColors.
        const TWoodColors colors = GetWoodColors();
        for (int i = 0; i < 3; ++i) {
            TGlassFrm &glass = *GlassFrameOf(i);
            TfrTemplateProf &prof = *ProfFrameOf(i);
            glass.ShowSupplier(unit);
            glass.SetGlassDescr(prof.GetShtap(), prof.GetProfSys(), prof.GetColor(), FMaterial, QString(),
                                prof.GetColor(), colors);
        }
        return;
    }
    const int index = PageOf(FMaterial);
    ShowPage(index);
    TGlassFrm &glass = *GlassFrameOf(index);
    TfrTemplateProf &prof = *ProfFrameOf(index);
    TGlassDescr unit = stored->Glass;
    // Unless SV_GL_PROV is 1, the stored supplier is replaced by the one found for this glass
    // formula. Without OVBase the stored one stays.
    if (SV_GL_PROV != 1 && OVBase)
        unit.IdProv = OVBase->FindGlassProvider(unit.PckTp, unit.GlsSz, unit.GlsTp, unit.FlrSz, unit.FlrTp);
    glass.ShowSupplier(unit);
    TWindowDefaults &d = FState.WindowDefaults;
    d.Glass = stored->Glass;
    // The shared defaults keep the stored unit, but with the supplier settled above.
    d.Glass.IdProv = unit.IdProv;
    SetProfile(prof, stored->FurSys, stored->ProfSys, stored->Shtp, stored->Color, stored->ColDop, stored->Sides);
    glass.SetGlassDescr(prof.GetShtap(), prof.GetProfSys(), prof.GetColor(), FMaterial, QString(), prof.GetColor(),
                        stored->WoodColors);
    prof.SetWoodColors(stored->WoodColors);
    // Read back from the frames instead of copied from the stored record, so the state holds what
    // the page shows even if a frame did not take a value as given.
    d.IdClr = GetColor();
    d.IdClrDop = GetColDop();
    d.IdShtpStyle = GetShtpStyle();
    d.IdFurSys = GetFurSys();
    d.IdProfSys = GetProfSys();
    d.Sides = GetSides();
    // From here on Prepare takes the state's defaults, until a page of another material is
    // entered.
    FState.DefaultParamsSet = true;
    d.Material = FMaterial;
    d.WoodColors = GetWoodColors();
    d.Letter = MaterialLetterCode(FMaterial);
}

void TForm3::MaterialSelectChanging(int index)
{
    const int32_t material = index + 1;
    const int32_t defaults = FState.WindowDefaults.Material;
    // Defaults made for another material do not fit the entered page. With defaults of material 1,
    // entering index 1 gives material 2, clears the flag and makes Prepare read the wood section.
    if (defaults >= 1 && defaults <= 3 && defaults != material)
        FState.DefaultParamsSet = false;
    // Set before Prepare, which reaches the frames through getters that depend on CurrentIndex.
    FEntering = index;
    FMaterial = material;
    if (!Switching)
        Prepare();
    FEntering = -1;
}

// The glass frame of the reporting page is told in each case; the template tabs follow the PVC
// profile only.
void TForm3::ProfileChanged(int index, int32_t profSys, int32_t color, int32_t shtap)
{
    if (TGlassFrm *glass = GlassFrameOf(index))
        glass->ApplySandwich(profSys, color, shtap);
    if (index != 0)
        return;
    const int shapes = 1;
    // Shown first and hidden again below, so that changing from a system that rules these shapes
    // out to one that allows them brings the tab back. Without ChkConds it stays visible.
    GmtrFrame1->PageControl1->setTabVisible(shapes, true);
    if (!ChkConds)
        return;
    TChkCond &cond = ChkConds->Get(profSys);
    for (const char *name : {"GEOM_ARC", "GEOM_OBLIQUE"}) {
        QVariant value;
        QString message;
        // One parameter with the value 1 is enough to hide the tab; a parameter that cannot be
        // read does not count.
        if (cond.GetParamValue(QLatin1String(name), value, message) && value.toInt() == 1)
            GmtrFrame1->PageControl1->setTabVisible(shapes, false);
    }
}

bool TForm3::IsWood() const { return CurrentIndex() == 1 || CurrentIndex() == 2; }

int32_t TForm3::GetProfSys() const { return GetProfFrame()->GetProfSys(); }
int32_t TForm3::GetColor() const { return GetProfFrame()->GetColor(); }
int32_t TForm3::GetColor2() const { return GetProfFrame()->GetReservedParam(); }
int32_t TForm3::GetColDop() const { return GetProfFrame()->GetAddColor(); }
int32_t TForm3::GetShtpStyle() const { return GetProfFrame()->GetShtap(); }
int32_t TForm3::GetShtpColor() const { return GetProfFrame()->ShtapColor(); }
int32_t TForm3::GetFurSys() const { return GetProfFrame()->GetFurSys(); }
int32_t TForm3::GetSubFur() const
{
    // The sub-kit is asked through TProfPageBase; a frame of another kind gives 0.
    const auto *page = dynamic_cast<const TProfPageBase *>(GetProfFrame());
    return page ? page->GetSubKit() : 0;
}
int32_t TForm3::GetSides() const { return GetProfFrame()->GetSides(); }
int32_t TForm3::GetPaintFlags() const { return GetProfFrame()->GetPaintFlags(); }
QString TForm3::GetKrasColors() const { return GetProfFrame()->GetPaintColors(); }
QString TForm3::GetOverlayColors() const { return GetProfFrame()->GetOverlayText(); }
QString TForm3::GetProfSysDescr() const { return GetProfFrame()->ProfSysDescr(); }
QString TForm3::GetColorDescr() const { return GetProfFrame()->GetPaintDescr(); }
QString TForm3::GetShtpStyleDescr() const { return GetProfFrame()->ShtapDescr(); }
QString TForm3::GetFurSysDescr() const { return GetProfFrame()->FurSysDescr(); }

// On the PVC page the frame is not asked and the initial values come back.
TWoodColors TForm3::GetWoodColors() const
{
    TWoodColors colors;
    if (IsWood())
        GetProfFrame()->GetWoodColors(colors);
    return colors;
}

// The seal is read from the PVC frame directly; the wood pages answer -1 here and false in
// GetDefaultSeal.
int32_t TForm3::GetSealColor() const { return IsWood() ? -1 : PInf->GetSeal(); }
bool TForm3::GetDefaultSeal() const { return !IsWood() && PInf->GetSealDefault(); }

// Thickness of the glass on the current page, by which SelectShtapik looks for a bead.
int32_t TForm3::GetPackSize() const
{
    TGlassDescr d;
    GetGlassFrame()->GetGlassDescr(d);
    return d.GetThickness();
}

// Puts the full glass record together: bead, glass frame, bead colour, then the painting of a
// sandwich. When no bead fits, its two ids keep their initial values and no message appears,
// unlike in TakeBead.
TGlassDescr TForm3::GetGlassDescr() const
{
    TGlassDescr d;
    if (FurDM)
        if (const std::optional<TBeadChoice> bead =
                FurDM->SelectShtapik(GetPackSize(), GetShtpStyle(), FMaterial == 1, GetProfSys(), GetShtpColor())) {
            d.IdShtp = bead->ShtapId;
            d.IdShtpRes = bead->RezId;
        }
    const TGlassFrm &frame = *GetGlassFrame();
    frame.GetGlassDescr(d);
    d.IsSet = 0;
    d.IdShtpClr = GetShtpColor();
    // With SandManual set, the sandwich codes from the glass frame stay as they are instead of
    // being taken from the profile's painting.
    if (!frame.SandManual)
        ApplyPaintToSandwich(d, GetPaintFlags(), GetKrasColors());
    return d;
}

// On success it stores the two bead ids in the shared defaults. On false the user has been told
// and the caller must leave the dialog open. A missing FurDM counts as no bead found.
bool TForm3::TakeBead()
{
    const std::optional<TBeadChoice> bead =
        FurDM ? FurDM->SelectShtapik(GetPackSize(), GetShtpStyle(), FMaterial == 1, GetProfSys(), GetShtpColor())
              : std::nullopt;
    if (!bead) {
        // Past the message log of an open order: the user who chose again must hear why again.
        ShowMsg(
            QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета."),
            vh::ui::MbOk | vh::ui::MbIconError, true);
        return false;
    }
    FState.WindowDefaults.IdShtp = bead->ShtapId;
    FState.WindowDefaults.IdShtpRes = bead->RezId;
    return true;
}

// Confirms for Button2, "bUnpr" and the template buttons. Supplier, bead and item count are
// checked in this order, and each refusal returns with the dialog still open.
void TForm3::Button2Click(QObject *sender)
{
    TWindowDefaults &d = FState.WindowDefaults;
    // Size, profile and colour are written before the checks, so they are in the shared defaults
    // even when a check below refuses.
    d.Width = 2500;
    d.Height = 2500;
    d.IdProfSys = GetProfSys();
    d.IdClr = GetColor();
    // The supplier is checked on the page being confirmed.
    TGlassDescr unit;
    GetGlassFrame()->GetGlassDescr(unit);
    // A sandwich skips the supplier question, and without ChkConds no supplier is refused.
    if (!unit.IsSandwich() && ChkConds &&
        !SupplierAllowed(unit, ChkConds->Get(GetProfSys()).GetParamValues(QStringLiteral("PACK_PROV_ENABLE")))) {
        ShowMsg(QStringLiteral("Выбранный стеклопакет не совместим с выбранной системой профиля! Выберите другие "
                               "параметры позиции"),
                vh::ui::MbOk | vh::ui::MbIconWarning, true);
        return;
    }
    if (!TakeBead())
        return;
    // Cleared first because the state still holds the template of the previous dialog; only a
    // template button sets it again.
    d.TemplateFile.clear();
    d.PlugInShape.clear();
    d.PlugInTemplate = false;
    // The cast gives null for the push buttons, and the ancestor test lets only tool buttons
    // inside the template frame through.
    if (auto *templateButton = qobject_cast<QToolButton *>(sender);
        templateButton && GmtrFrame1->isAncestorOf(templateButton)) {
        d.PlugInTemplate = GmtrFrame1->SelectedIsShape;
        d.TemplateFile = GmtrFrame1->Selected;
    }
    d.Unprojected = sender == bUnpr;
    if (FAskCount) {
        // The host's callbacks are optional; without them the count dialog gets no captions and a
        // count of 0.
        TCntWinFrm count(FHost.PositionCaptions ? FHost.PositionCaptions() : QStringList(),
                         FHost.PositionCount ? FHost.PositionCount() : 0, false, this);
        // Cancelling here returns to this dialog, and the number and count for new positions stay
        // as they were.
        if (vh::ui::showModal(&count) != vh::ui::mrOk)
            return;
        FState.NewItemCount = count.WinCount;
        FState.NewPositionNumber = count.PosNumber;
    }
    done(vh::ui::mrOk);
}

// The shorter confirmation: no supplier check and no question about the count. It also stores bead
// style and hardware system, which Button2Click leaves alone.
void TForm3::Button5Click()
{
    TWindowDefaults &d = FState.WindowDefaults;
    d.Width = 2500;
    d.Height = 2500;
    d.IdProfSys = GetProfSys();
    d.IdClr = GetColor();
    d.TemplateFile.clear();
    d.PlugInShape.clear();
    // A block window has no template and is designed: nothing of the last dialog carries over.
    d.PlugInTemplate = false;
    d.Unprojected = false;
    d.IdShtpStyle = GetShtpStyle();
    d.IdFurSys = GetFurSys();
    if (TakeBead())
        done(vh::ui::mrOk);
}

// Makes the current choice the default, both in the settings file and in the running state; the
// dialog stays open.
void TForm3::Button3Click()
{
    if (vh::ui::messageBox(QStringLiteral("Использовать параметры по умолчанию?"), QStringLiteral("Предупреждение"),
                           vh::ui::MbOkCancel) != vh::ui::IdOk)
        return;
    // Read once, so the file and the state get the same unit.
    const TGlassDescr glass = GetGlassDescr();
    if (LocalSettings && FMaterial >= 1 && FMaterial <= 3) {
        TStoredWindowDefaults stored;
        stored.ProfSys = GetProfSys();
        stored.Color = GetColor();
        stored.FurSys = GetFurSys();
        stored.Shtp = GetShtpStyle();
        stored.ColDop = GetColDop();
        stored.Sides = GetSides();
        stored.Glass = glass;
        stored.WoodColors = GetWoodColors();
        WriteStoredDefaults(*LocalSettings, FMaterial, stored);
        // A failed save is shown to the user and goes no further; the shared defaults below are
        // still updated for this session.
        try {
            LocalSettings->SaveSettingsFile();
        } catch (const std::exception &e) {
            ShowMsg(QString::fromUtf8(e.what()), vh::ui::MbOk | vh::ui::MbIconError);
        }
    }
    TWindowDefaults &d = FState.WindowDefaults;
    d.Glass = glass;
    d.IdFurSys = GetFurSys();
    d.IdProfSys = GetProfSys();
    d.IdShtpStyle = GetShtpStyle();
    d.IdClr = GetColor();
    d.IdClrDop = GetColDop();
    d.Sides = GetSides();
    d.WoodColors = GetWoodColors();
}

void TForm3::edNacenPropertiesChange()
{
    if (FLoading)
        return;
    bool ok = false;
    QString text = edNacen->text();
    // Point and comma both become the locale's decimal sign, as the validator lets either through.
    // "12.5" would otherwise not be read as intended where a comma is used.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint()).replace(QLatin1Char(','), QLocale().decimalPoint());
    double value = QLocale().toDouble(text, &ok);
    // Empty or unreadable text leaves the last valid markup in place.
    if (!ok)
        return;
    const double clamped = ClampMarkup(value, FState.MIN_CHRG, FState.MAX_CHRG);
    // The field is rewritten only when the limits changed the value, so ordinary typing is not
    // reformatted under the cursor. If a typed 80 is cut to 50, the field shows 50 with two
    // decimals.
    if (clamped != value) {
        value = clamped;
        edNacen->setText(MarkupText(value));
    }
    FState.Markup = value;
}

// Switches the dialog's own copy and tells the host, if it gave a callback; the state is not
// written here. "В" stands on the button while the markup is on items, "И" otherwise.
void TForm3::Button6Click()
{
    FMarkupOnItems = !FMarkupOnItems;
    if (FHost.SetMarkupOnItems)
        FHost.SetMarkupOnItems(FMarkupOnItems);
    Button6->setText(FMarkupOnItems ? QStringLiteral("В") : QStringLiteral("И"));
}
