#pragma once
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/JointTestSupport.h"

#include <QAction>
#include <QStringList>
#include <memory>

// The rectangle frame of plain bars shown in a design window, for the pointer tools and the
// element menu. The mullion runs from (500, 30) to (500, 570), its middle at (500, 300) and its
// outline 470..530 x 60..540; the left frame bar's outline covers 0..60 x 0..600.
struct ToolFixture {
    FakeDesignWindow Window; // outlives the bars, which remove their rows from it
    PlainRectangle Rf;

    ToolFixture() { Rf.Frame.OwnerForm = &Window; }

    void SetTool(TToolMode mode) { Rf.Frame.EditMode = mode; }

    // An arc impost from (100, 300) over (200, 200) to (300, 300), its outline the box
    // 90..310 x 180..310.
    TImpost *AddArcBar()
    {
        TImpost *bar = Rf.AddBar(TBarKind::Impost);
        SetStraight(*bar, {100, 300}, {300, 300}, {90, 310}, {90, 180}, {310, 180}, {310, 310});
        bar->Shape = TBarShape::Arc;
        bar->be = std::make_unique<TGeoArc>();
        EXPECT_TRUE(ArcBy3Points(&bar->b, &bar->e, {200, 200}, *bar->be));
        return bar;
    }

    // A sash of the frame (kind code 1).
    TMainFrame *AddSash()
    {
        auto *sash = new TMainFrame;
        sash->ParentFrame = &Rf.Frame;
        sash->KindCode = TFrameKind::TurnL;
        sash->OVBase = &Rf.Lookup;
        sash->Scale = 1;
        Rf.Frame.Sashes.append(std::unique_ptr<TMainFrame>(sash));
        return sash;
    }

    // A straight bar of the frame from b to e, 20 wide.
    static TImpost *AddBar(TMainFrame *frame, TBarKind kind, TGeoPoint b, TGeoPoint e)
    {
        TImpost *bar = PlainBar::Make(frame, kind == TBarKind::Impost ? 4 : 1).release();
        bar->Kind = kind;
        const TGeoPoint d = UnitVector(b, e);
        const TGeoPoint n{d.Y * 10, -d.X * 10};
        SetStraight(*bar, b, e, PntSub(b, n), PntAdd(b, n), PntAdd(e, n), PntSub(e, n));
        frame->Bars.append(std::unique_ptr<TImpost>(bar));
        return bar;
    }

    // A valve of the frame on the bar, covering the rectangle.
    static TVentValve *AddValve(TMainFrame *frame, TImpost *bar, vh::gdi::TRect rect)
    {
        auto *valve = new TVentValve(bar, rect);
        frame->VentValves.append(std::unique_ptr<TVentValve>(valve));
        return valve;
    }

    QAction *Item(const char *name) const { return Window.Menu.Item(QString::fromLatin1(name)); }

    // The visible top-level items that are not separators, in menu order.
    QStringList Shown() const
    {
        QStringList names;
        for (QAction *item : Window.Menu.Items())
            if (item->isVisible() && !item->isSeparator())
                names << item->objectName();
        return names;
    }
};

// A hinge marker on a bar, removed from it again at the end of the test.
struct HingeOn {
    TImpost *Bar;
    TFittings *Marker;
    explicit HingeOn(TImpost *bar) : Bar(bar), Marker(bar->Fittings.append(std::make_unique<TFittings>(bar)))
    {
        Marker->MarkerKind = TFittings::Hinge1;
    }
    ~HingeOn() { Bar->Fittings.take(Marker).reset(); }
};
