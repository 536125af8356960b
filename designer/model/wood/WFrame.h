#pragma once
#include "designer/model/ExtensionBarSource.h"
#include "designer/model/frame/MainFrame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TWImpost;
class TWSepImpost;
class TPlane;
class TDImpost;
struct TCutBar;

// One piece of a wooden frame's painting: its face (1 the inside colour, 2 the outside one, 3 both
// faces), its length and width in millimetres, the profile system whose paint prices apply, and
// the bar or opening it comes from.
struct TPaintPiece {
    int32_t Side = 0;
    double Length = 0;
    double Width = 0;
    int32_t ProfSys = 0;
    const TImpost *Bar = nullptr;
    const TPlane *Plane = nullptr;
    bool CoverStripFace = false; // the one face of a cover strip that carries a "CRCK" element
};

// A distinct colour set of a position and the user-colour ids under which it is stored.
struct TColorSetEntry {
    TWoodColors Colors;
    int32_t InsideId = 0;
    int32_t OutsideId = 0;
};

// The frame of a wooden construction, every bar a TWImpost whose millings and profile depend on
// the bars around it.
class TWFrame : public TMainFrame, public TExtensionBarSource {
public:
    // Bits of ManualFlags.
    static constexpr int32_t ManualExtensionBars = 0x1; // the user set extension bars by hand

    // The recalculation timer runs the frame's own handler (TimerDefinePrice) instead of the
    // plain frame's.
    TWFrame();
    ~TWFrame() override;

