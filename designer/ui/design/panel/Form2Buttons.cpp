// The window's edit tool buttons and the rules that enable them: editing rights, the selected
// opening with its sash, and the options of the profile system.
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// The stulp buttons carry the neighbouring sash to pair with.
const char *const PairTag = "PairSash";

// The option of the profile system has the value 1.
bool SystemOption(int32_t profSys, const QString &name)
{
    // Without the condition checker an option reads as not set, so the rules built on it switch
    // nothing off.
    if (!ChkConds)
        return false;
    QVariant value;
    QString message;
    // The lookup must succeed and the value must be exactly 1: a failed lookup, 0 or 2 all give
    // false.
    return ChkConds->Get(profSys).GetParamValue(name, value, message) && value.toInt() == 1;
}

} // namespace

// Creates the actions, check box and buttons that SetEditEnabled, BuildExtrasGroup and
// BuildFurInfo later use through their pointers, so it has to run before them. BuildExtrasGroup
// connects UsePodstav and BPosDop, and BuildFurInfo connects HandFur.
void TForm2::BuildEditTools()
{
    const auto addTool = [this](vh::ui::Deferred<QToolBar> &bar, const char *name, const QString &caption,
                                bool checkable) {
        // The name passed here becomes the action's identity in its bar; the caption may be empty.
        QAction *action = AddBarAction(bar, QLatin1String(name), caption);
        action->setCheckable(checkable);
        return action;
    };
    HorImpTB = addTool(PanImp, "HorImpTB", QStringLiteral("Горизонтальный импост"), false);
    VertImpTB = addTool(PanImp, "VertImpTB", QStringLiteral("Вертикальный импост"), false);
    NormSizeTB = addTool(PanZoom, "NormSizeTB", QStringLiteral("По размеру окна"), false);
    ZoomDownTB = addTool(PanZoom, "ZoomDownTB", QStringLiteral("Уменьшить"), false);
    ZoomUpTB = addTool(PanZoom, "ZoomUpTB", QStringLiteral("Увеличить"), false);
    ChangeViewTB = addTool(ToolBar1, "ChangeViewTB", QStringLiteral("Изменение направления вида"), true);
    btLineToArc = addTool(ToolBar1, "btLineToArc", QString(), true);
    btArcToLine = addTool(ToolBar1, "btArcToLine", QString(), true);
    btMove = addTool(ToolBar1, "btMove", QString(), true);
    btRotate = addTool(ToolBar1, "btRotate", QString(), true);
    btRotateAngle = addTool(ToolBar1, "btRotateAngle", QString(), true);
    Mirror = addTool(ToolBar1, "Mirror", QString(), false);
    ToolButton12 = addTool(ToolBar1, "ToolButton12", QString(), false);
    ToolButton13 = addTool(ToolBar1, "ToolButton13", QString(), false);
    ToolButton1 = addTool(ToolBar1, "ToolButton1", QString(), true);
    ToolButton3 = addTool(ToolBar1, "ToolButton3", QString(), true);
    btShowAngles = addTool(ToolBar1, "btShowAngles", QString(), true);
    tbProj = addTool(ToolBar1, "tbProj", QString(), false);
    UndoButt = addTool(PanUnd, "UndoButt", QString(), false);
    BuildChertTB = addTool(PanBlk, "BuildChertTB", QString(), true);
    HorCentLineTB = addTool(PanBlk, "HorCentLineTB", QString(), true);
    VerCentLineTB = addTool(PanBlk, "VerCentLineTB", QString(), true);
    WinBlockTB = addTool(PanBlk, "WinBlockTB", QString(), true);
    GabarTB = addTool(PanBlk, "GabarTB", QString(), true);
    ConnectBlockTools();
    connect(HorImpTB, &QAction::triggered, this, &TForm2::HorImpTBClick);
    connect(VertImpTB, &QAction::triggered, this, &TForm2::VertImpTBClick);
    connect(ChangeViewTB, &QAction::triggered, this, &TForm2::ChangeViewTBClick);
    connect(NormSizeTB, &QAction::triggered, this, &TForm2::NormSizeTBClick);
    connect(ZoomDownTB, &QAction::triggered, this, &TForm2::ZoomDownTBClick);
    connect(ZoomUpTB, &QAction::triggered, this, &TForm2::ZoomUpTBClick);

    QWidget *general = nbAll->Body();
    UsePodstav = new QCheckBox(QStringLiteral("Подставочный профиль"), general);
    UsePodstav->setObjectName(QStringLiteral("UsePodstav"));
    Label7 = new QLabel(QStringLiteral("Часть или все окна позиции находятся в производстве. Изменение окон данной "
                                       "позиции НЕ ВОЗМОЖНО"),
                        general);
    Label7->setWordWrap(true);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->hide();
    // The form layout of the group and its labelled CSpinEdit1 row must exist by now, because the
    // results of both lookups are used at once.
    auto *form = general->findChild<QFormLayout *>();
    form->addRow(UsePodstav);
    form->addRow(Label7);
    BuildOrderCountLabels();
    BuildProductionLabels();
    Label4 = qobject_cast<QLabel *>(form->labelForField(CSpinEdit1));
    Label4->setObjectName(QStringLiteral("Label4"));
    BPosDop = new QPushButton(QStringLiteral("Добавить"), nbDops->Body());
    BPosDop->setObjectName(QStringLiteral("BPosDop"));
    nbDops->BodyLayout()->addWidget(BPosDop);
    HandFur = new QPushButton(QStringLiteral("Ручной выбор фурнитуры"), nbFurn->Body());
    HandFur->setObjectName(QStringLiteral("HandFur"));
    nbFurn->BodyLayout()->addWidget(HandFur);
    BuildPropGrips();
    InstallEventHooks();
}

