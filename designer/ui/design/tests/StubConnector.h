#pragma once
#include "designer/model/BlockConnector.h"

// A connector between two ends that does nothing asked of it; tests override what they note.
class StubConnector : public TBlockConnector {
public:
    StubConnector() = default;
    StubConnector(TGeoPoint start, TGeoPoint end) : Start(start), End(end) {}
    TGeoPoint *StartPoint() override { return &Start; }
    TGeoPoint *EndPoint() override { return &End; }
    TGeoPoint Corner(int) const override { return Start; }
    void ClearLinks() override {}
    void LinkPoint(const TBlockPointEntry &) override {}
    void RemoveLinksTo(TMainFrame *) override {}
    void Move(TGeoPoint) override {}
    void Rescale(TGeoPoint, double) override {}
    void Mirror(const TGeoLine &, TGeoPoint) override {}
    void Draw(vh::gdi::DeviceContext *) override {}
    bool HitTest(int, int, int) override { return false; }

    TGeoPoint Start, End;
};
