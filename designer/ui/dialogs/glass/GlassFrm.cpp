/*
 * Builds the glass unit frame and keeps its widgets in step with the state inherited from
 * TGlassUnitState. A layout click sets the hidden selector, whose signal runs RadioGroup1Click;
 * that sets PackType, fills in defaults or a sandwich, and refreshes captions, size and supplier.
 * Load a descriptor with ShowSupplier before calling SetGlassDescr, because SetGlassDescr draws
 * from the state already held. Armed is lowered while code moves the selector, so that loaded
 * panes are not replaced by defaults. The supplier choice fills the shared supplier dialog and
 * reopens the shared type and spacer lists when the supplier changes.
 */
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include "designer/core/ColorLookup.h"
#include "designer/core/LocalSettings.h"
#include "designer/core/SystemParams.h"
#include "designer/data/ColorDM.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"
#include "designer/ui/dialogs/glass/GlassTpFrm.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both lists are indexed by layout + 2, so item 0 is layout -2 and item 4 is layout 2. Radio
// button i sets selector item i, so the two must keep the same order.
const char *const LayoutItems[] = {"Без пакета", "Сендвич", "Одинарное стекло", "Однокамерный стеклопакет",
                                   "Двухкамерный стеклопакет"};
const char *const LayoutButtons[] = {"Без пакета", "Сэндвич", "Одинарное стекло", "Однокамерный пакет",
                                     "Двухкамерный пакет"};

// How many of the five pane and spacer buttons, outside in, a layout shows.
int ButtonsShown(int32_t packType)
{
    // One chamber needs pane, spacer, pane; two chambers add another spacer and pane. The other
    // layouts keep just the first button, which for a sandwich opens the panel dialog.
    switch (packType) {
    case 1:
        return 3;
    case 2:
        return 5;
    default:
        return 1;
    }
}

} // namespace

TGlassFrmLinks TGlassFrmLinks::Program()
{
    // The order follows the fields of TGlassFrmLinks. The pointers are copied as they stand now,
    // so a dialog created later does not reach a frame built from this copy.
    return {::OVBase, ::FurDM, ::ColorDM, ::GlassTpFrm, ::FillerFrm, ::GlassProvFrm};
}

