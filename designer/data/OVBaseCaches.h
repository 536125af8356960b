#pragma once
#include "designer/core/IdTextList.h"
#include "designer/core/ProfileRecord.h"
#include "designer/data/VHHash.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

// The reference data module's caches of profiles, profile systems, colour lists and
// reinforcement. Each lives in one global table that the main window creates and destroys; a
// table is filled lazily and emptied only as a whole ("Очистить кэш").

// A profile: its record with the texts and the glass allowance read alongside. Key: Prof.ID.
struct TProfHashElem {
    TProfileRecord Prof;
    QString DESCR;
    QString COLOR;
    QString ART;  // right-trimmed
    QString PURP; // right-trimmed; empty unless 1 to 4 characters
    double P_GLASS_DELTA = 0;
    uint8_t HasGlassDelta = 0; // 1 when the profile has P_GLASS_DELTA
};

// A profile system. Key: id.
struct TProfSysHashElem {
    int32_t id = 0;
    int32_t ConstrPrm = 0;   // CONSTR_PRM
    double GlassDelta = 0;   // GLS_DELTA, or GLAS_DELTA as it was when the element was made
};

// The colours of a profile system for one sides mode. Key: ProfSys, MainColors and SIDES.
struct TColorHashElem {
    int32_t ProfSys = 0;
    uint8_t MainColors = 0;
    int32_t SIDES = 0;
    TIdTextList Colors;
};

// The reinforcement rows of a profile. Key: ProfId.
struct TIrnHashElem {
    int32_t ProfId = 0;
    int32_t IRON_ID = 0;  // of the first row
    QByteArray Rows;      // the rows in the in-memory dataset's stream form
};

using TProfHash = VHHash::THash<TProfHashElem>;
using TProfSysHash = VHHash::THash<TProfSysHashElem>;
using TColorHash = VHHash::THash<TColorHashElem>;
using TIrnHash = VHHash::THash<TIrnHashElem>;

// New empty tables with the bucket counts and keys of their element types.
std::unique_ptr<TProfHash> NewProfHash();
std::unique_ptr<TProfSysHash> NewProfSysHash();
std::unique_ptr<TColorHash> NewColorHash();
std::unique_ptr<TIrnHash> NewIrnHash();

// The global tables; none until the main window creates them.
extern TProfHash *ProfHash;
extern TProfSysHash *ProfSysHash;
extern TColorHash *ColorHash;
extern TIrnHash *IrnHash;

// The table a lookup needs; using one before the main window created it is a programming error.
template <typename T>
VHHash::THash<T> &CacheOf(VHHash::THash<T> *table)
{
    if (!table)
        throw std::logic_error("the reference data caches are not created");
    return *table;
}
