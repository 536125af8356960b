#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/GlassUnitSave.h"
#include "designer/core/ProfileRecord.h"
#include "designer/core/ShprosRecords.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One item attached to a profile or component (a row of its reinforcement and parts list).
struct TIronRow {
    int32_t IronId = 0; // the attached item
    double Cnt = 0;     // how many of it
    QString Purp{};     // its purpose code
    int32_t ColorId = 0;
};

// A compatibility row as a bar takes its profile from it: the profile's record and the row's
// description.
struct TCompatRow {
    TProfileRecord Prof;
    QString Descr;
};

// The profile and profile-system lookups of the reference data module as the construction model
// uses them. The reference data module implements it; model tests use small fakes.
class TProfileLookup {
public:
    virtual ~TProfileLookup() = default;

    // Opens the compatibility list of (system, window type, profile type, colour) and stands on
    // its first row, or on the row of locateId when that is neither 0 nor -1. With report set, an
    // empty list is reported to the user. True when the list has rows.
    virtual bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                                  int32_t colorId, int32_t winType) = 0;
    // The same list opened for the element menu's profile replacement.
    virtual bool OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                                    int32_t colorId, int32_t winType) = 0;
    // Whether the list of the window and profile type has the colour (with byParts the colour
    // seen from the other side); the list then stands on that row. Reports a missing colour
    // when asked to.
    virtual bool CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts, int32_t colorId,
                                    int32_t winType) = 0;
    // Moves the compatibility list to its next row; false past its last row.
    virtual bool NextCompatRow() = 0;
    // Fills the record from the current row of the compatibility list.
    virtual void GetProfileParamsShort(TProfileRecord &record) = 0;
    // From the current row on, finds the first row with section letter zt whose colour fits
    // (any colour for -1) and fills the record from it; false, at the list's end, when none.
    virtual bool GetProfileParams(TProfileRecord &record, char zt, bool byParts, int32_t colorId) = 0;
    // The description of a profile; copies its record into the caller's record. Id -1 gives "-"
    // and sets only the record's id to -1.
    virtual QString GetProfDescr(int32_t profId, TProfileRecord &record) = 0;
    // The threshold construction variant of a profile system.
    virtual int32_t GetSysConstruct(int32_t profSys) = 0;
    // The wood depth (WD_W, mm) of a profile system; 0 when the system has no row.
    virtual int32_t GetSysDepth(int32_t profSys) = 0;
    // How much the profile grows at a weld whose corner has that angle (degrees), in mm.
    virtual double GetWeldDelta(int32_t profId, double angle) = 0;
    // The glass allowance in mm: the profile's own, else that of its system; 0 for profile -1.
    virtual double GetGlassDelta(int32_t profSys, int32_t profId) = 0;
    // The short (abbreviations) or full text of a glass unit.
    virtual QString GlassDescription(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                                     const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2], bool full) = 0;
    // The text of a sandwich filling from the panel data its descriptor keeps.
    virtual QString GetSandwichDescr(int32_t profId, int32_t thickness, bool withSizes, int32_t size1,
                                     int32_t size2) = 0;
    // The muntin profile among all muntin profiles (qrShAll); none when unknown.
    virtual std::optional<TShprosProfileRow> FindShprosProfile(int32_t profId) = 0;
    // The muntin profile in its system's profile list (qrShpros); none when the list lacks it.
    virtual std::optional<TShprosProfileRow> FindSystemShprosProfile(int32_t shSys, int32_t profId) = 0;
    // Every connector row of the muntin system (qrShJuncs), in the list's order.
    virtual std::vector<TShConnectorRow> ShprosConnectors(int32_t shSys) = 0;

    // ---- Attached items, colours and the current row, as the bars' profile assignment and
    // connector choice read them.
    // The first item attached to the profile or component of that purpose ("ALL": any) and
    // variant (a blank variant: rows without one); 0 when there is none.
    virtual int32_t FindIron(int32_t id, const QString &purpose, const QString &variant) = 0;
    // Every item FindIron chooses among, in list order; empty when there is none.
    virtual std::vector<TIronRow> FindIronRows(int32_t id, const QString &purpose, const QString &variant) = 0;
    // How many items of any purpose are attached to the article.
    virtual int32_t CountIron(int32_t articleId) = 0;
    // A colour's name and its inner RGB (red in the low byte). An unknown colour throws
    // std::runtime_error.
    virtual QString GetColorDescr(int32_t colorId, int32_t &innerRgb) = 0;
    // The name of the profile system among the systems of the material, as their lists show it;
    // empty when the material has no system of that id.
    virtual QString GetProfSysNameOf(const QString &material, int32_t profSys) = 0;
    // The description (DESCR) of the compatibility list's current row.
    virtual QString GetCompatDescr() = 0;
    // A profile's article (ART, right-trimmed), colour name (COLOR) and purpose code (PURP);
    // empty for -1 or a profile without a row.
    virtual QString GetProfArticle(int32_t profId) = 0;
    virtual QString GetProfColorName(int32_t profId) = 0;
    virtual QString GetProfPurpose(int32_t profId) = 0;
    // The unit letter of an element purpose (UNT): '1' pieces, 'M' metres, 'S' square metres;
    // none for an unknown purpose.
    virtual QChar GetPurposeUnit(const QString &code) = 0;
    // ---- The order's glass table.
    // Writes the glass-unit row (GLASSES_IU) with its archive; the row id. A database error
    // passes to the caller.
    virtual int32_t SaveGlass(const TGlassUnitSave &unit) = 0;
    // The stored glass unit of that id as a descriptor; the empty descriptor when there is none.
    virtual TGlassDescr LoadGlassDescr(int32_t id) = 0;
    // The supplier with the best priority that makes every pane and spacer of the unit; 0 for none.
    virtual int32_t FindGlassProvider(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                                      const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2]) = 0;

    // ---- A profile's own compatibility row, for replacing one profile by another in a tree.
    // The first compatibility row of the profile, whatever its system and types (in SRT order),
    // read by a statement of its own: the shared list keeps its query and its row. None when the
    // profile is in no list.
    virtual std::optional<TCompatRow> FindProfileCompatRow(int32_t profId) = 0;
    // The compatible profile of the type with the largest whole GABAR for the opening type and
    // colour; 0 when none is wider than 0.
    virtual int32_t GetWidestCompatProfile(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId) = 0;
};
