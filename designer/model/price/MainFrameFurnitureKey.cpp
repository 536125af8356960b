// The key of a sash's kit choice: what the hardware module chose the stored kit from.
#include "designer/model/frame/MainFrame.h"

// Packs the inputs of a kit choice into one value and compares two such values, so that a choice
// can be recognised as made from the same inputs. Both methods work only on what they are given
// and read no state of the frame. An input added to the key has to be both stored here and
// compared in KitKeyEquals, or a change in it goes unnoticed.
TKitKey TMainFrame::MakeKitKey(const TFurGrpHE *settings, const TSashExtents &extents, int32_t handleId,
                               int32_t overlayColorId, int32_t extraColorId, int32_t stulpId, bool active, bool passive,
                               int32_t profileId, TFrameKind kind, int32_t handleMode, int32_t handleHeight)
{
    TKitKey key;
    key.Settings = settings;
    key.Extents = extents;
    key.HandleHeight = handleHeight;
    key.HandleMode = handleMode;
    key.KindCode = static_cast<uint8_t>(kind);
    key.ProfileId = profileId;
    key.Passive = passive ? 1 : 0;
    key.Active = active ? 1 : 0;
    key.StulpId = stulpId;
    key.ExtraColorId = extraColorId;
    key.OverlayColorId = overlayColorId;
    key.HandleId = handleId;
    return key;
}

bool TMainFrame::KitKeyEquals(const TKitKey &a, const TKitKey &b)
{
    const TSashExtents &x = a.Extents, &y = b.Extents;
    // Settings are compared by address, not by content. The handle height is compared twice
    // because the extents carry one of their own beside the key's.
    return a.Settings == b.Settings && x.HandleHeight == y.HandleHeight && x.HandleSide == y.HandleSide &&
           x.Bottom == y.Bottom && x.HingeSide == y.HingeSide && x.Top == y.Top && x.Stulp == y.Stulp &&
           x.CoverStrip == y.CoverStrip && a.HandleHeight == b.HandleHeight && a.HandleMode == b.HandleMode &&
           a.KindCode == b.KindCode && a.ProfileId == b.ProfileId && a.Passive == b.Passive && a.Active == b.Active &&
           a.StulpId == b.StulpId && a.ExtraColorId == b.ExtraColorId && a.OverlayColorId == b.OverlayColorId &&
           a.HandleId == b.HandleId;
}
