/*
 * Draws the construction off screen and shows it on the bound window's canvas. A pass paints the
 * back image, Present makes it the shown image and asks for a repaint, and the canvas filter
 * paints the shown image when the paint event comes. Temporary drawing goes onto an overlay copied
 * from the back image. Passes do nothing until a window is bound and the images exist. The same
 * filter sends the canvas's mouse and resize events to this object.
 */
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <exception>

namespace {

// The code shown when an image cannot be made: the low word of "out of memory".
constexpr int OutOfMemoryCode = 14;

// Escapement counts tenths of a degree, so 900 is a quarter turn; weight 700 is bold.
vh::gdi::Font CaptionFont(int height, int escapement)
{
    return {.name = QStringLiteral("Times New Roman"), .height = height, .weight = 700, .escapement = escapement,
            .charSet = 1};
}

// A null image stands for both a size that is not positive and a failed allocation; callers test
// isNull.
QImage WhiteImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // 32 bits a pixel is what DDrawFrameRgn relies on when it writes QRgb values straight into the
    // lines.
    QImage image(width, height, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

uint8_t ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    // The left button and any not named above share code 0.
    default:
        return 0;
    }
}

} // namespace

// Hands the bound canvas's events to the canvas object and paints what it last presented.
class TDirectDraw::TCanvasFilter final : public QObject {
public:
    explicit TCanvasFilter(TDirectDraw *owner) : m_owner(owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget != m_owner->Primary())
            return false;
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(widget);
            // Until something has been presented the canvas is plain white.
            if (m_owner->m_shown.isNull())
                painter.fillRect(widget->rect(), Qt::white);
            else
                painter.drawImage(0, 0, m_owner->m_shown);
            // True stops the event here, so the canvas's own painting does not run over the
            // picture.
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            if (event->type() == QEvent::MouseMove)
                m_owner->CanvasMouseMove(mouse->modifiers(), at.x(), at.y());
            else if (event->type() == QEvent::MouseButtonPress)
                m_owner->CanvasMouseDown(ButtonCode(mouse->button()), mouse->modifiers(), at.x(), at.y());
            else
                m_owner->CanvasMouseUp(ButtonCode(mouse->button()), mouse->modifiers(), at.x(), at.y());
            return true;
        }
        case QEvent::Resize:
            m_owner->ResizeSurfaces();
            // False lets the canvas handle its resize as well.
            return false;
        default:
            return false;
        }
    }

private:
    TDirectDraw *m_owner;
};

TDirectDraw::TDirectDraw(TForm2 *control)
    : Font20(CaptionFont(20, 0)), Font20Vertical(CaptionFont(20, 900)), Font19(CaptionFont(19, 0)),
      m_filter(std::make_unique<TCanvasFilter>(this))
{
    // The filter must exist by now, since Bind installs it; it is made in the initialiser list.
    Bind(control, false);
}

// Takes the filter off the canvas and clears the window's pointer to this object. Bind reads the
// bound window to do so, so that window must still be alive or have been unbound before.
TDirectDraw::~TDirectDraw() { Bind(nullptr, true); }

QWidget *TDirectDraw::Primary() const { return BoundControl ? BoundControl->Canvas : nullptr; }

bool TDirectDraw::Drawing() const { return OrderOpen(); }

void TDirectDraw::DropSurfaces()
{
    m_back = QImage();
    m_overlay = QImage();
    m_shown = QImage();
}

void TDirectDraw::Setup(TForm2 * /*window*/, int width, int height)
{
    // The old images go first, so their memory is free before the new ones are allocated.
    DropSurfaces();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize();
    // A width or height of 0 stands for that side of the primary screen.
    m_back = WhiteImage(width ? width : screenSize.width(), height ? height : screenSize.height());
    if (!m_back.isNull())
        m_overlay = WhiteImage(m_back.width(), m_back.height());
    ++m_generation;
    // The overlay is made only after the back image succeeded, so this one test covers both, and a
    // failure leaves neither behind.
    if (m_overlay.isNull()) {
        DropSurfaces();
        ShowMsg(QStringLiteral("Ошибка DDraw № ") + QString::number(OutOfMemoryCode), vh::ui::MbOk);
    }
}

void TDirectDraw::Recreate()
{
    DropSurfaces();
    if (BoundControl)
        Setup(BoundControl, 0, 0);
}

void TDirectDraw::Bind(TForm2 *control, bool keepSurfaces)
{
    // The filter stays on when the same canvas is bound again.
    if (QWidget *old = Primary(); old && (!control || old != control->Canvas))
        old->removeEventFilter(m_filter.get());
    // Cleared only while it still names this object: another one may have taken the window over.
    if (BoundControl && BoundControl->BoundDraw == this)
        BoundControl->BoundDraw = nullptr;
    BoundControl = control;
    if (!control)
        return;
    control->BoundDraw = this;
    control->Canvas->installEventFilter(m_filter.get());
    // Without tracking, Qt sends mouse moves only while a button is held.
    control->Canvas->setMouseTracking(true);
    if (!keepSurfaces)
        Setup(control, 0, 0);
    else if (control != BoundHandle)
        Recreate();
    BoundHandle = control;
}

