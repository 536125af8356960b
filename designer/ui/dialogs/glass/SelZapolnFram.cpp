/*
 * Edits the lower filling of an opening: whether there is one, its height and which of three
 * fillings it is. Setup must run first for each opening; it stores the context, prepares the
 * sandwich and its bead and makes the sandwich current. SandFill, MainFill and OtherFill are kept
 * side by side, and the radio buttons copy one of them into CurFill through ShowFill, so switching
 * between kinds loses nothing. The third kind is edited in the shared glass dialog and taken over
 * only on OK. A caller reads FillOn, CurFill and GetFillHeight.
 */
#include "designer/ui/dialogs/glass/SelZapolnFram.h"

#include "designer/core/ProfileLookup.h"
#include "designer/model/HardwareLookup.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/GlassUnitRules.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// The same height as the text Edit2 starts with; keep the two equal.
constexpr long double DefaultFillHeight = 800;

} // namespace

TSelZapolnFram::TSelZapolnFram(TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog,
                               QWidget *parent)
    : QFrame(parent), FLookup(lookup), FHardware(hardware), FGlassDialog(glassDialog)
{
    setObjectName(QStringLiteral("SelZapolnFram"));
    Panel2 = new QFrame(this);
    const auto toggle = [this](const char *name, const QString &hint) {
        auto *button = new QToolButton(Panel2);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setToolTip(hint);
        button->setText(hint);
        return button;
    };
    SpeedButton1 = toggle("SpeedButton1", QStringLiteral("Без заполнения"));
    SpeedButton3 = toggle("SpeedButton3", QStringLiteral("С заполнением"));
    // setChecked does not emit clicked, so EnableHeight does not run here; Setup takes FillOn from
    // this button.
    SpeedButton3->setChecked(true);
    // Checkable tool buttons do not exclude each other by themselves, so the group is what keeps
    // exactly one of the two pressed.
    Toggles = new QButtonGroup(this);
    Toggles->setExclusive(true);
    Toggles->addButton(SpeedButton1);
    Toggles->addButton(SpeedButton3);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });

    const auto radio = [this](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, Panel2);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Сэндвич"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Основное"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Другое"));
    RadioButton1->setChecked(true);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { cxRadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { cxRadioButton2Click(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { cxRadioButton3Click(); });

    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("Высота заполнения"), Panel2);
    Edit2 = new QLineEdit(QStringLiteral("800"), Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Typed and pasted text alike: digits only.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit2));
    Label4 = new QLabel(QStringLiteral("мм"), Panel2);

    auto *grid = new QGridLayout(Panel2);
    auto *toggles = new QHBoxLayout;
    toggles->addWidget(SpeedButton1);
    toggles->addWidget(SpeedButton3);
    toggles->addStretch();
    grid->addLayout(toggles, 0, 0, 1, 3);
    grid->addWidget(RadioButton1, 1, 0);
    grid->addWidget(RadioButton2, 1, 1);
    grid->addWidget(RadioButton3, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 3);
    auto *height = new QHBoxLayout;
    height->addWidget(Label3);
    height->addWidget(Edit2);
    height->addWidget(Label4);
    height->addStretch();
    grid->addLayout(height, 3, 0, 1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel2);
    // Focus given to the frame goes to the height field.
    setFocusProxy(Edit2);
}

