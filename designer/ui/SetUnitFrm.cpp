/*
 * Builds one more product for a block out of a frame template and ties it to the block's position.
 * Setup stores the block and the target rectangle and has to come first, since a click without a
 * block does nothing. A click reads the template, asks for the position number and passes both on
 * to CreateProduct. That makes the window, its frame and its position button, places the frame in
 * the block, links both positions and closes the dialog with OK, leaving the new window in
 * Created.
 */
#include "designer/ui/SetUnitFrm.h"

#include "designer/model/MainWindowLink.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/FrameOrigin.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parameters of the block's position that the new window takes over.
TDesignParams ParamsOf(const TForm2 &window)
{
    TDesignParams params;
    params.Mat = window.Mat;
    params.IdProfSys = window.IdProfSys;
    params.IdClr = window.IdClr;
    params.IdClr2 = window.IdClr2;
    params.IdClrDop = window.IdClrDop;
    params.IdShtp = window.IdShtp;
    params.IdShtpStyle = window.IdShtpStyle;
    params.IdShtpRes = window.IdShtpRes;
    params.IdFurSys = window.IdFurSys;
    params.IdSubFur = window.IdSubFur;
    params.Sides = window.Sides;
    params.GlassDescr.Assign(window.GlassDescr);
    params.DescrProfSys = window.DescrProfSys;
    params.DecsrClr = window.DecsrClr;
    params.DescrShtpStyle = window.DescrShtpStyle;
    params.DescrFurSys = window.DescrFurSys;
    params.OrderId = window.OrderId;
    return params;
}

// The lines are marked after BuildSizeLines, so the mark lands on the lines that call leaves in
// SizeLines.
void MarkSizesEntered(TMainFrame &frame)
{
    frame.HorzSizesKnown = frame.VertSizesKnown = 1;
    frame.BuildSizeLines(0);
    for (TSizeLine *line : frame.SizeLines)
        line->HasValue = 1;
}

// The captions of the order's position buttons, for the offered numbers.
QStringList PositionCaptions()
{
    // Without a position bar the list stays empty. Only direct children are taken, so buttons
    // nested deeper in the bar do not count.
    QStringList captions;
    if (QWidget *bar = TSpeedPos::Bar(TMainWindowLink::TPositionBar::Positions))
        for (const TSpeedPos *button : bar->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly))
            captions << button->text();
    return captions;
}

} // namespace

