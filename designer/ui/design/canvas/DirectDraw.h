#pragma once
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Region.h"

#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

class QCursor;
class QWidget;
class TForm2;
class TMainFrame;

// The one drawing surface of the design windows. The main window makes it unbound and owns it;
// a design window binds it before drawing. Pictures are rendered into Back through a device
// context and shown on the window's canvas widget (Primary) in one copy; tools that follow the
// pointer draw over a copy of Back in Overlay instead of rendering again. While bound it also
// takes the canvas's pointer events and hands them to the edit mode's tool.
class TDirectDraw {
public:
    // Draws into the surface, which is width x height pixels, through dc.
    using TDrawCallback = std::function<void(vh::gdi::DeviceContext &dc, QImage &surface, int width, int height)>;

    // Binds to control when one is given (the main window gives none) and makes the fonts.
    explicit TDirectDraw(TForm2 *control = nullptr);
    ~TDirectDraw();
    TDirectDraw(const TDirectDraw &) = delete;
    TDirectDraw &operator=(const TDirectDraw &) = delete;

    // Makes Back and Overlay width x height (0: the screen's), white. An image that cannot be
    // made: "Ошибка DDraw № " with the code, and every image is dropped.
    void Setup(TForm2 *window, int width, int height);
    // Drops the images and, when bound, makes them again at the screen size.
    void Recreate();
    // Binds to a window: its canvas's pointer, resize and paint events come here. With
    // keepSurfaces the same window keeps its images and another window gets new ones; without
    // it they are made anew.
    void Bind(TForm2 *control, bool keepSurfaces);
    // Makes Back and Overlay the size of the bound canvas, white, and redraws the window.
    void ResizeSurfaces();
    // Back filled with white; false without it.
    bool ClearBackSurface();
    // One pass: optionally clears Back, lets the callback draw, draws the caption and presents
    // (with present), and counts the pass in the window's Label26.
    void RenderPass(bool clear, bool present, const TDrawCallback &callback);
    // A pass whose picture gets a width x height inset at (x, y), drawn by inset into a surface
    // of its own.
    void RenderWithInset(int width, int height, bool present, bool clear, int x, int y, const TDrawCallback &inset,
                         const TDrawCallback &main);
    // Shows Back on the canvas: one copy, no rendering.
    void Present();
    // Draws an overlay over the last rendered picture and shows it; Back stays as it was.
    // The callback gets value as width and 0 as height.
    void DDrawFrameToWindow(int value, const TDrawCallback &callback);
    // The picture caption, the outer-axes note, the mark text and the side text.
    void DrawCaption(vh::gdi::DeviceContext &dc);

    // The canvas's pointer events, in canvas coordinates; button 0 left, 1 right, 2 middle.
    void CanvasMouseDown(uint8_t button, Qt::KeyboardModifiers shift, int x, int y);
    void CanvasMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void CanvasMouseUp(uint8_t button, Qt::KeyboardModifiers shift, int x, int y);

    // Pixels covered by the region; 0 for an empty one or one wholly above the origin.
    static long long RegionArea(const vh::gdi::Region &region);
    // Outlines the region: without a surface FrameRgn on dc; with one, the band of width x height
    // pixels around the region is set to black directly in the surface's pixels.
    static void DDrawFrameRgn(vh::gdi::DeviceContext &dc, const vh::gdi::Region &region, const vh::gdi::Brush &brush,
                              int width, int height, QImage *surface);

    // The designer's own cursors 5 to 11, loaded by the main window.
    static void SetDesignerCursor(int number, const QCursor &cursor);

    bool HasSurfaces() const { return !m_back.isNull() && !m_overlay.isNull(); }
    QImage &Back() { return m_back; }
    QImage &Overlay() { return m_overlay; }
    // What the canvas shows: the image last presented.
    const QImage &Shown() const { return m_shown; }
    // Bumped whenever the images are made anew.
    int SurfaceGeneration() const { return m_generation; }
    QWidget *Primary() const;
    // The cursor number last set on the canvas.
    int CursorNumber() const { return m_cursor; }

    TMainFrame *ActiveFrame = nullptr;
    QPointer<TForm2> BoundControl;
    const TForm2 *BoundHandle = nullptr; // the window the images were made for
    vh::gdi::Font Font20;
    vh::gdi::Font Font20Vertical;
    vh::gdi::Font Font19;

private:
    class TCanvasFilter;
    bool Drawing() const;
    void DropSurfaces();
    void CountPass();
    void SetCursorNumber(int number);
    void ShowImage(const QImage &image);
    // The press offered to the block's frames, last to first: the frame that took it, or none.
    TMainFrame *EditClick(uint8_t button, Qt::KeyboardModifiers shift, int x, int y);
    void MoveInEditMode(int x, int y);

    QImage m_back;
    QImage m_overlay;
    QImage m_shown;
    int m_generation = 0;
    int m_cursor = 0;
    std::unique_ptr<TCanvasFilter> m_filter;
};
