/*
 * Builds the sketch editor's controls, turns tool button clicks into sketch modes and composes the
 * picture that the area shows. The constructor makes the controls first, then the sketch, then the
 * fillet window that works on it. The sketch calls back here to set the prompt, redraw, show
 * coordinates and place its edit boxes. A redraw copies the items layer into the composite and
 * draws the changing layers over it, so the items are repainted only on a full redraw. Each edit
 * of the sketch is mirrored by a line edit over the area, found through its address in FEditBoxes.
 */
#include "designer/sketch/forms/DrawingForm.h"

#include "designer/sketch/DUndo.h"
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingArea.h"
#include "designer/sketch/forms/DrawingSopr.h"
#include "designer/sketch/forms/SetProfForDrawing.h"
#include "designer/sketch/forms/SketchToolIcons.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Command.h"
#include "platform/ui/ObjectName.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace vh::gdi;

namespace {

// One entry of the tool bar. Button points to the window's field that receives the created button;
// an empty Caption gives a button with an icon only.
struct ToolButtonSpec {
    QToolButton *TfmDrawing::*Button;
    const char *Name;
    const char *Hint;
    const char *Caption;
    TDrawMode Mode;
};

// The tool bar in its order; a null button is a separator. tbShowAll is a plain button.
const ToolButtonSpec ToolButtons[] = {
    {&TfmDrawing::tbPoint, "tbPoint", "Точка", "", TDrawMode::dmPoint},
    {&TfmDrawing::tbSegment, "tbSegment", "Отрезок", "L", TDrawMode::dmSegment},
    {&TfmDrawing::tbCircle, "tbCircle", "Окружность", "C", TDrawMode::dmCircle},
    {&TfmDrawing::tbArc, "tbArc", "Арка", "A", TDrawMode::dmArc},
    {&TfmDrawing::tbOval, "tbOval", "Овал", "", TDrawMode::dmOval},
    {nullptr, "", "", "", TDrawMode::dmNone},
    {&TfmDrawing::tbExtend, "tbExtend", "Удлинить", "", TDrawMode::dmExtend},
    {&TfmDrawing::tbErase, "tbErase", "Обрезать", "", TDrawMode::dmTrim},
    {&TfmDrawing::tbSopr, "tbSopr", "Сопряжения", "", TDrawMode::dmFillet},
    {nullptr, "", "", "", TDrawMode::dmNone},
    {&TfmDrawing::tbLinearSize, "tbLinearSize", "Линейный размер", "", TDrawMode::dmLinearSize},
    {&TfmDrawing::tbParalSize, "tbParalSize", "Параллельный размер", "", TDrawMode::dmParalSize},
    {nullptr, "", "", "", TDrawMode::dmNone},
    {&TfmDrawing::tbProfiled, "tbProfiled", "Установка профиля", "", TDrawMode::dmProfile},
    {nullptr, "", "", "", TDrawMode::dmNone},
    {&TfmDrawing::tbShowAll, "tbShowAll", "Показать все", "", TDrawMode::dmNone},
};

} // namespace