    // A new wooden construction from a template (CreateRect's arguments), its corner joints set.
    static std::unique_ptr<TWFrame> CreateRect(double width, double height, const QString &templateFile,
                                               TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                               const QString &marking, uint8_t flag);
    // A wooden sash in the parent's opening (CreateSash's arguments), its corner joints set.
    static std::unique_ptr<TWFrame> CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner,
                                               TMainFrame *parent, double scale, int32_t profSys, int32_t colorId,
                                               TOpeningType openingType, const QString &zt);
    // A new wooden rectangle (CreateFromContour's arguments).
    static std::unique_ptr<TWFrame> CreateFromContour(double width, double height, double scale, Extended x, Extended y,
                                                      uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                      int32_t colorId, const TGlassDescr &glass, uint8_t openingType);
    // A new wooden construction from a shape plug-in's contour (CreateFromPoints' arguments).
    static std::unique_ptr<TWFrame> CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                     TDesignWindow *owner, int32_t profSys, int32_t colorId);
    // Every horizontal frame bar at the bottom or the top takes lug ends, its neighbours pins.
    void FixBottomTopFrameJoints();

    // A wooden sash in the first selected opening after the bars inside it are gone; a stulp
    // leaf turns the bar it shares with its partner into a cover strip and marks the sash bars
    // resting on it.
    TMainFrame *AddSash(TFrameKind kind, TOpeningType openingType, const QString &zt, uint8_t check) override;
    // Every sash bar resting on a wooden cover strip is marked open (it has a free connection) or
    // closed; the others are unmarked.
    void MarkCoverStripBars();
    // The first of the frame's bars marked by MarkCoverStripBars, or none.
    TWImpost *FindCoverStripSashBar() const;

    // A sash side reaches in by the widths of the frame bar under it and of the sash's own bar;
    // a side on a cover strip is measured from the strip's axis.
    Extended ArcSideOffset(const TPlane &plane, qsizetype i, const TImpost &sideBar) const override;
    TGeoPoint StraightSideBase(const TPlane &plane, qsizetype i, TGeoPoint mid, TGeoPoint normal) const override;

    // The pointer move over the frame (instead of MouseMoveAt): a wooden sash under the pointer
    // answers first; over an opening of this frame its nearest side is highlighted in the
    // window. The frame that took the move, or none.
    TMainFrame *HoverAt(int32_t x, int32_t y);

    // How far the openings that the two sashes fill run along the bar together: the largest
    // distance between the ends of their sides on the bar, in millimetres; 0 unless both have
    // such a side.
    static double SpanAlongBar(const TMainFrame &frameA, const TMainFrame &frameB, TImpost *bar);

    // The colour set of the frame and all its sashes.
    TWoodColors GetWoodColors() const override { return WoodColors; }
    // A set that differs from the frame's goes to every sash first, then to the frame, whose
    // paint text becomes the set's description.
    void SetWoodColors(TWoodColors colors);

    // ---- Colour sets of a position and the painting take-off.
    // The frame's set, then (unless rootOnly) its sashes', each appended once to sets.
    void CollectColorSets(std::vector<TColorSetEntry> &sets, bool rootOnly) const;
    // The frame and every sash take the user-colour ids of the entry equal to their own set.
    void ApplyUserColorIds(const std::vector<TColorSetEntry> &sets);
    // The painted pieces of this frame alone: its bars in list order, then the fillings and
    // glazing-bead runs of its openings without a sash; with coverStripFaces a cover strip that
    // carries a "CRCK" element gives that face first.
    void ForEachPaintPiece(const std::function<void(const TPaintPiece &)> &take, bool coverStripFaces) const;
    // The paint components of the whole tree, priced through the wood module.
    void CalcPaintCost(TPaintComponents &components) const override;

    char GetMaterialCode() const override { return 'W'; }
    TWoodKind WoodKind() const override { return TWoodKind::Wood; }
    // Milled profiles and bars whose length is outside their kind's range, of the whole tree; a
    // slanted or arched wooden bar is standard.
    void GetNonStandardFlags(int32_t &flags) override;

    // On the root frame of the tree: 0 clears the word, other bits are added to it.
    void SetManualFlags(int32_t bits);
    int32_t GetManualFlags() const;
    // Asks once for every impost of this frame whose shelf, its profile narrowed by the millings,
    // is narrower than WD_IWIDTH whether to save all the same; false at the first No.
    bool CheckImpostShelfWidth();

    // Every wooden bar of the frame and its sashes chooses its millings and profile again
    // (reselect, also dropping extension bars no milling needs), or with keepStored re-reads the
    // stored ones where it has them; then the bars are placed again and the openings rebuilt.
    void SelectImpostProfile(bool reselect, bool keepStored);
    // The recalculation after an edit: the profile pass (unless the frame is being built; with
    // hand-set extension bars without reselecting), logged with its time, a redraw, the manual
    // flags cleared, then the plain frame's recalculation, the dimension lines and a redraw.
    void TimerDefinePrice();

    // One decorative bar per line of the openings' decorative bars: straight bars on one line
    // with one width are merged (kind 2), an arc or a lone bar stays alone (kind 1, or 2 when it
    // crosses a merged line of its opening). The caller owns what is appended.
    virtual void CollectCollinearBars(std::vector<std::unique_ptr<TDImpost>> &merged);
    // A decorative bar spanning bars that lie on one line, from the end farthest along the first
    // bar's direction to the one farthest back, with those ends' corners, neighbours and joints.
    static std::unique_ptr<TDImpost> MergeBarGroup(const QList<TImpost *> &group);
    // The DORM of the first wooden sash bar with a handle marker (for a bar of fixed size, the
    // stored profile's DORM less its GABAR plus the bar's base size); 0 without one.
    int32_t GetSashBackset() const override;
    // The bar order of the frame model: the heavier of two bars first, by what each bar weighs
    // against the other (frame and sash bars over imposts, joined and jointed ends, neighbours).
    void SortImposts() override;
    // The bar left between two sashes replaced by a new wooden bar of the first frame bar's
    // profile, one face kept in place, its ends joined to frame bars with lug and pin flags;
    // false without a frame bar.
    bool ReplaceBarByFrameBar(TImpost *bar);
    bool RebuildAroundImpost(TImpost *bar) override { return ReplaceBarByFrameBar(bar); }
    // The bar given the first frame bar's profile, the same face kept in place; its joints and
    // the attached bars stay.
    bool ConvertToFrameBar(TImpost *bar);
    bool ReleaseImpostJoints(TImpost *bar) override { return ConvertToFrameBar(bar); }
    // Every wooden impost of the frame and its sashes measures outside its axis or not; the
    // root's dimension lines are built again and the window redrawn.
    void SetSizeOutAxes(bool outside);
    // True when some wooden bar of the frame lies along bar as its extension.
    bool IsExtensionSource(const TImpost *bar) const;
    // An attached bar that another bar extends stays in the frame.
    bool KeepsAttachedBar(const TImpost *bar) const override { return IsExtensionSource(bar); }

    // ---- Materials.
    // One line per profile bar (role 2 as "STIL"), a cover strip's connecting element ("CRCK",
    // unless switched off) in its place, and the decorative overlays per collinear group, both
    // faces; with onlyExtra only bars of roles 2, 6 and 12.
    void CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches) override;
    // The beads along the light contour of every glazed opening widened by the bead (none in a
    // sash of a wood-aluminium frame), the gaskets of the decorative overlays by face and the
    // bead gasket, which comes also with a length of 0.
    void CalcBeadsAndGaskets(double &purchase, double &sale, int32_t &glazedCount, bool ignoreSwitches) override;
    // The bead's width in drawing units; in a wood-aluminium frame less the first bar's W2 and
    // with the bead depth of its side-1 milling.
    double BeadWidthUnits(const TGlassDescr &glass) const;
    // Wooden frames have no drainage caps.
    void CalcDrainage(double &purchase, double &sale, bool ignoreSwitches) override;
    // The frame's own lines: a sash's drip edge with its end caps (chosen by the frame's drip-edge
    // and cap colours, adopting the first compatible ones; the warnings of a run shown once), the
    // extra element of a frame painted in two different colours and every bar's connector.
    void CalcReinforcement(double &purchase, double &sale, bool ignoreSwitches) override;
    // Where a sash's drip edge runs: the bar of the parent a sash bar closes against whose side
    // towards the sash is milled with a drip-edge rim, its length (both leaves of a stulp pair
    // with a cover strip) and the sash bar's profile.
    struct TDripEdgeRun {
        TImpost *Carrier = nullptr;
        int32_t Profile = 0;
        double Length = 0; // mm
        bool Needed = true; // the carrier is not excluded from work
    };
    std::optional<TDripEdgeRun> FindDripEdgeRun(bool ignoreSwitches);
    // The window takes the frame's four extra colours and shows the drip-edge and cap colours.
    void ShowDripEdgeColors();
    // A painted piece the user left out of the bill: its bar, its opening or its cover strip's face.
    bool IsPaintPieceSwitchedOff(const TPaintPiece &piece) const;

    // ---- Dimension lines of the extension bar chains.
    // The frame's own lines (an outer frame only), then one line per chain of extension bars,
    // then the sashes' lines.
    void BuildSizeLines(int spacing) override;
    // The frame's own lines (an outer frame only; false when they are hidden), the chains' lines,
    // then the sashes'.
    bool DrawSizeLines(vh::gdi::DeviceContext *dc) override;
    // The outermost unvisited extension bar of the chain that goes on from start, marking the
    // bars it passes; none when no bar extends start.
    TWImpost *FindOuterExtensionBar(const TWImpost *start);
    std::span<const TExtSizeLine> SizeMarks() const override { return ExtSizeLines; }

    // ---- Laying extension bars into an opening (TPlane::AddExtensionBars).
    TExtensionBarSource *ExtensionBars() const override { return const_cast<TWFrame *>(this); }
    void MillingAllowances(int32_t operation, int32_t profSys, double &allowance, double &counterAllowance) override;
    std::optional<int32_t> SmallestProfileOrWarn(int32_t profSys, int32_t openingType, int32_t profType) override;
    std::optional<int32_t> SmallestProfileFor(int32_t profSys, int32_t openingType, double size,
                                              int32_t profType) override;
    TImpost *AddExtensionBar(TImpost *bar, TGeoPoint corner1, TGeoPoint corner2, bool sameSideAsB1, bool byWidth,
                             double width, std::optional<int32_t> profile) override;

    // ---- Cutting records and bar numbers; with split imposts over copies of the bars.
    // An outer frame holding a split impost.
    bool HasSepImposts() const;
    // Copies of the frame's wooden bars for cutting: each split impost one frame bar per part,
    // the frame bars and imposts meeting it cut at its parts and linked to them.
    std::vector<std::unique_ptr<TWImpost>> BuildCutBarCopies();
    // The frame bars of the first closed ring of neighbours in the list, taken out of it; none
    // when no ring closes.
    static QList<TImpost *> TakeFrameBarRing(QList<TImpost *> &list);
    // 1 when a's cutting key is below b's, -1 above, 0 equal: sorted, keys fall.
    static int CompareBarsForCutting(const TImpost *a, const TImpost *b);
    // The sashes' records first, then the frame's: with split imposts the frame-bar rings of the
    // copies (each in falling key) and the other copies in list order, else the bars in falling
    // key. The copies are freed on every path.
    bool FillCutRecords(QVector<TCutBar> &bars, int32_t frameNumber) override;
    bool FillCutRecordsAlt(QVector<TCutBar> &bars, int32_t frameNumber) override;
    std::vector<std::unique_ptr<TWImpost>> CutBarCopies; // only while a cutting pass runs
    // The cut copies while they exist, else the bar list.
    QList<TImpost *> NumberingBars() const override;

    // ---- Split imposts in the frame.
    // The split imposts among the bars that end on bar.
    QList<TImpost *> SeparatedImpostsOf(TImpost *bar) const override;
    // The side of the first horizontal split impost that holds both points.
    std::optional<TGeoLine> SeparatedSideLine(TGeoPoint left, TGeoPoint right) const override;
    // A wooden impost, not split, whose two ends rest on frame bars can be split; a split one
    // between frame bars joined again.
    static bool CanSplitImpost(const TImpost *bar);
    static bool CanJoinSplitImpost(const TImpost *bar);
    // The bar replaced, in its list position and in every link to it, by a split impost copied
    // from it, or by a wooden bar copied from the split impost (millings and sizes, no split
    // data); the openings rebuilt. None when the bar does not qualify.
    TWSepImpost *SplitImpost(TImpost *bar);
    TWImpost *JoinSplitImpost(TImpost *bar);

    std::vector<TExtSizeLine> ExtSizeLines;
    int32_t ManualFlags = 0; // meaningful on the root frame only
    TWoodColors WoodColors;
    TPlane *HoverPlane = nullptr; // the opening whose side is highlighted under the pointer
    int32_t HoverSide = 0;

    std::unique_ptr<TImpost> NewBarFromSaved(TSaveImpost &saved) override;
    std::unique_ptr<TImpost> NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId) override;
    std::unique_ptr<TImpost> NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys, int32_t colorId,
                                               const QString &zt) override;
    std::unique_ptr<TMainFrame> NewEmptyFrame() const override;
    // Links, sizes and millings of the wooden bars, which may name any bar of the frame.
    void RestoreOwnBarFields(const TSaveFrame &saved) override;
    // Extension bars find their neighbours first; the frame bars are placed from their edges and
    // extended to their neighbours before the imposts, which keep corners placed by hand.
    void PlaceRestoredBars() override;
    // With as many openings as stored, the opening of the same index; otherwise the first that
    // lies over the stored one.
    QList<TPlane *> OpeningsOfSavedPlane(const TSaveFrame &saved, size_t index) const override;
    // The colour set under extras keys 13 to 28; read back in a window only, where an open
    // order's stored colours of the position win over the keys.
    void SaveOwnToSvFrame(TBufData &extras) const override;
    void RestoreOwnFrameFields(const TBufData &extras) override;
    // A wooden bar is copied as a wooden bar.
    std::unique_ptr<TImpost> CopyBar(const TImpost &bar) const override;
    void ContourBarsLinked() override;
    void FinishNewOuterFrame() override;
    void RunOwnRecalcHandler() override { TimerDefinePrice(); }

