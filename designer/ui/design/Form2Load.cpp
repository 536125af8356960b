// What the design window adds for loading a stored position: the notices of its items in
// production, the products of a commercial offer stored with it, and letting go of them.
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "libs/designreader/SvFrame.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>

// Both labels start hidden and share one row. The general panel must already have its form layout,
// since the row is added to it here.
void TForm2::BuildProductionLabels()
{
    QWidget *general = nbAll->Body();
    Label8 = new QLabel(QStringLiteral("из них в производстве"), general);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(general);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label8->hide();
    Label9->hide();
    general->findChild<QFormLayout *>()->addRow(Label8, Label9);
}

void TForm2::UnlinkProducts()
{
    // The product keeps no mark of its own yet: clearing the construction's link is both sides.
    for (TMainFrame *frame : BlockFrames())
        frame->ProductLinks[1] = nullptr;
}

// Buttons whose window link is gone are skipped, so the list can be shorter than ProductButtons.
QList<TDesignWindow *> TForm2::SubPositions() const
{
    QList<TDesignWindow *> products;
    for (const TSpeedPos *button : ProductButtons)
        if (button->FWindow)
            products << button->FWindow;
    return products;
}

// Opens a stored product as a hidden design window of its own, with this window as its delegate,
// and gives it a button in the product bar.
void TForm2::AddSubPosition(int32_t number, const TSaveFrame &record)
{
    TDesignParams params;
    params.Mat = 0;
    params.ParamsFlag = 1;
    params.Sides = 1;
    params.IdClrDop = 1;
    params.IdClr2 = 1;
    auto *product = new TForm2(parentWidget(), params, Dialogs);
    product->hide();
    product->DelegateWindow = this;
    product->ProductIndex = number;
    if (MainWindow)
        MainWindow->AddProductWindow(product);
    product->SetModified(false);
    product->SetArcToolsEnabled(true);
    // The frame is added from a copy, since the caller's record is const; the scale is then read
    // from that same copy.
    TSaveFrame copy = record;
    // A copy count of 0 is passed on as 1.
    product->BlockManager->AddFrame(copy, PosNumber, std::max(1, GetCopyCount()), 0, false, nullptr);
    if (copy.Scale != 0)
        product->ApplySavedFrameParams(&copy, nullptr);
    product->setWindowTitle(QStringLiteral("позиция № ") + QString::number(PosNumber) + QStringLiteral(", продукт ") +
                            TSpeedPos::ProductLetter(number));
    product->SetEditMode(TEditMode::Main);
    auto *button = new TSpeedPos(TSpeedPos::Bar(TMainWindowLink::TPositionBar::Products), number, true, PosNumber,
                                 product->GetCopyCount(), -1, product);
    // The product window owns the button through PositionButton; ProductButtons lists the same
    // button for SubPositions.
    product->PositionButton.reset(button);
    ProductButtons.append(button);
    // Both lists gather the lines of all the product's frames before they are handed over once.
    QList<TFurInfoLine> subKits, nets;
    for (TMainFrame *frame : product->BlockFrames()) {
        frame->GetFurnitureInfo(0, subKits, nullptr);
        frame->GetFurnitureInfo(1, nets, nullptr);
    }
    product->SetFittingsLists(&subKits, &nets);
    // Cleared again at the end because the steps above can mark the window, and loading is no
    // edit.
    product->SetModified(false);
}
