/*
 * Changes the selected opening of the window's edited frame from a strip of buttons. A handler
 * finds the opening, asks a dialog callback, applies the answer, marks the window and closes the
 * strip. The callbacks are shared by all strips and stay empty until the static setters fill them.
 * Both template buttons go through TemplateChoice, which clears old bars with the user's consent
 * and passes TemplateButtonClick to the template dialog as the action to run for a plug-in.
 */
#include "designer/model/forms/SelVarGluxFrm.h"

#include "designer/model/muntin/DecorTemplate.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/muntin/GlazingGrids.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/PlugInTables.h"
#include "libs/dekplugins/DekPlugin.h"
#include "platform/ui/MessageBox.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

// Built on first use, so a setter may run before any strip exists. An empty function tests false,
// which the handlers take as cancelled.
TSelVarGluxFrm::TGridPicker &GridPicker()
{
    static TSelVarGluxFrm::TGridPicker picker;
    return picker;
}

TSelVarGluxFrm::TFixedGlazingDialog &FixedGlazingDialog()
{
    static TSelVarGluxFrm::TFixedGlazingDialog dialog;
    return dialog;
}

TSelVarGluxFrm::TTemplateDialog &TemplateDialog()
{
    static TSelVarGluxFrm::TTemplateDialog dialog;
    return dialog;
}

// The loaded plug-ins of the type, in slot order, at most as many as the dialog shows.
QList<const TDekPlugin *> PluginsOfType(int32_t type)
{
    constexpr int MaxTemplateButtons = 25;
    // The pointers lead into DekPlugins itself, so the list is good only while the slots stay in
    // place.
    QList<const TDekPlugin *> plugins;
    for (const TDekPlugin &slot : DekPlugins)
        if (slot.Module.isLoaded() && slot.PlugType == type && plugins.size() < MaxTemplateButtons)
            plugins.append(&slot);
    return plugins;
}

} // namespace

// Passing an empty function takes the dialog away again; the same holds for the two setters below.
void TSelVarGluxFrm::SetGridPicker(TGridPicker picker) { GridPicker() = std::move(picker); }
void TSelVarGluxFrm::SetFixedGlazingDialog(TFixedGlazingDialog dialog) { FixedGlazingDialog() = std::move(dialog); }
void TSelVarGluxFrm::SetTemplateDialog(TTemplateDialog dialog) { TemplateDialog() = std::move(dialog); }

TSelVarGluxFrm::TSelVarGluxFrm(TDesignWindow *window, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Window(window)
{
    setObjectName(QStringLiteral("SelVarGluxFrm"));
    setFixedSize(128, 22);
    const auto button = [this](const char *name, int left, const QString &hint, bool flat) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 0, 22, 22);
        b->setToolTip(hint);
        b->setAutoRaise(flat);
        return b;
    };
    // Not connected with the others below: FormCreate decides whether the window's own command or
    // the handler answers this button.
    B_GluxFalsh = button("B_GluxFalsh", 0, QStringLiteral("Фальш-переплёт"), true);
    btShpros = button("btShpros", 24, QStringLiteral("Шпросы"), true);
    B_GluxSendvich = button("B_GluxSendvich", 48, QStringLiteral("Заполнение"), true);
    btTemplateFalsh = button("btTemplateFalsh", 72, QStringLiteral("Шаблон фальш-переплёта"), false);
    btTemplateShpros = button("btTemplateShpros", 96, QStringLiteral("Шаблон шпросов"), false);
    btTemplateFalsh->hide();
    btTemplateShpros->hide();
    connect(btShpros, &QToolButton::clicked, this, &TSelVarGluxFrm::btShprosClick);
    connect(B_GluxSendvich, &QToolButton::clicked, this, &TSelVarGluxFrm::B_GluxSendvichClick);
    connect(btTemplateFalsh, &QToolButton::clicked, this, &TSelVarGluxFrm::btTemplateFalshClick);
    connect(btTemplateShpros, &QToolButton::clicked, this, &TSelVarGluxFrm::btTemplateShprosClick);
    FormCreate();
}