protected:
    // The steps of CreateRect and CreateSash after the frame is made, for frames of a derived
    // material.
    void FinishRect();
    void BuildSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner, TMainFrame *parent, double scale,
                   int32_t profSys, int32_t colorId, TOpeningType openingType, const QString &zt);
    // The sash AddSash puts into the opening.
    virtual std::unique_ptr<TWFrame> MakeSash(TFrameKind kind, TPlane *opening, TOpeningType openingType,
                                              const QString &zt);
    // The bar a split impost turns back into: a wooden bar copied from it.
    virtual std::unique_ptr<TWImpost> MakeJoinedImpost(const TWImpost &split) const;

private:
    TImpost *PutInPlaceOf(TImpost *old, std::unique_ptr<TImpost> made);
    // The set of RestoreOwnFrameFields taken; answers the text naming an order's stored set.
    QString ReadColorSet(const TBufData &extras, const TDesignWindow &window);
    QList<TImpost *> CutOrder();
    int32_t CutBarNumber(const TImpost *bar) const;
    bool FillWoodCutRecords(QVector<TCutBar> &bars, int32_t frameNumber, bool secondPass);
    // The corner joints of a new frame or sash: defaults, arched ends, the rest in list order.
    void SetInitialJoints();
    // The corner kinds a new sash adds: arched ends, slanted sides, ends still without a kind.
    void SetSashCornerKinds();
    void AddPaintCostOfTree(TPaintComponents &components) const;
    TWFrame *RootWood();
    const TWFrame *RootWood() const { return const_cast<TWFrame *>(this)->RootWood(); }
};

