#pragma once
#include <QStringList>
#include <cstdint>

class TMainFrame;

// The rules of one profile system that a construction must satisfy.
class TChkCond {
public:
    virtual ~TChkCond() = default;
    // Runs every condition group on the construction; on failure shows its own message
    // ("Запрет", "Данная конструкция не возможна для выбранной системы профиля!") and answers false.
    virtual bool CheckConstruction(TMainFrame *frame) = 0;
    // The values of a multi-valued parameter of the profile system ("FURN_SYS_ENABLE": the
    // hardware systems it allows), in stored order; empty when it has none.
    virtual QStringList GetParamValues(const QString &name) = 0;
};

// The list of construction checks, one per profile system.
class TChkConds {
public:
    virtual ~TChkConds() = default;
    // The check of the profile system, made and kept on first use.
    virtual TChkCond &Get(int32_t profSysId) = 0;
};

// The application's list of checks; the element dialogs module sets it at start-up.
extern TChkConds *ChkConds;

// The construction checked against the rules of the frame's profile system; without a list of
// checks there are no rules to break.
bool CheckConstructionRules(TMainFrame *frame);