// Run once, by the constructor: it connects the false-bar button, and a second run would connect
// it again, so one click would act twice.
void TSelVarGluxFrm::FormCreate()
{
    // A window may supply its own false-bar command, which then replaces the picker handler; the
    // function is copied into the connection. Without a window the handler is used.
    std::function<void()> own = Window ? Window->FalseBarGridCommand() : std::function<void()>();
    if (own)
        connect(B_GluxFalsh, &QToolButton::clicked, this, [own] { own(); });
    else
        connect(B_GluxFalsh, &QToolButton::clicked, this, &TSelVarGluxFrm::B_GluxFalshClick);
    // A template button shows only when at least one loaded plug-in of its type exists.
    btTemplateFalsh->setVisible(!PluginsOfType(DEK_TYPE_DECOR).isEmpty());
    btTemplateShpros->setVisible(!PluginsOfType(DEK_TYPE_MUNTIN).isEmpty());
}

void TSelVarGluxFrm::FormKeyPress(QChar key)
{
    if (key == QChar(27))
        reject();
}

void TSelVarGluxFrm::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken here by key code and passed on as character 27, so it ends in reject by way
    // of FormKeyPress; other keys keep the usual dialog handling.
    if (event->key() == Qt::Key_Escape)
        FormKeyPress(QChar(27));
    else
        QDialog::keyPressEvent(event);
}

// Maps the button's lower left corner to the screen: for a 22 pixel high button this is the point
// 22 pixels under its top-left corner.
vh::gdi::TPoint TSelVarGluxFrm::Below(const QToolButton *button)
{
    const QPoint p = button->mapToGlobal(QPoint(0, button->height()));
    return {p.x(), p.y()};
}

// Both outputs are written in either case. On false the plane is null, while the frame may still
// be set. True also means that Window is not null, which the handlers rely on.
bool TSelVarGluxFrm::CurrentOpening(TMainFrame *&frame, TPlane *&plane) const
{
    frame = Window ? Window->EditedFrame() : nullptr;
    plane = frame ? frame->GetSelectedPlane() : nullptr;
    return plane != nullptr;
}

bool TSelVarGluxFrm::DecorOpening(TMainFrame *&frame, TPlane *&plane) const
{
    // The frame comes from the plane's owner here, so the two fit together even when the window's
    // edited frame is another one.
    if (Window && Window->GetEditMode() == TEditMode::DecorLayout && Window->DecorPlane && Window->DecorPlane->Owner) {
        plane = Window->DecorPlane;
        frame = plane->Owner;
        return true;
    }
    return CurrentOpening(frame, plane);
}

void TSelVarGluxFrm::B_GluxFalshClick()
{
    TMainFrame *frame;
    TPlane *plane;
    if (CurrentOpening(frame, plane) && GridPicker()) {
        if (const std::optional<TGridSize> size = GridPicker()(Below(B_GluxFalsh))) {
            // Saved after the size is chosen and before the grid is added: a cancelled picker
            // leaves no undo step, and undo returns to the state without the grid.
            Window->SaveUndoState();
            AddFalseBarGrid(*frame, *plane, size->Cols, size->Rows);
            Window->SetModified(true);
        }
    }
    accept();
}

void TSelVarGluxFrm::btShprosClick()
{
    TMainFrame *frame;
    TPlane *plane;
    if (CurrentOpening(frame, plane)) {
        const TGlassDescr *glass = plane->GetGlassDescr();
        // A muntin grid needs glass with PckTp above 0; otherwise the picker does not open.
        if (glass && glass->PckTp > 0 && GridPicker()) {
            const std::optional<TGridSize> size = GridPicker()(Below(btShpros));
            if (size && AddMuntinGrid(*frame, *plane, size->Cols, size->Rows)) {
                Window->SetModified(true);
                Window->RedrawConstruction();
            }
        }
        // Runs for a found opening even when no grid was picked or added.
        plane->CheckMuntin(true);
    }
    accept();
}

