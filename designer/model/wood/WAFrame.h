#pragma once
#include "designer/model/wood/WFrame.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWAImpost;
struct TIronRow;
struct TWorkLine;

// The frame of a wood-aluminium construction: a wooden frame whose bars are TWAImpost bars, each
// with an aluminium overlay on the outside, and whose sashes are again TWAFrame objects. It keeps
// the overlay colour that new bars and sashes take, chooses every bar's overlay and its length on
// each recalculation, bills the overlays and draws the overlay picture.
class TWAFrame : public TWFrame {
public:
    // The extras key of an outer frame's overlay colour.
    static constexpr int32_t OverlayColorKey = 10;

    static std::unique_ptr<TWAFrame> CreateRect(double width, double height, const QString &templateFile,
                                                TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                                const QString &marking, uint8_t flag);
    // A sash of the parent's opening; it and all its bars take the parent's overlay colour.
    static std::unique_ptr<TWAFrame> CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner,
                                                TMainFrame *parent, double scale, int32_t profSys, int32_t colorId,
                                                TOpeningType openingType, const QString &zt);
    static std::unique_ptr<TWAFrame> CreateFromContour(double width, double height, double scale, Extended x,
                                                       Extended y, uint8_t windowType, TDesignWindow *owner,
                                                       int32_t profSys, int32_t colorId, const TGlassDescr &glass,
                                                       uint8_t openingType);
    static std::unique_ptr<TWAFrame> CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                      TDesignWindow *owner, int32_t profSys, int32_t colorId);

    // The frame's overlay colour, that of every wood-aluminium bar of it, then the same for every
    // sash.
    void SetOverlayColor(const QString &text);
    // Every wood-aluminium bar chooses its overlay, frame and sash bars first, an impost that
    // others end on before them; then the sashes in list order.
    void SelectOverlays();
    // The overlay length of every wood-aluminium bar, then of every sash's.
    void CalcOverlayLengths();
    // The wooden handler, then both overlay passes and one redraw of the window.
    void TimerDefinePrice();

    TWoodKind WoodKind() const override { return TWoodKind::WoodAluminium; }
    QString OverlayColorText() const override { return OverlayColor; }
    // The impost tool of the wooden frame; a new wood-aluminium bar takes the overlay colour.
    bool StartVertImpost() override;
    bool StartHorImpost() override;
    // Merged decorative groups are billed by the wood-aluminium materials themselves.
    void CollectCollinearBars(std::vector<std::unique_ptr<TDImpost>> &merged) override;

    // ---- The overlay picture, laid out by the frame's DrawParams when it has them: the levels
    // of its dimension lines (0 and 0 without lines), and the overlays with their overall
    // dimensions drawn on dc.
    void CalcOverlaySizeLevels(int32_t (&levels)[2]);
    void DrawOverlayPicture(vh::gdi::DeviceContext &dc);

    // ---- Materials: the wooden lines, then the overlays (a bar without one is named in a
    // warning shown once per run), fixings, accessories and decorative faces, and the gaskets of
    // frame bars and imposts. Switched-off bars and elements are left out unless ignoreSwitches.
    void CalcGaskets(double &purchase, double &sale, bool ignoreSwitches) override;
    void CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches) override;
    void CollectOverlays(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches,
                         QStringList &warnings);
    void CollectOverlayFixings(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches);
    void CollectOverlayAccessories(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches);
    void CollectOverlayGaskets(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches);
    // The decorative bars of every opening, each once.
    QList<TImpost *> CollectOpeningDecorBars() const;

    QString OverlayColor; // the text new bars and sashes take; empty until set

    std::unique_ptr<TImpost> NewBarFromSaved(TSaveImpost &saved) override;
    std::unique_ptr<TImpost> NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId) override;
    std::unique_ptr<TImpost> NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys, int32_t colorId,
                                               const QString &zt) override;
    std::unique_ptr<TMainFrame> NewEmptyFrame() const override;
    std::unique_ptr<TImpost> CopyBar(const TImpost &bar) const override;
    // Stored bars that named no overlay choose one now that their millings are read.
    void RestoreOwnBarFields(const TSaveFrame &saved) override;
    // An outer frame adds its overlay colour under key 10.
    void SaveOwnToSvFrame(TBufData &extras) const override;
    // Key 10 read back, with or without a window; the root then measures every overlay.
    void RebuiltFromSnapshot(const TSaveFrame &saved) override;
    void RunOwnRecalcHandler() override { TimerDefinePrice(); }

protected:
    std::unique_ptr<TWFrame> MakeSash(TFrameKind kind, TPlane *opening, TOpeningType openingType,
                                      const QString &zt) override;
    // A joined split impost is a wood-aluminium bar again, in the frame's overlay colour; its
    // overlay is chosen by the next recalculation.
    std::unique_ptr<TWImpost> MakeJoinedImpost(const TWImpost &split) const override;

private:
    // The outline points of every overlay, drawn on dc when given.
    std::vector<TGeoPoint> CollectOverlayPoints(vh::gdi::DeviceContext *dc);
    bool BarTakesPart(const TImpost *bar, bool ignoreSwitches) const;
    bool ElementExcluded(const TImpost *bar, int32_t elemId, bool ignoreSwitches, int32_t kind) const;
    // The frame's wood-aluminium bars that are not switched off, with or without cover strips.
    QList<TWAImpost *> OverlayBars(bool ignoreSwitches, bool withCoverStrips);
    void AddOverlayLine(std::vector<TWorkLine> &lines, const TWAImpost &bar, int32_t elemId, const TImpost *owner,
                        int32_t sashNumber, double &purchase, double &sale);
    void AddPlainLine(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose, int32_t quantity,
                      const TImpost *owner, double &purchase, double &sale);
    void AddDecorFaces(std::vector<TWorkLine> &lines, double &purchase, double &sale);
    void AddGasketLines(std::vector<TWorkLine> &lines, const TWAImpost &bar, const QString &variant, double length,
                        double &purchase, double &sale, bool ignoreSwitches);
    void AddGasketLine(std::vector<TWorkLine> &lines, const TWAImpost &bar, const TIronRow &row, double length,
                       double &purchase, double &sale, bool ignoreSwitches);
};

inline TWAFrame *AsWoodAluFrame(TMainFrame *frame) { return dynamic_cast<TWAFrame *>(frame); }
