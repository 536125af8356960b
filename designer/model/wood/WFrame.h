#pragma once
#include "designer/model/frame/MainFrame.h"

#include <cstdint>

// The frame of a wooden construction, every bar a TWImpost whose millings and profile depend on
// the bars around it.
class TWFrame : public TMainFrame {
public:
    // Bits of ManualFlags.
    static constexpr int32_t ManualExtensionBars = 0x1; // the user set extension bars by hand

    // The recalculation timer runs TimerDefinePrice instead of the plain frame's handler.
    TWFrame();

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

    int32_t ManualFlags = 0; // meaningful on the root frame only

private:
    TWFrame *RootWood();
    const TWFrame *RootWood() const { return const_cast<TWFrame *>(this)->RootWood(); }
};

// The wooden frame the frame is, or none.
inline TWFrame *AsWoodenFrame(TMainFrame *frame) { return dynamic_cast<TWFrame *>(frame); }
