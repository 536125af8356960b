#pragma once
#include "designer/model/ProfSysParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

class TMainFrame;

// The condition groups a profile system may define, as bits of TChkCond::Groups, in the order the
// check runs them.
namespace ChkGroup {
constexpr int32_t Sashes = 1;
constexpr int32_t Imposts = 2;
constexpr int32_t FurnSystems = 4;
constexpr int32_t GlassUnits = 8;
constexpr int32_t Geometry = 16;
} // namespace ChkGroup

// The conditions of one profile system that a construction must satisfy: which condition groups
// the system defines (and the flags within each), and the tests of those groups. A parameter with
// the value 1 forbids, a missing one allows. Text values count as their number; a text that is no
// number neither forbids nor limits.
class TChkCond {
public:
    // The record of the profile system; its groups and masks are filled from the parameters.
    TChkCond(int32_t profSys, TProfSysParams *params);
    virtual ~TChkCond() = default;

    int32_t ProfSys = 0;
    int32_t Groups = 0; // the groups with at least one parameter
    int32_t Mask1 = 0;  // per group, the or of the flags of its parameters
    int32_t Mask2 = 0;
    int32_t Mask8 = 0;
    int32_t Mask16 = 0;
    int32_t Mask4 = 0;

    // The parameter's first value and its message; false, both unchanged, when it has none.
    bool GetParamValue(const QString &name, QVariant &value, QString &message) const;
    // Every value of the parameter as an integer, in stored order; texts that are no number are
    // left out. ("FURN_SYS_ENABLE": the hardware systems the profile system allows.)
    virtual QVector<int32_t> GetParamValues(const QString &name);
    bool ParamExists(const QString &name) const;
    // The name of the condition with that group and flag; false, and the name empty, for none.
    static bool FindCondName(int32_t group, int32_t flag, QString &name);
    // Groups and masks from the parameters the system defines.
    void Init();

    // Runs every group the system defines, in group order, and appends one reason (the message of
    // the condition that refused, possibly empty) per refusing group; true when none refused.
    bool Check(TMainFrame *frame, QStringList &reasons);
    // Check, and when it refuses the box "Запрет" with its reasons; true when the construction is
    // allowed.
    virtual bool CheckConstruction(TMainFrame *frame);

    // The group tests: true when the construction passes; reason takes the message of each
    // condition found defined on the way.
    bool CheckSashes(TMainFrame *frame, QString &reason);
    bool CheckImposts(TMainFrame *frame, QString &reason);
    bool CheckFurnSystems(TMainFrame *frame, QString &reason);
    bool CheckGlassUnits(TMainFrame *frame, QString &reason);
    bool CheckGeometry(TMainFrame *frame, QString &reason);

protected:
    // A record without parameters, for test doubles.
    TChkCond() = default;

private:
    // The named condition is defined and its value is 1.
    bool Forbids(const QString &name, QString &reason) const;
    // The named condition is defined and its value is a number that the measure exceeds
    // (maximum) or falls short of (minimum).
    bool ExceedsMax(const QString &name, double measure, QString &reason) const;
    bool FallsShortOfMin(const QString &name, double measure, QString &reason) const;

    TProfSysParams *Params = nullptr; // not owned; none: no parameters
};

// The condition records of the profile systems, one each, made on first use.
class TChkConds {
public:
    explicit TChkConds(TProfSysParams *params);
    virtual ~TChkConds();
    TChkConds(const TChkConds &) = delete;
    TChkConds &operator=(const TChkConds &) = delete;

    // The record of the profile system; never none.
    virtual TChkCond &Get(int32_t profSysId);

protected:
    // A list without parameters, for test doubles.
    TChkConds() = default;

private:
    TProfSysParams *Params = nullptr; // not owned
    std::vector<std::unique_ptr<TChkCond>> Items;
};

// The application's condition records; the start-up loader sets them.
extern TChkConds *ChkConds;

// The construction checked against the conditions of the frame's profile system; without the
// records there are no conditions to break.
bool CheckConstructionRules(TMainFrame *frame);
