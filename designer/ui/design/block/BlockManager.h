#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/BlockConnector.h"
#include "designer/model/OwnedList.h"
#include "designer/ui/design/block/BlockSizeLine.h"
#include "designer/data/StoreRecords.h"
#include "designer/ui/design/block/PositionDescr.h"
#include "platform/gdi/DrawingObjects.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TForm2;
class TImpost;
class TListItem;
class TMainFrame;
class TPlane;
class TDesignWindow;
class TSizeEdit;
class TSoedBlock;
class TSoedPnts;
struct TDataModuleSet;
struct TSaveFrame;

// Where a construction's base point lies in its block, in drawing units of the block.
struct TBasePntDescr {
    TGeoPoint *BasePoint = nullptr; // the construction's own
    TGeoPoint Placement;
    TGeoPoint Offset;
    TMainFrame *Frame = nullptr; // not owned
};

// What changed in a position since it was saved: the bits of TBlockManager::ChangeFlags.
namespace TBlockChange {
constexpr int32_t Position = 1;        // the whole position is written again
constexpr int32_t AdditionalItems = 2; // its additional items and nets
constexpr int32_t HardwareOnly = 4;    // only the hardware; the materials are kept
} // namespace TBlockChange

// How a position save ended. Only Saved went through the writing; the others wrote nothing.
enum class TPositionSave : uint8_t {
    Saved,
    BlockWindow,     // the window shows a block of other positions, each of which writes itself
    Transferred,     // parts of the position are handed over to production; the order save names it
    HardwareRefused, // a hardware-only save of a position whose windows already have hardware
};

// A cell of the block's layout grid, in drawing units.
struct TLayoutCell {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TLayoutCell &, const TLayoutCell &) = default;
};

// The segment a–b grown along its line to cover q: (b, q) when q lies beyond a, else a with the
// farther of b and q (b on equal distances).
std::pair<TGeoPoint, TGeoPoint> ExtendSegment(TGeoPoint a, TGeoPoint b, TGeoPoint q);

// The constructions a design window shows. A position window's block manager owns them; a block
// window's only refers to the constructions of its component positions.
class TBlockManager {
public:
    explicit TBlockManager(TForm2 *owner);
    // Destroys the constructions it owns, then the connectors, then the dimension lines.
    ~TBlockManager();
    TBlockManager(const TBlockManager &) = delete;
    TBlockManager &operator=(const TBlockManager &) = delete;

    // The constructions in insertion order; entry 0 is the window's first.
    const QList<TMainFrame *> &Frames() const { return m_frames; }
    // Appends a construction of the window's own position.
    void AddFrame(std::unique_ptr<TMainFrame> frame);
    // Appends a construction of another position's window (a block window).
    void LinkFrame(TMainFrame *frame);
    // Forgets a construction that is being destroyed.
    void ForgetFrame(TMainFrame *frame);
    // Destroys a construction of the window's own position (the designed part of an unprojected
    // position going).
    void DestroyFrame(TMainFrame *frame);

    TForm2 *Owner;
    double Scale = 2.5;      // millimetres per drawing unit of the block
    int32_t ChangeFlags = 0; // TBlockChange bits; the position save reads and clears them

    // ---- Connectors, dimension lines, placements and the point index of the block.
    bool IsBlockWindow() const;
    TDesignWindow *Window() const;
    // A hidden in-place editor on the window for the line, its events bound to the line; none
    // without a window.
    std::unique_ptr<TSizeEdit> CreateSizeEdit(TBlockSizeLine *line);
    // The construction that owns the element; without one, that of the window's first selected
    // element, else the first with a selected opening. None while no order is open.
    TMainFrame *FindFrameAt(const void *element) const;
    // 1 all windows, 2 a balcony door without doors, 3 doors without balcony doors, else 0;
    // 0 in a position window.
    uint8_t GetBlockKind() const;
    // The construction's placement record; none when it has none.
    const TBasePntDescr *GetPlacement(const TMainFrame *frame) const;
    void RemoveBlockPlace(TMainFrame *frame);
    void DetachFromConnectors(TMainFrame *frame);
    // Every placement takes its construction's base point.
    void SyncPlacements();
    // Every construction at the block scale with its base point on its placement; marks them
    // shown in the block window and the constructions drawn.
    void RestorePlacements();
    void ShowFrames() { ViewMode = 1; }
    // "Функция не доступна!!!" for a command blocks do not offer.
    void ShowNotAvailable() const;
    // Rebuilds the point index and the points the dimension lines and connectors hold.
    void Arrange();
    // Constructions (last first) and connectors move; the dimension lines stay.
    void MoveBlock(double dx, double dy);
    // int32 count, double scale, then per line: flags byte, cross, value, start, end.
    QByteArray SaveSizeLines() const;
    // Replaces the lines and the scale by the stream's and puts the constructions on their
    // placements; a short or damaged stream throws vh::bin::FormatError and changes nothing.
    void LoadSizeLines(const QByteArray &stream);

