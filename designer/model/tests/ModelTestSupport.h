#pragma once
#include "designer/core/ProfileLookup.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/VentValveFactory.h"
#include "designer/model/tests/WindowFakes.h"

#include <QMap>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

// Reference data of a test: a compatibility list, profiles by id and construction variants.
class FakeProfileLookup : public TProfileLookup {
public:
    struct CompatCall {
        int32_t ProfSys, ProfType;
        bool Report, MainOnly;
        int32_t LocateId, ColorId, WinType;
    };

    std::vector<TProfileRecord> CompatRows;
    std::map<int32_t, TProfileRecord> Profiles;
    std::map<int32_t, int32_t> SysConstruct;
    // The widest compatible profile by (system, type); 0 for others. The calls as asked.
    std::map<std::pair<int32_t, int32_t>, int32_t> Widest;
    std::vector<CompatCall> WidestCalls;
    int32_t GetWidestCompatProfile(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId) override
    {
        WidestCalls.push_back({profSys, profType, false, false, 0, colorId, winType});
        const auto found = Widest.find({profSys, profType});
        return found == Widest.end() ? 0 : found->second;
    }
    std::vector<CompatCall> CompatCalls;
    std::vector<CompatCall> OpenCompatCalls;
    std::vector<CompatCall> CheckCompatCalls; // byParts in MainOnly, no locate id
    size_t Current = 0;
    // Weld allowance by profile and angle; the calls as asked.
    std::function<double(int32_t profId, double angle)> WeldDelta = [](int32_t, double) { return 0.0; };
    std::vector<std::pair<int32_t, double>> WeldCalls;
    // Glass allowances by (system, profile), 0 for others; the texts of glass units and
    // sandwich fillings with the arguments they were asked with.
    std::map<std::pair<int32_t, int32_t>, double> GlassDeltas;
    std::vector<std::pair<int32_t, int32_t>> GlassDeltaCalls;
    QString UnitText = QStringLiteral("4-16-4");
    QString SandwichText = QStringLiteral("Сэндвич 24");
    struct SandwichCall {
        int32_t ProfId, Thickness;
        bool WithSizes;
        int32_t Size1, Size2;
    };
    std::vector<SandwichCall> SandwichCalls;
    std::vector<std::pair<int32_t, bool>> UnitCalls; // pack type, full

    bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                          int32_t colorId, int32_t winType) override;
    bool OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                            int32_t colorId, int32_t winType) override;
    bool CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts, int32_t colorId,
                            int32_t winType) override;
    void GetProfileParamsShort(TProfileRecord &record) override;
    bool GetProfileParams(TProfileRecord &record, char zt, bool byParts, int32_t colorId) override;
    QString GetProfDescr(int32_t profId, TProfileRecord &record) override;
    int32_t GetSysConstruct(int32_t profSys) override;
    // Wood depths of profile systems by id, 0 for others.
    std::map<int32_t, int32_t> SysDepths;
    int32_t GetSysDepth(int32_t profSys) override
    {
        const auto found = SysDepths.find(profSys);
        return found == SysDepths.end() ? 0 : found->second;
    }
    double GetWeldDelta(int32_t profId, double angle) override;
    double GetGlassDelta(int32_t profSys, int32_t profId) override;
    QString GlassDescription(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                             const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2], bool full) override;
    QString GetSandwichDescr(int32_t profId, int32_t thickness, bool withSizes, int32_t size1, int32_t size2) override;

    // Muntin profiles by id (each also in its system's list) and connector rows by muntin system.
    std::map<int32_t, TShprosProfileRow> ShprosProfiles;
    std::map<int32_t, std::vector<TShConnectorRow>> ShprosConnectorRows;
    std::optional<TShprosProfileRow> FindShprosProfile(int32_t profId) override;
    std::optional<TShprosProfileRow> FindSystemShprosProfile(int32_t shSys, int32_t profId) override;
    std::vector<TShConnectorRow> ShprosConnectors(int32_t shSys) override;

    // Attached items by (id, purpose, variant), item counts by article, colours (name and RGB)
    // by id; the compatibility rows' descriptions are "Описание <id>".
    std::map<std::tuple<int32_t, QString, QString>, int32_t> Irons;
    std::map<int32_t, int32_t> IronCounts;
    std::map<int32_t, std::pair<QString, int32_t>> Colors;
    int32_t FindIron(int32_t id, const QString &purpose, const QString &variant) override;
    // The item lists by (id, purpose, variant); FindIron gives a list's first item when Irons
    // has no entry for it.
    std::map<std::tuple<int32_t, QString, QString>, std::vector<TIronRow>> IronLists;
    std::vector<TIronRow> FindIronRows(int32_t id, const QString &purpose, const QString &variant) override;
    int32_t CountIron(int32_t articleId) override;
    QString GetColorDescr(int32_t colorId, int32_t &innerRgb) override;
    // Profile system names by material and id.
    std::map<std::pair<QString, int32_t>, QString> ProfSysNames;
    QString GetProfSysNameOf(const QString &material, int32_t profSys) override
    {
        const auto found = ProfSysNames.find({material, profSys});
        return found == ProfSysNames.end() ? QString() : found->second;
    }
    QString GetCompatDescr() override;
    bool NextCompatRow() override { return ++Current < CompatRows.size(); }
    // Articles, colour names and purpose codes by profile id; empty for others.
    std::map<int32_t, QString> Articles, ColorNames, Purposes;
    QString GetProfArticle(int32_t profId) override { return Articles[profId]; }
    QString GetProfColorName(int32_t profId) override { return ColorNames[profId]; }
    QString GetProfPurpose(int32_t profId) override { return Purposes[profId]; }
    // Unit letters by purpose code.
    std::map<QString, QChar> PurposeUnits;
    QChar GetPurposeUnit(const QString &code) override
    {
        const auto found = PurposeUnits.find(code);
        return found == PurposeUnits.end() ? QChar() : found->second;
    }
    // The glass rows saved, in order; each gets the next id from NextGlassId.
    std::vector<TGlassUnitSave> SavedGlass;
    int32_t NextGlassId = 1;
    int32_t SaveGlass(const TGlassUnitSave &unit) override
    {
        SavedGlass.push_back(unit);
        return NextGlassId++;
    }
    // The stored glass units by id; the ids asked, in order.
    std::map<int32_t, TGlassDescr> StoredGlass;
    std::vector<int32_t> LoadedGlassIds;
    TGlassDescr LoadGlassDescr(int32_t id) override
    {
        LoadedGlassIds.push_back(id);
        const auto found = StoredGlass.find(id);
        return found == StoredGlass.end() ? TGlassDescr() : found->second;
    }
    // The supplier every unit is made by.
    int32_t Provider = 0;
    int32_t FindGlassProvider(int32_t, const int32_t (&)[3], const int32_t (&)[3], const int32_t (&)[2],
                              const int32_t (&)[2]) override
    {
        return Provider;
    }
    // A profile's own compatibility row: the first of CompatRows with that id, described as
    // GetCompatDescr does; the shared list's position stays. The ids asked, in order.
    std::vector<int32_t> ProfileRowCalls;
    std::optional<TCompatRow> FindProfileCompatRow(int32_t profId) override;
};

// Frame bars take the first compatible row, decorative bars (their own type) the last one.
class DecorProfileLookup : public FakeProfileLookup {
public:
    bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                          int32_t colorId, int32_t winType) override
    {
        const bool found =
            FakeProfileLookup::GetCompatProfile(profSys, profType, report, mainOnly, locateId, colorId, winType);
        if (profType == TDImpost::DecorRole)
            Current = CompatRows.size() - 1;
        return found;
    }
};

