/*
 * Edits a list of product presets, or copies one of them into a caller's record. FillTree turns
 * Presets.List into tree nodes that point at the presets; a change of node runs tvProductsChange,
 * which loads the setting page and glass frame of the preset's material, and ReadForm collects
 * them back into a TProduct. FMaterial names the page in use and has to agree with the visible
 * tab. Adding, editing and clearing change the list in memory, FModified marks that, and
 * SaveProducts is called on saving or closing. FChoose switches the window between the two modes.
 */
#include "designer/orders/forms/FrmProducts.h"

#include "designer/core/SystemParams.h"
#include "designer/hardware/FurDM.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds a plain pointer to the TProduct owned by Presets.List. Group nodes never get this role, so
// reading it from them gives null, which is how a group is told from a preset.
constexpr int PresetRole = Qt::UserRole + 1;

// Indexed by material - 1, for the tab captions as well as the tree groups, so the order must
// follow the material numbers.
const QString GroupNames[] = {QStringLiteral("ПВХ"), QStringLiteral("Дерево"), QStringLiteral("Дерево-ал")};

// A missing part of a split string arrives here as empty text and becomes 0.
int32_t IntOrZero(const QString &text)
{
    bool ok = false;
    const int32_t value = text.toInt(&ok);
    return ok ? value : 0;
}

void Message(const QString &text, int icon) { vh::ui::messageBox(text, vh::ui::applicationTitle(), icon); }

} // namespace

// Neither constructor loads the presets or fills the editor; the tree stays empty until FormShow
// runs.
TfrmProducts::TfrmProducts(const TProductsLinks &links, QWidget *owner)
    : QDialog(owner), Presets(links.Login), FLinks(links)
{
    Build();
    SetMode(false);
}

TfrmProducts::TfrmProducts(const TProductsLinks &links, QWidget *owner, TProduct &target)
    : QDialog(owner), Presets(links.Login), FLinks(links), FTarget(&target)
{
    Build();
    // A target whose material is outside the three known ones leaves the window on the PVC page,
    // because material - 1 serves as an index into the tabs and GlassFrms.
    if (target.Material >= ProductMaterial::Pvc && target.Material <= ProductMaterial::WoodAlum)
        SetPage(target.Material);
    SetMode(true);
}

TfrmProducts::~TfrmProducts() = default;

void TfrmProducts::Build()
{
    setObjectName(QStringLiteral("frmProducts"));
    tvProducts = new QTreeWidget(this);
    tvProducts->setObjectName(QStringLiteral("tvProducts"));
    tvProducts->setHeaderHidden(true);
    tvProducts->setContextMenuPolicy(Qt::CustomContextMenu);
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));

    MaterialSelect = new QTabWidget(this);
    MaterialSelect->setObjectName(QStringLiteral("MaterialSelect"));
    // The setting frames are created without a parent; adding them to the page's layout below
    // makes the page their owner.
    PInf = new TSetProfFrame(FLinks.Prof);
    PWInf = new TSetWoodProfFrame(FLinks.Prof);
    PWAInf = new TSetWoodProfFrame(FLinks.Prof);
    const std::array<QWidget *, 3> frames{PInf, PWInf, PWAInf};
    const char *const pageNames[] = {"PVX", "Wood", "WoodAlum"};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(pageNames[i]));
        GlassFrms[size_t(i)] = new TGlassFrm(FLinks.Glass, page);
        auto *layout = new QHBoxLayout(page);
        layout->addWidget(frames[size_t(i)]);
        layout->addWidget(GlassFrms[size_t(i)]);
        MaterialSelect->addTab(page, GroupNames[i]);
    }

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btSaveEdit = new QPushButton(QStringLiteral("Подтвердить"), this);
    btCancelEdit = new QPushButton(QStringLiteral("Отмена"), this);
    btSave = new QPushButton(QStringLiteral("Сохранить"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    for (auto [button, name] :
         {std::pair{btAdd, "btAdd"}, std::pair{btSaveEdit, "btSaveEdit"}, std::pair{btCancelEdit, "btCancelEdit"},
          std::pair{btSave, "btSave"}, std::pair{btCancel, "btCancel"}})
        button->setObjectName(QLatin1String(name));

    pmProducts = new QMenu(this);
    miDelete = pmProducts->addAction(QStringLiteral("Удалить продукт"));
    miDeleteAll = pmProducts->addAction(QStringLiteral("Удалить все продукты"));
    pmProducts->addSeparator();
    miExpand = pmProducts->addAction(QStringLiteral("Развернуть все"));
    miCollapse = pmProducts->addAction(QStringLiteral("Свернуть все"));

    auto *editor = new QHBoxLayout;
    editor->addWidget(new QLabel(QStringLiteral("Название"), this));
    editor->addWidget(edName, 1);
    editor->addWidget(btAdd);
    editor->addWidget(btSaveEdit);
    editor->addWidget(btCancelEdit);
    auto *right = new QVBoxLayout;
    right->addLayout(editor);
    right->addWidget(MaterialSelect, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(tvProducts);
    body->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(tvProducts, &QTreeWidget::currentItemChanged, this, &TfrmProducts::tvProductsChange);
    // A double click picks the preset in choose mode. On a group node btSaveClick finds no preset
    // and the window stays open.
    connect(tvProducts, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (FChoose)
            btSaveClick();
    });
    connect(tvProducts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmProducts->popup(tvProducts->viewport()->mapToGlobal(at)); });
    connect(btAdd, &QPushButton::clicked, this, &TfrmProducts::btAddClick);
    connect(btSaveEdit, &QPushButton::clicked, this, [this] { btSaveEditClick(true); });
    connect(btCancelEdit, &QPushButton::clicked, this, &TfrmProducts::btCancelEditClick);
    connect(btSave, &QPushButton::clicked, this, &TfrmProducts::btSaveClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrmProducts::btCancelClick);
    connect(miDelete, &QAction::triggered, this, &TfrmProducts::miDeleteClick);
    connect(miDeleteAll, &QAction::triggered, this, &TfrmProducts::miDeleteAllClick);
    connect(miExpand, &QAction::triggered, tvProducts, &QTreeWidget::expandAll);
    connect(miCollapse, &QAction::triggered, tvProducts, &QTreeWidget::collapseAll);
    // The signal comes after the tab has already turned, so a refusal has to turn it back to the
    // page FMaterial still names. Signals are blocked meanwhile, or this handler would run again
    // for its own correction. The connection is made after the tabs were added, so adding them
    // does not reach it.
    connect(MaterialSelect, &QTabWidget::currentChanged, this, [this](int index) {
        if (FTurning)
            return;
        if (!MaterialSelectChanging(index)) {
            const QSignalBlocker quiet(MaterialSelect);
            MaterialSelect->setCurrentIndex(FMaterial - 1);
        }
    });
}

