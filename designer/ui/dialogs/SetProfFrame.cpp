/*
 * Drives the PVC profile page, where a choice flows from the system to the colour mode, then to
 * the colour and the paint boxes. SetProfSys reloads what depends on the system and falls back to
 * white, SetSides loads the colours of a mode, and SetColor settles FColor and decides whether the
 * painting panel shows. FPaintColors holds the outside, inside and rebate codes as one text, which
 * the boxes and pickers rewrite. The bead and gasket lists live in the linked FLinks.ShtpRez
 * dialog, so they are refilled before use.
 */
#include "designer/ui/dialogs/SetProfFrame.h"

#include "designer/data/OVBase.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The colour list's entry that stands for the white colour with painting or lamination.
constexpr int32_t PaintEntry = -1;

// Names of the colour systems handed to the pickers: painting uses the first and lamination the
// second.
const QString Ral = QStringLiteral("RAL");
const QString Ren = QStringLiteral("REN");

QCheckBox *MakeBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton *MakeRadio(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TSetProfFrame::TSetProfFrame(const TProfFrameLinks &links, QWidget *parent)
    : TProfPageBase(links, QStringLiteral("Штапик/уплотнение"), parent)
{
    setObjectName(QStringLiteral("TSetProfFrame"));
    CreateColorGroup();

    TIdTextList systems;
    FLinks.Base->FillProfSystems(systems, QStringLiteral("P"));
    for (const TIdText &system : systems)
        ComboBox1->addItem(system.Text, system.Id);
    // A combo box selects its first item as soon as it is filled; resetting it keeps the page from
    // showing a system that FProfSys does not hold.
    ComboBox1->setCurrentIndex(-1);

    // The activated and clicked signals come from the user and not from setCurrentIndex or
    // setChecked, so the setters can move these controls without running the handlers again.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(rbWhite, &QRadioButton::clicked, this, [this] { rbWhiteClick(); });
    connect(rbOne, &QRadioButton::clicked, this, [this] { rbOneTwoClick(ColorSides::One, rbOne); });
    connect(rbTwo, &QRadioButton::clicked, this, [this] { rbOneTwoClick(ColorSides::Two, rbTwo); });
    connect(rbNstd, &QRadioButton::clicked, this, [this] { rbNstdClick(); });
    // Unlike clicked, toggled also fires when code changes a box. ClearBoxes relies on that to
    // drop the codes, while SetPaintFlags holds it off with FSilent.
    connect(ChOutKras, &QCheckBox::toggled, this,
            [this] { SideBoxToggled(ChOutKras, ChOutLamin, OutColor, TPaintSide::Outer, Ral); });
    connect(ChOutLamin, &QCheckBox::toggled, this,
            [this] { SideBoxToggled(ChOutLamin, ChOutKras, OutColor, TPaintSide::Outer, Ren); });
    connect(ChInKras, &QCheckBox::toggled, this,
            [this] { SideBoxToggled(ChInKras, ChInLamin, InColor, TPaintSide::Inner, Ral); });
    connect(ChInLamin, &QCheckBox::toggled, this,
            [this] { SideBoxToggled(ChInLamin, ChInKras, InColor, TPaintSide::Inner, Ren); });
    connect(ChFalc, &QCheckBox::toggled, this, [this](bool checked) { ChFalcToggled(checked); });
    // A code picked by the user goes straight into the matching part of FPaintColors.
    OutColor->OnColorSelect = [this](const QString &code) { SetOutColor(code); };
    InColor->OnColorSelect = [this](const QString &code) { SetInColor(code); };
    FalcKras->OnColorSelect = [this](const QString &code) { SetFalcColor(code); };
}

void TSetProfFrame::CreateColorGroup()
{
    GroupBox1->setTitle(QStringLiteral(" Выбор цвета "));
    rbWhite = MakeRadio(QStringLiteral("rbWhite"), QStringLiteral("Белый"), GroupBox1);
    rbOne = MakeRadio(QStringLiteral("rbOne"), QStringLiteral("Одностронний"), GroupBox1);
    rbTwo = MakeRadio(QStringLiteral("rbTwo"), QStringLiteral("Двухсторонний"), GroupBox1);
    rbNstd = MakeRadio(QStringLiteral("rbNstd"), QStringLiteral("Нестандарт"), GroupBox1);
    Label4 = MakeLabel(QStringLiteral("Label4"), QString(), GroupBox1);
    Label5 = MakeLabel(QStringLiteral("Label5"), QString(), GroupBox1);
    // The side boxes and their pickers are children of this panel, so the mode handlers can hide
    // or show the whole painting part with one call.
    pnKrasLamin = new QFrame(GroupBox1);
    pnKrasLamin->setObjectName(QStringLiteral("pnKrasLamin"));
    lbOut = MakeLabel(QStringLiteral("lbOut"), QStringLiteral("Наруж"), pnKrasLamin);
    ChOutKras = MakeBox(QStringLiteral("ChOutKras"), QStringLiteral("Покраска"), pnKrasLamin);
    ChOutLamin = MakeBox(QStringLiteral("ChOutLamin"), QStringLiteral("Ламинация"), pnKrasLamin);
    lbIn = MakeLabel(QStringLiteral("lbIn"), QStringLiteral("Внутр"), pnKrasLamin);
    ChInKras = MakeBox(QStringLiteral("ChInKras"), QStringLiteral("Покраска"), pnKrasLamin);
    ChInLamin = MakeBox(QStringLiteral("ChInLamin"), QStringLiteral("Ламинация"), pnKrasLamin);
    ChFalc = MakeBox(QStringLiteral("ChFalc"), QStringLiteral("Красить фальц"), pnKrasLamin);
    OutColor = new TRAL_REN_Fram(*FLinks.FurDM, pnKrasLamin);
    OutColor->setObjectName(QStringLiteral("OutColor"));
    InColor = new TRAL_REN_Fram(*FLinks.FurDM, pnKrasLamin);
    InColor->setObjectName(QStringLiteral("InColor"));
    FalcKras = new TRAL_REN_Fram(*FLinks.FurDM, pnKrasLamin);
    FalcKras->setObjectName(QStringLiteral("FalcKras"));

    auto *sides = new QGridLayout(pnKrasLamin);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->addWidget(lbOut, 0, 0);
    sides->addWidget(ChOutKras, 0, 1);
    sides->addWidget(ChOutLamin, 0, 2);
    sides->addWidget(OutColor, 0, 3);
    sides->addWidget(lbIn, 1, 0);
    sides->addWidget(ChInKras, 1, 1);
    sides->addWidget(ChInLamin, 1, 2);
    sides->addWidget(InColor, 1, 3);
    sides->addWidget(ChFalc, 2, 1, 1, 2);
    sides->addWidget(FalcKras, 2, 3);
    sides->setColumnStretch(3, 1);

    auto *modes = new QGridLayout;
    modes->addWidget(rbWhite, 0, 0);
    modes->addWidget(rbOne, 0, 1);
    modes->addWidget(rbTwo, 0, 2);
    modes->addWidget(rbNstd, 1, 0);
    auto *group = new QGridLayout(GroupBox1);
    group->addLayout(modes, 0, 0, 1, 2);
    group->addWidget(Label4, 1, 0);
    group->addWidget(ComboBox2, 1, 1);
    group->addWidget(Label5, 2, 1);
    group->addWidget(pnKrasLamin, 3, 0, 1, 2);
    group->setColumnStretch(1, 1);
    // The page starts as in white mode, with no colour list and no painting; the mode handlers,
    // SetColor and ShowPicker reveal these parts when they apply.
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{ComboBox2, Label5, pnKrasLamin, OutColor, InColor, FalcKras})
        hidden->hide();
}