// The position's additional items while it lives: the deleted ids and the valve offsets as asked,
// each item listed as "Сетка <id>".
struct FakeAdditionalItems : TAdditionalItems {
    std::vector<int32_t> Deleted;
    std::vector<std::pair<int32_t, int32_t>> ValveFroms;
    FakeAdditionalItems() { AdditionalItems = this; }
    ~FakeAdditionalItems() override { AdditionalItems = nullptr; }
    void DeleteItem(int32_t itemId) override { Deleted.push_back(itemId); }
    void SetValveFrom(int32_t itemId, int32_t from) override { ValveFroms.emplace_back(itemId, from); }
    QString GetItemText(int32_t itemId) override { return QStringLiteral("Сетка %1").arg(itemId); }
};

// Hardware data of a test: one handle height for every sash size, a default handle mode, a
// hardware string made of its parts, one common kit and every colour a RAL colour; the calls as
// asked.
class FakeHardwareLookup : public THardwareLookup {
public:
    Extended Height = 300;
    std::vector<std::pair<const TFurGrpHE *, int32_t>> Calls;
    int32_t DefaultHandle = -1;
    QString CommonKit;
    std::vector<std::pair<int32_t, QString>> KitCalls;

    Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) override
    {
        Calls.emplace_back(group, sizeMm);
        return Height;
    }
    int32_t GetDefaultHandle(int32_t) override { return DefaultHandle; }
    int32_t DefaultBalconyHandle = -1;
    int32_t GetDefaultBalconyHandle(int32_t) override { return DefaultBalconyHandle; }
    // Hardware system names by id, bead style names by profile system and style.
    std::map<int32_t, QString> FurSystemNames;
    std::map<std::pair<int32_t, int32_t>, QString> ShtapStyleNames;
    QString GetFurSystemDescr(int32_t systemId) override
    {
        const auto found = FurSystemNames.find(systemId);
        return found == FurSystemNames.end() ? QString() : found->second;
    }
    QString GetShtapStyleDescr(int32_t profSys, int32_t styleId) override
    {
        const auto found = ShtapStyleNames.find({profSys, styleId});
        return found == ShtapStyleNames.end() ? QString() : found->second;
    }
    void CalcWorkCost(const TWorkInput &, char, double &, double &) override {}
    // The rows stored, as given; the stored hardware rows by (order, position, sash number),
    // a position without an entry has no window row; the sashes asked, as (order, position, sash
    // number).
    struct FurRowCall {
        int32_t WinId, SashNo, ComponentId;
        double Count, CostZkup, CostProd;
        int32_t Zone, OpenType;
    };
    struct DopCall {
        int32_t OrderId, WinId;
        TDopItem Item;
        int32_t GlassN;
        double FLength;
        TDopPlace Place;
        QString Characteristic;
        int32_t WoodMode;
    };
    std::vector<FurRowCall> FurRows;
    std::vector<DopCall> DopRows;
    std::map<std::tuple<int32_t, int32_t, int32_t>, QVector<TStoredFurRow>> StoredFur;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> FurReads;
    void SaveFurnituraRow(int32_t winId, int32_t sashNo, int32_t componentId, double count, double costZkup,
                          double costProd, int32_t zone, int32_t openType) override
    {
        FurRows.push_back({winId, sashNo, componentId, count, costZkup, costProd, zone, openType});
    }
    int32_t SaveDopsEx(int32_t orderId, int32_t winId, const TDopItem &item, int32_t glassN, double fLength,
                       const TDopPlace &place, const QString &characteristic, int32_t woodMode) override
    {
        DopRows.push_back({orderId, winId, item, glassN, fLength, place, characteristic, woodMode});
        return static_cast<int32_t>(DopRows.size());
    }
    bool ReadSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo, QVector<TStoredFurRow> &rows) override
    {
        FurReads.emplace_back(orderId, pos, sashNo);
        rows.clear();
        const auto found = StoredFur.find({orderId, pos, sashNo});
        if (found == StoredFur.end())
            return false;
        rows = found->second;
        return true;
    }
    // Component texts by id: "Деталь <id>", "A-<id>" and "Цвет <id>".
    TFurComponentInfo FurComponentInfo(int32_t componId) override
    {
        return {QStringLiteral("Деталь %1").arg(componId), QStringLiteral("A-%1").arg(componId),
                QStringLiteral("Цвет %1").arg(componId)};
    }
    QString FirstCommonKit(int32_t furSystem, const QString &furString) override
    {
        KitCalls.emplace_back(furSystem, furString);
        return CommonKit;
    }
    // The colours listed in RenColors are REN foils (2).
    QStringList RenColors;
    int32_t GetColorSystem(const QString &descr) override { return RenColors.contains(descr) ? 2 : 1; }
    int SashCalcs = 0; // the kits asked
    std::vector<TSashHardwareRequest> SashRequests;
    bool CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &) override
    {
        ++SashCalcs;
        SashRequests.push_back(request);
        return false;
    }

    // The kit description: one record per hardware system, its condition the arguments joined.
    std::map<int32_t, TFurGrpHE> Kits;
    const TFurGrpHE *GetSashFurGroups(int32_t hwSystem, int32_t shape, int32_t product, int32_t opening,
                                      const QString &kitText, int32_t handleMode, const QString &subKitText,
                                      int32_t width, int32_t height) override
    {
        TFurGrpHE &kit = Kits[hwSystem];
        kit.FurSystem = hwSystem;
        kit.Condition = QStringLiteral("%1 %2 %3 %4 %5|%6|%7 %8")
                            .arg(shape)
                            .arg(product)
                            .arg(opening)
                            .arg(handleMode)
                            .arg(kitText, subKitText)
                            .arg(width)
                            .arg(height);
        return &kit;
    }
    std::map<int32_t, QString> HandleTypes; // by handle id
    QString GetHandleType(int32_t handleId, int32_t *) override { return HandleTypes[handleId]; }
    int32_t Handle = 0; // the first handle offered
    std::vector<std::pair<const TFurGrpHE *, int32_t>> HandleCalls;
    int32_t FirstHandle(const TFurGrpHE *group, int32_t profId) override
    {
        HandleCalls.emplace_back(group, profId);
        return Handle;
    }
    // Typed paint codes as matched: by the table, else unchanged; the questions as asked
    // (type, code, material).
    std::map<QString, QString> PaintCodes;
    std::vector<std::tuple<int32_t, QString, char>> PaintCodeCalls;
    QString MatchPaintCode(int32_t sidesType, const QString &code, char material) override
    {
        PaintCodeCalls.emplace_back(sidesType, code, material);
        const auto found = PaintCodes.find(code);
        return found == PaintCodes.end() ? code : found->second;
    }
    int32_t OverlayColor = 0;
    QString OverlayCall; // group system, colour, material, side and text of the last call
    int32_t GetOverlayColor(const TFurGrpHE *group, int32_t colorId, char material, const TWoodColors &, char side,
                            const QString &colorText) override
    {
        OverlayCall = QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(group ? group->FurSystem : -1)
                          .arg(colorId)
                          .arg(QChar(material))
                          .arg(QChar(side))
                          .arg(colorText);
        return OverlayColor;
    }

    // Nets: one supplier, allowances by net type, the saved nets of every position; purposes of
    // components by id.
    int32_t NetSupplier = 3;
    std::map<int32_t, std::pair<double, double>> NetDeltas; // by net type
    std::vector<TSavedNet> Nets;
    int32_t GetNetSupplier(int32_t) override { return NetSupplier; }
    bool GetNetDeltas(int32_t, int32_t netType, int32_t, double &delta, double &deltaH) override
    {
        const auto it = NetDeltas.find(netType);
        delta = it == NetDeltas.end() ? 0 : it->second.first;
        deltaH = it == NetDeltas.end() ? 0 : it->second.second;
        return it != NetDeltas.end();
    }
    std::vector<TSavedNet> SavedNets(int32_t, int32_t) override { return Nets; }
    std::map<int32_t, QString> Purposes; // by component id
    QString GetFurPurp(int32_t componId) override { return Purposes[componId]; }

    // Prices: every profile of ProfilePrices at its price per unit of length for sale and dealer
    // alike, any other profile unknown; every glass unit at GlassSale and GlassDealer, found as
    // GlassFound says. The price part as last set.
    int32_t PricePart = 0;
    std::map<int32_t, double> ProfilePrices;
    double GlassSale = 0, GlassDealer = 0;
    bool GlassFound = true;
    void SetPricePart(int32_t part) override { PricePart = part; }
    int32_t GetPricePart() const override { return PricePart; }
    // The pieces priced one by one: id, amount, position, context, paint flags and material.
    struct ProfileCall {
        int32_t Id;
        double Amount;
        int32_t Pos;
        QString Context;
        uint8_t ColorFlags;
        char Material;
    };
    std::vector<ProfileCall> ProfileCalls;
    // The glass units priced: supplier, chambers, material, geometry, product kind, count,
    // perimeter and area.
    struct GlassCall {
        int32_t Supplier, Chambers;
        char Material;
        int32_t Geometry, ProductKind;
        double Count, Perimeter, Area;
    };
    std::vector<GlassCall> GlassCalls;
    bool CalcProfileCost(int32_t n, const int32_t *ids, int32_t pos, const QString &context, bool, uint8_t colorFlags,
                         char material, double &salePrice, double &dealerPrice, const double *lengths) override
    {
        for (int32_t i = 0; i < n; ++i)
            ProfileCalls.push_back({ids[i], lengths[i], pos, context, colorFlags, material});
        salePrice = dealerPrice = 0;
        for (int32_t i = 0; i < n; ++i) {
            const auto price = ProfilePrices.find(ids[i]);
            if (price == ProfilePrices.end())
                return false;
            salePrice += price->second * lengths[i];
            dealerPrice += price->second * lengths[i];
        }
        return true;
    }
    bool CalcGlassPrice(int32_t supplier, int32_t chambers, char material, double &salePrice, double &dealerPrice,
                        int32_t geometry, int32_t productKind, double count, double perimeter, double area,
                        const int32_t (&)[2], const int32_t (&)[3], const int32_t (&)[2], const int32_t (&)[3]) override
    {
        GlassCalls.push_back({supplier, chambers, material, geometry, productKind, count, perimeter, area});
        salePrice = GlassSale;
        dealerPrice = GlassDealer;
        return GlassFound;
    }

    // Beads: found for every thickness but 0 and NoBeadThickness, with ids from the thickness; the
    // calls as asked (thickness, style, not wooden, system, colour).
    int32_t NoBeadThickness = -1;
    struct BeadCall {
        int32_t Thickness, Style;
        bool NotWooden;
        int32_t ProfSys, ColorId;
    };
    std::vector<BeadCall> BeadCalls;
    std::optional<TBeadChoice> SelectShtapik(int32_t thickness, int32_t style, bool notWooden, int32_t profSys,
                                             int32_t colorId) override
    {
        BeadCalls.push_back({thickness, style, notWooden, profSys, colorId});
        if (thickness == 0 || thickness == NoBeadThickness)
            return std::nullopt;
        return TBeadChoice{.ShtapId = 1000 + thickness, .RezId = 2000 + thickness};
    }

    // ---- A sash's kit: handle pictures by component, sub-kit names by id, the price pairs.
    std::map<int32_t, QImage> HandleImages;
    bool LoadHandleImage(QImage *bitmap, int32_t componId) override
    {
        const auto found = HandleImages.find(componId);
        if (found == HandleImages.end())
            return false;
        *bitmap = found->second;
        return true;
    }
    std::map<QString, QString> DopKitNames;
    QString GetDopKitName(const QString &kitId) override { return DopKitNames[kitId]; }
    TKitPricePairs Pairs;
    TKitPricePairs KitPricePairs() const override { return Pairs; }

    // ---- Glass pricing: beads by compatibility found as CompatBeads says with ids from the
    // thickness, the calls as asked; mark-up factors by (system, junctions), a throwing factor
    // query when FactorError is set; the stored additional items of every order.
    bool CompatBeads = true;
    struct CompatBeadCall {
        int32_t Thickness, Style, ColorId, ProfSys, WinType, ProfType;
        bool operator==(const CompatBeadCall &) const = default;
    };
    std::vector<CompatBeadCall> CompatBeadCalls;
    std::optional<TBeadChoice> SelectShtapikCompat(int32_t thickness, int32_t style, int32_t colorId, int32_t profSys,
                                                   int32_t winType, int32_t profType) override
    {
        CompatBeadCalls.push_back({thickness, style, colorId, profSys, winType, profType});
        if (!CompatBeads)
            return std::nullopt;
        return TBeadChoice{.ShtapId = 3000 + thickness, .RezId = 4000 + thickness};
    }
    std::map<std::pair<int32_t, int32_t>, double> Factors;
    bool FactorError = false;
    std::optional<double> ShprosPriceFactorRow(int32_t shSys, int32_t junctions) override
    {
        if (FactorError)
            throw std::runtime_error("price base lost");
        const auto found = Factors.find({shSys, junctions});
        return found == Factors.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::vector<TStoredDop> Dops;
    std::vector<std::pair<int32_t, QString>> DopCalls;
    std::vector<TStoredDop> LoadDopRows(int32_t orderId, const QString &purpose) override
    {
        DopCalls.emplace_back(orderId, purpose);
        return Dops;
    }
    std::map<int32_t, int32_t> ValveColors; // VEVA_COLOR by valve profile
    std::optional<int32_t> ValveColor(int32_t profId) override
    {
        const auto found = ValveColors.find(profId);
        return found == ValveColors.end() ? std::nullopt : std::optional<int32_t>(found->second);
    }

    // ---- Bead styles by profile system (none for others); sandwich panels: a panel of every
    // width but NoSandwichWidth, whose profile is 5000 + width and whose codes and flags come
    // from SandwichCodes, with SandwichMsg as the note; the calls as asked (system, colour,
    // material, width, colour text).
    std::map<int32_t, std::vector<int32_t>> ShtapStyles;
    std::vector<int32_t> GetShtapStyles(int32_t profSys) override { return ShtapStyles[profSys]; }
    int32_t NoSandwichWidth = -1;
    QString SandwichMsg;
    std::array<int32_t, 3> SandwichCodes{}; // inner, outer, flags
    struct SandwichCall {
        int32_t ProfSys, ColorId;
        char Material;
        int32_t Width;
        QString ColorText;
    };
    std::vector<SandwichCall> SandwichCalls;
    bool SelectSandwich(int32_t profSys, int32_t colorId, QString &msg, int32_t &width, int32_t &innerCode,
                        int32_t &outerCode, int32_t &flags, int32_t &sandProfId, char material, const TWoodColors &,
                        int32_t panelWidth, const QString &colorText) override;
};

