#pragma once
#include "designer/model/bar/Impost.h"
#include "designer/model/price/WorkLine.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TBufData;

// The faces of the glass a decorative bar is laid on.
enum class TDecorSide : uint8_t { None = 0, Outside = 1, Inside = 2, Both = 3 };

// A decorative (false) bar: a strip of overlay profile laid on the glass of an opening, on its
// outside face, its inside face or both, so that a whole glass unit looks divided. It keeps
// everything a bar has; its own profile head is the overlay head loaded last (the inside one
// when both faces are covered). Its visible ends stop at the light of the opening, and each
// overlay piece is cut longer or shorter by what the profile it butts against asks.
class TDImpost : public TImpost {
public:
    // The role of every decorative bar, and the profile type of the outside overlay on a
    // wood-aluminium frame.
    static constexpr int32_t DecorRole = 19;
    static constexpr int32_t WoodAluOutsideType = 26;

    // A new bar in the frame: the overlay profiles of the side in the frame's system and colour.
    static std::unique_ptr<TDImpost> Create(TMainFrame *owner, int32_t role, int32_t profSys, int32_t colorId,
                                            TDecorSide side);
    // A bar rebuilt from its snapshot record: side from the flag bits (never none), overlay ids,
    // the fixed width from extras keys 8 and 9. Damaged extras throw vh::bin::FormatError.
    static std::unique_ptr<TDImpost> CreateFromSaved(TMainFrame *owner, TSaveImpost &saved);
    // A copy; from a decorative source also its overlay heads, corners, side and width, never
    // its joined-piece marker.
    static std::unique_ptr<TDImpost> CreateCopy(const TImpost &source);
    // The drawn width (drawing units) of a new bar of the frame on both faces, read from a bar
    // made only for that.
    static double NewBarWidth(TMainFrame &frame);

    // ---- Virtual operations.
    using TImpost::SetProfile;
    void SetProfile(int32_t profId, int32_t role, const TCompatRow &row) override;
    // Chooses the overlay profiles of the present side; false when the compatibility list has
    // none for a face the side needs. keepProfile is not used.
    bool ReplaceProfile(int32_t profSys, int32_t colorId, int32_t role, bool keepProfile) override;
    // The overlay profiles the side needs are in the owner's system and colour.
    bool CanReplaceProfile(int32_t profSys, int32_t role) override;
    // An end whose neighbour is no decorative bar ends on the light of the opening; the plain
    // joint runs when that fails.
    void JoinEnd(const TGeoPoint *end, TImpost *neighbour) override;
    void JoinEndOutline(TImpost *neighbour, const TGeoPoint *end) override;
    uint8_t GetSide() const override { return static_cast<uint8_t>(Side); }