// The corner-joint rules of wooden frames. A lug end (kind 1) runs through to the neighbour's far
// face, a pin end (kind 2) stops at its face. The begin end is treated with beginFlag or
// bothFlag, the end end without beginFlag or with bothFlag.
// The kind of a corner by the side the bar lies on: an outer frame's verticals 2 and horizontals
// 1, a sash's the reverse, other positions 0.
uint8_t WoodFrameDefaultJointKind(const TImpost *bar);
// Marks the ends set with their default kind; a door sash's bars get end machining 2.
void WoodFrameSetBarJoint(TMainFrame &frame, TImpost *bar, bool beginFlag, bool bothFlag);
// An arched bar's ends and the neighbour ends meeting them get end machining 3 and no set mark.
void WoodFrameSetSashJoint(TMainFrame &frame, TImpost *bar, bool beginFlag, bool bothFlag);
// Ends without a lug or pin take the complement of the neighbour's meeting end, in list order.
void WoodFrameInitBarJoints(TMainFrame &frame);

// Whether two colour definitions are not the same colour.
inline bool ColorDefsDiffer(const TColorDef &a, const TColorDef &b) { return !TColorDef::Equals(a, b); }
// Whether two colour sets are not equal.
inline bool WoodColorsDiffer(const TWoodColors &a, const TWoodColors &b) { return !TWoodColors::Equals(a, b); }

// The wooden frame the frame is, or none.
inline TWFrame *AsWoodenFrame(TMainFrame *frame) { return dynamic_cast<TWFrame *>(frame); }