TProfileRecord Profile(int32_t id, double gabar, double w2, char zt, int32_t colorId = 0);
// The lookup's only profile 101, 80 wide with W2 10, white and without milling, known by id with
// its colour: what the rebuild of a construction by an undo reads.
void UseWhiteProfile(FakeProfileLookup &lookup, char zt);

// The profile-system rules of a test, installed while they live: they pass unless told to fail
// and keep the frames they checked.
class FakeRules final : public TChkConds, public TChkCond {
public:
    FakeRules() : previous_(ChkConds) { ChkConds = this; }
    ~FakeRules() override { ChkConds = previous_; }
    TChkCond &Get(int32_t) override { return *this; }
    bool CheckConstruction(TMainFrame *frame) override
    {
        Checked.push_back(frame);
        return Pass;
    }
    QVector<int32_t> GetParamValues(const QString &name) override { return Params.value(name); }

    bool Pass = true;
    std::vector<TMainFrame *> Checked;
    QMap<QString, QVector<int32_t>> Params; // the profile system's multi-valued parameters

private:
    TChkConds *previous_;
};

// A design window whose element list is a plain list of rows.
class FakeDesignWindow : public FakeWindowBase {
public:
    class Item final : public TListItem {
    public:
        FakeDesignWindow *Window = nullptr;
        TImpost *Bar = nullptr;
        QString Caption;
        QStringList Sub;
        void SetCaption(const QString &caption) override { Caption = caption; }
        QStringList SubItems() const override { return Sub; }
        void SetSubItems(const QStringList &subItems) override { Sub = subItems; }
        void Delete() override;
    };

