#pragma once
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>

class QMimeData;

// The type of the drags of hardware components from a catalogue grid: their IDs, in the order of
// the grid, as text separated by blanks.
inline constexpr char FurComponentsMimeType[] = "application/x-varnholt-hardware-components";
QMimeData *FurComponentsMime(const QList<int32_t> &ids);
// The component IDs a drag carries; none for another type or text that holds no IDs.
QList<int32_t> FurComponentsOf(const QMimeData *mime);

// One zone of the drawing of a sash cut into its hardware zones. The tag says the page (tag / 20:
// 0 the first hardware page, 1 the second) and the zone (tag mod 20): 1–8 round the sash, odd
// numbers corners and even ones sides, 9 the strip outside the handle side, 11 the sash area in
// the middle. Zones and the strip take drops of components; all but the middle and the strip
// have a context menu.
class TZonePicture : public QWidget {
    Q_OBJECT
public:
    TZonePicture(int tag, QWidget *parent = nullptr);

    int Tag() const { return FTag; }
    int Zone() const { return FTag % 20; }
    bool IsCorner() const;
    bool IsSide() const;
    bool IsMiddle() const { return Zone() == 11; }
    bool IsStrip() const { return Zone() == 9; }

    // What the page does with the picture.
    std::function<void(TZonePicture &)> OnDoubleClick;
    std::function<void(TZonePicture &, const QPoint &globalPos)> OnRightClick;
    std::function<bool(TZonePicture &)> OnDragOver;
    std::function<void(TZonePicture &, const QList<int32_t> &ids)> OnDrop;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool Accepts(const QMimeData *mime);

    int FTag;
    bool FHover = false;
};

// The zone pictures of one hardware page (version 1 or 2) laid out as the sash: corners and sides
// round the middle, the strip beside the handle side; named as the page names them (Image1…).
QWidget *MakeZonePictures(int version, QList<TZonePicture *> &pictures, QWidget *parent = nullptr);