TfmDrawing::TfmDrawing(QWidget *parent, const TSketchItemKinds &Kinds) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDrawing"));
    setWindowTitle(QStringLiteral("Эскиз"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window takes the keys when no control has them, but a click on the drawing leaves the
    // focus where it is.
    setFocusPolicy(Qt::TabFocus);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(995, 785);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolBar(Kinds);
    layout->addWidget(TBar);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    Area = new TDrawingArea(*this);
    middle->addWidget(Area, 1);
    pnProps = vh::ui::named(new QWidget(this), "pnProps");
    pnProps->setFixedWidth(365);
    btSpltBtn = vh::ui::named(new QPushButton(QStringLiteral("<>"), pnProps), "btSpltBtn");
    btSpltBtn->setGeometry(0, 0, 10, 20);
    // Push buttons in a dialog are auto-default, so Enter would press one of them; that is
    // switched off here and for the bottom buttons.
    btSpltBtn->setAutoDefault(false);
    connect(btSpltBtn, &QPushButton::clicked, this, &TfmDrawing::btSpltBtnClick);
    middle->addWidget(pnProps);
    layout->addLayout(middle, 1);
    CreateBottomPanel();
    layout->addWidget(pnButt);
    CreateMenus();

    FDrawing = std::make_unique<TVHDrawing>(this, Kinds);
    // The text of the fresh sketch is the first baseline that later changes are compared with.
    FSavedXml = FDrawing->SaveToXml();
    SetCommandText(FDrawing->Prompt());
    // The callback drops the fillet tool. setChecked emits no clicked signal, so tbSoprClick does
    // not run again from here.
    fmDrawingSopr = std::make_unique<TfmDrawingSopr>(this, *FDrawing, [this] {
        tbSopr->setChecked(false);
        FDrawing->SetMode(TDrawMode::dmNone);
        FDrawing->CancelTool();
    });
    // This comes after the controls are made so that it finds them; edit boxes created later are
    // registered by EditChanged.
    for (QWidget *child : findChildren<QWidget *>())
        WatchKeys(child);
    ClearActiveControl();
}

TfmDrawing::~TfmDrawing()
{
    // The fillet's variants may be the sketch's overlays; the sketch's items hide their edits as
    // they go: the edit boxes are still there.
    fmSetProfForDrawing.reset();
    // Left to the order of declaration, the sketch would be destroyed before the fillet window
    // that was given a reference to it; the explicit resets reverse that.
    fmDrawingSopr.reset();
    FDrawing.reset();
}

void TfmDrawing::CreateToolBar(const TSketchItemKinds &Kinds)
{
    TBar = vh::ui::named(new QToolBar(this), "TBar");
    TBar->setIconSize(QSize(24, 24));
    for (const ToolButtonSpec &tool : ToolButtons) {
        if (!tool.Button) {
            TBar->addSeparator();
            continue;
        }
        auto *button = vh::ui::named(new QToolButton(TBar), tool.Name);
        button->setFixedSize(40, 40);
        button->setToolTip(QString::fromUtf8(tool.Hint));
        button->setText(QString::fromUtf8(tool.Caption));
        button->setIcon(SketchToolIcon(button->objectName()));
        button->setToolButtonStyle(*tool.Caption ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        TBar->addWidget(button);
        this->*tool.Button = button;
        if (tool.Button == &TfmDrawing::tbShowAll) {
            // The sketch does not exist yet while the bar is built, so the lambda reads FDrawing
            // at the click. This button is not checkable and stays out of FTools, so the loops
            // over the tools do not touch it.
            connect(button, &QToolButton::clicked, this, [this] { FDrawing->ShowAll(); });
            continue;
        }
        button->setCheckable(true);
        FTools.emplace_back(button, tool.Mode);
        const TDrawMode mode = tool.Mode;
        // These two tools also open a window; their handlers call ToolClick themselves.
        if (tool.Button == &TfmDrawing::tbSopr)
            connect(button, &QToolButton::clicked, this, &TfmDrawing::tbSoprClick);
        else if (tool.Button == &TfmDrawing::tbProfiled)
            connect(button, &QToolButton::clicked, this, &TfmDrawing::tbProfiledClick);
        else
            connect(button, &QToolButton::clicked, this, [this, button, mode] { ToolClick(button, mode); });
    }
    // A drawing tool without its item class offers nothing; the profile tool needs the reference
    // data (SetReferenceData).
    for (const auto &[button, mode] : FTools) {
        // Trim, extend, fillet and profile are not looked up in Kinds. If Kinds.Tools lacks
        // dmOval, for example, the oval button is disabled while the trim button stays enabled.
        const bool draws = mode != TDrawMode::dmTrim && mode != TDrawMode::dmExtend && mode != TDrawMode::dmFillet &&
                           mode != TDrawMode::dmProfile;
        button->setEnabled(!draws || Kinds.Tools.contains(mode));
    }
    // This must follow the loop, which has just enabled the profile button along with the other
    // exempt tools.
    tbProfiled->setEnabled(false);
}

void TfmDrawing::CreateBottomPanel()
{
    pnButt = vh::ui::named(new QWidget(this), "pnButt");
    pnButt->setFixedHeight(41);
    auto *row = new QHBoxLayout(pnButt);
    row->setContentsMargins(8, 4, 8, 4);
    const auto box = [this](const char *name) {
        auto *edit = vh::ui::named(new QLineEdit(pnButt), name);
        edit->setFixedWidth(80);
        edit->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        return edit;
    };
    row->addWidget(new QLabel(QStringLiteral("X ="), pnButt));
    eX = box("eX");
    row->addWidget(eX);
    row->addWidget(new QLabel(QStringLiteral("Y ="), pnButt));
    eY = box("eY");
    row->addWidget(eY);
    lbCommand = vh::ui::named(new QLabel(pnButt), "lbCommand");
    // The prompt takes the spare width, which pushes the buttons to the right edge.
    row->addWidget(lbCommand, 1);
    const auto button = [this, row](const char *name, const char *caption) {
        auto *b = vh::ui::named(new QPushButton(QString::fromUtf8(caption), pnButt), name);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    btExport = button("btExport", "Экспорт");
    btOpen = button("btOpen", "Открыть");
    row->addSpacing(24);
    btOk = button("btOk", "Применить");
    btCancel = button("btCancel", "Отмена");
    connect(btExport, &QPushButton::clicked, this, &TfmDrawing::btExportClick);
    connect(btOpen, &QPushButton::clicked, this, &TfmDrawing::btOpenClick);
    // Both accept and reject end in the virtual done, so the question about a sketch that was not
    // exported covers either button.
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDrawing::CreateMenus()
{
    // Hidden entries that act only through their shortcuts.
    auto *undo = vh::ui::named(new vh::ui::Command(QStringLiteral("Undo"), this), "miUndo");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->handle(this, [this] { FDrawing->Undo()->Undo(); });
    auto *redo = vh::ui::named(new vh::ui::Command(QStringLiteral("Redo"), this), "miRedo");
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    redo->handle(this, [this] { FDrawing->Undo()->Redo(); });
    miUndo = undo;
    miRedo = redo;
    // Qt activates an action's shortcut only when the action belongs to a widget; adding it to the
    // window is enough, without a menu.
    addAction(miUndo);
    addAction(miRedo);

    pmMain = vh::ui::named(new QMenu(this), "pmMain");
    QMenu *approx = vh::ui::named(pmMain->addMenu(QStringLiteral("Апроксимировать")), "miApprox");
    miApproxSegment = vh::ui::named(approx->addAction(QStringLiteral("Отрезком")), "miApproxSegment");
    connect(miApproxSegment, &QAction::triggered, this, &TfmDrawing::miApproxSegmentClick);
    miApproxCircle = vh::ui::named(approx->addAction(QStringLiteral("Окружностью")), "miApproxCircle");
    connect(miApproxCircle, &QAction::triggered, this, &TfmDrawing::miApproxCircleClick);
    miApproxArc = vh::ui::named(approx->addAction(QStringLiteral("Дугой")), "miApproxArc");
    connect(miApproxArc, &QAction::triggered, this, &TfmDrawing::miApproxArcClick);
}

// Call this before the first press of the profile button: tbProfiledClick passes both values on
// once, when it creates the profile window.
void TfmDrawing::SetDesignParams(int32_t ProfSysId, int32_t ColorId)
{
    FProfSysId = ProfSysId;
    FColorId = ColorId;
}

// ---- What the sketch asks of the window.

void TfmDrawing::SetCommandText(const QString &Text) { lbCommand->setText(Text); }

void TfmDrawing::Redraw(bool Full)
{
    // There are no pictures until the area gets its first non-empty size; AreaResized then does a
    // full redraw.
    if (FComposite.isNull())
        return;
    const QSize size = Area->size();
    FComposite.fill(Qt::white);
    if (Full) {
        FItemsLayer.fill(Qt::white);
        PaintDeviceContext dc(&FItemsLayer);
        FDrawing->DrawItems(dc);
    }
    {
        // The painter ends with its block because a Qt paint device takes one painter at a time,
        // and the next block draws on the same image.
        QPainter painter(&FComposite);
        painter.drawImage(QPoint(0, 0), FItemsLayer, QRect(QPoint(0, 0), size));
    }
    {
        PaintDeviceContext dc(&FComposite);
        // These layers are drawn afresh on every call, each over the ones before it, so the
        // overlays end up on top.
        FDrawing->DrawCursor(dc);
        FDrawing->DrawSnap(dc);
        FDrawing->DrawTools(dc);
        FDrawing->DrawRubber(dc);
        FDrawing->DrawOverlays(dc);
    }
    // This only schedules a paint event, so several redraws in a row may reach the screen as one.
    Area->update();
}

void TfmDrawing::AreaResized()
{
    const QSize size = Area->size();
    // An image of empty size would be null; the old pictures are kept until the area has a size
    // again.
    if (size.isEmpty())
        return;
    FItemsLayer = QImage(size, QImage::Format_RGB32);
    FComposite = QImage(size, QImage::Format_RGB32);
    // New images hold uninitialised pixels, so both must be filled and the items drawn again.
    Redraw(true);
}

// The corners are in window pixels, not the area's own, and the second lies just past the last
// pixel: an area at (0, 50) of 600 by 400 gives (0, 50) and (600, 450).
void TfmDrawing::GetDrawArea(TPoint &TopLeft, TPoint &BottomRight)
{
    const QPoint at = Area->mapTo(this, QPoint(0, 0));
    TopLeft = {at.x(), at.y()};
    BottomRight = {at.x() + Area->width(), at.y() + Area->height()};
}

void TfmDrawing::ShowX(double Value) { eX->setText(vh::text::formatFloat(QStringLiteral("####0.00"), Value)); }

void TfmDrawing::ShowY(double Value) { eY->setText(vh::text::formatFloat(QStringLiteral("####0.00"), Value)); }

// ClientPos is in the window's pixels. popup returns at once, without waiting for a choice.
void TfmDrawing::PopupContextMenu(TPoint ClientPos) { pmMain->popup(mapToGlobal(QPoint(ClientPos.X, ClientPos.Y))); }

void TfmDrawing::PickFilletItem(TDrawingItem *Item) { fmDrawingSopr->PickItem(Item); }

// Picks are ignored until the profile window has been created; the fillet window needs no such
// check because the constructor makes it.
void TfmDrawing::PickProfileItem(TDrawingItem *Item)
{
    if (fmSetProfForDrawing)
        fmSetProfForDrawing->PickItem(Item);
}

TSize TfmDrawing::MeasureText(const QString &Text, const Font &Font)
{
    // The height comes from the font alone, so an empty text measures zero wide but a full line
    // high.
    const QFontMetrics metrics(toQFont(Font));
    return {metrics.horizontalAdvance(Text), metrics.height()};
}

void TfmDrawing::EditChanged(TDrwEdit &Edit)
{
    // For an edit seen for the first time the lookup inserts a null entry, and the reference lets
    // the new box be stored straight into it.
    QLineEdit *&box = FEditBoxes[&Edit];
    if (!box) {
        box = new QLineEdit(Area);
        box->setObjectName(QStringLiteral("DrwEdit"));
        box->setFrame(false);
        box->setFont(toQFont(Edit.Font()));
        box->setAlignment(Qt::AlignLeft);
        WatchKeys(box);
        // textEdited fires for the user's typing but not for setText, so the update below does not
        // echo back into the edit. The lambda holds the edit by reference, so the edit must
        // outlive any typing in the box.
        connect(box, &QLineEdit::textEdited, this, [&Edit](const QString &text) { Edit.SetText(text); });
    }
    // Setting the text moves the caret to the end, so an equal text is left alone while the user
    // types.
    if (box->text() != Edit.Text())
        box->setText(Edit.Text());
    const QPoint area = Area->mapTo(this, QPoint(0, 0));
    // The edit's position is in window pixels while the box is a child of the area: with the
    // area's top at 50, an edit at 130 goes to 80.
    box->setGeometry(Edit.Left() - area.x(), Edit.Top() - area.y(), Edit.Width() + 4, Edit.Height() + 2);
    box->setVisible(Edit.Visible() && Edit.Showable());
}

void TfmDrawing::FocusEdit(TDrwEdit &Edit)
{
    QLineEdit *box = EditBox(Edit);
    // isHidden tells whether the box itself was hidden, so a box that is merely waiting for its
    // window to be shown is still accepted.
    if (!box || box->isHidden())
        return;
    box->setFocus();
    box->selectAll();
}

QLineEdit *TfmDrawing::EditBox(const TDrwEdit &Edit) const
{
    // A plain find leaves the map unchanged, where the lookup in EditChanged would add an entry.
    const auto at = FEditBoxes.find(&Edit);
    return at == FEditBoxes.end() ? nullptr : at->second;
}

TDrwEdit *TfmDrawing::EditOfBox(const QObject *Box) const
{
    for (const auto &[edit, box] : FEditBoxes)
        if (box == Box)
            return const_cast<TDrwEdit *>(edit);
    return nullptr;
}

// ---- Tools.

void TfmDrawing::ReleaseToolButtons(QToolButton *Except)
{
    // Unchecking from code emits no clicked signal, so the released tools' handlers do not run and
    // the sketch's mode is left to the caller.
    for (const auto &[button, mode] : FTools)
        if (button != Except)
            button->setChecked(false);
}

void TfmDrawing::ToolClick(QToolButton *Button, TDrawMode Mode)
{
    // Qt flips a checkable button before it emits clicked, so this already reads the new state.
    if (Button->isChecked()) {
        ReleaseToolButtons(Button);
        FDrawing->SetMode(Mode);
        // While the base point is awaited, the mode stays dmBasePoint and the tool is kept for
        // later. ChosenTool returns that kept tool, so the button stays down; comparing with
        // GetMode would release it. If the sketch did not take the tool, the button comes up
        // again.
        Button->setChecked(FDrawing->ChosenTool() == Mode);
    } else {
        FDrawing->SetMode(TDrawMode::dmNone);
    }
    FDrawing->CancelTool();
    ClearActiveControl();
}

// Gives the keyboard focus to the window itself, taking it from whichever button or box had it.
void TfmDrawing::ClearActiveControl() { setFocus(Qt::OtherFocusReason); }

void TfmDrawing::tbSoprClick()
{
    ToolClick(tbSopr, TDrawMode::dmFillet);
    // Read after ToolClick, which may have released the button again.
    const bool down = tbSopr->isChecked();
    // Changing a window flag hides a visible window in Qt, so show has to come after this.
    fmDrawingSopr->setWindowFlag(Qt::WindowStaysOnTopHint, down);
    if (down) {
        fmDrawingSopr->ResetFillet();
        fmDrawingSopr->show();
    } else {
        fmDrawingSopr->hide();
    }
}

// The window keeps only the pointer and does not own the base. A null base disables the profile
// button, whose handler dereferences it.
void TfmDrawing::SetReferenceData(TOVBase *Base)
{
    FBase = Base;
    tbProfiled->setEnabled(Base != nullptr);
}

void TfmDrawing::tbProfiledClick()
{
    // Widens the panel again if btSpltBtnClick had narrowed it.
    pnProps->setFixedWidth(365);
    ToolClick(tbProfiled, TDrawMode::dmProfile);
    if (!fmSetProfForDrawing)
        fmSetProfForDrawing = std::make_unique<TfmSetProfForDrawing>(this, *FBase, FColorId, FProfSysId);
    fmSetProfForDrawing->show();
}

// setFixedWidth sets the maximum width at once, while the actual width follows only with the
// layout, so the maximum tells the state. A panel of 365 shrinks to 10, just the width of the
// split button, and the next click restores 365.
void TfmDrawing::btSpltBtnClick() { pnProps->setFixedWidth(pnProps->maximumWidth() == 365 ? 10 : 365); }