// Loads the caller's values in an order that matters: first the system, mode and colour through
// SetupDesign, then the gasket, and the paint colours near the end. The change callback is moved
// into SetupDesign and must not be used after that.
void TSetProfFrame::Setup(int32_t profSys, int32_t color, int32_t sides, int32_t shtap, int32_t furSys, int32_t subKit,
                          int32_t addColor, TProfChangeCallback change, const QString &paintColors, int32_t paintFlags,
                          int32_t seal, bool sealDefault)
{
    FPaintColors = NormalizePaintColors(paintColors);
    SetPaintFlags(paintFlags);
    SetupDesign(std::move(change), profSys, color, sides, shtap, furSys, subKit, addColor);
    FSealDefault = sealDefault;
    // A gasket of 0, or one marked as the default, is not set here; the gasket list below then
    // decides.
    if (seal != 0 && !sealDefault)
        SetSeal(seal);
    TfmSetShtpRez &beads = *FLinks.ShtpRez;
    beads.FillSeals(FProfSys, FSeal, FSealDefault);
    // The entry that FillSeals left current becomes the page's gasket, so FSeal agrees with the
    // list. An empty list leaves FSeal as it is.
    if (beads.cbUplt->count() > 0)
        SetSeal(beads.cbUplt->currentData().toInt());
    // Changing the mode or colour can clear the boxes and the paint text, so the caller's paint
    // colours and flags are put in again after those steps.
    SetPaintColorsText(paintColors, paintFlags);
    CallChange();
    ApplyLaminRule();
}