    std::vector<std::unique_ptr<Item>> Items;
    TListItem *AddElementItem(TImpost *bar) override;
    Item *ItemOf(const TImpost *bar) const;
};

// A design window that keeps the hardware list items by sash and the lists it was given.
class FakeKitWindow final : public FakeDesignWindow {
public:
    struct Item {
        QString Text;
        bool Error = false;
    };
    void SetFurInfoItem(TMainFrame *sash, const QString &text, bool error) override { Items[sash] = {text, error}; }
    void RemoveFurInfoItem(TMainFrame *sash) override { Items.erase(sash); }
    void SetFittingsLists(const QList<TFurInfoLine> &nets) override { Nets = nets; }
    void AddSashListItem(const QString &text, TMainFrame *sash) override { SashList.append({text, sash}); }

    std::map<TMainFrame *, Item> Items;
    QList<TFurInfoLine> Nets;
    QList<TFurInfoLine> SashList;
};

// Stores the bar's key (kind Bar) switched off in its frame.
inline void SwitchOffBar(TImpost &bar)
{
    bar.Owner->Overrides.push_back({.Frame = bar.Owner,
                                    .Owner = &bar,
                                    .ElemId = static_cast<int32_t>(bar.Owner->Bars.indexOf(&bar)),
                                    .Kind = WorkElemKind::Bar,
                                    .Excluded = 1});
}
// An outer frame with two sashes, the first holding a sash of its own, all on the fake hardware;
// shown, every frame has the window as its owner.
struct KitTree {
    FakeHardwareLookup Hardware;
    FakeKitWindow Window;
    TMainFrame Root;
    TMainFrame *First = nullptr;
    TMainFrame *Inner = nullptr;
    TMainFrame *Second = nullptr;

