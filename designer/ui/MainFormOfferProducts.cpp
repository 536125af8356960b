// Products of a commercial offer: a position rebuilt in up to two further variants from the
// product presets, each in a design window of its own linked to the position's window.
#include "designer/data/ColorDM.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/FrmProducts.h"
#include "designer/orders/office/Product.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/panel/WorkElems.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

namespace {

// Compared with the length of a position's ProductButtons, so product indexes given out from an
// empty list run from 1 to 2.
constexpr qsizetype MaxProductsPerPosition = 2;

const QString OnlyInOfferText = QStringLiteral("Продукты возможны только в коммерческом предложении!");

void ShowProductError(const QString &text) { ShowMsg(text, vh::ui::MbOk | vh::ui::MbIconError); }

// GetProfSysName also needs somewhere to put the material, which is not used here. Without the
// database the caption is empty.
QString ProductProfSysCaption(int32_t profSys)
{
    QString material;
    return OVBase ? OVBase->GetProfSysName(profSys, material) : QString();
}

// The product window's parameters: the preset's, with the base window's material flag and glass.
TDesignParams ProductWindowParams(const TForm2 &base, const TProduct &p, const TBeadChoice &bead)
{
    TDesignParams params;
    params.Mat = p.Material;
    params.ParamsFlag = base.ParamsFlag;
    params.Sides = p.Sides;
    params.IdClrDop = p.ColorDop;
    params.IdClr2 = p.Color2;
    params.DescrFurSys = FurDM ? FurDM->GetFurSystemDescr(p.FurSys) : QString();
    params.DescrShtpStyle = OVBase ? OVBase->GetBeadStyleDescr(p.ShtapikStyle) : QString();
    params.DecsrClr = ColorDM ? ColorDM->GetColorName(p.Color) : QString();
    params.DescrProfSys = ProductProfSysCaption(p.ProfSys);
    params.GlassDescr = base.GlassDescr;
    params.IdSubFur = p.SubFur;
    params.IdFurSys = p.FurSys;
    // The bead and its resource come from the choice made for the glass thickness; the preset
    // supplies only the style. The descriptions above stay empty when their module is not loaded.
    params.IdShtpRes = bead.RezId;
    params.IdShtpStyle = p.ShtapikStyle;
    params.IdShtp = bead.ShtapId;
    params.OrderId = base.OrderId;
    params.IdClr = p.Color;
    params.IdProfSys = p.ProfSys;
    return params;
}

// The glass supplier of every opening of the snapshot tree forgotten.
void ClearSnapshotGlassSuppliers(TSaveFrame &snapshot)
{
    for (TSavePlane &plane : snapshot.Planes)
        for (TSavePlane::TInfPnt &vertex : plane.Vertices)
            vertex.Glass.IdProv = 0;
    // Sashes can hold further sashes, so the walk goes down to the innermost one.
    for (TSaveFrame &sash : snapshot.Sashes)
        ClearSnapshotGlassSuppliers(sash);
}

QString ProductMaterialName(int32_t material)
{
    switch (material) {
    case ProductMaterial::Wood:
        return QStringLiteral("Дерево");
    case ProductMaterial::WoodAlum:
        return QStringLiteral("Дерево-алюминий");
    // Any other value is shown as PVC too, so the list never has an empty material.
    default:
        return QStringLiteral("ПВХ");
    }
}

QTreeWidgetItem *AddProductListNode(QTreeWidgetItem *parent, const QString &text, int image)
{
    auto *node = new QTreeWidgetItem(parent, QStringList{text});
    // The image number is kept as plain data in the user role. The parent item owns the node.
    node->setData(0, Qt::UserRole, image);
    return node;
}

} // namespace

void TForm1::ConnectOfferProductCommands()
{
    Command(QStringLiteral("miAddProduct"))->handle(this, &TForm1::miAddProductClick);
    Command(QStringLiteral("miDelProduct"))->handle(this, &TForm1::miDelProductClick);
    for (const char *name : {"miListProducts", "btListProducts"})
        Command(QLatin1String(name))->handle(this, &TForm1::miListProductsClick);
    Command(QStringLiteral("miProducts"))->handle(this, &TForm1::miProductsClick);
}