// Disables the nonstandard mode when the system's PROF_LAMIN_KRAS parameter is 1. Without a
// checker, a system or the parameter, nothing is forbidden. It reads FProfSys, so it has to run
// after the system is set.
void TSetProfFrame::ApplyLaminRule()
{
    QVariant value;
    QString message;
    const bool forbidden = ChkConds && FProfSys > 0 &&
                           ChkConds->Get(FProfSys).GetParamValue(QStringLiteral("PROF_LAMIN_KRAS"), value, message) &&
                           value.toInt() == 1;
    rbNstd->setEnabled(!forbidden);
}

void TSetProfFrame::ClearProfSys()
{
    FProfSys = 0;
    ComboBox1->setCurrentIndex(-1);
    // A zero white colour also makes the next SetProfSys read the white colours again, even for a
    // system it already knows.
    FWhiteColor = 0;
    FWhiteName.clear();
}

// Switches the page to a system. The bead and gasket lists are refilled on each call, but when the
// system is the one already set the function stops before the resets, so the user's mode, colour
// and bead stay. For 0, -1 or a system missing from the list the page is left without a system.
void TSetProfFrame::SetProfSys(int32_t profSys)
{
    TfmSetShtpRez &beads = *FLinks.ShtpRez;
    beads.FillStyles(profSys, FShtap);
    beads.FillSeals(profSys, -1, FSealDefault);
    if (profSys == 0 || profSys == -1) {
        ClearProfSys();
        return;
    }
    // The first white colour of the system is remembered because it is the base colour of painted
    // and laminated profiles; SetColor puts it in place of the paint entry. A system without white
    // colours gets 0.
    if (profSys != FProfSys || FWhiteColor == 0) {
        TIdTextList whites;
        FLinks.Base->FillSysColors(profSys, true, whites, ColorSides::White);
        FWhiteColor = whites.isEmpty() ? 0 : whites.first().Id;
        FWhiteName = whites.isEmpty() ? QString() : whites.first().Text;
    }
    if (profSys == FProfSys)
        return;
    const int index = ComboBox1->findData(profSys);
    if (index < 0) {
        ClearProfSys();
        return;
    }
    // Empties the colour list and unchecks the mode buttons before the system changes, so no
    // colour of the previous system stays on offer.
    SetSides(ColorSides::None);
    ComboBox1->setCurrentIndex(index);
    FProfSysDescr = ComboBox1->itemText(index);
    // Has to be set before hasColors is called below, since the lambda reads FProfSys and not the
    // parameter.
    FProfSys = profSys;

    auto hasColors = [this](int32_t sides) {
        TIdTextList colors;
        FLinks.Base->FillSysColors(FProfSys, true, colors, sides);
        return !colors.isEmpty();
    };
    // A mode can be chosen when the system has colours for it. The nonstandard mode follows the
    // white colours, because it is built on the white profile.
    const bool whites = hasColors(ColorSides::White);
    rbWhite->setEnabled(whites);
    rbNstd->setEnabled(whites);
    Label4->setEnabled(whites);
    rbOne->setEnabled(hasColors(ColorSides::One));
    rbTwo->setEnabled(hasColors(ColorSides::Two));

    rbWhite->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to load the white
    // colours and hide the painting part.
    rbWhiteClick();
    if (beads.cbShtp->count() > 0) {
        beads.cbShtp->setCurrentIndex(0);
        SetShtap(beads.cbShtp->currentData().toInt());
    }
    int32_t color = 0;
    if (FindColorDefault(FProfSys, FSides, color))
        SetColor(color);
    if (beads.cbUplt->count() > 0) {
        SetSeal(beads.cbUplt->currentData().toInt());
        CallChange();
    }
    // PrepareList works on a local copy of the hardware system and may replace it; SetFurSys runs
    // just when the id has really changed.
    int32_t furSys = FFurSys;
    FLinks.FurDialog->PrepareList(MaterialLetter(), FProfSys, furSys);
    if (furSys != FFurSys)
        SetFurSys(furSys);
}

