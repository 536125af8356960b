#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"

#include "designer/data/OVBase.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/sash/SashConstruction.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/commands/InAngleImpost.h"
#include "designer/ui/design/panel/NavGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

namespace {

// The add-sash buttons in the order of the sash kinds they add.
constexpr int SashButtonOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 22, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21};

} // namespace

TSelDopsLink *SelDopsFrm = nullptr;
TDesignDialogs *DesignDialogs = nullptr;

TForm2::TForm2(QWidget *owner, TDesignParams params, TDesignDialogs *dialogs)
    // Built as a window of its own and handed to its owner whole: every control a tool bar takes
    // leaves the window it is in, which walks that window's focus chain, and the owner's chain
    // holds every other open position. It stays a window of its own (hidden) until the MDI area
    // takes it, so the owner's chain holds only the positions shown.
    : QWidget(nullptr), Dialogs(dialogs ? dialogs : DesignDialogs), FPositionColors(NewPositionColors(*this))
{
    BuildComponents();
    BuildEditTools();
    BuildTransformTools();
    BuildSizeCommands();
    BuildUndoTools();
    BuildBarCommands();
    BuildVentValveCommands();
    BuildConnectorCommands();

    BuildDiagnostics();

    BuildPanelControls();
    BuildFurInfo();
    BuildExtrasGroup();
    ConnectGlassCommands();
    ConnectDecorCommands();
    BuildDecorLayoutTools();
    ConnectMuntinTools();

    BuildSashCommands();
    nbDebug->hide();
    SetUnprojected(params.Unprojected != 0);
    EditEnabled = 1;
    ColDopWOTL = ColDopWOTLRal = ColDopWOTLZagl = ColDopUplt = 0;
    WoodColors.Clear();
    BlockNumber = params.BlockNumber;
    BlockPosition = params.BlockPosition;
    BlockIndex = -1;
    Loading = 1;
    OrderId = params.OrderId;
    IdProfSys = params.IdProfSys;
    IdClr = params.IdClr;
    IdShtp = params.IdShtp;
    IdShtpStyle = params.IdShtpStyle;
    IdShtpRes = params.IdShtpRes;
    IdFurSys = params.IdFurSys;
    IdSubFur = params.IdSubFur;
    SetProfSysDescr(params.DescrProfSys);
    SetColorDescr(params.DecsrClr);
    SetShtpStyleDescr(params.DescrShtpStyle);
    SetFurSysDescr(params.DescrFurSys);
    IdClr2 = params.IdClr2;
    Sides = params.Sides;
    ParamsFlag = params.ParamsFlag;
    IdClrDop = params.IdClrDop;
    TemplateFile = params.TemplateFile;
    SetModified(false);
    PositionButton.reset();
    GlassDescr.Assign(params.GlassDescr);
    SetArcToolsEnabled(false);
    CloseWithoutAsking = 0;
    Mat = params.Mat;
    DelegateWindow = nullptr;
    EditedShpros = nullptr;
    // A typed dimension value is applied at once until the user picks another entry mode.
    SizeEntryMode = 1;
    if (MainWindow)
        MainWindow->HideControlButtons();
    if (!params.FilledHidden)
        DeferredPanels.build();
    FormCreate();
    setParent(owner, windowFlags() | Qt::Window);
}

TForm2::~TForm2()
{
    // The hooks go first: the events of the widgets dying below must not reach this window.
    const QObjectList children = this->children();
    for (QObject *child : children)
        if (dynamic_cast<TWindowHook *>(child))
            std::unique_ptr<QObject>{child}.reset();
    // Out of its owner's window first, for the reason the constructor gives: the controls of the
    // tool bars below then leave a window of their own.
    setParent(nullptr);
    if (BoundDraw)
        BoundDraw->Bind(nullptr, true);
    FormDestroy();
}

