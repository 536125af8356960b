#pragma once
#include <cstdint>

// One profile's data as the reference data module fills it from PROFILE_INFO or from a row of
// the compatibility list: the head of the profile cache element, of which every bar and every
// frame keeps a copy. Sizes are millimetres. A plain value, zero when nothing was loaded.
struct TProfileRecord {
    int32_t ID = 0; // PROFILE.ID; -1 means no profile
    double GABAR = 0; // overall size
    double W1 = 0;
    double W2 = 0;
    double W3 = 0;
    char ZT = 0; // compatibility kind letter ('L', 'T', 'Z', ...)
    int32_t COLOR_ID = 0;
    double BURN = 0; // allowances
    double TECHN = 0;
    uint8_t NotMilled = 0; // 1 when MILL is neither "M" nor "C"
    uint8_t MilledC = 0;   // 1 when MILL is "C"
    char Units = 0;        // 'N' (UNITS 1), 'M' (1000), 'S' (any other non-zero), 0 (none)
    int32_t WD_PROF_BRUS = 0;
    int32_t DORM = 0;
    double ARM_GABAR = 0;
    float P_OUT_ANGLE = 0;
    float P_LAMIN_DELTA = 0;
    float P_LAMIN_NST_DELTA = 0;
    float P_PROF_HEIGHT = 0;
    float P_FALSH_DELTA = 0;
    uint8_t CONSTRUCT = 0;
    char Mat = 0; // material: 'P', 'W', 'V', 'A' or 0
    double UD_WEIGHT = 0;
    int32_t ZAGLEN = 0;
    uint8_t P_ARM_IN_SIZE = 0;
};