TGlassFrm::TGlassFrm(const TGlassFrmLinks &links, QWidget *parent) : QFrame(parent), FLinks(links)
{
    setObjectName(QStringLiteral("GlassFrm"));
    // Without a reference module Prov stays null, and ShowSupplier tests for that.
    if (links.Base)
        Prov = std::make_unique<vh::db::Statement>(
            links.Base->Tr1, QStringLiteral("select DESCR from GLASS_PROVIDERS\nwhere(GLASS_PROVIDERS.ID = :PROV)"));

    RadioGroup1 = new QComboBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    for (const char *item : LayoutItems)
        RadioGroup1->addItem(QString::fromUtf8(item));
    RadioGroup1->hide();
    // Connected after the items are added: the first item added moves the index from -1 to 0, and
    // the handler would then run before the buttons and labels exist.
    connect(RadioGroup1, &QComboBox::currentIndexChanged, this, [this] { RadioGroup1Click(); });

    GroupBox1 = new QGroupBox(QStringLiteral(" Выбор типа стеклопакета "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *choices = new QVBoxLayout(GroupBox1);
    for (int i = 0; i < 5; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(LayoutButtons[i]), GroupBox1);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Uses clicked, which setChecked in SetGlassDescr does not emit. Clicking the layout
        // already selected leaves the index unchanged, so no defaults are applied again.
        connect(button, &QRadioButton::clicked, this, [this, i] { RadioGroup1->setCurrentIndex(i); });
        choices->addWidget(button);
        RadioButtons[size_t(i)] = button;
    }

    Label1 = new QLabel(QStringLiteral("Н"), this);
    Label4 = new QLabel(QStringLiteral("В"), this);
    auto *layers = new QHBoxLayout;
    layers->addWidget(Label1);
    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setAutoRaise(true);
        button->setMinimumWidth(44);
        // Even positions are panes and odd ones are spacers: buttons 0, 2, 4 give panes 0, 1, 2,
        // and buttons 1, 3 give chambers 0, 1.
        const int tag = i / 2;
        if (i % 2 == 0)
            connect(button, &QToolButton::clicked, this, [this, tag] { SpeedButton1Click(tag); });
        else
            connect(button, &QToolButton::clicked, this, [this, tag] { SpeedButton2Click(tag); });
        layers->addWidget(button);
        SpeedButtons[size_t(i)] = button;
    }
    layers->addWidget(Label4);
    layers->addStretch();

    Label2 = new QLabel(QStringLiteral("Размер = 0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Нет штапика под размер"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: red"));
    cxButton1 = new QPushButton(QStringLiteral("Поставщик не выбран"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(GroupBox1, 0, 0, 4, 1);
    grid->addLayout(layers, 0, 1);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(cxButton1, 3, 1);
    grid->setColumnStretch(1, 1);

    // The widgets start as the selector's first item shows them.
    ShowLayoutButtons(RadioGroup1->currentIndex() - 2);
    // The selector starts on layout -2; RadioGroup1Click enables the button for layouts from 0 up.
    cxButton1->setEnabled(false);
}

// Defined here because the header only forward-declares Statement, and the unique_ptr needs the
// complete type to delete it.
TGlassFrm::~TGlassFrm() = default;

void TGlassFrm::SetGlassDescr(int32_t beadStyle, int32_t profSys, int32_t /*spareColor*/, int32_t material,
                              const QString &colorText, int32_t colorId, const TWoodColors &woodColors)
{
    // A new context drops the held description and the mark of a hand-picked sandwich. Layout
    // changes by the user pass through here too, so they drop both as well.
    SetShprDescr(nullptr);
    SandManual = false;
    WoodColors = woodColors;
    ColorText = colorText;
    Material = material;
    ColorId = colorId;
    BeadStyle = beadStyle;
    // Must come before UpdateSize, which searches for a bead in this colour. With the check off or
    // no colour module, BeadColor keeps its earlier value.
    if (CheckBeads && FLinks.Colors) {
        int32_t intr = 0, sides = 0, body = 0, extr = 0;
        FLinks.Colors->GetColorParts(colorId, intr, sides, body, extr);
        BeadColor = FLinks.Colors->GetSameSidesColor(intr);
    }

    // Moving the selector runs RadioGroup1Click at once. Armed, it would overwrite the loaded
    // panes with defaults and call this method again; disarmed, it still updates PackType, the
    // buttons, the size and the supplier and calls OnChange.
    Armed = false;
    // Layout + 2 indexes five radio buttons, so a layout outside -2 to 2 leaves the selector
    // alone. Layout 1 selects item 3.
    if (PackType >= -2 && PackType <= 2) {
        RadioGroup1->setCurrentIndex(PackType + 2);
        RadioButtons[size_t(PackType + 2)]->setChecked(true);
    }
    Armed = true;

    ShowCaptions();
    // Set before the supplier is chosen, since ChooseProvider looks up the permitted suppliers by
    // ProfSys.
    SetProfSys(profSys);
    UpdateSize();
    if (!ShowsSandwich())
        Provider = ChooseProvider(Provider);
}

void TGlassFrm::ShowCaptions()
{
    if (!FLinks.Base)
        return;
    // A sandwich has one visible button: its caption is the bare thickness, and its hint is built
    // from a descriptor of the current state.
    if (ShowsSandwich()) {
        PaneButton(0)->setText(QString::number(PaneSz[0]));
        TGlassDescr sandwich;
        StoreGlassState(*this, sandwich);
        PaneButton(0)->setToolTip(FillingDescription(*FLinks.Base, sandwich));
    } else {
        for (int i = 0; i < 3; ++i) {
            const auto [abr, descr] = FLinks.Base->GlassTypeTexts(PaneType[size_t(i)]);
            PaneButton(i)->setText(LayerCaption(PaneSz[size_t(i)], abr));
            PaneButton(i)->setToolTip(descr);
        }
    }
    // Both spacer buttons get their texts even when the layout hides them, so they are right once
    // shown.
    for (int j = 0; j < 2; ++j) {
        const auto [abr, descr] = FLinks.Base->FillerTypeTexts(SpacerType[size_t(j)]);
        SpacerButton(j)->setText(LayerCaption(SpacerSz[size_t(j)], abr));
        SpacerButton(j)->setToolTip(LayerCaption(SpacerSz[size_t(j)], descr));
    }
}

void TGlassFrm::ShowSupplier(const TGlassDescr &descr)
{
    LoadGlassState(*this, descr);
    QString name;
    // The name is looked up just for a chosen supplier. If the query finds no row, the caption
    // shows the prefix with an empty name.
    if (ProvChosen && Prov) {
        Prov->close();
        Prov->setParam(QStringLiteral("PROV"), Provider);
        Prov->execute();
        if (Prov->fetch())
            name = Prov->value(0).asString();
        Prov->close();
    }
    ProviderCaption(name);
}

void TGlassFrm::ProviderCaption(const QString &name)
{
    cxButton1->setText(ProvChosen ? QStringLiteral("Поставщик: ") + name : QStringLiteral("Поставщик не выбран"));
}

void TGlassFrm::GetGlassDescr(TGlassDescr &descr) const { StoreGlassState(*this, descr); }

void TGlassFrm::ApplySandwich(int32_t profSys, int32_t colorId, int32_t beadStyle)
{
    // A profile system of 0 or a colour of 0 or -1 counts as no context, and the present panel is
    // kept. The choice runs before SetGlassDescr so that captions and size are drawn from the new
    // panel.
    if (profSys != 0 && colorId != 0 && colorId != -1 && ShowsSandwich())
        ChooseSandwich(profSys, colorId);
    SetGlassDescr(beadStyle, profSys, colorId, Material, ColorText, colorId, WoodColors);
}

void TGlassFrm::ChooseSandwich(int32_t profSys, int32_t colorId)
{
    if (!FLinks.FurDM)
        return;
    QString message;
    // The width travels in a local because PaneSz[0] is also an argument of the same call. It is
    // written back whether or not a sandwich was found.
    int32_t width = PaneSz[0];
    const bool found =
        FLinks.FurDM->SelectSandwich(profSys, colorId, message, width, PaneType[2], PaneType[1], SpacerType[0],
                                     PaneType[0], SandwichStart(Material).Letter, WoodColors, PaneSz[0], ColorText);
    PaneSz[0] = width;
    // A failed search shows its message as an error; a successful one may still carry a message,
    // shown as information.
    if (!found)
        ShowMsg(message, vh::ui::MbIconError);
    else if (!message.isEmpty())
        ShowMsg(message, vh::ui::MbIconInformation);
}

void TGlassFrm::SetProfSys(int32_t id)
{
    ProfSys = id;
    UpdateSize();
}

void TGlassFrm::UpdateSize()
{
    TotalSize = GlassTotalSize(*this);
    Label2->setText(QStringLiteral("Размер = ") + QString::number(TotalSize));
    // TotalSize must be set first, as the search uses it. The hardware module is asked only when
    // profile system and bead style are non-zero and CheckBeads is on; without that module the
    // search counts as failed and the warning shows.
    Label3->setVisible(BeadWarningShown(ProfSys, BeadStyle, CheckBeads, [this] {
        return FLinks.FurDM && FLinks.FurDM->SelectShtapik(TotalSize, BeadStyle, BeadColor, ProfSys, Material == 1);
    }));
}

// Returns the supplier without storing it in the state; the calls in this class assign the result
// to Provider. Without a reference module or supplier dialog, current comes back unchanged.
int32_t TGlassFrm::ChooseProvider(int32_t current)
{
    if (!FLinks.Base || !FLinks.ProvDialog)
        return current;
    QComboBox *list = FLinks.ProvDialog->ComboBox1;
    list->clear();
    // The search takes a descriptor from StoreGlassState, so panes and spacers the layout does not
    // use go in as zeros.
    TGlassDescr unit;
    StoreGlassState(*this, unit);
    FLinks.Base->FindGlassProvider(unit.PckTp, unit.GlsSz, unit.GlsTp, unit.FlrSz, unit.FlrTp);
    vh::db::QueryDataSet &found = FLinks.Base->GlassProvCheck;
    TIdTextList deliverable;
    if (found.active())
        for (found.first(); !found.eof(); found.next())
            deliverable.append({found.fieldByName(QStringLiteral("DESCR")).asString(),
                                found.fieldByName(QStringLiteral("ID")).asInteger()});
    // An empty list means no restriction, which is also what a missing ChkConds gives.
    const QVector<int32_t> allowed =
        ChkConds ? ChkConds->Get(ProfSys).GetParamValues(QStringLiteral("PACK_PROV_ENABLE")) : QVector<int32_t>();
    const TProviderList choice = FilterProviders(deliverable, allowed, current);
    for (const TIdText &item : choice.Items)
        list->addItem(item.Text, item.Id);
    list->setCurrentIndex(choice.Selected);
    if (!choice.Message.isEmpty())
        vh::ui::messageBox(choice.Message, vh::ui::applicationTitle(), vh::ui::MbOk);

    // With SV_GL_PROV other than 1 a supplier is still picked and returned, but it is not marked
    // as chosen and the caption says so.
    ProvChosen = SV_GL_PROV == 1 && choice.Result != 0;
    ProviderCaption(list->currentText());
    // The three selection lists depend on the supplier, so they are reopened only when it changes.
    // If current is 5 and 5 is still listed, they stay as they are.
    if (choice.Result != current) {
        TOVBase &base = *FLinks.Base;
        for (vh::db::QueryDataSet *selection : {&base.GlassTp, &base.Fillers, &base.GlassFrames}) {
            selection->close();
            selection->setParam(QStringLiteral("PROV"), choice.Result);
            selection->open();
        }
    }
    return choice.Result;
}

// Keeps its own copy of the description; null drops the one held.
void TGlassFrm::SetShprDescr(const TShprDescr *descr)
{
    if (descr)
        ShprDescr = *descr;
    else
        ShprDescr.reset();
}

void TGlassFrm::GetShprDescr(TShprDescr &descr) const { descr = ShprDescr.value_or(TShprDescr{}); }

void TGlassFrm::RadioGroup1Click()
{
    PackType = RadioGroup1->currentIndex() - 2;
    // Defaults apply to a layout change by the user, not to one made by SetGlassDescr.
    if (Armed) {
        Comment.clear();
        if (PackType == -1) {
            PaneType = {0, 0, 0};
            // The search starts from a standard thickness: 34 for materials 2 and 3, otherwise 24.
            // ChooseSandwich may then replace it.
            PaneSz[0] = SandwichStart(Material).Thickness;
            SpacerType[0] = 0;
            ChooseSandwich(ProfSys, ColorId);
            SpacerType[1] = -1;
            PaneSz[1] = PaneSz[2] = 0;
            SpacerSz = {0, 0};
            Provider = -1;
        } else {
            // A default saved in the local settings for this layout wins over the built-in one;
            // stored stays empty when there is none.
            std::optional<TGlassDescr> stored;
            TGlassDescr glass;
            if (LocalSettings && LocalSettings->FindGlassDefault(PackType, glass))
                stored = glass;
            ApplyLayoutDefaults(*this, PackType, stored);
        }
        // The selector already stands on this layout, so setting it again emits no signal and this
        // handler is not re-entered.
        SetGlassDescr(BeadStyle, ProfSys, BeadColor, Material, ColorText, ColorId, WoodColors);
    }
    ShowLayoutButtons(PackType);
    // Refreshed before OnChange, so a listener reads the new TotalSize.
    UpdateSize();
    if (OnChange)
        OnChange();
    if (!ShowsSandwich())
        Provider = ChooseProvider(Provider);
    // Layouts -2 and -1 have no glass supplier to pick.
    cxButton1->setEnabled(PackType >= 0);
}

void TGlassFrm::ShowLayoutButtons(int32_t packType)
{
    // The buttons stand outside in, so hiding from the end is enough: 3 leaves pane 1, spacer 1
    // and pane 2.
    const int shown = ButtonsShown(packType);
    for (int i = 0; i < 5; ++i)
        SpeedButtons[size_t(i)]->setVisible(i < shown);
}

void TGlassFrm::Changed()
{
    UpdateSize();
    if (OnChange)
        OnChange();
}