// Button numbers start at 1 and list positions at 0, so button 17 is entry 16. A number outside
// the list gives null, and callers use the result without a test, so they must pass numbers of
// existing buttons.
QToolButton *TForm2::SpeedButton(int number) const { return m_speedButtons.value(number - 1); }

// Sets the listed buttons and then runs DisableUnbackedSashButtons again, so that its rule is
// applied to the new states as well.
void TForm2::SetSashButtonsEnabled(const QList<int> &numbers, bool enabled)
{
    for (const int number : numbers)
        SpeedButton(number)->setEnabled(enabled);
    DisableUnbackedSashButtons();
}

void TForm2::SetEditEnabled(bool enabled)
{
    // Must come before EditEnabled changes. UpdateSashButtons returns at once while EditEnabled is
    // 0, so after the assignment a call for switching off would leave the sash buttons enabled.
    // When editing goes from off to on, this call does nothing, and the sash buttons wait for the
    // next UpdateSashButtons(true).
    UpdateSashButtons(false);
    EditEnabled = enabled ? 1 : 0;
    for (QAction *tool : {HorImpTB, VertImpTB, btLineToArc, btArcToLine, btRotate, btRotateAngle, btMove, SetSizeTB,
                          ToolButton15, tbProj, UndoButt})
        tool->setEnabled(enabled);
    for (QWidget *widget : std::initializer_list<QWidget *>{UsePodstav, Button1, BPosDop, HandFur})
        widget->setEnabled(enabled);
    // A component of a block can be neither mirrored nor seen from the other side, and its
    // additional colours are locked. The colours are locked for a block position too.
    const bool component = IsBlockComponent();
    btColorsDop->setEnabled(enabled && !BlockPosition && !component);
    Mirror->setEnabled(enabled && !component);
    ChangeViewTB->setEnabled(enabled && !component);
    if (MainWindow)
        MainWindow->SetKitMenuEnabled(Unprojected && enabled);
    // One frame with an OwnerWindow is enough to take the view change away again, so this has to
    // follow the general rule for ChangeViewTB above.
    if (enabled) {
        const QList<TMainFrame *> frames = BlockFrames();
        if (std::any_of(frames.begin(), frames.end(), [](const TMainFrame *f) { return f->OwnerWindow != nullptr; }))
            ChangeViewTB->setEnabled(false);
    }
    // Outside the two measuring modes the popup menu keeps just N60 and N63 when editing is off.
    // The items are hidden here but not shown again when editing returns.
    if (!enabled && EditMode != TEditMode::Measuring && EditMode != TEditMode::DistanceMeasuring)
        for (QAction *item : FPopupMenu1->Items())
            if (item->objectName() != QLatin1String("N60") && item->objectName() != QLatin1String("N63"))
                item->setVisible(false);
    // Has to be last: the loop above enabled btLineToArc and btRotate without asking the profile
    // system, and this call takes them off again where an option forbids them.
    if (enabled)
        UpdateGeometryButtons();
}

// The argument is ignored; the state is worked out from the current selection.
void TForm2::UpdateSashButtons(TMainFrame * /*sash*/) { UpdateSashButtons(true); }

