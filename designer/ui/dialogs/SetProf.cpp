/*
 * Puts three profile pages into one dialog and works with the one that fits the material. Setup
 * stores the construction and material, shows the matching page and passes the starting values to
 * it; the getters then go through Page(), which picks the page from the same stored material.
 * Setup therefore has to run before the dialog is shown and its results are read.
 */
#include "designer/ui/dialogs/SetProf.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"

#include "designer/model/frame/MainFrame.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSetProf::TSetProf(const TProfFrameLinks &links, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetProf"));
    setWindowTitle(QStringLiteral("Настройка профиля"));
    PInf = new TSetProfFrame(links, this);
    PInf->setObjectName(QStringLiteral("PInf"));
    PWInf = new TSetWoodProfFrame(links, this);
    PWInf->setObjectName(QStringLiteral("PWInf"));
    PWAInf = new TSetWoodProfFrame(links, this);
    PWAInf->setObjectName(QStringLiteral("PWAInf"));
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *layout = new QVBoxLayout(this);
    for (QWidget *page : {static_cast<QWidget *>(PInf), static_cast<QWidget *>(PWInf), static_cast<QWidget *>(PWAInf)})
        layout->addWidget(page);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addLayout(buttons);
    // Leaves the PVC page showing, in step with FMaterial, which starts as PvcMaterial.
    PWInf->hide();
    PWAInf->hide();
}

// Fills just the page of the material. Any value other than the three constants would hide all the
// pages while Page() still answered from PInf, so callers must pass one of them.
void TSetProf::Setup(TMainFrame *construction, int32_t material, int32_t profSys, int32_t color, int32_t sides,
                     int32_t shtap, int32_t furSys, int32_t subKit, int32_t addColor, const QString &paintColors,
                     int32_t paintFlags, const TWoodColors *woodColors, int32_t seal, bool sealDefault,
                     const QString &overlayText)
{
    FConstruction = construction;
    FMaterial = material;
    PInf->setVisible(material == PvcMaterial);
    PWInf->setVisible(material == WoodMaterial);
    PWAInf->setVisible(material == WoodAluMaterial);
    if (material == PvcMaterial) {
        // No change callback is given: the callers read the getters after OK instead of following
        // each change.
        PInf->Setup(profSys, color, sides, shtap, furSys, subKit, addColor, nullptr, paintColors, paintFlags, seal,
                    sealDefault);
        return;
    }
    TSetWoodProfFrame *page = material == WoodMaterial ? PWInf : PWAInf;
    // Both wood pages are of one class; this flag tells the page which of the two materials it
    // serves.
    const int32_t flags =
        material == WoodMaterial ? TSetWoodProfFrame::WoodMaterialFlag : TSetWoodProfFrame::OverlaysShownFlag;
    page->Setup(profSys, color, sides, shtap, furSys, subKit, addColor, nullptr, paintColors, paintFlags, woodColors,
                flags, overlayText);
}

int32_t TSetProf::GetDefaultSealFlag()
{
    // Just the PVC page holds a default-gasket flag, so the stored material is tested before PInf
    // is asked.
    return FMaterial == PvcMaterial ? (PInf->GetSealDefault() ? 1 : 0) : 1;
}

TfrTemplateProf *TSetProf::Page() const
{
    switch (FMaterial) {
    case WoodMaterial:
        return PWInf;
    case WoodAluMaterial:
        return PWAInf;
    default:
        return PInf;
    }
}

// The choice is applied before closing, so a refusal leaves the dialog open with the user's
// entries intact. Without a construction there is nothing to apply and OK simply closes.
void TSetProf::cxButton1Click()
{
    // The construction reports why it refuses the system or colour; the user may choose again.
    if (FConstruction && !FConstruction->ApplyProfileColor(GetProfSys(), GetColor(), GetShtap()))
        return;
    done(vh::ui::mrOk);
}
