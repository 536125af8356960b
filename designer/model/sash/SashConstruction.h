#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"
#include "designer/model/frame/MainFrame.h"

#include <QString>
#include <cstdint>
#include <memory>

class TImpost;

// The page of the sash construction dialog a sash is built from.
enum class TSashPage : uint8_t { Window, Balcony, Door };

// What closes the opening under a balcony door or door.
enum class TThresholdChoice : uint8_t {
    Frame, // the frame bar itself
    Low,   // a low threshold profile ("L")
    High,  // a high threshold profile ("T")
    Gap,   // no threshold: a gap of the typed height under the leaf
    Other, // a threshold given by its sizes: a gap of its height X
};

// The hardware chosen on a page, as its hardware frame gives it.
struct TSashHardwareChoice {
    QString Kit;
    QString SubKits;
    int32_t FurSystem = 0;
    int32_t Handle = 0;
    int32_t RevHandle = 0;
    int32_t OverlayColor = 0;
};

// Everything the dialog hands to the builder on OK.
struct TSashBuildChoice {
    TSashPage Page = TSashPage::Window;
    TSashHardwareChoice Hardware; // of the active page
    bool EntranceDoor = true;     // "Входная"; else "Облегченная"
    bool Inward = false;          // "В помещение"; else "На улицу"
    TThresholdChoice Threshold = TThresholdChoice::Frame;
    QString GapText;         // the page's gap edit
    double OtherHeight = 0;  // X of the threshold given by its sizes
    bool FillOn = false;     // the page's lower filling is switched on
    double FillHeight = 800; // millimetres
    TGlassDescr Fill;
};

// The sash as the dialog was prepared for it.
struct TSashBuildTarget {
    TMainFrame *Sash = nullptr;
    uint8_t ProductKind = 1;
    TFrameKind Kind = TFrameKind::TurnL;
    int32_t Shape = 0;
    int32_t HandleMode = 0;
    bool IsNew = false;
};

// The position's colours as the question for an outward door changes them; the design window
// of the leaf answers them.
struct TPositionColorState {
    int32_t ColorId = 0;
    int32_t PaintFlags = 0;
    QString PaintText;
    int32_t Material = 1; // 1 PVC
    int32_t BeadStyle = 0;
    TWoodColors WoodColors;
};
class TPositionColors {
public:
    virtual ~TPositionColors() = default;
    virtual TPositionColorState ReadColors() const = 0;
    virtual void WriteColors(const TPositionColorState &state) = 0;
    // The position's general settings dialog.
    virtual void OpenGeneralSettings() = 0;
};

// A typed gap under a door leaf, millimetres: "," and "." both separate the decimals.
enum class TGapCheck : uint8_t { Ok, NotNumber, NotPositive };
TGapCheck CheckGapText(const QString &text, double &gap);

// The paint text "outer@inner@rebate" and its flags seen from the other side: the outer and inner
// colours, paint bits (1, 2) and lamination bits (4, 8) exchanged; the rebate and higher bits
// stay. Nothing changes without flags or with an empty or "@@" text.
void SwapPaintSides(QString &text, int32_t &flags);

// The threshold under a door sash: the sash's first sash bar lying on a frame bar that is a
// threshold (role 2) or a gap marker ends the search.
struct TThresholdState {
    bool FrameIsThreshold = false;
    bool Gap = false;
    bool Threshold = false;
    double GapMm = 0;
    TImpost *Bar = nullptr; // the threshold or gap marker; none when the frame is the threshold
};
// False for a sash that is no balcony door or door.
bool GetThresholdState(const TMainFrame &sash, TThresholdState &state);
// The threshold of the construction's door: of the root's first door sash, the frame's first frame
// bar when that door stands on the frame; none without a door.
TImpost *FindDoorThreshold(TMainFrame *frame, TThresholdState &state);

// Turns the prepared sash into what the dialog chose: its hardware, kinds, frame profile, the
// threshold under a door and the new door leaf with its lower filling. Every refusal comes before
// the first change.
class TSashConstructionBuilder {
public:
    explicit TSashConstructionBuilder(const TSashBuildTarget &target);

    // False after the message when the choice is refused; the model is then unchanged.
    bool Build(const TSashBuildChoice &choice);
    // The new leaf made in place of the prepared sash (out of the parent's sash list).
    std::unique_ptr<TMainFrame> TakeLeaf() { return std::move(FLeaf); }
    // The product kind and handle kind the sash ended with.
    uint8_t ProductKind() const { return FTarget.ProductKind; }
    int32_t HandleMode() const { return FTarget.HandleMode; }

private:
    struct TChecked {
        double Gap = 0;
        int32_t ThresholdProfile = -1;
        int32_t OutwardColor = -1; // the compatible colour of a new outward leaf; -1 none
    };
    uint8_t FinalKind(const TSashBuildChoice &choice) const;
    bool Check(const TSashBuildChoice &choice, TChecked &checked);
    static void TakeHardware(TMainFrame &sash, const TSashHardwareChoice &hardware);
    const TFurGrpHE *KitDescription(TMainFrame &sash) const;
    void BuildWindowHardware(TMainFrame &sash);
    void ReprofileParent();
    void FitThresholdChoice(const TSashBuildChoice &choice, const TChecked &checked);
    // False when the colour question's changes were refused; the leaf is then dropped.
    bool MakeLeaf(const TSashBuildChoice &choice, const TChecked &checked);
    bool AskOutwardColors(int32_t outwardColor);
    // Moves the fixed handle markers of the sash's bars to the height (mm).
    static void PlaceHandleMarkers(TMainFrame &sash, double heightMm);

    TSashBuildTarget FTarget;
    TMainFrame *FParent = nullptr;
    TSashExtents FExtents;
    const TFurGrpHE *FKit = nullptr;
    std::unique_ptr<TMainFrame> FLeaf;
};