TSetUnitFrm::TSetUnitFrm(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("SetUnitFrm"));
    setWindowTitle(QStringLiteral("Выбор параметров единицы"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Окно"));
    auto *page = new QVBoxLayout(TabSheet1);
    GmtrFrame1 = new TGmtrFrame(TabSheet1);
    GmtrFrame1->setObjectName(QStringLiteral("GmtrFrame1"));
    page->addWidget(GmtrFrame1);
    layout->addWidget(PageControl1);
    // One handler serves the template buttons and tells them apart by the sender.
    GmtrFrame1->LoadButtons([this](QToolButton *sender) { TemplateButtonClick(sender); });
    PageControl1->setCurrentIndex(0);
    adjustSize();
}

// Keeps a pointer to the block, not a copy, so the block has to live as long as the dialog may be
// clicked.
void TSetUnitFrm::Setup(TBlockManager &block, double left, double top, double right, double bottom)
{
    FBlock = &block;
    FLeft = left;
    FTop = top;
    FRight = right;
    FBottom = bottom;
    // The size stays in drawing units here; CreateProduct multiplies it by the block's Scale. With
    // left 100, right 400 and a Scale of 10, FWidth is 300 and the frame is requested 3000 wide.
    FWidth = right - left;
    FHeight = bottom - top;
    GmtrFrame1->UnpressAll();
    GmtrFrame1->PageControl1->setTabVisible(1, false);
}

void TSetUnitFrm::TemplateButtonClick(QToolButton *sender)
{
    // Released first, so that the button does not stay down when one of the returns below ends the
    // click.
    sender->setChecked(false);
    const int slot = TGmtrFrame::SlotOf(sender);
    TForm2 *blockWindow = FBlock ? FBlock->Owner : nullptr;
    // The materials 1 to 3 are those CreateProduct has a frame class for: 2 and 3 have their own
    // branch, and 1 takes the last one.
    if (slot < 1 || !blockWindow || blockWindow->Mat < 1 || blockWindow->Mat > 3)
        return;
    // The template is read before anything is asked or made: a missing or damaged one says so.
    const QString file = GmtrFrame1->Selected;
    std::optional<TSaveFrame> saved = ReadFrameTemplate(file);
    if (!saved)
        return;
    int32_t number = 0;
    {
        // The braces end the number dialog's life before CreateProduct opens the new window.
        // Leaving it without OK returns with nothing created.
        TCntWinFrm numberDialog(PositionCaptions(), MainWindow ? int32_t(MainWindow->PositionWindows().size()) : 0,
                                true, this);
        if (vh::ui::showModal(&numberDialog) != vh::ui::mrOk)
            return;
        number = numberDialog.PosNumber;
    }
    CreateProduct(*blockWindow, *saved, file, number, blockWindow->CSpinEdit1->value());
}

void TSetUnitFrm::CreateProduct(TForm2 &blockWindow, TSaveFrame &saved, const QString &file, int32_t number,
                                int32_t count)
{
    // Null when there is no main window or it is not a widget; the new window then starts without
    // a parent.
    auto *owner = dynamic_cast<QWidget *>(MainWindow);
    auto window = std::make_unique<TForm2>(owner, ParamsOf(blockWindow), blockWindow.Dialogs);
    // The window has to start without frames, as the one made from the template is added below.
    // Frames() is asked again on each pass because DestroyFrame changes the list, and CurrentFrame
    // is reset afterwards so that it cannot point to a destroyed frame.
    while (!window->BlockManager->Frames().isEmpty())
        window->BlockManager->DestroyFrame(window->BlockManager->Frames().front());
    window->CurrentFrame = nullptr;
    window->ColDopWOTL = blockWindow.ColDopWOTL;
    window->ColDopWOTLRal = blockWindow.ColDopWOTLRal;
    window->ColDopWOTLZagl = blockWindow.ColDopWOTLZagl;
    window->ColDopUplt = blockWindow.ColDopUplt;
    window->AllKras = blockWindow.AllKras;
    window->PrmKras = blockWindow.PrmKras;
    window->SetSizeTB->setVisible(false);

    // The frame's class follows the block's material, whatever the template was saved from.
    const double width = FWidth * FBlock->Scale, height = FHeight * FBlock->Scale;
    const QString marking = MainWindow ? MainWindow->CurrentMarking() : QString();
    std::unique_ptr<TMainFrame> made;
    if (window->Mat == 2)
        made = TWFrame::CreateRect(width, height, file, &saved, window.get(), nullptr, marking, 1);
    else if (window->Mat == 3)
        made = TWAFrame::CreateRect(width, height, file, &saved, window.get(), nullptr, marking, 1);
    else
        made = TMainFrame::CreateRect(width, height, file, &saved, window.get(), nullptr, marking, 1);
    // The unfinished window is deleted by its unique_ptr on this return, and the dialog stays
    // open.
    if (!made)
        return;
    // The plain pointer is needed because made gives the frame away at AddFrame, while the steps
    // after it still work on the frame.
    TMainFrame *frame = made.get();
    frame->SetProfileSetting(blockWindow.AllKras, blockWindow.PrmKras);
    // The frame is kept by the new window's BlockManager, yet its owner window is the block's
    // window, where it is placed among the block's frames.
    frame->OwnerWindow = &blockWindow;
    frame->ShownInOwnerWindow = 0;

    // The corner is measured before scaling and used again for the move, which relies on SetScale
    // keeping that point in place. A corner at (20, 30) and a rectangle starting at (100, 50) give
    // a move by (80, 20).
    const TGeoPoint corner = FrameTopLeft(*frame);
    frame->SetScale(corner, FBlock->Scale, true);
    window->Scale = frame->Scale;
    window->UsePodstav->setChecked(blockWindow.UsePodstav->isChecked());
    frame->Move({FLeft - corner.X, FTop - corner.Y});
    // The frame point placed there is taken once the openings are final.
    TBasePntDescr *place = FBlock->Placements.append(
        std::make_unique<TBasePntDescr>(TBasePntDescr{nullptr, {FLeft, FTop}, {}, frame}));

    window->BlockManager->AddFrame(std::move(made));
    window->CurrentFrame = frame;
    window->SetArcToolsEnabled(true);
    MarkSizesEntered(*frame);

    auto *button = new TSpeedPos(MainWindow ? MainWindow->PositionBar(TMainWindowLink::TPositionBar::Positions)
                                            : nullptr,
                                 0, false, number, count, MainWindow ? MainWindow->OrderId() : -1, window.get());
    window->PosNumber = number;
    window->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
    // The count is read back from the button, so the field shows what the button holds and not
    // merely what was passed in.
    window->CSpinEdit1->setValue(button->ItemCount());
    // From here the window owns the button; the plain pointer goes on being used below.
    window->PositionButton = std::unique_ptr<TSpeedPos>(button);
    window->SetModified(true);
    button->setChecked(true);
    window->CSpinEdit1->setEnabled(false);
    for (QLabel *label : {window->Label7, window->Label8, window->Label9})
        label->hide();

    // The block gets the frame before the redraw, the profile change and Arrange, so these steps
    // run with the new frame already linked.
    FBlock->LinkFrame(frame);
    blockWindow.RedrawConstruction();
    frame->ChangeProfileSystem(blockWindow.IdProfSys, blockWindow.IdClr, 1, 0);
    frame->RefreshOwnerWindow();
    FBlock->Arrange();
    FBlock->ConnectNewFrame(frame);

    // The link goes both ways: each window lists the other's button. The block's window may have
    // no button yet, and then only the first half is made.
    blockWindow.BlockLinkButtons.append(button);
    if (blockWindow.PositionButton)
        window->BlockLinkButtons.append(blockWindow.PositionButton.get());

    button->setChecked(false);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setStyleSheet(QStringLiteral("color: red"));
    blockWindow.raise();
    // Ownership leaves the unique_ptr here, so returning no longer deletes the window. The steps
    // after this use Created.
    Created = window.release();
    if (auto *main = dynamic_cast<TForm1 *>(MainWindow))
        main->ListFrm->Add(Created);
    if (MainWindow)
        MainWindow->MakeMdiChild(Created);
    Created->NormSizeTBClick();

    // The placement was added with an empty BasePoint. The planes are rebuilt first, so that the
    // point is taken from the final frame.
    frame->RebuildPlanes();
    place->BasePoint = FrameOriginPoint(*frame, {FLeft, FTop});
    // Marked a second time because the profile change, the arranging and the rebuilding of planes
    // came after the first marking.
    MarkSizesEntered(*frame);
    if (MainWindow)
        MainWindow->FitPositionCount(button);

    // The user ends up at the block's position if it has a button, otherwise at the new one.
    if (blockWindow.PositionButton) {
        blockWindow.PositionButton->setChecked(false);
        blockWindow.PositionButton->GoToPosition();
    } else {
        button->GoToPosition();
    }
    done(vh::ui::mrOk);
}