TfrTemplateProf *TfrmProducts::Page(int material) const
{
    switch (material) {
    case ProductMaterial::Wood:
        return PWInf;
    case ProductMaterial::WoodAlum:
        return PWAInf;
    default:
        return PInf;
    }
}

// Turns the page from code: material 3 shows tab 2. FMaterial is set first and FTurning makes the
// currentChanged handler leave the turn alone, so the choose mode check applies to the user's
// turns only.
void TfrmProducts::SetPage(int material)
{
    FMaterial = material;
    FTurning = true;
    MaterialSelect->setCurrentIndex(material - 1);
    FTurning = false;
}

// Choose mode shows the presets with the same controls but takes away what edits them. Expanding
// and collapsing the tree stay available in both modes.
void TfrmProducts::SetMode(bool choose)
{
    FChoose = choose;
    for (TGlassFrm *glass : GlassFrms) {
        glass->GroupBox1->setEnabled(!choose);
        // SpeedButtons may hold empty entries, hence the null test.
        for (QToolButton *button : glass->SpeedButtons)
            if (button)
                button->setEnabled(!choose);
        glass->cxButton1->setEnabled(!choose && SV_GL_PROV == 1);
    }
    edName->setReadOnly(choose);
    for (QWidget *widget :
         {static_cast<QWidget *>(btAdd), static_cast<QWidget *>(btSaveEdit), static_cast<QWidget *>(btCancelEdit)})
        widget->setVisible(!choose);
    miDelete->setVisible(!choose);
    miDeleteAll->setVisible(!choose);
    // Only the tab bar is disabled; disabling the whole tab widget would also disable the pages
    // inside it.
    MaterialSelect->tabBar()->setEnabled(!choose);
    setWindowTitle(choose ? QStringLiteral("Выбор продукта") : QStringLiteral("Настройка продуктов"));
    btSave->setText(choose ? QStringLiteral("Выбрать") : QStringLiteral("Сохранить"));
    btSave->setToolTip(btSave->text());
}

// Loads the stored presets and selects the first. When loading fails or the list is empty,
// FillTree(nullptr) still runs, so that the editor gets its default values.
void TfrmProducts::FormShow()
{
    FModified = false;
    for (TGlassFrm *glass : GlassFrms)
        glass->cxButton1->setEnabled(SV_GL_PROV == 1);
    if (Presets.LoadProducts() && !Presets.List.empty())
        FillTree(Presets.List.front().get());
    else
        FillTree(nullptr);
}