// Gathers what the presets dialog needs: profile and glass links, the login and one starting
// product per material.
TProductsLinks TForm1::ProductsLinks() const
{
    TProductsLinks links;
    links.Prof = TProfFrameLinks::Program();
    links.Glass = TGlassFrmLinks::Program();
    links.Login = CurrentLogin;
    // The editor starts from the new-window defaults on their material's page.
    const TWindowDefaults &d = State.WindowDefaults;
    // Defaults is indexed by the material number less one, so material 1 uses slot 0. Each slot
    // gets its material even when no defaults apply to it.
    for (int32_t material = ProductMaterial::Pvc; material <= ProductMaterial::WoodAlum; ++material)
        links.Defaults[size_t(material - 1)].Material = material;
    // The range check protects the index below. Defaults with an unknown material fill no page.
    if (d.Material >= ProductMaterial::Pvc && d.Material <= ProductMaterial::WoodAlum) {
        TProduct &p = links.Defaults[size_t(d.Material - 1)];
        p.ProfSys = d.IdProfSys;
        p.Color = d.IdClr;
        p.ShtapikStyle = d.IdShtpStyle;
        p.FurSys = d.IdFurSys;
        p.SubFur = d.IdSubFur;
        p.Glass = d.Glass;
    }
    return links;
}

void TForm1::miProductsClick()
{
    TfrmProducts presets(ProductsLinks(), this);
    vh::ui::showModal(&presets);
}