    KitTree()
    {
        Root.FurDM = &Hardware;
        First = AddSash(Root, TFrameKind::TurnL);
        Inner = AddSash(*First, TFrameKind::TurnR);
        Second = AddSash(Root, TFrameKind::TurnR);
    }
    TMainFrame *AddSash(TMainFrame &parent, TFrameKind kind)
    {
        TMainFrame *sash = parent.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &parent;
        sash->KindCode = kind;
        sash->FurDM = &Hardware;
        return sash;
    }
    void Show()
    {
        for (TMainFrame *frame : {&Root, First, Inner, Second})
            frame->OwnerForm = &Window;
    }
};

// The outer bars of a frame made from a rectangle, told apart by where their middles lie; the
// first one found on a tie.
struct FrameSides {
    TImpost *Top = nullptr;
    TImpost *Bottom = nullptr;
    TImpost *Left = nullptr;
    TImpost *Right = nullptr;
};
FrameSides SidesOf(const TMainFrame &frame);

// Puts a straight bar's axis and outline corners; the midpoint follows the axis.
void SetStraight(TImpost &bar, TGeoPoint b, TGeoPoint e, TGeoPoint b1, TGeoPoint b2, TGeoPoint e1, TGeoPoint e2);

// A 1000 x 600 frame of four mitred frame bars 60 wide, drawn at 1 mm per unit, with a vertical
// mullion at x = 500 between the top and the bottom bar. The ring runs left, bottom, right, top;
// each bar's b1-e2 side is the outer one.
struct RectangleFrame {
    // Makes the frame's bars; by default plain bars by profile.
    using BarMaker = std::function<std::unique_ptr<TImpost>(TMainFrame *owner, uint8_t profType)>;