// Has to follow each change of Presets.List, since the old nodes may point at presets that no
// longer exist. It ends in tvProductsChange on either path: through the signal when a node gets
// selected, by a direct call when none does.
void TfrmProducts::FillTree(const TProduct *select)
{
    {
        // Without the blocker, clearing the tree could fire currentItemChanged and run
        // tvProductsChange on nodes about to go, with pointers to deleted presets.
        const QSignalBlocker quiet(tvProducts);
        tvProducts->clear();
        std::array<QTreeWidgetItem *, 3> groups{};
        for (const auto &preset : Presets.List) {
            const int material = preset->Material;
            if (material < ProductMaterial::Pvc || material > ProductMaterial::WoodAlum)
                continue;
            // Choose mode lists only presets of the target's material, as the others could not be
            // applied to it.
            if (FChoose && FTarget && material != FTarget->Material)
                continue;
            // A group is created with its first preset, so a material without presets shows no
            // empty group. Material 2 uses groups[1].
            QTreeWidgetItem *&group = groups[size_t(material - 1)];
            if (!group)
                group = new QTreeWidgetItem(tvProducts, {GroupNames[material - 1]});
            auto *item = new QTreeWidgetItem(group, {preset->Name});
            item->setData(0, PresetRole, QVariant::fromValue(static_cast<void *>(preset.get())));
        }
        tvProducts->expandAll();
    }
    QTreeWidgetItem *found = nullptr;
    // The search compares by value, so select need not be an element of the list; of several equal
    // presets the first node wins. Group nodes give a null pointer and are passed over.
    if (select)
        for (QTreeWidgetItemIterator it(tvProducts); *it && !found; ++it) {
            const auto *preset = static_cast<const TProduct *>((*it)->data(0, PresetRole).value<void *>());
            if (preset && TProduct::Equals(*preset, *select))
                found = *it;
        }
    if (found)
        tvProducts->setCurrentItem(found);
    else
        tvProductsChange();
}

TProduct *TfrmProducts::SelectedPreset() const
{
    QTreeWidgetItem *item = tvProducts->currentItem();
    return item ? static_cast<TProduct *>(item->data(0, PresetRole).value<void *>()) : nullptr;
}

// Fills the page and glass frame of the preset's own material and leaves the other two alone. The
// material must be one of the three, as it indexes GlassFrms unchecked; tvProductsChange and
// FillTree filter out others beforehand.
void TfrmProducts::ShowPreset(const TProduct &preset)
{
    const int material = preset.Material;
    TGlassFrm *glass = GlassFrms[size_t(material - 1)];
    if (material == ProductMaterial::Pvc) {
        PInf->Setup(
            preset.ProfSys, preset.Color, preset.Sides, preset.ShtapikStyle, preset.FurSys, preset.SubFur,
            preset.ColorDop,
            [glass](int32_t profSys, int32_t color, int32_t shtap, int32_t) {
                glass->ApplySandwich(profSys, color, shtap);
            },
            preset.Kras, preset.KrasPrm, preset.UplColor, preset.DefUplt != 0);
    } else {
        TSetWoodProfFrame *page = material == ProductMaterial::Wood ? PWInf : PWAInf;
        const int32_t flags = material == ProductMaterial::Wood ? TSetWoodProfFrame::WoodMaterialFlag
                                                                : TSetWoodProfFrame::OverlaysShownFlag;
        // Wood and wood-aluminium share one frame class and differ in the flags. The callback
        // passes the page's profile, colour and bead on to the glass frame, and also reads the
        // wood and paint colours back from the page, which its arguments do not carry.
        page->Setup(
            preset.ProfSys, preset.Color, preset.Sides, preset.ShtapikStyle, preset.FurSys, preset.SubFur,
            preset.ColorDop,
            [glass, page, material](int32_t profSys, int32_t color, int32_t shtap, int32_t) {
                glass->ApplySandwich(profSys, color, shtap);
                TWoodColors colors;
                page->GetWoodColors(colors);
                glass->SetGlassDescr(shtap, profSys, 0, material, page->GetPaintColors(), color, colors);
            },
            preset.Kras, preset.KrasPrm, &preset.WoodColors, flags, preset.WankColor);
    }
    Page(material)->SetReservedParam(preset.Color2);
    glass->ShowSupplier(preset.Glass);
    glass->SetGlassDescr(preset.ShtapikStyle, preset.ProfSys, 0, material, preset.Kras, preset.Color,
                         preset.WoodColors);
}

