#pragma once
#include "designer/core/ProfileRecord.h"
#include "designer/model/wood/WImpost.h"

#include <QByteArray>
#include <memory>

struct TSaveConnection;

// What a split impost keeps in its stored form: the part millings, the joint milling and the part
// widths (mm). The depths, the part profiles and the highlights are not stored.
struct TSplitRecord {
    // The marker kind of the connection record that carries the split data.
    static constexpr int32_t MarkerKind = 3;
    // The bar flag of a split impost in its snapshot record.
    static constexpr uint8_t BarFlag = 0x40;

    int32_t Part1Milling = 0;
    double Part1Width = 0;
    double Part2Width = 0;
    int32_t Part2Milling = 0;
    int32_t JointMilling = 0;

    // The record's 61 bytes in the stream: the fields at offsets 0, 4, 12, 28 and 32, the marker
    // kind at 24, zeros elsewhere.
    QByteArray Bytes() const;
    // The connection record those bytes read as.
    TSaveConnection Connection() const;
    // The split data of a connection record of the marker kind; none for any other record.
    static std::optional<TSplitRecord> FromConnection(const TSaveConnection &c);
};

// The split impost of a wooden construction: one bar with one axis while drawn and edited, made of
// two timber parts joined lengthwise; part 1 on side 1 (towards minus n), part 2 on side 2. For
// cutting and numbering it becomes one frame bar per part.
class TWSepImpost : public TWImpost {
public:
    // The wooden bar's snapshot constructor, then the split data of its connection record of
    // kind 3 (none: widths and ids stay 0).
    static std::unique_ptr<TWSepImpost> CreateFromSaved(TMainFrame *owner, TSaveImpost &saved);
    // A copy of a wooden bar without split data ("Разделить по импосту").
    static std::unique_ptr<TWSepImpost> CreateCopy(const TWImpost &source);

    // The wooden bar's clearing, then the highlights, part millings, widths and part profiles;
    // the joint milling stays.
    void ClearWood() override;
    // The wooden choice, then the part millings read again and the width that follows.
    int32_t SelectProfile(bool removeUnneededExtensions) override;
    void ReloadMilling() override;
    // One frame bar per part, part 2 first, each ending on the bars this one ends on.
    void SplitAtSepImposts(std::vector<TWImpost *> &list, std::vector<TWoodPiece> &pieces) override;
    // The plain bar's menu with "Свойства" for this bar; none of the wooden bar's changes.
    bool AdjustElementMenu(TPopupMenu &menu, int32_t x, int32_t y) override;
    // The highlighted parts hatched red.
    void DrawExtra(vh::gdi::DeviceContext *dc) override;
    // The wooden record with bar flag 0x40 and the split record after the markers.
    void SaveOwnToSvFrame(TSaveImpost &saved) const override;

    // From a part's outer side to the joint line, mm: d1 for part 1, d2 for part 2.
    double PartDistance(bool part1) const;
    TSplitRecord Split() const;

    TBarFrez Part1Milling;
    TBarFrez Part2Milling;
    int32_t JointMilling = 0;
    double Part1Width = 0;
    double Part2Width = 0;
    TProfileRecord Part1Profile;
    TProfileRecord Part2Profile;
    uint8_t Part1Highlight = 0;
    uint8_t Part2Highlight = 0;

private:
    TWSepImpost(TMainFrame *owner, TSaveImpost &saved);
    explicit TWSepImpost(const TWImpost &source);

    // The part millings read again by id, the base size from the part widths (kept while a width
    // is not above 0) and the profile head's GABAR.
    void ReloadParts();
    // The cut copy of a part.
    std::unique_ptr<TWImpost> PartCopy(bool part1, double offset) const;
};

// The split impost the bar is, or none.
inline TWSepImpost *AsSplit(TImpost *bar) { return dynamic_cast<TWSepImpost *>(bar); }
inline const TWSepImpost *AsSplit(const TImpost *bar) { return dynamic_cast<const TWSepImpost *>(bar); }
