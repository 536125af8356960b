#pragma once
#include <cstdint>

namespace vh::db {
class DbDataSet;
}

// The colour module as the reference data module and the construction model ask it. The colour
// module implements it; tests use small fakes.
class TColorLookup {
public:
    virtual ~TColorLookup() = default;
    // The inner, outer and body simple colours and the sides of a colour; all 0 for a colour
    // that does not exist.
    virtual void GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) = 0;
    // The colour made of exactly these parts (a body of 0 is not an empty body), -1 when none.
    virtual int32_t FindColor(int32_t sides, int32_t extr, int32_t body, int32_t intr) = 0;
    // The colour of lowest id with these sides and outer part, -1 when none.
    virtual int32_t FindColorBySidesExtr(int32_t sides, int32_t extr) = 0;
    // The colour of lowest id whose inner and outer parts are both the component; 0 when none.
    virtual int32_t GetSameSidesColor(int32_t compon) = 0;
    // The default colour of new constructions: the first white colour whose body, inner and
    // outer parts are one simple colour; -1 when there is none.
    virtual int32_t GetWhiteColor() = 0;
    // The colours of a profile system (parameters PROF_SYS, MAIN "Y" or "N", SIDES; fields ID, DESCR).
    virtual vh::db::DbDataSet &Colors() = 0;
    // A colour's name and the RGB of its inner and outer parts (parameter ID; fields DESCR, RGB_I,
    // RGB_E); a row for every colour that exists, none for an unknown one.
    virtual vh::db::DbDataSet &ColorInfo() = 0;
};
