// The keyboard of the design window, which sees its children's keys first, the wheel, and the
// commands of the impost and view buttons.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

namespace {

// Hands the keys typed anywhere in a design window to that window before the widget that has the
// focus, and the wheel turns that no child took. One application filter serves every window: a
// filter of each window's own would make every event of the program pass through all of them.
class TFormEventHook final : public QObject {
public:
    // The filter of the running application, made at the first window.
    static TFormEventHook &Instance()
    {
        if (!s_instance) {
            s_instance = new TFormEventHook(qApp);
            qApp->installEventFilter(s_instance);
        }
        return *s_instance;
    }

    static void Enrol(TForm2 *window) { Instance().m_windows.insert(window, window); }

    static void Withdraw(TForm2 *window)
    {
        if (s_instance)
            s_instance->m_windows.remove(window);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel) {
            TForm2 *window = m_windows.value(watched);
            if (!window)
                return false;
            const auto *wheel = static_cast<QWheelEvent *>(event);
            const QPoint client = window->mapFromGlobal(wheel->globalPosition().toPoint());
            if (wheel->angleDelta().y() < 0)
                window->FormMouseWheelDown(client);
            else if (wheel->angleDelta().y() > 0)
                window->FormMouseWheelUp(client);
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        TForm2 *window = WindowOf(widget);
        if (!window)
            return false;
        // A key a child left goes on to its parents: the window has seen it already.
        if (event == m_lastEvent && m_lastReceiver && widget != m_lastReceiver && widget->isAncestorOf(m_lastReceiver))
            return false;
        m_lastEvent = event;
        m_lastReceiver = widget;
        const auto *key = static_cast<QKeyEvent *>(event);
        return window->FormKeyDown(key->key(), key->modifiers());
    }

private:
    using QObject::QObject;

    // The enrolled window the widget is in, without crossing into another top-level window.
    TForm2 *WindowOf(QWidget *widget) const
    {
        for (; widget; widget = widget->parentWidget()) {
            if (TForm2 *window = m_windows.value(widget))
                return window;
            if (widget->isWindow())
                return nullptr;
        }
        return nullptr;
    }

    static inline QPointer<TFormEventHook> s_instance;
    QHash<const QObject *, TForm2 *> m_windows;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

// Keeps the window known to the shared filter for as long as the window is whole.
class TFormEventEnrolment final : public TWindowHook {
public:
    explicit TFormEventEnrolment(TForm2 *window) : TWindowHook(window), m_window(window)
    {
        TFormEventHook::Enrol(window);
    }
    ~TFormEventEnrolment() override { TFormEventHook::Withdraw(m_window); }
    Q_DISABLE_COPY_MOVE(TFormEventEnrolment)

private:
    TForm2 *m_window;
};

} // namespace

void TForm2::InstallEventHooks() { new TFormEventEnrolment(this); }

bool TForm2::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return DigitKey(QString(QChar(u'0' + (key - Qt::Key_0))));
    if (key == Qt::Key_Escape) {
        CancelToolModes();
        RedrawConstruction();
    }
    return false;
}

bool TForm2::DigitKey(const QString &digit)
{
    if (SizeEntryPending)
        return false;
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode == TEditMode::Main && !frames.isEmpty()) {
        TMainFrame *first = frames.first();
        if (first->HorzSizesKnown || first->VertSizesKnown || first->SizeLines.isEmpty() || first->WaitingForSizes)
            return false;
        // A component of a block takes its overall sizes from the block's entry.
        if ((first->SizeLines.first()->Flags & TSizeLine::Overall) && !BlockLinkButtons.isEmpty()) {
            first->WaitingForSizes = 1;
            return true;
        }
        PendingSizeText = digit;
        N39Click();
        return true;
    }
    if (EditMode == TEditMode::BlockLayout && BlockManager && BlockManager->SizeLines.size() == 2 &&
        !BlockManager->SizeLines[0]->HasValue && !BlockManager->SizeLines[1]->HasValue) {
        PendingSizeText = digit;
        N39Click();
        return true;
    }
    return false;
}

void TForm2::HorImpTBClick() { StartImpostTool(false); }

void TForm2::VertImpTBClick() { StartImpostTool(true); }

void TForm2::StartImpostTool(bool vertical)
{
    TDirectDraw *draw = GetDirectDraw();
    if (TMainFrame *frame = draw ? draw->ActiveFrame : nullptr; frame && !SizeEntryPending) {
        frame->SetEditMode(TToolMode::Insert);
        if (vertical ? frame->StartVertImpost() : frame->StartHorImpost())
            RedrawConstruction();
    }
    SetModified(true);
}

void TForm2::ChangeViewTBClick()
{
    if (BlockPosition || IsBlockComponent()) {
        ChangeViewTB->setChecked(false);
        ShowMsg(QStringLiteral("Для блока не работает"), vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    TGeoPoint normal{0, 0};
    TGeoLine axis{};
    bool first = true;
    for (TMainFrame *frame : BlockFrames()) {
        auto *window = dynamic_cast<TForm2 *>(frame->OwnerWindow ? frame->OwnerWindow : frame->OwnerForm);
        if (window && window->BlockPosition)
            continue;
        frame->FlipView(normal, axis, !first);
        first = false;
        frame->BuildSizeLines(0);
    }
    NormSizeTBClick();
}