    // ---- Queries over the constructions; none or nothing while no order is open.
    // At most that opening stays selected in the whole block (none: no opening).
    void SelectPlaneAll(const TPlane *plane);
    // The bar whose list entry is the item, the constructions asked in order; none.
    TImpost *FindBarByItem(const TListItem *item) const;
    // The construction whose tree holds the bar; none. Answers even without an order.
    TMainFrame *FindFrameOfImpost(const TImpost *bar) const;
    // The glass list loses its empty entries and every construction lists its glass units.
    void RefreshGlassList();

    TOwnedList<TBlockConnector> Connectors;
    TOwnedList<TBlockSizeLine> SizeLines;
    TOwnedList<TBasePntDescr> Placements;
    int32_t ViewMode = 0;         // the bits below
    uint8_t HorzSizesSet = 0;     // new lines of that direction start with a value
    uint8_t VertSizesSet = 0;
    std::vector<TBlockPointEntry> XIndex; // sorted by x; rebuilt by Arrange
    std::vector<TBlockPointEntry> YIndex; // sorted by y
    // What the block view draws and the block tools under way; Escape ends the tools.
    static constexpr int32_t FramesShown = 1;
    static constexpr int32_t SizeLinesShown = 2; // with more than one construction
    static constexpr int32_t HorCentreLineTool = 4;
    static constexpr int32_t VertCentreLineTool = 8;
    static constexpr int32_t LayoutShown = 16;
    static constexpr int32_t PlaceFrameTool = 32;
    static constexpr int32_t ConnectorTool = 64;

    // ---- The joint blocks of the block (the connectors that are TSoedBlock).
    QList<TSoedBlock *> JointBlocks() const;
    // The record of every joint block, in list order, without a count.
    QByteArray SaveConnectors() const;
    // Joint blocks from stored records, read to the blob's end and made at the block's scale; then
    // the block is linked and the blocks relinked without writing items. A damaged blob adds
    // none: "Соединители блока не прочитаны: данные повреждены.", false.
    bool RestoreConnectors(const QByteArray &blob);
    // An undo's joint blocks: a block of the blob that equals one held stays as it is; the others
    // go with their items, the blob's new ones come with theirs. A damaged blob changes nothing.
    void ReplaceConnectors(const QByteArray &blob);
    // After the new-product wizard placed the construction (already in the list): a joint block
    // of the first compatible connector profile on every run of straight sides it shares with the
    // others, the constructions pulled onto its edges; then the blocks relinked, writing the items
    // of the changed ones.
    void ConnectNewFrame(TMainFrame *frame);
    // The first pair of facing straight outer-frame sides of a and b that touch: the shorter
    // side's ends (a's on equal lengths) and the joint block already on its bar.
    bool FindSharedEdge(TMainFrame *a, TMainFrame *b, TGeoPoint &first, TGeoPoint &second, TSoedBlock *&existing) const;
    // The first joint block linked to both of the last two points the bar's construction reports
    // for it; none.
    TSoedBlock *FindConnectorOfBar(TImpost *bar) const;
    // Appends, once each, the constructions whose first outer opening touches the segment p–q.
    void CollectFramesAtSegment(QList<TMainFrame *> &list, TGeoPoint p, TGeoPoint q) const;
    // The points linked to the dimension lines on the axis of an upright or level joint block,
    // of the given constructions, move onto its edges and become its own.
    void AlignFramesToConnector(const QList<TMainFrame *> &frames, TSoedBlock &connector);
    // Every joint block finds the blocks its ends lie on and is rebuilt; then the items of the
    // changed ones are taken out (with the production check) and written again, or, without
    // updateItems, their change marks are cleared.
    void RelinkConnectors(bool updateItems);
    // A joint block lies along the segment p–q.
    bool HasConnectorAlong(TGeoPoint p, TGeoPoint q) const;
    // Clears every joint block's highlight; whether any was set.
    bool ClearConnectorHighlights();