// Checks the button of the given mode and unchecks the rest. The array is indexed by the mode
// itself, so its order must follow the ColorSides values from White to Nstd. A value outside that
// range leaves no button checked.
void TSetProfFrame::CheckModeButton(int32_t sides)
{
    QRadioButton *const buttons[] = {rbWhite, rbOne, rbTwo, rbNstd};
    for (int32_t mode = ColorSides::White; mode <= ColorSides::Nstd; ++mode) {
        // Unchecking the checked one of exclusive buttons needs the exclusion off for a moment.
        buttons[mode]->setAutoExclusive(false);
        buttons[mode]->setChecked(mode == sides);
        buttons[mode]->setAutoExclusive(true);
    }
}

// Enters a colour mode: checks its button, loads its colours and selects one through SetColor.
// None stops after clearing the list and the buttons and leaves FColor alone.
void TSetProfFrame::SetSides(int32_t sides)
{
    ComboBox2->clear();
    CheckModeButton(sides);
    FSides = sides;
    if (sides == ColorSides::None)
        return;
    // White has no painting, so the codes and flags of the previous mode are dropped here.
    if (sides == ColorSides::White) {
        FPaintColors = QStringLiteral("@@");
        SetPaintFlags(0);
    }
    TIdTextList colors;
    // The nonstandard mode paints or laminates the sides of a white profile separately, so it
    // loads the white colours.
    FLinks.Base->FillSysColors(FProfSys, true, colors, sides == ColorSides::Nstd ? ColorSides::White : sides);
    for (const TIdText &color : colors)
        ComboBox2->addItem(color.Text, color.Id);
    if (sides == ColorSides::One || sides == ColorSides::Two)
        ComboBox2->addItem(QStringLiteral("Покраска/Ламинация"), PaintEntry);
    ComboBox2->setCurrentIndex(-1);
    // The system's default colour wins unless it is the paint entry; otherwise the first entry is
    // taken, and an empty list gives 0.
    int32_t color = 0;
    if (FindColorDefault(FProfSys, sides, color) && color != PaintEntry)
        SetColor(color);
    else
        SetColor(ComboBox2->count() > 0 ? ComboBox2->itemData(0).toInt() : 0);
}

// Sets the colour and keeps two values apart: entry is what the list selects, FColor is the colour
// of the profile. Say the white colour is 5 in a one-sided or two-sided mode: -1 and 5 both select
// the paint entry and give FColor 5, while 8 selects its own entry and gives FColor 8. In the
// white and nonstandard modes FColor becomes 5 whatever was passed.
void TSetProfFrame::SetColor(int32_t color)
{
    const bool oneOrTwo = FSides == ColorSides::One || FSides == ColorSides::Two;
    int32_t entry = color;
    FColor = color;
    if (oneOrTwo && color == PaintEntry)
        FColor = FWhiteColor;
    else if (oneOrTwo && color == FWhiteColor)
        entry = PaintEntry;
    // A colour missing from the list gives index -1, which deselects the list and blanks the
    // label.
    const int index = ComboBox2->findData(entry);
    ComboBox2->setCurrentIndex(index);
    Label5->setText(index < 0 ? QString() : ComboBox2->itemText(index));
    if (oneOrTwo) {
        // Paint choices made for the previous colour do not carry over; unchecking the boxes also
        // removes their codes from FPaintColors.
        ClearBoxes();
        if (entry != PaintEntry) {
            pnKrasLamin->hide();
            ShowSideBoxes(true);
        } else {
            // With both sides alike there is one set of boxes and no side to name, so the outside
            // label shows just for one-sided painting. The inner boxes and the rebate box are
            // hidden in both cases.
            lbOut->setVisible(FSides == ColorSides::One);
            ShowSideBoxes(false);
            pnKrasLamin->show();
            FColor = FWhiteColor;
        }
    } else if (FSides == ColorSides::White || FSides == ColorSides::Nstd) {
        FColor = FWhiteColor;
    }
    // Runs once FColor is final, so the bead colour and the change callback work with the settled
    // value.
    UpdateShtapColor();
    CallChange();
}