    BarMaker MakeBar;
    FakeProfileLookup Lookup;
    TMainFrame Frame;
    TImpost *Left = nullptr;
    TImpost *Bottom = nullptr;
    TImpost *Right = nullptr;
    TImpost *Top = nullptr;
    TImpost *Mullion = nullptr;

    explicit RectangleFrame(BarMaker makeBar = {});
    // A horizontal impost at height y from the mullion's left side to the left frame bar
    // (its b at the left bar), or from the mullion to the right frame bar (its b at the mullion).
    TImpost *AddTransom(double y, bool leftOfMullion);
    TImpost *AddBar(TBarKind kind);
    // An opening of the frame on those bar corners.
    TPlane *AddOpening(std::initializer_list<TGeoPoint *> corners);
    // A sash of the frame filling the opening: its own plane a copy of it.
    TMainFrame *FillWithSash(const TPlane *opening);
    // Two sashes whose bars rest on the top bar (index 3, horizontal): the second sash's bottom
    // bar first, then the first sash's top bar, which lies on the top bar's side. The first sash.
    TMainFrame *AddSashesOnTop();
};

// A valve of the arguments without measuring it: its bar, the carrier it is measured along and its
// offset, an empty rectangle.
std::unique_ptr<TVentValve> UnmeasuredValve(const TVentValveArgs &args);