// Starts with the sash buttons all on and narrows them down by the selected opening, the kind of
// its sash, the shape of the opening and finally the profile system. With false it stops after
// switching them off.
void TForm2::UpdateSashButtons(bool enable)
{
    if (!EditEnabled)
        return;
    // The pair tags hold plain pointers to sashes. They are cleared before the returns below, so
    // that no button keeps a neighbour of an earlier selection.
    for (const int number : {6, 7, 14, 15})
        SpeedButton(number)->setProperty(PairTag, QVariant());
    for (QToolButton *button : SashButtons)
        button->setEnabled(enable);
    DisableUnbackedSashButtons();
    if (!enable)
        return;
    const auto disableAll = [this] {
        for (QToolButton *button : SashButtons)
            button->setEnabled(false);
    };
    TMainFrame *frame = BlockManager ? BlockManager->FindFrameAt(nullptr) : nullptr;
    TPlane *plane = frame ? frame->GetSelectedPlane() : nullptr;
    // A plane is found only through a frame, so the test of the plane also covers a missing frame.
    // An occupied plane can take no sash, so everything goes off.
    if (!plane || frame->IsPlaneOccupied(plane)) {
        disableAll();
        return;
    }
    TMainFrame *sash = frame->GetSelectedSash();
    if (!frame->ParentFrame)
        SpeedButton(17)->setEnabled(true);
    // A stulp sash leaves buttons 2 and 17. Returning here skips the shape and profile system
    // rules, but neither of them touches these two buttons.
    if (sash && (sash->KindCode == TFrameKind::StulpR || sash->KindCode == TFrameKind::StulpL)) {
        disableAll();
        SetSashButtonsEnabled({2, 17}, true);
        return;
    }
    // With a cover strip bar the sash keeps the buttons of its own hand plus 2, 17, 9 and 18. A
    // TiltTurnL sash, for example, gets 1, 4, 6, 2, 17, 9 and 18, and the rules below may still
    // remove some of them.
    if (sash && sash->HasCoverStripSashBar()) {
        disableAll();
        if (sash->KindCode == TFrameKind::TurnL || sash->KindCode == TFrameKind::TiltTurnL)
            SetSashButtonsEnabled({1, 4, 6}, true);
        if (sash->KindCode == TFrameKind::TurnR || sash->KindCode == TFrameKind::TiltTurnR)
            SetSashButtonsEnabled({3, 5, 7}, true);
        SetSashButtonsEnabled({2, 17, 9, 18}, true);
    } else {
        // The stulp pairs: a turn sash beside the opening on either side to pair with.
        const TMainFrame *owner = sash ? sash : frame;
        // Without a selected sash the neighbours are looked for from the frame itself.
        for (const bool left : {true, false}) {
            TMainFrame *neighbour = nullptr;
            const TImpost *between = owner->FindNeighbourSash(nullptr, plane, left, neighbour);
            const QList<int> paired = left ? QList<int>{6, 15} : QList<int>{7, 14};
            const QList<int> unpaired = left ? QList<int>{7, 14} : QList<int>{6, 15};
            // A split impost stands between two frames: the sashes beside it are no pair.
            if (!neighbour || AsSplit(between))
                SetSashButtonsEnabled(unpaired, false);
            else
                for (const int number : paired)
                    SpeedButton(number)->setProperty(PairTag, QVariant::fromValue(static_cast<void *>(neighbour)));
        }
    }
    // The sash's own plane is tested when it has one, otherwise the selected opening. A plane of
    // shape kind 0 skips the side test.
    TPlane *opening = sash && sash->OwnPlane ? sash->OwnPlane.get() : plane;
    if (opening->ShapeKind() != 0) {
        // Bit 2 is the right side and bit 8 the left. A mask of 13 (top 1, bottom 4, left 8) lacks
        // the right side, so 3, 5 and 7 go off while 1, 4 and 6 stay as they were.
        const int mask = SashSideMask(frame, sash, opening);
        if (!(mask & 2))
            SetSashButtonsEnabled({3, 5, 7}, false);
        if (!(mask & 8))
            SetSashButtonsEnabled({1, 4, 6}, false);
    }
    // Comes last so that no earlier step can switch a forbidden button on again.
    UpdateSashButtonsBySystem();
}