// Loads the defaults into all three pages first, so that a page the selected preset does not use
// shows no values left from an earlier selection. The preset then overwrites the page of its own
// material.
void TfrmProducts::tvProductsChange()
{
    edName->clear();
    const TProduct &pvcDefaults = FLinks.Defaults[0];
    // No control on this form is read for SubFur, so it travels in this field: the PVC default
    // while nothing is selected, else the preset's own value, which ReadForm puts back.
    FSubFur = pvcDefaults.SubFur;
    for (const TProduct &defaults : FLinks.Defaults)
        if (defaults.Material >= ProductMaterial::Pvc && defaults.Material <= ProductMaterial::WoodAlum)
            ShowPreset(defaults);
    if (const TProduct *preset = SelectedPreset()) {
        btSaveEdit->setVisible(!FChoose);
        edName->setText(preset->Name);
        FSubFur = preset->SubFur;
        SetPage(preset->Material);
        ShowPreset(*preset);
        GlassFrms[size_t(preset->Material - 1)]->ShowSupplier(preset->Glass);
        return;
    }
    btSaveEdit->setVisible(false);
    // In choose mode the page stays on the target's material even with no preset selected.
    if (!FChoose)
        SetPage(ProductMaterial::Pvc);
}

// Reads the page and glass frame that FMaterial selects into a new record; the list is not
// touched. Seal values exist for PVC only, overlay and wood colours for the other two, and the
// seal colour is -1 where it does not apply.
TProduct TfrmProducts::ReadForm()
{
    TProduct preset;
    preset.Name = edName->text().trimmed();
    preset.Material = FMaterial;
    TfrTemplateProf *page = Page(FMaterial);
    const bool pvc = FMaterial == ProductMaterial::Pvc;
    preset.ProfSys = page->GetProfSys();
    preset.Sides = page->GetSides();
    preset.Color = page->GetColor();
    preset.Color2 = page->GetReservedParam();
    preset.ColorDop = page->GetAddColor();
    preset.ShtapikStyle = page->GetShtap();
    preset.ShtapikColor = page->ShtapColor();
    preset.FurSys = page->GetFurSys();
    preset.SubFur = FSubFur;
    preset.Kras = page->GetPaintColors();
    preset.KrasPrm = page->GetPaintFlags();
    preset.UplColor = pvc ? PInf->GetSeal() : -1;
    preset.DefUplt = pvc && PInf->GetSealDefault();
    // The PVC page keeps no overlay; its file entry has none either.
    preset.WankColor = pvc ? QString() : page->GetOverlayText();
    if (!pvc)
        page->GetWoodColors(preset.WoodColors);

    TGlassFrm *glass = GlassFrms[size_t(FMaterial - 1)];
    TGlassDescr unit;
    glass->GetGlassDescr(unit);
    // The thickness is needed before the bead lookup below, which searches by it. If no bead is
    // found, or there is no hardware module, the bead ids keep their initial values.
    preset.PackSize = unit.GetThickness();
    TGlassDescr &descr = preset.Glass;
    if (FLinks.Glass.FurDM)
        if (const std::optional<TBeadChoice> bead = FLinks.Glass.FurDM->SelectShtapik(
                preset.PackSize, preset.ShtapikStyle, pvc, preset.ProfSys, preset.ShtapikColor)) {
            descr.IdShtp = bead->ShtapId;
            descr.IdShtpRes = bead->RezId;
        }
    // The unit is copied field by field because descr already holds the bead ids just found;
    // assigning the whole unit would overwrite them. There are three panes and two spacers.
    descr.IdProv = unit.IdProv;
    descr.ProvSet = unit.ProvSet;
    descr.PckTp = unit.PckTp;
    std::copy(unit.GlsTp, unit.GlsTp + 3, descr.GlsTp);
    std::copy(unit.GlsSz, unit.GlsSz + 3, descr.GlsSz);
    std::copy(unit.FlrTp, unit.FlrTp + 2, descr.FlrTp);
    std::copy(unit.FlrSz, unit.FlrSz + 2, descr.FlrSz);
    descr.Comment = unit.Comment;
    descr.IdShtpClr = preset.ShtapikColor;
    // A filling not chosen in the sandwich dialog carries the paint: its flags as the first spacer
    // kind, its outside and inside codes as the second and third pane.
    if (descr.PckTp == -1 && descr.FlrTp[1] == -1 && !glass->SandManual) {
        // With Kras "12@34", GlsTp[1] becomes 12 and GlsTp[2] becomes 34; with "12" alone the
        // second part is missing and GlsTp[2] becomes 0.
        const QStringList parts = preset.Kras.split(QLatin1Char('@'));
        descr.FlrTp[0] = preset.KrasPrm;
        descr.GlsTp[1] = IntOrZero(parts.value(0));
        descr.GlsTp[2] = IntOrZero(parts.value(1));
    }
    return preset;
}

