/*
 * Runs the setting page for wooden constructions, keeping the boxes, the stored ids and the
 * embedded colour picker in step. Setup takes the material flags first, lists the systems for that
 * material, applies the design and then the wood colours. A change of system passes through
 * SetProfSys, which reloads the colours and resets the bead style, and changes are passed on by
 * CallChange. The bead dialog is shared, so the page fills it again before using it.
 */
#include "designer/ui/dialogs/SetWoodProfFrame.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/SelectColLink.h"
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TSetWoodProfFrame::TSetWoodProfFrame(const TProfFrameLinks &links, QWidget *parent)
    : TProfPageBase(links, QStringLiteral("Тип штапика"), parent)
{
    setObjectName(QStringLiteral("TSetWoodProfFrame"));
    GroupBox1->setTitle(QStringLiteral("Выбор цвета"));
    QLabel *material = MakeLabel(QStringLiteral("Label4"), QStringLiteral("Материал"), GroupBox1);
    QLabel *color = MakeLabel(QStringLiteral("Label5"), QStringLiteral("Цвет"), GroupBox1);
    SelCol = new QWidget(GroupBox1);
    SelCol->setObjectName(QStringLiteral("SelCol"));
    auto *pickerLayout = new QVBoxLayout(SelCol);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGridLayout(GroupBox1);
    group->addWidget(material, 0, 0);
    group->addWidget(ComboBox2, 0, 1);
    group->addWidget(color, 1, 0, 1, 2);
    group->addWidget(SelCol, 2, 0, 1, 2);
    group->setColumnStretch(1, 1);
    // Without this link no picker is made and FPicker stays null, which is why the methods below
    // test it.
    if (links.Wood) {
        auto *picker = new TfrSelectCol(*links.Wood, SelCol);
        pickerLayout->addWidget(picker);
        picker->FOnColorsChanged = [this] { CallChange(); };
        SetColorPicker(picker);
    }

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so the
    // setters can move the boxes without calling themselves again.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
}

void TSetWoodProfFrame::Setup(int32_t profSys, int32_t color, int32_t sides, int32_t shtap, int32_t furSys,
                              int32_t subKit, int32_t addColor, TProfChangeCallback change, const QString &, int32_t,
                              const TWoodColors *woodColors, int32_t materialFlags, const QString &overlayText)
{
    // Set before the systems are listed, because MaterialLetter reads it. Flags 3 give letter W
    // with overlays, 2 gives V with overlays, and 1 gives W without them.
    FWoodMaterial = materialFlags & WoodMaterialFlag;
    FOverlaysShown = materialFlags & OverlaysShownFlag;
    if (FPicker) {
        FPicker->ShowOverlays(FOverlaysShown);
        FPicker->SelectOverlay(overlayText);
    }
    TIdTextList systems;
    FLinks.Base->FillProfSystems(systems, QString(MaterialLetter()));
    ComboBox1->clear();
    for (const TIdText &system : systems)
        ComboBox1->addItem(system.Text, system.Id);
    ComboBox1->setCurrentIndex(ComboBox1->findData(FProfSys));
    SetupDesign(std::move(change), profSys, color, sides, shtap, furSys, subKit, addColor);
    // A null pointer leaves the picker's colours as they are. The call to CallChange comes after
    // this, so that it reports the colours just set.
    if (woodColors)
        SetWoodColors(*woodColors);
    CallChange();
}

void TSetWoodProfFrame::SetProfSys(int32_t profSys)
{
    TfmSetShtpRez &beads = *FLinks.ShtpRez;
    // Done even when the system stays the same, since the dialog may hold the styles of another
    // page or system.
    beads.FillStyles(profSys, FShtap);
    const int index = ComboBox1->findData(profSys);
    // A system that is not in the list is ignored, and the page keeps its present one.
    if (profSys == FProfSys || index < 0)
        return;
    ComboBox1->setCurrentIndex(index);
    FProfSysDescr = ComboBox1->itemText(index);
    FProfSys = profSys;
    TIdTextList colors;
    FLinks.Base->FillSysColors(FProfSys, true, colors, 0);
    ComboBox2->clear();
    for (const TIdText &color : colors)
        ComboBox2->addItem(color.Text, color.Id);
    int32_t color = 0;
    // A default of -1 counts as no default, and the first listed colour is taken instead.
    if (FindColorDefault(FProfSys, 0, color) && color != -1)
        SetColor(color);
    else if (ComboBox2->count() > 0)
        SetColor(ComboBox2->itemData(0).toInt());
    // The old bead style belongs to the previous system, so the first style of the new one
    // replaces it.
    if (beads.cbShtp->count() > 0) {
        beads.cbShtp->setCurrentIndex(0);
        SetShtap(beads.cbShtp->currentData().toInt());
    }
    // SetColor has already called CallChange before the bead style was replaced; this call reports
    // the finished combination.
    CallChange();
}

void TSetWoodProfFrame::SetColor(int32_t color)
{
    FColor = color;
    SelectId(ComboBox2, color);
    UpdateShtapColor();
    CallChange();
}

// Choosing the current system again makes SetProfSys return early, but the default colour is still
// applied.
void TSetWoodProfFrame::ComboBox1Click()
{
    SetProfSys(ComboBox1->currentData().toInt());
    int32_t color = 0;
    if (FindColorDefault(FProfSys, 0, color))
        SetColor(color);
}

void TSetWoodProfFrame::ComboBox2Click() { SetColor(ComboBox2->currentData().toInt()); }

void TSetWoodProfFrame::Button8Click()
{
    TfmSetShtpRez &beads = *FLinks.ShtpRez;
    // The same dialog can show a gasket row, so the row is hidden and the styles are reloaded each
    // time before it opens.
    beads.ShowSealRow(false);
    beads.FillStyles(FProfSys, FShtap);
    if (vh::ui::showModal(&beads) == vh::ui::mrOk)
        SetShtap(beads.cbShtp->currentData().toInt());
}

QString TSetWoodProfFrame::GetPaintDescr() { return FPicker ? FPicker->GetDescr() : QString(); }

void TSetWoodProfFrame::SetWoodColors(const TWoodColors &colors)
{
    if (FPicker)
        FPicker->SetColors(colors);
}

// Falls back to the base class without a picker; GetPaintColors relies on this call for its text.
void TSetWoodProfFrame::GetWoodColors(TWoodColors &colors)
{
    if (FPicker)
        FPicker->GetColors(colors);
    else
        TfrTemplateProf::GetWoodColors(colors);
}

QString TSetWoodProfFrame::GetPaintColors()
{
    TWoodColors colors;
    GetWoodColors(colors);
    return colors.Description;
}

QString TSetWoodProfFrame::GetOverlayText()
{
    return FPicker ? FPicker->GetOverlayText() : TfrTemplateProf::GetOverlayText();
}

void TSetWoodProfFrame::SetOverlayText(const QString &text)
{
    // While overlays are hidden the text is dropped, unlike in Setup, which passes it to the
    // picker in either case.
    if (FOverlaysShown && FPicker)
        FPicker->SelectOverlay(text);
}