void TSelVarGluxFrm::B_GluxSendvichClick()
{
    TMainFrame *frame;
    TPlane *plane;
    if (CurrentOpening(frame, plane) && FixedGlazingDialog()) {
        // The dialog changes the construction itself, so the state has to be saved before it opens
        // and dropped again if it reports no change.
        Window->SaveUndoState();
        if (FixedGlazingDialog()(frame, plane, Below(B_GluxSendvich))) {
            // Size lines and the modified mark are handled on the root frame, as the edited frame
            // may be nested in it.
            TMainFrame *root = GetRootFrame(frame);
            root->BuildSizeLines(0);
            root->SetModified(true);
            Window->SetModified(true);
            Window->RedrawConstruction();
        } else {
            // Nothing changed: no undo step for it.
            Window->DropLastUndoState();
        }
    }
    accept();
}

void TSelVarGluxFrm::btTemplateFalshClick() { TemplateChoice(DEK_TYPE_DECOR, btTemplateFalsh); }

void TSelVarGluxFrm::btTemplateShprosClick() { TemplateChoice(DEK_TYPE_MUNTIN, btTemplateShpros); }

// Each early return leaves the opening unchanged and the strip open, so the user can pick another
// button. Once the template dialog step is reached, the strip closes whatever the answer.
void TSelVarGluxFrm::TemplateChoice(int32_t kind, QToolButton *button)
{
    TMainFrame *frame;
    TPlane *plane;
    if (kind == DEK_TYPE_DECOR) {
        if (!DecorOpening(frame, plane))
            return;
        // Old inner bars go only after a yes, before the template dialog opens.
        if (plane->HasInnerBars()) {
            if (ShowMsg(QStringLiteral("Существующая раскладка будет удалена. Удалить?"), vh::ui::MbYesNo, true) !=
                vh::ui::IdYes)
                return;
            plane->DeleteInnerBars();
            Window->RedrawConstruction();
        }
    } else {
        if (!CurrentOpening(frame, plane))
            return;
        const TGlassDescr *glass = plane->GetGlassDescr();
        // The same glass condition as for the plain muntin grid, tested before the user is asked
        // about existing muntins.
        if (!glass || glass->PckTp <= 0)
            return;
        if (TShpros *present = plane->FindMuntinSet()) {
            if (ShowMsg(QStringLiteral("Шпросы уже установлены.\nХотите удалить их и создать заново?"), vh::ui::MbYesNo,
                        true) != vh::ui::IdYes)
                return;
            frame->DeleteShpros(present);
        }
    }
    // Holds this strip by pointer, so the template dialog may call it only while the strip exists.
    const auto apply = [this](const TDekPlugin &plugin) { return TemplateButtonClick(plugin); };
    if (TemplateDialog() && TemplateDialog()(kind, PluginsOfType(kind), apply, Below(button))) {
        if (kind == DEK_TYPE_DECOR) {
            frame->SortImposts();
        } else {
            plane->CheckMuntin(true);
            GetRootFrame(frame)->SetModified(true);
            Window->SetModified(true);
        }
        Window->RedrawConstruction();
    }
    // Outside the test above because bars may have been deleted even if the dialog was then
    // cancelled; the list of the opening under decor editing is collected again in both cases.
    if (kind == DEK_TYPE_DECOR && Window->DecorPlane && Window->DecorPlane->DecorBars)
        Window->DecorPlane->CollectInnerBars(nullptr, *Window->DecorPlane->DecorBars);
    button->setDown(false);
    accept();
}

// Looks up the opening anew on each call rather than keeping one from TemplateChoice. A plug-in
// without a known type matches neither kind, since an empty optional equals no value, and answers
// false.
bool TSelVarGluxFrm::TemplateButtonClick(const TDekPlugin &plugin)
{
    const std::optional<int32_t> type = TemplateType(plugin);
    TMainFrame *frame;
    TPlane *plane;
    if (type == DEK_TYPE_DECOR && DecorOpening(frame, plane))
        return ApplyDecorTemplate(plugin, *frame, *plane);
    if (type == DEK_TYPE_MUNTIN && CurrentOpening(frame, plane))
        return ApplyMuntinTemplate(plugin, *frame, *plane);
    return false;
}