// Adds the editor's values as a new preset, whichever one is selected. A blank name or a preset
// already in the list is refused with a message, and the list stays as it was.
void TfrmProducts::btAddClick()
{
    if (edName->text().trimmed().isEmpty()) {
        Message(QStringLiteral("Введите название продукта"), vh::ui::MbIconError);
        return;
    }
    TProduct preset = ReadForm();
    if (Presets.FindPreset(preset)) {
        Message(QStringLiteral("Уже есть такой продукт"), vh::ui::MbIconError);
        return;
    }
    // Each preset has its own heap object, so growth of the vector does not move those the tree
    // nodes point at.
    Presets.List.push_back(std::make_unique<TProduct>(std::move(preset)));
    FModified = true;
    FillTree(Presets.List.back().get());
}

// Overwrites the selected preset in place, so its node's pointer stays valid. btSaveClick passes
// false because the window closes right after and needs no new tree.
void TfrmProducts::btSaveEditClick(bool fromButton)
{
    TProduct *selected = SelectedPreset();
    if (!selected)
        return;
    if (edName->text().trimmed().isEmpty()) {
        Message(QStringLiteral("Введите название продукта"), vh::ui::MbIconError);
        return;
    }
    *selected = ReadForm();
    const bool bead = FLinks.Glass.FurDM && FLinks.Glass.FurDM->SelectShtapik(
                                                selected->Glass.GetThickness(), selected->ShtapikStyle, selected->Color,
                                                selected->ProfSys, selected->Material != ProductMaterial::Pvc);
    if (!bead) {
        ShowMsg(
            QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета."),
            vh::ui::MbIconError);
        return;
    }
    FModified = true;
    if (fromButton)
        FillTree(selected);
}

// Reloads the selected preset over the editor. This drops unconfirmed input only, since the
// controls reach a preset through ReadForm alone.
void TfrmProducts::btCancelEditClick() { tvProductsChange(); }

// Accepting also records the new material, so the page and ReadForm agree from then on; refusing
// leaves FMaterial for the handler to turn back to.
bool TfrmProducts::MaterialSelectChanging(int index)
{
    const int material = index + 1;
    if (FChoose && FTarget && material != FTarget->Material)
        return false;
    FMaterial = material;
    return true;
}

void TfrmProducts::miDeleteClick()
{
    if (const TProduct *preset = SelectedPreset()) {
        // DeletePreset gets a copy, so its argument outlives the list entry being removed.
        const TProduct copy = *preset;
        Presets.DeletePreset(copy);
        FillTree(nullptr);
        FModified = true;
    }
}

void TfrmProducts::miDeleteAllClick()
{
    // The second button, No, is the default, so a stray Enter deletes nothing. The clearing is in
    // memory; this method does not save.
    if (vh::ui::messageBox(QStringLiteral("Очистить данные всех продуктов?"), vh::ui::applicationTitle(),
                           vh::ui::MbYesNo | vh::ui::MbIconQuestion | vh::ui::MbDefButton2) != vh::ui::IdYes)
        return;
    Presets.List.clear();
    FillTree(nullptr);
    FModified = true;
}

void TfrmProducts::btSaveClick()
{
    if (!FChoose) {
        // Takes over input not yet confirmed for the selected preset, so that it is part of what
        // SaveProducts writes.
        btSaveEditClick(false);
        if (Presets.SaveProducts())
            FModified = false;
        done(vh::ui::mrOk);
        return;
    }
    // With no preset selected, OK does nothing and the window stays open.
    if (const TProduct *preset = SelectedPreset(); preset && FTarget) {
        TProduct::ApplyPreset(*FTarget, *preset);
        done(vh::ui::mrOk);
    }
}

void TfrmProducts::btCancelClick()
{
    // Cleared before closing, so that closeEvent has no changes to ask about.
    FModified = false;
    done(vh::ui::mrCancel);
}

// Asks only in settings mode with unsaved changes, and saves only after Yes. The event is accepted
// in every case, so answering No closes the window too.
void TfrmProducts::closeEvent(QCloseEvent *event)
{
    if (!FChoose && FModified &&
        vh::ui::messageBox(QStringLiteral("Данные были изменены.\nСохранить изменения?"), vh::ui::applicationTitle(),
                           vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes &&
        Presets.SaveProducts())
        FModified = false;
    event->accept();
}