void TDirectDraw::ResizeSurfaces()
{
    if (!Drawing() || !HasSurfaces() || !BoundControl)
        return;
    try {
        const QSize size = BoundControl->Canvas->size();
        // m_shown is not replaced here, so the canvas keeps the old picture until a redraw
        // presents a new one.
        m_back = WhiteImage(size.width(), size.height());
        m_overlay = WhiteImage(size.width(), size.height());
        ++m_generation;
        if (BoundControl->PositionButton)
            BoundControl->RedrawConstruction();
    } catch (const std::exception &) {
        // A failed resize leaves the images to the next one.
    }
}

bool TDirectDraw::ClearBackSurface()
{
    if (m_back.isNull())
        return false;
    m_back.fill(Qt::white);
    return true;
}

void TDirectDraw::CountPass()
{
    if (!BoundControl)
        return;
    ++BoundControl->RenderCount;
    if (BoundControl->Label26)
        BoundControl->Label26->setText(QString::number(BoundControl->RenderCount));
}

void TDirectDraw::RenderPass(bool clear, bool present, const TDrawCallback &callback)
{
    RenderWithInset(0, 0, present, clear, 0, 0, nullptr, callback);
}

// The main drawing comes first, then the caption, then the inset at (x, y), which therefore covers
// whatever lies beneath it. Caption and inset belong to presented passes only; an unpresented pass
// changes the back image and still counts.
void TDirectDraw::RenderWithInset(int width, int height, bool present, bool clear, int x, int y,
                                  const TDrawCallback &inset, const TDrawCallback &main)
{
    if (!Drawing() || !BoundControl || !HasSurfaces())
        return;
    if (clear)
        ClearBackSurface();
    {
        // This scope closes dc before the inset opens a painter on m_back, as a QImage takes one
        // active painter at a time.
        vh::gdi::PaintDeviceContext dc(&m_back);
        if (main)
            main(dc, m_back, m_back.width(), m_back.height());
        if (present)
            DrawCaption(dc);
    }
    if (present && inset) {
        QImage picture = WhiteImage(width, height);
        if (!picture.isNull()) {
            {
                vh::gdi::PaintDeviceContext dc(&picture);
                inset(dc, picture, width, height);
            }
            QPainter painter(&m_back);
            painter.drawImage(x, y, picture);
        }
    }
    if (present)
        Present();
    CountPass();
}

void TDirectDraw::ShowImage(const QImage &image)
{
    // The assignment shares the pixels; the next write to m_back detaches them, so the picture on
    // screen stays put while a new pass is drawn.
    m_shown = image;
    if (QWidget *canvas = Primary())
        canvas->update();
}

void TDirectDraw::Present()
{
    if (!Drawing() || !HasSurfaces() || !Primary())
        return;
    ShowImage(m_back);
}

void TDirectDraw::DDrawFrameToWindow(int value, const TDrawCallback &callback)
{
    if (!Drawing() || !HasSurfaces() || !Primary())
        return;
    // A deep copy on each call: the back image keeps no trace of the temporary drawing, and the
    // next overlay starts afresh from it.
    m_overlay = m_back.copy();
    {
        vh::gdi::PaintDeviceContext dc(&m_overlay);
        // The callback gets value and 0 in the places where a pass hands over width and height.
        if (callback)
            callback(dc, m_overlay, value, 0);
    }
    ShowImage(m_overlay);
}

long long TDirectDraw::RegionArea(const vh::gdi::Region &region)
{
    if (region.isEmpty())
        return 0;
    const vh::gdi::TRect box = region.boundingBox();
    // A region wholly above the top edge counts as empty; one that crosses it counts with its full
    // area.
    if (box.Bottom < 0 && box.Top < 0)
        return 0;
    return region.area();
}

void TDirectDraw::DDrawFrameRgn(vh::gdi::DeviceContext &dc, const vh::gdi::Region &region,
                                const vh::gdi::Brush &brush, int width, int height, QImage *surface)
{
    if (!surface) {
        dc.FrameRgn(region, brush, width, height);
        return;
    }
    // Each span grows by width to the sides and by height up and down, and taking the region away
    // leaves a frame outside it. A square from 10 to 20 with width and height 2 grows to 8 to 22,
    // which leaves a ring 2 units thick.
    vh::gdi::Region band = region;
    for (const vh::gdi::Region::Band &row : region.bands())
        for (const vh::gdi::Region::Span &span : row.spans)
            band = band.united(vh::gdi::Region::rect(span.left - width, row.top - height, span.right + width,
                                                     row.bottom + height));
    band = band.subtracted(region);
    if (band.isEmpty() || surface->isNull())
        return;
    // The surface is painted through dc directly in its memory, so the pixels written here show
    // with what dc drew before and after.
    const QRgb black = qRgb(0, 0, 0);
    const int w = surface->width();
    const int h = surface->height();
    for (const vh::gdi::Region::Band &row : band.bands()) {
        // Rows and spans are cut to the surface because the lines are written through a raw
        // pointer; an index outside would write past the image's memory.
        const int top = std::max(row.top, 0);
        const int bottom = std::min(row.bottom, h);
        for (int y = top; y < bottom; ++y) {
            auto *line = reinterpret_cast<QRgb *>(surface->scanLine(y));
            for (const vh::gdi::Region::Span &span : row.spans)
                for (int x = std::max(span.left, 0); x < std::min(span.right, w); ++x)
                    line[x] = black;
        }
    }
}