    // ---- Side, profiles and width.
    int32_t FaceCount() const;
    // A new side chooses the overlay profiles again in the owner's system and colour.
    void SetSide(TDecorSide side);
    // The overlay heads for the side, the frame's system, colour and opening type; the own head
    // becomes the one loaded last. False when a face the side needs has no compatible profile.
    bool ChooseSideProfiles();
    // The overlay heads again from the profile cache by their ids (the inside one wins).
    void ReloadProfiles();
    // The overlay width (mm) of the own head: GABAR less W2 once (L section) or twice, the full
    // GABAR for role 2; the fixed width instead when the user fixed it. Scaled sizes follow.
    void ApplyWidthRule();
    // Twice the width and twice the overlay's profile height: the painted breadth of one face.
    double OverlayWidth(bool outside) const;
    // The colours of the two faces from the colour text, by the frame's colour order.
    void GetSideColors(QString &outside, QString &inside) const;
    // "Наружный ", "Внутренний " or "Двухсторонний " with the faces' colours, for documents.
    QString GetDescription() const;
    // Record type 10 of a construction picture: the middles of both ends, 16 bytes.
    void WritePictureLine(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;

    // ---- Snapshot: what a decorative bar adds to its bar record (flag bits of the side, the
    // overlay ids, extras key 8 width fixed and key 9 width).
    void WriteSavedFields(TSaveImpost &saved) const;
    void SaveOwnToSvFrame(TSaveImpost &saved) const override { WriteSavedFields(saved); }

    // ---- Overlay geometry, in drawing units.
    // Puts the two outline corners of one end on the light contour of the opening under the
    // bar; false when there is no free opening or no light contour.
    bool JoinEndToLight(bool atBegin);
    // Of the glass-side edge lines of the neighbour q, the crossing with line p1-p2 nearest to
    // near; (0, 0) when there is none.
    static TGeoPoint CrossNeighbourEdge(TGeoPoint p1, TGeoPoint p2, const TImpost *q, TGeoPoint near);
    // The overlay end points (DimPntB, DimPntE) from the neighbours at the ends.
    void CalcOverlayEnds();
    // The allowance (mm) of one end of one overlay piece: h tan a - d / cos a + f, from the
    // neighbour's overlay, the glass bead or the neighbour's profile. outAngle gets a (degrees),
    // outDelta, when given, f.
    double EndAllowance(bool beadSide, bool atBegin, bool outside, double height, float &outAngle,
                        double *outDelta = nullptr) const;
    void AddEndAllowances(double &length, bool outside, float &angleB, float &angleE, double *outDelta = nullptr) const;
    // Moves the overlay end points outward by the allowances of the face at ends that butt on a
    // bar that is no decorative bar.
    void ExtendOverlayEnds(bool outside);

    // ---- Bill of materials and documents.
    // Appends a cutting line per wanted face that has an overlay, priced, and adds its prices to
    // the sums.
    void AddCutRecords(std::vector<TWorkLine> &lines, double &saleSum, double &dealerSum, bool outside,
                       bool inside) const;
    // One 1285-byte row per face with an overlay: article, description, colour, side word and
    // the sale price with the order's markup and discount.
    void WriteReportRows(vh::bin::BinaryWriter &rows) const;
    static constexpr int ReportRowSize = 1285;

    // ---- Fields, in this order.
    TProfileRecord OutProf;     // the outside overlay; ID -1 when none
    TProfileRecord InProf;      // the inside overlay; ID -1 when none
    int32_t GlassField = 0;     // running number of the opening that holds the bar
    TGeoPoint ContourB;         // the end's corner on the light contour
    uint8_t ContourBCorner = 0; // 1 a corner of the light contour, 0 the middle of the end corners
    TGeoPoint ContourE;
    uint8_t ContourECorner = 0;
    uint8_t WidthFixed = 0;
    double DecorWidth = 0; // mm
    uint8_t OnWoodAluFrame = 0;
    int32_t JoinedMarker = 0; // 1 copied from one piece, 2 joined from several by a wooden frame
    TDecorSide Side = TDecorSide::None;

protected:
    TDImpost(TMainFrame *owner, int32_t role, int32_t profSys, int32_t colorId, TDecorSide side);
    TDImpost(TMainFrame *owner, TSaveImpost &saved);
    explicit TDImpost(const TImpost &source);

private:
    void InitDecorFields();
    // The face's overlay head.
    const TProfileRecord &FaceProf(bool outside) const { return outside ? OutProf : InProf; }
    // Whether the face lies toward the glass bead: the outside face unless the opening side flag
    // is 1.
    bool BeadSide(bool outside) const;
    // The colour flags of a face's colour: 4 a REN foil, 1 another colour, 0 none.
    uint8_t ColorFlags(const QString &color) const;
    bool IsRen(const QString &color) const;
    void ShowDescription(const QString &descr);
    // The overlay end point of one end; none without a neighbour there.
    std::optional<TGeoPoint> OverlayEnd(bool atBegin) const;
    // One face's part of the owner's colour text (GetDescrVariant) without its "@@" marker.
    QString FrameColorVariant(int which) const;
};

// The decorative bar behind a bar; none for any other bar.
inline const TDImpost *AsDecor(const TImpost *bar) { return dynamic_cast<const TDImpost *>(bar); }