// FSilent is deliberately not set here: each box that was checked runs its toggled handler, which
// hides the picker and blanks the code.
void TSetProfFrame::ClearBoxes()
{
    for (QCheckBox *box : {ChOutKras, ChOutLamin, ChInKras, ChInLamin, ChFalc})
        box->setChecked(false);
}

void TSetProfFrame::ShowSideBoxes(bool inner)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{lbIn, ChInKras, ChInLamin, ChFalc})
        widget->setVisible(inner);
    // SetColor may have hidden this label for the two-sided mode, so showing the inner boxes
    // brings it back.
    if (inner)
        lbOut->show();
}

// Called by the button and also directly by SetProfSys, so it must not rely on a click having
// taken place.
void TSetProfFrame::rbWhiteClick()
{
    SetSides(ColorSides::White);
    ComboBox2->hide();
    Label5->hide();
    pnKrasLamin->hide();
    Label4->setText(rbWhite->text());
}

void TSetProfFrame::rbOneTwoClick(int32_t sides, const QRadioButton *button)
{
    SetSides(sides);
    ComboBox2->show();
    Label4->setText(button->text());
    Label4->show();
    Label5->show();
    // After a click on the mode the panel stays hidden until the user picks the paint entry in the
    // colour list.
    pnKrasLamin->hide();
}

void TSetProfFrame::rbNstdClick()
{
    SetSides(ColorSides::Nstd);
    ComboBox2->hide();
    Label4->setText(QStringLiteral("Нестандарт"));
    Label4->show();
    Label5->show();
    // SetColor clears the boxes in the one-sided and two-sided modes but not in this one, so it is
    // done here before the panel appears with both sides and the rebate.
    ClearBoxes();
    ShowSideBoxes(true);
    pnKrasLamin->show();
}

void TSetProfFrame::ComboBox1Click()
{
    SetProfSys(ComboBox1->currentData().toInt());
    ApplyLaminRule();
}

void TSetProfFrame::ComboBox2Click() { SetColor(ComboBox2->currentData().toInt()); }

// Refills the linked dialog with this page's system, bead and gasket before showing it, as its
// lists may hold another state. On cancel the page keeps its values.
void TSetProfFrame::Button8Click()
{
    TfmSetShtpRez &beads = *FLinks.ShtpRez;
    beads.ShowSealRow(true);
    beads.FillStyles(FProfSys, FShtap);
    beads.FillSeals(FProfSys, FSeal, FSealDefault);
    if (vh::ui::showModal(&beads) != vh::ui::mrOk)
        return;
    SetSeal(beads.cbUplt->currentData().toInt());
    SetShtap(beads.cbShtp->currentData().toInt());
    FSealDefault = beads.cbUpltDef->isChecked();
}

// The values are given by position: painted before laminated for the outside, the same for the
// inside, then the rebate.
TPaintBoxes TSetProfFrame::Boxes() const
{
    return {ChOutKras->isChecked(), ChOutLamin->isChecked(), ChInKras->isChecked(), ChInLamin->isChecked(),
            ChFalc->isChecked()};
}

// Sets the boxes from the flags without touching FPaintColors. FSilent stops the toggled handlers,
// which would otherwise rewrite the codes, so the pickers have to be shown or hidden here. For
// example, an outside painted and inside laminated profile checks ChOutKras and ChInLamin and
// shows both pickers; in the two-sided mode the inner picker stays hidden, as the outside code
// serves both sides.
void TSetProfFrame::SetPaintFlags(int32_t flags)
{
    FSilent = true;
    ChOutKras->setChecked(flags & ColorFlag::OutsidePainted);
    ChInKras->setChecked(flags & ColorFlag::InsidePainted);
    ChOutLamin->setChecked(flags & ColorFlag::OutsideLaminated);
    ChInLamin->setChecked(flags & ColorFlag::InsideLaminated);
    ChFalc->setChecked(flags & ColorFlag::RebatePainted);
    OutColor->ShowPicker(ChOutKras->isChecked() || ChOutLamin->isChecked());
    InColor->ShowPicker((ChInKras->isChecked() || ChInLamin->isChecked()) && FSides != ColorSides::Two);
    FalcKras->ShowPicker(ChFalc->isChecked());
    FSilent = false;
}

// The flags are worked out anew from the boxes, the mode and the codes, so there is no stored copy
// to keep in step. The leading :: is needed to reach the free function that this method hides.
int32_t TSetProfFrame::GetPaintFlags() { return ::GetPaintFlags(Boxes(), FSides, SplitColorText(FPaintColors)); }