    // ---- The connector tool: handles on the layout grid, a pair picked, a joint block placed.
    void StartConnectorTool();
    void StopConnectorTool();
    void ShowConnectorHandles();
    // The press on a handle: the first pick, the second (and the dialog), or a new pair.
    void PickHandle(TSoedPnts *handle);
    // The connector dialog for the range; a joint block of its pieces from the second point to the
    // first, the constructions along the range pulled onto it.
    void PlaceConnector(TGeoPoint first, TGeoPoint second);
    std::vector<std::unique_ptr<TSoedPnts>> Handles; // while the tool runs
    TSoedPnts *FirstHandle = nullptr;
    TSoedPnts *SecondHandle = nullptr;

    // ---- Prices of the position in the main window's status bar, and its description.
    // Sums the stored prices of the constructions into the totals and shows them; nothing while
    // the main window holds drawing back.
    void UpdatePrices();
    // The same, with the prices computed again when they are out of date or the window forces
    // it; the prices are valid afterwards.
    void UpdatePricesAll();
    // Marks the shown prices out of date (the "нет" texts, with the areas of a single
    // construction) or valid.
    void ShowPrices(bool outOfDate);
    // The "нет" texts are shown.
    bool PricesShown() const { return PricesOutOfDate != 0; }
    // The only construction of the block outside the block layout; none otherwise.
    TMainFrame *GetSingleFrame() const;
    // Fills the record: "П." for a position, "БП." for a balcony block; false when nothing was
    // described (the record then untouched or partly set).
    bool DescribePosition(TPositionDescr *record) const;
    double SaleTotal = 0;     // of all items of the position
    double PurchaseTotal = 0;
    uint8_t PricesOutOfDate = 0;

    // ---- The layout grid and what the block is drawn with.
    // The cells between adjacent layout lines, less the connectors' bodies.
    void BuildLayoutCells();
    std::vector<TLayoutCell> Cells;
    // The dimension values; the vertical lines' text is turned a quarter.
    const vh::gdi::Font HorzFont{QStringLiteral("Times New Roman"), 20, 700};
    const vh::gdi::Font VertFont{QStringLiteral("Times New Roman"), 20, 700, 900};
    // Fills the cell under the pointer.
    const vh::gdi::Brush CellBrush = vh::gdi::Brush::solid(vh::gdi::RGB(204, 204, 255));

    // ---- An undo puts rebuilt constructions in the places of the old ones.
    bool OwnsFrame(const TMainFrame *frame) const { return m_owned.contains(frame); }
    // The construction takes the old one's index in the frame list and its placement record,
    // whose base point becomes the same point of the new construction; the block owns it from
    // now on. Answers what the caller holds afterwards: the old construction, or the new one
    // when the block does not own the old one (then nothing changed).
    std::unique_ptr<TMainFrame> ReplaceOwnedFrame(TMainFrame *old, std::unique_ptr<TMainFrame> frame);
    // The same for a construction the block only refers to; nothing when it does not hold it.
    void ReplaceLinkedFrame(TMainFrame *old, TMainFrame *frame);
    // A construction a command deleted, brought back by an undo at that index of the frame list
    // (the end when beyond it); the block owns it.
    void InsertFrame(qsizetype index, std::unique_ptr<TMainFrame> frame);

