#pragma once
#include "designer/model/MainWindowLink.h"

#include <QPointer>
#include <QToolButton>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class QMimeData;
class TForm2;

// The flat button of one position, block position or offer product in one of the main window's
// bars (its Qt parent). A click brings the position's design window to the front; a product
// button dragged with Shift onto its position's button becomes the position's main version.
// The design window holds its button through TSpeedPosHolder: the bar or the window, whichever
// goes first, frees it.
class TSpeedPos : public QToolButton {
    Q_OBJECT
public:
    // Made in the bar, which is laid out again; without a bar the button stands alone. product:
    // 0 for a position, else the product's index 1, 2, ...; quantity: the position's item count;
    // orderId: the order it was made for, -1 while a stored design is rebuilt.
    TSpeedPos(QWidget *bar, int32_t product, bool compact, int32_t number, int32_t quantity, int32_t orderId,
              TForm2 *window);
    // A product button renumbers the other products of its position, unless the program ends.
    ~TSpeedPos() override;

    TForm2 *FWindow; // not owned
    int32_t FNumber;
    int32_t FProduct;
    int32_t FQuantity;
    uint8_t FCompact;
    int32_t FOrderId;

    virtual int32_t PositionNumber() const { return FNumber; }
    // The position's item count.
    virtual int32_t ItemCount() const { return FQuantity; }
    virtual void SetItemCount(int32_t count) { FQuantity = count; }
    // Forgets the design window, which is closing.
    virtual void ClearWindowLink() { FWindow = nullptr; }
    // The click: the position's window comes to the front in its edit mode and this button is
    // the bar's pressed one.
    virtual void GoToPosition();
    // The position's items in production (IN_PODUCT_CNT), as the order opening read them; the
    // position save rewrites none of a position that has any.
    virtual int32_t InProductionCount() const { return FInProduction; }
    int32_t FInProduction = 0;

    // Shows the product bar when it holds buttons and lets both scrolled bars measure again.
    static void Refresh();

    // The product letter: А for 1, Б for 2, ...
    static QChar ProductLetter(int32_t product);
    // The number a caption starts with (5 of "5А"); 0 when it starts with no digit.
    static int32_t CaptionNumber(const QString &caption);
    // The bar's controls side by side from the left, by caption number, then product index.
    static void RelayoutBar(QWidget *bar);
    // While it lives, a button made in a bar leaves the bar's layout to the batch's end, which
    // lays out each such bar once: an order's opening makes a button per position, and each
    // layout walks the whole bar. A batch within a batch hands its bars to the outer one.
    class TLayoutBatch {
    public:
        TLayoutBatch();
        ~TLayoutBatch();
        TLayoutBatch(const TLayoutBatch &) = delete;
        TLayoutBatch &operator=(const TLayoutBatch &) = delete;

    private:
        friend class TSpeedPos;
        void Defer(QWidget *bar);
        TLayoutBatch *Outer;
        QList<QPointer<QWidget>> Bars;
    };
    // The bar of that kind of the main window; none.
    static QWidget *Bar(TMainWindowLink::TPositionBar bar);

    // Pressed: every other button of the bar is released.
    void SetPressed(bool pressed);
    // Bold red while its window is current, else plain black.
    void SetHighlighted(bool highlighted);

    // ---- The product swap.
    static constexpr char MimeType[] = "application/x-vh-position-product";
    // What a drag of this button carries: its process, position number and product index.
    QMimeData *CreateDragData() const;
    // The product button of this process the data names; none.
    static TSpeedPos *DraggedButton(const QMimeData *data);
    // A position button whose window is the main version of the product's window.
    bool AcceptsProduct(const TSpeedPos *product) const;
    // The product and this main version trade windows, indices, product lists and captions.
    void TakeProduct(TSpeedPos *product);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool IsProduct() const;
    QPoint m_dragStart;
    bool m_dragArmed = false;
};

// A design window's hold on its position button. The window frees the button when it lets go
// of it, unless the button's bar freed it first; then the hold is empty.
class TSpeedPosHolder {
public:
    TSpeedPosHolder() = default;
    ~TSpeedPosHolder() { reset(); }
    TSpeedPosHolder(const TSpeedPosHolder &) = delete;
    TSpeedPosHolder &operator=(const TSpeedPosHolder &) = delete;

    template <class T>
    TSpeedPosHolder &operator=(std::unique_ptr<T> &&button)
    {
        reset(button.release());
        return *this;
    }
    void reset(TSpeedPos *button = nullptr)
    {
        const std::unique_ptr<TSpeedPos> old(m_button.data());
        m_button = button;
    }
    TSpeedPos *get() const { return m_button.data(); }
    TSpeedPos *operator->() const { return m_button.data(); }
    explicit operator bool() const { return !m_button.isNull(); }
    friend bool operator==(const TSpeedPosHolder &holder, std::nullptr_t) { return !holder; }
    // Two windows trade their buttons.
    void swap(TSpeedPosHolder &other) noexcept { std::swap(m_button, other.m_button); }

private:
    QPointer<TSpeedPos> m_button;
};