// Serves the painting and lamination boxes of one side, which exclude each other and share a
// picker. Checking one brings up the picker in its colour system; clearing the last one hides the
// picker and blanks the side's code.
void TSetProfFrame::SideBoxToggled(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, TPaintSide side,
                                   const QString &system)
{
    if (FSilent)
        return;
    if (box->isChecked()) {
        // This fires the handler again for the other box. In that nested call its own box is clear
        // and this one is checked, so neither branch runs and the picker stays.
        other->setChecked(false);
        picker->ShowPicker(true);
        QString code = picker->GetColor();
        // The inner side starts from the outer side's code when there is one, since the user often
        // wants a related colour; otherwise the picker keeps its own.
        if (side == TPaintSide::Inner && !OutColor->GetColor().isEmpty())
            code = OutColor->GetColor();
        // The code carries over when the new system has it; the paint text follows the picker.
        picker->SetColor(code);
        picker->SetColorSystem(system, code);
        FPaintColors = ReplacePaintColor(FPaintColors, side, picker->GetColor(), FSides);
    } else if (!other->isChecked()) {
        picker->ShowPicker(false);
        picker->SetColor(QString());
        FPaintColors = ReplacePaintColor(FPaintColors, side, QString(), FSides);
    }
}

// The rebate can be painted but not laminated, so its picker is put on RAL without a choice.
// Clearing the box removes the code from the paint text.
void TSetProfFrame::ChFalcToggled(bool checked)
{
    if (FSilent)
        return;
    FalcKras->ShowPicker(checked);
    if (checked) {
        FalcKras->SetColorSystem(Ral, FalcKras->GetColor());
        SetFalcColor(FalcKras->GetColor());
    } else
        SetFalcColor(QString());
}

// The mode goes along with the code because ReplacePaintColor takes it into account; the inner and
// rebate setters do the same.
void TSetProfFrame::SetOutColor(const QString &code)
{
    FPaintColors = ReplacePaintColor(FPaintColors, TPaintSide::Outer, code, FSides);
}

QString TSetProfFrame::GetOutColor() { return SplitColorText(FPaintColors).Outside; }

void TSetProfFrame::SetInColor(const QString &code)
{
    FPaintColors = ReplacePaintColor(FPaintColors, TPaintSide::Inner, code, FSides);
}

// In the two-sided mode one code stands for both sides. With 9005 outside and nothing inside this
// returns 9005 there, and an empty text in the other modes.
QString TSetProfFrame::GetInColor()
{
    const TColorCodes codes = SplitColorText(FPaintColors);
    return FSides == ColorSides::Two ? codes.Outside : codes.Inside;
}

void TSetProfFrame::SetFalcColor(const QString &code)
{
    FPaintColors = ReplacePaintColor(FPaintColors, TPaintSide::Rebate, code, FSides);
}

QString TSetProfFrame::GetFalcColor() { return SplitColorText(FPaintColors).Rebate; }

// Loads the boxes, the pickers and FPaintColors together. Each side's picker gets REN when its
// lamination flag is set and RAL otherwise, so the text and the flags must belong to the same
// colouring.
void TSetProfFrame::SetPaintColorsText(const QString &text, int32_t flags)
{
    FPaintColors = NormalizePaintColors(text);
    SetPaintFlags(flags);
    const TColorCodes codes = SplitColorText(FPaintColors);
    OutColor->SetColorText(flags & ColorFlag::OutsideLaminated ? Ren : Ral, codes.Outside);
    InColor->SetColorText(flags & ColorFlag::InsideLaminated ? Ren : Ral, codes.Inside);
    FalcKras->SetColorText(Ral, codes.Rebate);
}

// Chooses the colour name before the flags are added. White uses the caption in Label4. A painted
// one-sided or two-sided profile has the paint entry's text in Label5, which is no colour name, so
// the white colour's name replaces it. The remaining cases use Label5 as it stands.
QString TSetProfFrame::GetPaintDescr()
{
    QString name = Label5->text();
    if (FSides == ColorSides::White)
        name = Label4->text();
    else if ((FSides == ColorSides::One || FSides == ColorSides::Two) && FColor == FWhiteColor)
        name = FWhiteName;
    return ::GetPaintDescr(name, GetPaintFlags());
}