// A bar without hand-set corners whose outer end points are its axis ends: the outline rules
// that another part of the bar class gives, in their plainest form.
class PlainBar : public TImpost {
public:
    PlainBar(TMainFrame *owner, uint8_t profType) : TImpost(owner, profType, 1, 0) {}
    static std::unique_ptr<TImpost> Make(TMainFrame *owner, uint8_t profType)
    {
        return std::make_unique<PlainBar>(owner, profType);
    }
    bool JoinEndAtCorner(const TGeoPoint *) override { return false; }
    TGeoPoint GetEndExtent(bool atBegin) override { return atBegin ? b : e; }
};

// An arc of the circle about centre from start to end, the shorter way.
std::unique_ptr<TGeoArc> ArcOf(TGeoPoint centre, Extended radius, TGeoPoint start, TGeoPoint end);
// Makes the bar an arc from b to e through the point; false when no circle fits.
bool MakeArc(TImpost &bar, TGeoPoint b, TGeoPoint e, TGeoPoint through);
// The upper crossing (smaller y) of the vertical line x with the circle about c of radius r.
TGeoPoint Upper(TGeoPoint c, double r, double x);

// A shape plug-in's contour of an arch over a sill: from (0, 300) along the arc about (500, 700)
// to (1000, 300), and straight back.
TShapeContour ArchOverSillContour();

// Two posts at x = 30 and x = 970 from the sill (y = 570) up to y = 300, an arch through their
// tops about (500, 700), and the sill; plain bars 60 wide with W2 10. The ring runs up the left
// post, over the arch, down the right post and back along the sill: every e1-b2 side is outside.
struct ArchFrame {
    FakeProfileLookup Lookup;
    TMainFrame Frame;
    TImpost *LeftPost, *Arch, *RightPost, *Sill;
    const TGeoPoint Centre{500, 700};
    double R = 0;

    ArchFrame();
    TImpost *Add(TBarKind kind);
    void JoinAll();
    // The arch's outline arcs through its joined corners: b1-e2 inside, e1-b2 outside.
    void BuildArchOutline();
};

// The reference data of the frame constructors: the global modules point at a fake whose frame
// profile is 80 wide with W2 10 (T section) while the fixture lives.
struct GlobalProfiles {
    FakeProfileLookup Lookup;
    GlobalProfiles()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        GlobalDataModules.OVBase = &Lookup;
    }
    ~GlobalProfiles() { GlobalDataModules.OVBase = nullptr; }
};
