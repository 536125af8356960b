#pragma once
#include "designer/model/wood/WImpost.h"

#include <vector>

namespace vh::gdi {
class DeviceContext;
}

// The bar of a wood-aluminium construction: a wooden bar that carries an aluminium overlay on
// its outer face. The overlay is chosen from the bar's two side millings and its neighbours,
// measured along the neighbours' overlays and drawn as a strip. Millimetres in the fields,
// drawing units in the geometry.
class TWAImpost : public TWImpost {
public:
    // Keys of the bar's snapshot extras.
    static constexpr int32_t OverlayColorKey = 7;
    static constexpr int32_t OverlayIdKey = 16;
    // The overlay colour text of a bar without one.
    static inline const QString NoOverlayColor = QStringLiteral("@@");

    static std::unique_ptr<TWAImpost> CreateByProfile(TMainFrame *owner, uint8_t role, int32_t profSys,
                                                      int32_t colorId);
    static std::unique_ptr<TWAImpost> CreateByProfileEx(TMainFrame *owner, uint8_t role, int32_t productType,
                                                        int32_t profSys, int32_t colorId, const QString &zt);
    // The overlay colour (key 7) and overlay (key 16) come from the record's extras; a record
    // that names no overlay chooses one once its millings are known (ChooseOverlayPending).
    static std::unique_ptr<TWAImpost> CreateFromSaved(TMainFrame *owner, TSaveImpost &saved);
    static std::unique_ptr<TWAImpost> CreateFromTemplate(TMainFrame *owner, uint8_t role, int32_t profSys,
                                                         int32_t colorId, const TWImpost &templateBar);
    // A copy of any wooden bar; the overlay starts unchosen.
    static std::unique_ptr<TWAImpost> CreateCopy(const TWImpost &source);

    // Every numeric overlay field 0, OverlayFlag 1, OverlayColor "@@".
    void InitDefaults();
    // The wooden fields, then the overlay colour and overlay id.
    void SaveOwnToSvFrame(TSaveImpost &saved) const override;

    // 1 frame bar, 2 sash bar, 3 impost, 4 extension bar or a sash's stulp bar.
    int32_t GetElementType() const;
    // The overlay profile type (WDAL_PROF_TYPE) the bar's two side types ask for, 0..6; the lower
    // horizontal bars (a frame's bottom bar, an outer frame's horizontal imposts) take 4..6.
    int32_t GetOverlayCase() const;
    // Reads both sides' overlay parameters and takes the overlay that fits the width left
    // between them, shallower than the overlays of an impost's neighbours; the current overlay
    // stays while it qualifies. Unchanged when a side's milling is unknown.
    void SelectOverlay();
    // The two edge lines of the overlay strip, parallel to the axis.
    void GetOverlayEdgeLines(TGeoLine &a, TGeoLine &b);
    // The overlay length between the neighbours' overlays, mm, stored in OverlayLength; 0
    // without both neighbours or when a corner it needs cannot be found.
    double CalcOverlayLength();
    // 10000 for a frame or sash bar, else ten times the bars ending on it.
    int32_t GetJoinRank() const;
    // The fixing lines along the stored length; extra receives the additional lines. None for a
    // fixing step that is not above 0.
    int32_t CalcOverlayFixings(int32_t &extra) const;
    // The overlay's end angles at the neighbours (half the corner for a frame or sash bar); an
    // end without a neighbour leaves its value.
    void GetOverlayEndAngles(double &atBegin, double &atEnd) const;
    // Fills and outlines the strip on dc (when given) and appends two points of its outline for
    // the overall dimensions; nothing for a cover strip, a bar without both neighbours or one
    // whose corners cannot be found.
    void DrawOverlay(vh::gdi::DeviceContext *dc, std::vector<TGeoPoint> &points);

    // Set while a stored bar waits for its millings to choose its overlay.
    bool ChooseOverlayPending = false;

    // ---- Fields, in this order.
    int32_t OverlayId = 0; // 0: no overlay
    int32_t SideOverlayType2 = 0;
    int32_t SideOverlayType1 = 0;
    double SideAlDepth2 = 0;
    double SideAlDepth1 = 0;
    double EdgeAngle2 = 0; // degrees
    double EdgeAngle1 = 0;
    double OverlayWidth = 0;
    double OverlayDepth = 0;
    int32_t HorLineCount = 0;
    int32_t HorExtraLineCount = 0;
    int32_t VerLineCount = 0;
    int32_t VerExtraLineCount = 0;
    double OverlayLength = 0;
    QString OverlayColor = NoOverlayColor;
    int32_t OverlayFlag = 1; // the outside is painted

protected:
    TWAImpost(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId);
    TWAImpost(TMainFrame *owner, uint8_t role, int32_t productType, int32_t profSys, int32_t colorId,
              const QString &zt);
    TWAImpost(TMainFrame *owner, TSaveImpost &saved);
    explicit TWAImpost(const TWImpost *source);

    // Extension bars of a wood-aluminium bar carry the frame's overlay colour.
    std::unique_ptr<TWImpost> NewExtensionBar(uint8_t role) override;
};

// Whether side types and exact flags of the two millings ask for an overlay of exactly the
// width left between them, for that overlay profile type.
bool OverlayNeedsExactWidth(int32_t overlayCase, int32_t type1, bool exact1, int32_t type2, bool exact2);

// Larger join rank first: 1 when a's rank is smaller, -1 when larger, 0 when equal.
int CompareBarsByJoinRank(const TImpost *a, const TImpost *b);

inline TWAImpost *AsWoodAlu(TImpost *bar) { return dynamic_cast<TWAImpost *>(bar); }
inline const TWAImpost *AsWoodAlu(const TImpost *bar) { return dynamic_cast<const TWAImpost *>(bar); }
