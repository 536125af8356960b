#pragma once
#include "designer/model/WoodLookup.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

// One milling of a test's wood data.
struct FakeMilling {
    int32_t Id = 0;
    QString Descr;
    double Depth = 0;
    double GlassDepth = 0;
    double TransDepth = 0;
    double ImpostDepth = 0;
    int32_t NeedsExt = 0;
    int32_t VodBort = 0;
    int32_t WankSide = 0;
    double AlDistance = 0;
    int32_t ExactFlag = 0;
    double InstrDelta = 0;
    double BeadDepth = 0;
    int32_t ContrOf = 0; // the milling this one is the counter-milling of
    int32_t Pin = 0, Lug = 0, Impost = 0;
    double PinLength = 0, LugLength = 0;
    QString Drawing;
};

// Wood data of a test: millings by id, the millings each (operation, system) allows in order
// (the default marked), compatible profiles with their widths and overlays; every operation a
// bar asks for is recorded.
class FakeWoodLookup : public TWoodLookup {
public:
    struct Allowed {
        int32_t FrezId;
        bool Default;
    };
    struct Profile {
        int32_t Id;
        double Gabar;
    };
    struct Overlay {
        int32_t Id;
        QString Descr;
        double Gabar, Depth, Angle;
        std::vector<int32_t> DefaultFor; // the element types it is a default for; the first is its TP
        int32_t HorLines = 0, HorDopLines = 0, VerLines = 0, VerDopLines = 0;
    };

    std::map<int32_t, FakeMilling> Millings;
    std::map<std::pair<int32_t, int32_t>, std::vector<Allowed>> Operations; // by (operation, system)
    std::map<int32_t, QString> OperationNames;
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<Profile>> Profiles; // (system, window type, type)
    std::map<int32_t, std::vector<Overlay>> Overlays;   // by overlay profile type, deepest first
    std::vector<std::pair<int32_t, int32_t>> OperCalls; // (operation, system) as asked
    int32_t ObgonFrez = 0;
    int32_t EndFrez = 0;
    double EndFrezDepth = 0;

    // Adds the milling and allows it for the operation of the system.
    FakeMilling &AddMilling(int32_t id, int32_t oper, int32_t profSys, double transDepth, bool isDefault = true);

    bool GetFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                        double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) override;
    bool GetFrezById(int32_t frezId, double &depth, int32_t &needsExt, double &glassDepth, double &transDepth,
                     double &impostDepth, int32_t &vodBort) override;
    bool GetFrezForOperById(int32_t oper, int32_t profSys, int32_t frezId, double &depth, int32_t &needsExt,
                            double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) override;
    bool GetFrezOverlayParams(int32_t frezId, int32_t &sideType, double &alDistance, int32_t &exactFlag) override;
    bool GetFrezInstrDelta(int32_t frezId, double &instrDelta) override;
    double GetFrezBeadDepth(int32_t frezId) override;
    double GetFrezMaxDepth(int32_t frezId) override;
    bool GetContrFrez(int32_t frezId, double &depth, int32_t &contrId, int32_t &needsExt) override;
    bool GetPinLug(int32_t frezId, int32_t &pin, int32_t &lug, int32_t &impost) override;
    bool GetPinLugLengths(int32_t frezId, double &pinLength, double &lugLength) override;
    int32_t GetObgonFrez(int32_t) override { return ObgonFrez; }
    bool GetPurpFrez(int32_t profSys, int32_t &frezId, double &depth) override;
    void ListMitreFrez(int32_t, TIdTextList &) override {}
    bool ListFrezForOper(int32_t oper, int32_t profSys, TIdTextList &list) override;
    bool IsDefaultFrez(int32_t oper, int32_t profSys, int32_t frezId) override;
    bool ListFrezByCompat(int32_t profSys, int32_t mask, TIdTextList &list) override;
    bool ListFrezByKind(int32_t profSys, int32_t kind, TIdTextList &list) override;
    QString GetFrezDescr(int32_t frezId) override;
    QString GetOperDescr(int32_t operId) override;
    QString GetFrezDrawing(int32_t frezId) override;

    int32_t GetProfForSize(int32_t profSys, int32_t winType, int32_t profType, float size) override;
    int32_t GetProfForSizeOrWarn(int32_t profSys, int32_t winType, int32_t profType) override;
    bool FindOverlay(int8_t profType, int32_t elemType, double maxDepth, bool sizeMustMatch, double size,
                     int32_t preferredId, int32_t &overlayId, double &depth, double &angle, double &gabar,
                     int32_t &horLines, int32_t &horDopLines, int32_t &verLines, int32_t &verDopLines) override;
    bool ListOverlays(int32_t profType, int32_t elemType, bool sameTypeOnly, double maxDepth, double sizeOffset,
                      TSizeRanges *ranges, TIdTextList *list, QString &text) override;

    // Colours: texts of plain colours by id; every painted piece as asked (side, length, width,
    // system), priced at PaintRate per square metre on both accumulators.
    std::map<int32_t, QString> ColorTexts;
    struct PaintCall {
        int32_t Side;
        double Length, Width;
        int32_t ProfSys;
    };
    std::vector<PaintCall> PaintCalls;
    double PaintRate = 0;
    bool GetSavedPositionColors(int32_t, int32_t, int32_t &insideId, int32_t &outsideId) override;
    QString LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId) override;
    void LoadColorCosts(TColorDef &) override {}
    bool GetColorCostParams(int32_t colorId, TColorDef *def, char material, QString &text) override;
    QString GetColorsDescr(const TWoodColors &colors) override;
    QString GetColorDescr(int32_t colorId, bool ral) override;
    void GetColorCompanions(int32_t, int32_t, int32_t &wotl, int32_t &wotlRal, int32_t &wotlZagl,
                            int32_t &uplt) override;
    QString GetColorCompName(int32_t) override { return QString(); }
    void AddPaintCost(const TWoodColors &colors, int32_t profSys, int32_t side, double length, double width,
                      TPaintComponents *collector, double &baseCost, double &currentCost) override;

private:
    const FakeMilling *Find(int32_t frezId) const;
};
