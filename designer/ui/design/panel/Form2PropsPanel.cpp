// The property panel of the design window: the resize grips of its groups, its width with the
// split button, and the groups that may not stay closed.
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/panel/NavGroup.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This width is also the mark of the open state: PropsPanelWide and btSpltBtnClick compare the
// panel's width with it exactly.
constexpr int PropsPanelWidth = 365;
constexpr int PropsPanelClosedWidth = 10;
// A group must stay taller than this: a drag to 21 is taken, one to 20 is ignored.
constexpr int MinGroupHeight = 20;
constexpr int GripHeight = 4;

// Hands the grips' mouse and the panel's resize to the window.
class TPropsPanelHook final : public TWindowHook {
public:
    explicit TPropsPanelHook(TForm2 *window) : TWindowHook(window), m_window(window) {}

    // The panel's resize is passed on with false, so the panel still handles it itself. The grips'
    // mouse events end here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window->pnProps) {
            if (event->type() == QEvent::Resize)
                m_window->pnPropsResize();
            return false;
        }
        auto *grip = qobject_cast<QWidget *>(watched);
        // The cast is made only when called, in the cases where the event is known to be a mouse
        // event.
        const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_window->pnProfSzMouseDown(grip, mouse()->button(), int(mouse()->position().y()));
            return true;
        case QEvent::MouseMove:
            m_window->pnProfSzMouseMove(grip, int(mouse()->position().y()));
            return true;
        case QEvent::MouseButtonRelease:
            m_window->pnProfSzMouseUp(grip, mouse()->button());
            return true;
        default:
            return false;
        }
    }

private:
    TForm2 *m_window;
};

} // namespace

// One hook serves all the grips and the panel. Each grip must be a direct child of its group's
// body, because dragging resizes the grip's parent. It is added at the end of the layout, below
// the group's content.
void TForm2::BuildPropGrips()
{
    auto *hook = new TPropsPanelHook(this);
    const struct {
        TNavGroup *group;
        const char *name;
    } grips[] = {{nbLstPic, "pnLstPic"}, {nbProf, "pnProfSz"}, {nbGlass, "pnGlsSz"},
                 {nbDops, "pnDopSz"},    {nbFurn, "pnFurnSz"}, {nbDebug, "pnDebugSz"}};
    for (const auto &g : grips) {
        auto *grip = new QWidget(g.group->Body());
        grip->setObjectName(QLatin1String(g.name));
        grip->setFixedHeight(GripHeight);
        grip->setCursor(Qt::SizeVerCursor);
        grip->installEventFilter(hook);
        g.group->BodyLayout()->addWidget(grip);
        PropGrips.append(grip);
    }
    pnProps->installEventFilter(hook);
    connect(btSpltBtn, &QToolButton::clicked, this, &TForm2::btSpltBtnClick);
    connect(nbAll, &TNavGroup::Collapsed, this, &TForm2::nbAllCollapsed);
    connect(nbUnproj, &TNavGroup::Collapsed, this, &TForm2::nbUnprojCollapsed);
}

void TForm2::pnProfSzMouseDown(QWidget * /*grip*/, Qt::MouseButton button, int y)
{
    if (button != Qt::LeftButton)
        return;
    m_gripDragging = true;
    m_gripStartY = m_gripLastY = y;
}

// The grip moves along with the lower edge it drags, and y is measured inside the grip, so y -
// m_gripStartY is what is still to be added, not the whole drag. Pressed at 2 and moved to 12, a
// group 100 high becomes 110; once the grip has followed, y is 2 again and adds 0. The start must
// therefore stay fixed during the drag.
void TForm2::pnProfSzMouseMove(QWidget *grip, int y)
{
    if (!m_gripDragging || y == m_gripLastY)
        return;
    m_gripLastY = y;
    QWidget *group = grip->parentWidget();
    const int newHeight = group->height() + (y - m_gripStartY);
    if (newHeight > MinGroupHeight) {
        group->setFixedHeight(newHeight);
        nvProps->update();
    }
}

void TForm2::pnProfSzMouseUp(QWidget * /*grip*/, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_gripDragging = false;
}

// Setting the width raises another resize event, but by then the width equals the limit and the
// call returns, so this does not repeat.
void TForm2::pnPropsResize()
{
    if (pnProps->width() <= PropsPanelWidth)
        return;
    pnProps->setFixedWidth(PropsPanelWidth);
    NormSizeTBClick();
}

bool TForm2::PropsPanelWide() const { return pnProps->width() == PropsPanelWidth; }

void TForm2::btSpltBtnClick()
{
    // Any width other than the open one, not only the closed 10, leads back to 365.
    pnProps->setFixedWidth(pnProps->width() == PropsPanelWidth ? PropsPanelClosedWidth : PropsPanelWidth);
    NormSizeTBClick();
}

// The group reports that it was closed and is opened again at once.
void TForm2::nbAllCollapsed() { nbAll->SetExpanded(true); }

void TForm2::nbUnprojCollapsed() { nbUnproj->SetExpanded(true); }
