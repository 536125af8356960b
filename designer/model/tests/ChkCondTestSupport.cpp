/*
 * Supplies condition checks with a parameter table held in a map and with constructions assembled
 * from bare bars. A test fills the table through Set and reads it back through the overridden
 * lookups, while ConditionFrame grows a tree below Root. Sashes and bars are owned by the lists
 * they are appended to, so the returned pointers are for access and not for deletion.
 */
#include "designer/model/tests/ChkCondTestSupport.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <vector>

namespace {

// A bar with nothing but the fields the conditions read.
struct ConditionBar : TImpost {
    explicit ConditionBar(TBarKind kind) { Kind = kind; }
};

} // namespace

void FakeProfSysParams::Set(int32_t profSys, const QString &name, const QVariantList &values, const QString &message)
{
    // Assignment replaces values and message set earlier under the same key.
    Params[{profSys, name}] = {values, message};
}

int32_t FakeProfSysParams::GetCount(int32_t profSys, const QString &name)
{
    // find leaves the map unchanged, where operator[] would insert an empty entry.
    const auto found = Params.find({profSys, name});
    return found == Params.end() ? 0 : int32_t(found->second.Values.size());
}

QVariant FakeProfSysParams::GetValue(int32_t profSys, const QString &name, int32_t index, QString &message)
{
    const auto found = Params.find({profSys, name});
    // Indices start at 1, so three values accept 1 to 3. Otherwise the message is cleared, so that
    // the caller's old text does not linger.
    if (found == Params.end() || index < 1 || index > found->second.Values.size()) {
        message.clear();
        return 0;
    }
    message = found->second.Message;
    return found->second.Values[index - 1];
}

ConditionFrame::ConditionFrame(TOpeningType kind)
{
    Root.OpeningType = kind;
    Root.Scale = 1;
}

TMainFrame *ConditionFrame::AddSash(TMainFrame &parent, TFrameKind kind, double width, double height, int32_t furSys)
{
    auto sash = std::make_unique<TMainFrame>();
    sash->KindCode = kind;
    sash->Scale = 1;
    sash->FurSysId = furSys;
    sash->ParentFrame = &parent;
    // Y grows downwards. For 600 by 400 the sides run (0, 0), (0, 400), (600, 400), (600, 0) and
    // back, each starting where the previous one ended.
    const TGeoPoint topLeft{0, 0}, bottomLeft{0, height}, bottomRight{width, height}, topRight{width, 0};
    const struct {
        TGeoPoint B, E;
        uint8_t Flags;
    } sides[] = {
        {topLeft, bottomLeft, PosFlag::Left | PosFlag::Vertical},
        {bottomLeft, bottomRight, PosFlag::Bottom | PosFlag::Horizontal},
        {bottomRight, topRight, PosFlag::Right | PosFlag::Vertical},
        {topRight, topLeft, PosFlag::Top | PosFlag::Horizontal},
    };
    std::vector<TImpost *> ring;
    for (const auto &side : sides) {
        auto bar = std::make_unique<ConditionBar>(TBarKind::SashBar);
        bar->Scale = 1;
        bar->PosFlags = side.Flags;
        // The outline points coincide with the axis ends, so the bar has no width to alter the
        // measured size.
        SetStraight(*bar, side.B, side.E, side.B, side.B, side.E, side.E);
        ring.push_back(sash->Bars.append(std::move(bar)));
    }
    LinkRing(ring);
    return parent.Sashes.append(std::move(sash));
}

// The bar gets a stored length but no points, position flags or scale here.
TImpost *ConditionFrame::AddImpost(TMainFrame &frame, double length)
{
    auto bar = std::make_unique<ConditionBar>(TBarKind::Impost);
    bar->StoredLength = length;
    return frame.Bars.append(std::move(bar));
}
