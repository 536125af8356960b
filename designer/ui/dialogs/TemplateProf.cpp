/*
 * Builds the widgets the template setting pages share and keeps the ids of the bead style and
 * hardware system in step with their labels. SetupDesign starts a page: it stores the callback,
 * then runs the setters in a fixed order, and SetShtap reports through CallChange. The user's own
 * change of hardware starts in Button7Click and ends in the same SetFurSys. The setters of the
 * profile system, colour and sides mode are left to the derived page, as is the material letter
 * used to look up hardware names.
 */
#include "designer/ui/dialogs/TemplateProf.h"

#include "designer/core/ColorLookup.h"
#include "designer/core/LocalSettings.h"
#include "designer/data/ColorDM.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/forms/SetDopParFrm.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TProfFrameLinks TProfFrameLinks::Program()
{
    // The pointers are copied at the call, so a global set later does not reach a page already
    // built. The values must follow the field order of TProfFrameLinks.
    return {::OVBase, ::ColorDM, ::FurDM, ::fmSetShtpRez, ::SetDopParFrm, ::WoodDM};
}

TfrTemplateProf::TfrTemplateProf(QWidget *parent) : QFrame(parent) {}

// MaterialLetter is pure virtual here, so no setter that needs it may run from this constructor.
// Both value labels stay empty until SetFurSys and SetShtap fill them.
TProfPageBase::TProfPageBase(const TProfFrameLinks &links, const QString &beadCaption, QWidget *parent)
    : TfrTemplateProf(parent), FLinks(links)
{
    QLabel *systemCaption = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Базовый профиль"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    QLabel *hardwareCaption = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Фурнитура"), this);
    Label6 = MakeLabel(QStringLiteral("Label6"), QString(), this);
    Button7 = new QPushButton(QStringLiteral("..."), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    QLabel *beadCaptionLabel = MakeLabel(QStringLiteral("Label3"), beadCaption, this);
    Label7 = MakeLabel(QStringLiteral("Label7"), QString(), this);
    Button8 = new QPushButton(QStringLiteral("..."), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The system names are long; the list keeps a usable width whatever its entries.
    ComboBox1->setMinimumContentsLength(24);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox2->setMinimumContentsLength(20);
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // The expanding labels take the spare width, which holds the "..." buttons at the right edge.
    for (QLabel *value : {Label6, Label7})
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto row = [](QLabel *value, QPushButton *button) {
        auto *line = new QHBoxLayout;
        line->addWidget(value);
        line->addWidget(button);
        return line;
    };
    layout->addWidget(systemCaption);
    layout->addWidget(ComboBox1);
    layout->addWidget(hardwareCaption);
    layout->addLayout(row(Label6, Button7));
    layout->addWidget(beadCaptionLabel);
    layout->addLayout(row(Label7, Button8));
    layout->addWidget(GroupBox1);
    layout->addStretch();
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

QLabel *TProfPageBase::MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void TProfPageBase::CallChange()
{
    // Calling an empty std::function throws, and FChange is empty until SetupDesign stores one.
    if (FChange)
        FChange(FProfSys, FColor, FShtap, GetSides());
}

void TProfPageBase::SetupDesign(TProfChangeCallback change, int32_t profSys, int32_t color, int32_t sides,
                                int32_t shtap, int32_t furSys, int32_t subKit, int32_t addColor)
{
    // Stored first because SetShtap below may already report. At that moment the hardware system
    // and additional colour are not yet set, so a callback must not rely on them.
    FChange = std::move(change);
    SetProfSys(profSys);
    SetSides(sides);
    SetColor(color);
    SetShtap(shtap);
    FSubKit = subKit;
    SetFurSys(furSys);
    SetAddColor(addColor);
}

void TProfPageBase::UpdateShtapColor()
{
    int32_t intr = 0, sides = 0, body = 0, extr = 0;
    FLinks.Colors->GetColorParts(FColor, intr, sides, body, extr);
    FShtapColor = FLinks.Colors->GetSameSidesColor(intr);
}

void TProfPageBase::SelectId(QComboBox *box, int32_t id) { box->setCurrentIndex(box->findData(id)); }

bool TProfPageBase::FindColorDefault(int32_t profSys, int32_t sides, int32_t &color)
{
    // The call also yields a gasket colour, which is dropped. Without LocalSettings the answer is
    // false and color keeps the caller's value.
    int32_t seal = 0;
    return LocalSettings && LocalSettings->FindColorDefault(profSys, sides, color, seal);
}

void TProfPageBase::SetShtap(int32_t shtap)
{
    // None keeps the style the system picked when it was chosen: hosts without defaults pass none,
    // and a page without a style refuses every template.
    if (shtap <= 0 && FShtap > 0)
        return;
    // With style 7 kept, passing 0 has returned above without a report, while passing 7 again gets
    // here, rereads the name and reports.
    FShtap = shtap;
    QString name;
    FLinks.ShtpRez->GetStyleName(0, shtap, name);
    Label7->setText(name);
    FShtapDescr = name;
    CallChange();
}

void TProfPageBase::SetFurSys(int32_t furSys)
{
    // None keeps the hardware system the profile system picked, as for the bead style.
    if (furSys == FFurSys || (furSys <= 0 && FFurSys > 0))
        return;
    // With system 5 kept, both 0 and 5 have returned above and only another positive id gets here.
    // The callback is not called, as its arguments leave the hardware system out.
    FFurSys = furSys;
    FFurSysDescr = FLinks.FurDialog->GetFurSystemName(1, furSys, MaterialLetter());
    Label6->setText(FFurSysDescr);
}

void TProfPageBase::Button7Click()
{
    if (ShowMsg(QStringLiteral("Вы действительно хотите изменить действующую систему фурнитуры?"),
                vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return;
    TSetDopParFrm &dialog = *FLinks.FurDialog;
    // The dialog works on a copy: FFurSys changes only in SetFurSys, after OK with an entry
    // selected, so cancelling leaves the system and its label alone.
    int32_t furSys = FFurSys;
    dialog.PrepareList(MaterialLetter(), FProfSys, furSys);
    SelectId(dialog.ComboBox2, furSys);
    if (vh::ui::showModal(&dialog) == vh::ui::mrOk && dialog.ComboBox2->currentIndex() >= 0)
        SetFurSys(dialog.ComboBox2->currentData().toInt());
}