    // ---- The block view: its picture, the pointer and the block tools (ViewMode bits).
    // The two overall lines for a drawing area of that size; nothing once the block has lines.
    void InitLayout(int width, int height);
    bool Paint(vh::gdi::DeviceContext *dc, int width, int height);
    // Whether the block takes the move; while an order is open the pointer is stored.
    bool MouseMove(int x, int y);
    // A press in the block view (button 0 left, 1 right); true when the block took it.
    bool HitTest(int button, int shift, int x, int y);
    // Splits the column or row under the stored pointer.
    void AddLayoutLine();
    // The block fitted into a picture of that size for the reports; the window fits its own
    // view again afterwards.
    void DrawBlock(vh::gdi::DeviceContext *dc, int width, int height);
    // The block's size in drawing units and its centre from the overall lines; false when a
    // dimension line has no value.
    bool OverallSize(double &width, double &height, TGeoPoint &centre) const;
    // Everything in the block moved by target - centre, rescaled about target, and linked again.
    void FitTo(TGeoPoint centre, TGeoPoint target, double scale);
    TLayoutCell FirstCell; // the first pick of frame installation
    uint8_t FirstCellPicked = 0;
    int32_t PointerX = 0;
    int32_t PointerY = 0;

    // ---- Saving the position inside the order's write transaction (TOVBase::TrW), which the
    // caller starts and commits or rolls back; a database error passes to it. What the save
    // changes in the model (the openings' glass ids, the save flags, the window's modified mark)
    // holds only when the transaction commits: a rollback leaves the model as it was, so the
    // position can simply be saved again.
    TPositionSave SavePosition();
    // The position's additional items and nets from the additional-items window's rows.
    void SaveDops();
    // Stands in for IsPositionTransferred in the save when given. The save's ordered-glass step
    // is reached only past that check, which any ordered glass unit already answers true.
    std::function<bool(bool includeDops)> TransferCheck;
    // The stored rows as this window last read or wrote them; a save finding others throws
    // TPositionChanged before it writes anything.
    TPositionStamp OpenedStamp;

    // ---- Loading a stored position, a construction from a snapshot record, and the check
    // whether a position was handed over to production.
    // Builds the position's constructions from its design stream; the reference module's
    // LocOrders, Positions and LocWins rows of the position are current. The records read; none,
    // with the block left empty, when the stream cannot be read or a record's construction
    // cannot be built (wooden ones cannot be yet).
    std::optional<std::vector<TSaveFrame>> OpenFrames(const QByteArray &stream);
    // Takes the order id, position, item counts and caption from the current rows and puts the
    // construction, priced and marked from them, into the block; none takes the rows alone.
    void AddLoadedFrame(std::unique_ptr<TMainFrame> frame);
    // A position that has no stored rows yet gets the record's construction; price is that of
    // all count items (count at least 1). modules go to the construction as it is built.
    void AddFrame(TSaveFrame &record, int32_t position, int32_t count, double price, bool withPrice,
                  const TDataModuleSet *modules);
    // With a price the construction has it for sale, nothing for purchase, and the window stays
    // unmodified; without, the construction and the window are marked modified.
    void AddNewFrame(std::unique_ptr<TMainFrame> frame, bool withPrice, double price);
    // Whether any glass unit, net, bar, hardware item or (with includeDops) additional item of
    // the stored position has been handed over; database errors are thrown.
    bool IsPositionTransferred(int32_t orderId, int32_t position, bool includeDops);
    uint8_t Transferred = 0; // the last check's answer, kept by the load and the save

    // ---- Typed block sizes.
    // The lines of that direction (AlongX, AlongY) get their values: without an overall value
    // it becomes the sum of the parts, else the unsized parts share what is left equally. Then
    // the lines are laid out from the overall line's fixed end and the bars on each boundary
    // follow; nothing without an overall line or while no order is open.
    void DistributeSizes(uint8_t direction);

private:
    // Every placement's construction at the block scale with its base point on the placement.
    void PlaceFrames();
    // The frame list and the placement record take the new construction for the old one.
    void TakePlaceOf(TMainFrame *old, TMainFrame *frame);
    QList<TMainFrame *> m_frames;
    TOwnedList<TMainFrame> m_owned;

    // ---- The layout grid: the lines measured in that direction (AlongX, AlongY), the largest
    // end first, equal ends in list order.
    static std::vector<TBlockSizeLine *> LinesAlong(const TOwnedList<TBlockSizeLine> &lines, uint8_t along);
};