// Returns the sides of the plane's bounding box that may be used: 1 top, 2 right, 4 bottom, 8
// left. With no obstacle on any side the result is 15.
int TForm2::SashSideMask(TMainFrame *frame, TMainFrame *sash, TPlane *plane)
{
    // The side tests below read the SashBars of the bars, so the links are brought up to date
    // first.
    frame->LinkSashesToBars();
    TGeoPoint minX{100000000, 0}, maxX{0, 0}, minY{0, 100000000}, maxY{0, 0};
    plane->GetBoundsEx(minX, maxX, minY, maxY);
    // Each corner joins the X of one extreme point with the Y of another, so on a slanted outline
    // it need not be a vertex. A leftmost point (0, 500) and a topmost point (300, 0) give the top
    // left corner (0, 0).
    const TGeoPoint topLeft{minX.X, minY.Y}, topRight{maxX.X, minY.Y};
    const TGeoPoint bottomLeft{minX.X, maxY.Y}, bottomRight{maxX.X, maxY.Y};
    int mask = 0;
    if (SashSideAllowed(frame, sash, topLeft, topRight))
        mask |= 1;
    if (SashSideAllowed(frame, sash, topRight, bottomRight))
        mask |= 2;
    if (SashSideAllowed(frame, sash, bottomLeft, bottomRight))
        mask |= 4;
    if (SashSideAllowed(frame, sash, topLeft, bottomLeft))
        mask |= 8;
    return mask;
}

// A side is refused when the bar along it carries another sash on its opposite face. With no bar
// between the two points, or with a bar that carries no sash bars, the side is free.
bool TForm2::SashSideAllowed(TMainFrame *frame, TMainFrame *sash, TGeoPoint p1, TGeoPoint p2)
{
    const TImpost *bar = frame->FindImpost(p1, p2);
    if (!bar || bar->SashBars.isEmpty())
        return true;
    // The middle of the side tells on which side of the bar's axis the opening lies. The division
    // drops a fraction, so from 0 to 1001 the middle is 500.
    const int side = bar->SideOfAxis({(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2});
    for (const TImpost *sashBar : bar->SashBars) {
        const TMainFrame *other = sashBar->Owner;
        // The sash being tested must not block itself, and an owner without bars has no first bar
        // to read the kind from.
        if (!other || other == sash || other->Bars.isEmpty())
            continue;
        // The first bar stands for the whole neighbour. Neighbours of other bar kinds do not
        // block, and neither does a sash on the same side as the opening.
        const TBarKind kind = other->Bars.first()->Kind;
        if ((kind == TBarKind::SashBar || kind == TBarKind::DoorFrameBar) && bar->SideOfBarEnd(sashBar) != side)
            return false;
    }
    return true;
}

// The options are prohibitions: a value of 1 switches the listed buttons off, as TRNS_WIN_POV does
// with 1 and 3. Nothing is enabled here, so a button that an earlier step switched off stays off.
void TForm2::UpdateSashButtonsBySystem()
{
    static const struct {
        const char *option;
        QList<int> buttons;
    } Rules[] = {
        {"TRNS_WIN_POV", {1, 3}},           {"TRNS_WIN_OTK_POV", {4, 5}},        {"TRNS_WIN_OTK", {8}},
        {"TRNS_WIN_SDV", {20, 22, 19, 21}}, {"TRNS_WIN_SHTULP", {6, 7, 14, 15}},
    };
    for (const auto &rule : Rules)
        if (SystemOption(IdProfSys, QLatin1String(rule.option)))
            SetSashButtonsEnabled(rule.buttons, false);
}

// Enables both buttons before applying the prohibitions, so it must be called only while the tools
// are allowed. Both callers test that first.
void TForm2::UpdateGeometryButtons()
{
    btLineToArc->setEnabled(true);
    btRotate->setEnabled(true);
    if (SystemOption(IdProfSys, QStringLiteral("GEOM_OBLIQUE")))
        btRotate->setEnabled(false);
    if (SystemOption(IdProfSys, QStringLiteral("GEOM_ARC")))
        btLineToArc->setEnabled(false);
}

// Does not look at EditEnabled: the caller decides whether the tools may be used. As in
// SetEditEnabled, the profile system's prohibitions are applied after the general switch.
void TForm2::SetArcToolsEnabled(bool enabled)
{
    for (QAction *tool :
         {btLineToArc, btArcToLine, btMove, btRotate, btRotateAngle, Mirror, ToolButton12, ToolButton13, ToolButton15})
        tool->setEnabled(enabled);
    if (QAction *half = FPopupMenu1->Item(QStringLiteral("N53")))
        half->setEnabled(enabled);
    ArcToolsEnabled = enabled;
    if (enabled)
        UpdateGeometryButtons();
}

// Unchecking from code emits toggled but not triggered, so handlers connected to triggered do not
// run.
void TForm2::ReleaseTransformButtons()
{
    for (QAction *tool : {btLineToArc, btArcToLine, btMove, btRotate, btRotateAngle})
        tool->setChecked(false);
}