void TSelZapolnFram::Setup(const TGlassDescr &main, int32_t beadStyle, int32_t profSys, int32_t colorId, bool isWood,
                           const QString &colorText, const TWoodColors &woodColors)
{
    ColorText = colorText;
    WoodColors = woodColors;
    IsWood = isWood;
    ProfSys = profSys;
    ColorId = colorId;
    BeadStyle = beadStyle;
    FillOn = SpeedButton3->isChecked();
    MainFill = main;
    OtherFill = main;
    RadioButton1->setChecked(true);

    const TSandwichStart start = SandwichStart(isWood ? 2 : 1);
    // PckTp -1 together with FlrTp[1] -1 marks a panel from the sandwich list, the pair that
    // ShowsSandwich tests. IdProv -1 means no supplier chosen yet.
    SandFill.PckTp = -1;
    SandFill.IdProv = -1;
    std::fill(std::begin(SandFill.GlsTp), std::end(SandFill.GlsTp), 0);
    SandFill.GlsSz[0] = start.Thickness;
    SandFill.GlsSz[1] = SandFill.GlsSz[2] = 0;
    SandFill.FlrTp[0] = 0;
    SandFill.FlrTp[1] = -1;
    SandFill.FlrSz[0] = SandFill.FlrSz[1] = 0;
    SandFill.ProvSet = 0;
    // Taken from the main unit before the bead search below, which needs the bead colour.
    SandFill.IdShtpClr = MainFill.IdShtpClr;

    QString message;
    // The width travels in its own variable because GlsSz[0] is also an argument of the same call;
    // the result is written back afterwards.
    int32_t width = SandFill.GlsSz[0];
    const bool found = FHardware.SelectSandwich(ProfSys, ColorId, message, width, SandFill.GlsTp[2], SandFill.GlsTp[1],
                                                SandFill.FlrTp[0], SandFill.GlsTp[0], start.Letter, WoodColors,
                                                SandFill.GlsSz[0], ColorText);
    SandFill.GlsSz[0] = width;
    // A failed search shows its message as an error, but the frame is still set up with what
    // SandFill holds. A message on success is only information.
    if (!found)
        ShowMsg(message, vh::ui::MbIconError);
    else if (!message.isEmpty())
        ShowMsg(message, vh::ui::MbIconInformation);
    // Comes after the width is written back, so that the bead is searched for the final thickness.
    if (const std::optional<TBeadChoice> bead =
            FHardware.SelectShtapik(SandFill.GetThickness(), BeadStyle, !IsWood, ProfSys, SandFill.IdShtpClr)) {
        SandFill.IdShtp = bead->ShtapId;
        SandFill.IdShtpRes = bead->RezId;
    }
    // Checking RadioButton1 from code runs no click handler, so the sandwich is made current here.
    ShowFill(SandFill);
}

void TSelZapolnFram::ChangeColor(int32_t colorId)
{
    // The copy keeps Setup's argument from being the very MainFill it assigns. As a full Setup,
    // this also returns to the sandwich and resets OtherFill to the main unit.
    Setup(TGlassDescr(MainFill), BeadStyle, ProfSys, colorId, IsWood, ColorText, WoodColors);
}

long double TSelZapolnFram::GetFillHeight() const
{
    // The validator lets the field be empty, so the fallback is needed even with digits only. A
    // typed 0 is a number and stays 0.
    long double height = 0;
    return vh::text::tryStrToFloat(Edit2->text(), height) ? height : DefaultFillHeight;
}

// The label and CurFill change together here, so the text shown describes the filling in force.
void TSelZapolnFram::ShowFill(const TGlassDescr &fill)
{
    Label2->setText(FillingDescription(FLookup, fill));
    CurFill = fill;
}

// Switching off only disables the controls: CurFill and the height keep their values, so FillOn
// must be checked before using them.
void TSelZapolnFram::EnableHeight(bool on)
{
    FillOn = on;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, Label3, Label4, Edit2})
        widget->setEnabled(on);
}

void TSelZapolnFram::SpeedButton1Click() { EnableHeight(false); }

void TSelZapolnFram::SpeedButton3Click() { EnableHeight(true); }

void TSelZapolnFram::cxRadioButton1Click() { ShowFill(SandFill); }

void TSelZapolnFram::cxRadioButton2Click() { ShowFill(MainFill); }

void TSelZapolnFram::cxRadioButton3Click()
{
    if (!FGlassDialog)
        return;
    TGlassFrm &frame = *FGlassDialog->GlassFrm1;
    // The supplier-chosen flag goes neither way.
    const bool chosen = frame.ProvChosen;
    // The dialog is shared, so its frame is loaded from OtherFill on every run. Loading overwrites
    // the supplier-chosen flag too, hence the value saved before and put back after.
    LoadGlassState(frame, OtherFill);
    frame.ProvChosen = chosen;
    frame.SetGlassDescr(BeadStyle, ProfSys, ColorId, IsWood ? 2 : 1, ColorText, ColorId, WoodColors);
    // Set once more after SetGlassDescr, so the dialog opens with this comment whatever that call
    // did to it.
    frame.Comment = OtherFill.Comment;
    // On cancel OtherFill and CurFill stay as they were; the edits remain only in the dialog's
    // frame.
    if (vh::ui::showModal(FGlassDialog) != vh::ui::mrOk)
        return;
    CopyGlassState(frame, OtherFill);
    ShowFill(OtherFill);
}