// Checks the base position, lets the user choose a preset, finds a bead for its glass and passes
// the three to BuildProductWindow. Each check ends the command with its own message before
// anything is built; cancelling the chooser ends it silently.
void TForm1::miAddProductClick()
{
    TForm2 *base = TForm2::GetActiveDesignWindow(true);
    if (!base) {
        vh::ui::messageBox(QStringLiteral("Не выбрана позиция для создания продукта"), vh::ui::applicationTitle(),
                           vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    if (!State.OfferOpen) {
        ShowMsg(OnlyInOfferText, vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    if (base->BlockPosition) {
        ShowMsg(QStringLiteral("Создание продукта возможно только для позиции!"), vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    // ArcToolsEnabled is read here as the sign that the base window has its sizes; without them
    // there is nothing to rebuild the product from.
    if (!base->ArcToolsEnabled) {
        ShowMsg(QStringLiteral("Размеры базового окна не установлены! Установите размеры базового окна!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    // With two products on the position the third is refused here, before the chooser is shown.
    if (base->ProductButtons.size() >= MaxProductsPerPosition) {
        ShowMsg(QStringLiteral("Достигнуто максимальное количество продуктов на позицию!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    TProduct product;
    // Sets the material the chooser starts from. The dialog lives in a scope of its own, so it is
    // gone before the product is built.
    product.Material = base->Mat;
    {
        TfrmProducts chooser(ProductsLinks(), this, product);
        if (vh::ui::showModal(&chooser) != vh::ui::mrOk)
            return;
    }
    // The bead takes its colour from the inner part of the preset's colour, as the colour with
    // equal sides. Without ColorDM it stays 0.
    int32_t beadColor = 0;
    if (ColorDM) {
        int32_t inner = 0, sides = 0, body = 0, outer = 0;
        ColorDM->GetColorParts(product.Color, inner, sides, body, outer);
        beadColor = ColorDM->GetSameSidesColor(inner);
    }
    // The choice depends on the thickness of the glass, so a preset may have no bead that fits. A
    // missing FurDM gives the same empty result and the same message.
    const std::optional<TBeadChoice> bead =
        FurDM ? FurDM->SelectShtapik(product.Glass.GetThickness(), product.ShtapikStyle, product.Material == 1,
                                     product.ProfSys, beadColor)
              : std::nullopt;
    if (!bead) {
        ShowProductError(QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу "
                                        "стеклопакета."));
        return;
    }
    // The bead is written into the product's glass because BuildProductFrame gives that glass to
    // the frames it makes.
    product.Glass.IdShtpClr = beadColor;
    product.Glass.IdShtp = bead->ShtapId;
    product.Glass.IdShtpRes = bead->RezId;
    BuildProductWindow(*base, product, *bead);
}

// Builds a linked window next to the base one and remakes each of the base's frames in it. One
// frame that cannot be made gives up the whole product and returns null. Window and button are
// held by unique pointers until all frames are in, so leaving early destroys them.
TForm2 *TForm1::BuildProductWindow(TForm2 &base, const TProduct &product, const TBeadChoice &bead)
{
    // The frames' own messages are answered quietly while the product is built; the command's
    // own message is shown after the quiet mode ends.
    State.BuildingProduct = true;
    SilentMode = true;
    const auto quiet = qScopeGuard([this] {
        State.BuildingProduct = false;
        SilentMode = false;
    });
    auto window = std::make_unique<TForm2>(this, ProductWindowParams(base, product, bead));
    // This flag covers only the constructor of the window. SilentMode goes on until the guard runs
    // or the failure branch ends it.
    State.BuildingProduct = false;
    window->hide();
    // The link back to the base marks the window as a product; miDelProductClick goes by it.
    window->DelegateWindow = &base;
    window->SetArcToolsEnabled(base.ArcToolsEnabled);
    window->OrderId = base.OrderId;
    window->SetModified(true);
    State.Saved = false;
    window->PosNumber = base.PosNumber;
    window->SetEditMode(base.EditMode);
    window->BlockManager->Scale = base.BlockManager->Scale;
    // Counted from the products already there: none gives 1, one gives 2. The index also selects
    // the letter in the title.
    window->ProductIndex = int32_t(base.ProductButtons.size()) + 1;
    window->Edit2->setText(base.Edit2->text());
    window->setWindowTitle(QStringLiteral("позиция № ") + QString::number(window->PosNumber) +
                           QStringLiteral(", продукт ") + TSpeedPos::ProductLetter(window->ProductIndex));
    // The button sits on PnlProducts, while those of positions sit on Panel1. A count of 0 or less
    // is raised to 1.
    auto button = std::make_unique<TSpeedPos>(PnlProducts, window->ProductIndex, true, window->PosNumber,
                                              std::max(1, State.NewItemCount), window->OrderId, window.get());
    ShowItemCount(*window, button->ItemCount());
    window->UsePodstav->setChecked(base.UsePodstav->isChecked());

    // The same two lists are passed for each frame and handed to the window once, after the loop.
    QList<TFurInfoLine> subKits, nets;
    for (TMainFrame *frame : base.BlockManager->Frames()) {
        std::unique_ptr<TMainFrame> made = BuildProductFrame(*frame, *window, product);
        if (!made) {
            // The partly built window goes with its frames and its button.
            button.reset();
            // The button was given a pointer to the window, so it had to go first.
            window.reset();
            // Ended by hand because the guard runs only on return, and the message has to appear
            // before that.
            SilentMode = false;
            ShowProductError(QStringLiteral("Параметры продукта не совместимы с конструкцией."));
            return nullptr;
        }
        window->Scale = made->Scale;
        window->CurrentFrame = made.get();
        made->GetFurnitureInfo(0, subKits, nullptr);
        made->GetFurnitureInfo(1, nets, nullptr);
        made->DisplayFlags |= 2;
        made->RefreshNonStandard(*window);
        // Kept as a plain pointer because made is empty once the block manager has taken the
        // frame.
        TMainFrame *added = made.get();
        window->BlockManager->AddFrame(std::move(made));
        // Applied only when the frame already belongs to the window's block manager.
        added->ApplyFittingsSystem(product.FurSys, product.SubFur);
        added->RefreshOwnerWindow();
    }
    window->SetFittingsLists(&subKits, &nets);
    window->ColDopWOTL = base.ColDopWOTL;
    window->ColDopWOTLRal = base.ColDopWOTLRal;
    window->ColDopWOTLZagl = base.ColDopWOTLZagl;
    window->ColDopUplt = base.ColDopUplt;
    for (QLabel *label : {window->Label7, window->Label8, window->Label9})
        if (label)
            label->hide();
    window->BlockManager->UpdatePrices();
    // Ownership passes to the product window. The base's ProductButtons only borrows the pointer,
    // so it has to be taken out of there before the product window goes.
    TSpeedPos *shown = button.release();
    window->PositionButton.reset(shown);
    base.ProductButtons.append(shown);
    window->BlockManager->Arrange();
    // The unique pointer lets go only here, with the window complete and about to be listed.
    TForm2 *made = window.release();
    ListFrm->Add(made);
    ListFrm->MakeMdiChild(made);
    StartGlassMenuUpdate();
    ShowRemnantsInfo();
    TSpeedPos::Refresh();
    shown->GoToPosition();
    return made;
}

// Makes the product's version of one frame by way of a snapshot: the preset is put into the
// snapshot, a new frame is created from it, and profile, colour and glass are then set on that
// frame. Returns null when the profile cannot be applied or the snapshot gives no frame.
std::unique_ptr<TMainFrame> TForm1::BuildProductFrame(TMainFrame &frame, TForm2 &window, const TProduct &product)
{
    if (!frame.ApplyProfileColor(product.ProfSys, product.Color, product.ShtapikStyle))
        return nullptr;
    // Clearing glass ids and applying the preset act on this copy, not on the base position's
    // frame.
    TSaveFrame snapshot = frame.SaveToSvFrame(1);
    ClearSnapshotGlassIds(snapshot);
    ApplyProductToSnapshot(snapshot, product);
    const bool wooden = frame.WoodKind() != TWoodKind::None;
    // Glass suppliers survive in a wooden frame, or when SV_GL_PROV holds "1", with blanks around
    // it ignored. Otherwise, and also without the database for a frame that is not wooden, they
    // are cleared.
    if (!wooden && !(OVBase && OVBase->GetParam(QStringLiteral("SV_GL_PROV"), false).trimmed() == QLatin1String("1")))
        ClearSnapshotGlassSuppliers(snapshot);
    // A wooden frame is created with the common glass of the original and gets the product's glass
    // only in the steps below; the others start with the product's.
    std::unique_ptr<TMainFrame> made = TMainFrame::CreateFromSvFrame(
        snapshot, &window, nullptr, 1, wooden ? frame.CommonGlass : product.Glass, nullptr);
    if (!made)
        return nullptr;
    made->ShownInOwnerWindow = 0;
    // Carried over one by one, since the new frame is otherwise made from the snapshot.
    std::copy(std::begin(frame.PaintIds), std::end(frame.PaintIds), std::begin(made->PaintIds));
    made->SetProfileSetting(product.Kras, product.KrasPrm);
    made->ChangeProfileSystem(product.ProfSys, product.Color, 1, product.ShtapikStyle);
    made->SetGlassForAll(product.Glass);
    made->ReplaceGlass(TMainFrame::TGlassReplace::All, TGlassDescr{}, product.Glass);
    made->ClearSashOptionBlock();
    if (!made->Sashes.isEmpty())
        made->OnRecalcTimer();
    made->HorzSizesKnown = made->VertSizesKnown = 1;
    made->BuildSizeLines(0);
    // Building the lines afresh loses the flags set on the original's, so they are copied from
    // lines that compare as the same. Lines without a match keep the flags they were built with;
    // with several matches the last one counts.
    for (TSizeLine *line : made->SizeLines)
        for (const TSizeLine *original : frame.SizeLines)
            if (line->SameAs(*original))
                line->Flags = original->Flags;
    return made;
}

// Removes only the active product window. A base position has no DelegateWindow and is refused
// with a message.
void TForm1::miDelProductClick()
{
    if (!State.OfferOpen) {
        ShowMsg(OnlyInOfferText, vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    TForm2 *product = TForm2::GetActiveDesignWindow(false);
    if (!product || !product->DelegateWindow) {
        ShowMsg(QStringLiteral("Выбранная позиция не является продуктом"), vh::ui::MbOk | vh::ui::MbIconWarning, true);
        return;
    }
    // The base's list holds a plain pointer to a button the product window owns. Left in, it would
    // outlive the button and still count towards the limit of two.
    if (product->PositionButton)
        product->DelegateWindow->ProductButtons.removeAll(product->PositionButton.get());
    // Taken off the list before closing, so that a walk over the windows no longer meets it.
    ListFrm->Remove(product);
    product->SetArcToolsEnabled(true);
    // Set together with the cleared modified mark, so that the close below goes through without a
    // question about saving.
    product->CloseWithoutAsking = 1;
    product->SetModified(false);
    product->close();
}

// Shows the positions with their properties and glass as a tree, borrowing the work elements
// dialog with its buttons hidden and editing off. It reads from the open windows and changes
// nothing in them.
void TForm1::miListProductsClick()
{
    TfrmWorkElems viewer(this);
    viewer.setWindowTitle(Action(QStringLiteral("miListProducts"))->text());
    viewer.btSave->hide();
    viewer.btClose->hide();
    viewer.Editable = 0;
    QTreeWidget *tree = viewer.TreeView1;
    tree->clear();
    auto *root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Перечень")});
    root->setData(0, Qt::UserRole, 0);
    // Only direct children of the panel are listed, and a button without a window is passed over.
    for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly)) {
        const TForm2 *w = button->FWindow;
        if (!w)
            continue;
        QTreeWidgetItem *node =
            AddProductListNode(root, QStringLiteral("Позиция ") + QString::number(button->FNumber), 1);
        AddProductListNode(node, QStringLiteral("Материал: ") + ProductMaterialName(w->Mat), 2);
        AddProductListNode(node, QStringLiteral("Базовый профиль: ") + w->DescrProfSys, 2);
        AddProductListNode(node, QStringLiteral("Система фурнитуры: ") + w->DescrFurSys, 2);
        AddProductListNode(node, QStringLiteral("Цвет: ") + w->DecsrClr, 2);
        AddProductListNode(node, QStringLiteral("Тип штапика: ") + w->DescrShtpStyle, 2);
        // A value of "@@" counts as no paint, just like an empty one. This line is for PVC and the
        // one from WoodColors for other materials, so a position shows at most one of the two.
        if (w->Mat == ProductMaterial::Pvc && !w->AllKras.isEmpty() && w->AllKras != QLatin1String("@@"))
            AddProductListNode(node, QStringLiteral("Покраска: ") + w->AllKras, 2);
        if (w->ColDopUplt > 0 && WoodDM)
            AddProductListNode(node, QStringLiteral("Цвет уплотнителя: ") + WoodDM->GetColorDescr(w->ColDopUplt, false),
                               2);
        if (w->Mat != ProductMaterial::Pvc && w->WoodColors.Mode != 0 && WoodDM)
            AddProductListNode(node, QStringLiteral("Покраска: ") + WoodDM->GetColorsDescr(w->WoodColors), 2);
        if (w->Mat == ProductMaterial::WoodAlum)
            AddProductListNode(node, QStringLiteral("Накладки: ") + w->WnkColor, 2);
        // A position without frames keeps the properties added above and merely gets no glass
        // below them.
        const QList<TMainFrame *> frames = w->BlockManager->Frames();
        if (frames.isEmpty())
            continue;
        QList<TGlassDescr *> glass;
        // Only the first frame is asked, so for a block the list shows the glass of its first
        // construction.
        frames.first()->CollectGlassDescrs(glass, nullptr, true);
        if (glass.isEmpty())
            continue;
        // Created only once there is glass to put under it, so no empty heading appears.
        QTreeWidgetItem *units = AddProductListNode(node, QStringLiteral("Стеклопакеты"), 3);
        // The description is put together by the database module; without it the glass id is shown
        // instead.
        for (const TGlassDescr *g : std::as_const(glass))
            AddProductListNode(units,
                               OVBase
                                   ? OVBase->GlassDescription(g->PckTp, g->GlsSz, g->GlsTp, g->FlrSz, g->FlrTp, false)
                                   : QString::number(g->IdGlass),
                               5);
    }
    tree->expandAll();
    vh::ui::showModal(&viewer);
}