void TForm2::BuildDeferredPanels()
{
    BuildDeferredMenus();
    BuildToolBarWidgets();
    BuildPositionListViews();
    BuildFurInfoLists();
    BuildExtrasLists();
    BuildConnectorList();
    BuildCanvasLabels();
    BuildUnprojectedButtons();
    for (TNavGroup *group : {nbAll, nbUnproj, nbLstPic, nbProf, nbGlass, nbDops, nbConstr, nbFurn, nbBlkSoed, nbDebug})
        group->MakeHeader();
    // A window made with its panels at once has no constructions yet; a window filled hidden
    // shows the rows of what it holds.
    if (BlockManager) {
        GlassItemsChanged();
        ResetImpostMarks();
    }
}

void TForm2::FormCreate()
{
    nbBlkSoed->hide();
    Label31->hide();
    WShop->hide();
    FPopupMenu1->Item(QStringLiteral("DXF1"))->setVisible(false);
    if (Mat != 1)
        SetDripRailRowsVisible(true);
    else
        HideDripRailLabels();
    nbProf->hide();
    CB_un_stand->hide();
    ToolButton15->setVisible(false);
    pnHandFur->hide();

    UndoStack = std::make_unique<TUndoCls>(this);
    BlockManager = std::make_unique<TBlockManager>(this);
    InAngleTool = std::make_unique<TInAngleImpost>(this);
    InnerAngleMarks = [this](TDirectDraw &) { InAngleTool->Redraw(); };
    SashButtons.clear();
    for (const int number : SashButtonOrder)
        SashButtons.append(SpeedButton(number));
    if (QWidget *focused = focusWidget())
        focused->clearFocus();

    if (Unprojected) {
        ControlBar1->show();
        for (TNavGroup *group : {nbProf, nbGlass, nbAll, nbFurn, nbUnproj, nbLstPic})
            group->show();
        FurInf.show();
        oleOutViewer->hide();
        PicsBox->hide();
        SetArcToolsEnabled(true);
    } else if (BlockPosition) {
        nbUnproj->hide();
        SetBarVisible(PanBlk, true);
        Edit2->clear();
        setWindowTitle(QStringLiteral("Блочная позиция"));
    } else {
        if (!MainWindow || !MainWindow->NoFirstFrame())
            CreateFirstFrame();
        nbUnproj->hide();
    }
    HideOutAxesSizeButton();
    SetEditMode(BlockPosition ? TEditMode::BlockLayout : TEditMode::Main);
    SetSizeTB->setVisible(!BlockPosition && !IsBlockComponent());
    FPopupMenu1->Item(QStringLiteral("VentValveMI"))->setText(QStringLiteral("Вентиляционный клапан"));
    CurrentFrame = nullptr;
    SetUnprojected(Unprojected != 0);
}

void TForm2::FormDestroy()
{
    if (SelDopsFrm)
        for (int i = 0; i < LstAllDops.count(); ++i)
            SelDopsFrm->DeleteItemByLocId(LstAllDops.item(i)->data(Qt::UserRole).toInt(), true, false);
    m_destroyed = true;
    DeleteKeptTempFiles();
    BlockManager.reset();
    UndoStack.reset();
}

TfmShProps *TForm2::GlazingBarProps() const
{
    if (!m_glazingBarProps && !m_destroyed)
        m_glazingBarProps = new TfmShProps(OVBase, const_cast<TForm2 *>(this));
    return m_glazingBarProps;
}

int32_t TForm2::GetPositionNumber() const { return PositionButton ? PositionButton->PositionNumber() : 0; }

int32_t TForm2::GetCopyCount() const { return PositionButton ? PositionButton->ItemCount() : 0; }

TForm2 *TForm2::GetActiveDesignWindow(bool useDelegate)
{
    auto *window = MainWindow ? qobject_cast<TForm2 *>(MainWindow->ActiveChildWindow()) : nullptr;
    if (window && useDelegate && window->DelegateWindow)
        return window->DelegateWindow;
    return window;
}

QMenu *TForm2::PopupMenuOf(const QWidget *widget)
{
    return qobject_cast<QMenu *>(widget->property("PopupMenu").value<QObject *>());
}

bool TForm2::IsBlockComponent() const
{
    if (BlockPosition || !BlockManager || BlockManager->Frames().size() != 1)
        return false;
    return BlockManager->Frames().first()->OwnerWindow != nullptr;
}
