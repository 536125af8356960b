#pragma once
#include "designer/core/SystemParams.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

// How a parameter's text becomes its value. The empty text (a missing parameter) gives 0, off
// or empty, except for the inverted flag, which is then on.
enum class TParamKind : uint8_t {
    Real,            // a number with a decimal comma or point; 0 when it is none
    Integer,         // the leading integer (optional blanks and sign, then digits); 0 when none
    Flag,            // 1 exactly for the text "1"
    InvertedFlag,    // 0 exactly for the text "1"
    FlagFromInteger, // 1 when the leading integer is 1
    Text,
};

// What the reader checks after storing a value.
enum class TParamCheck : uint8_t {
    None,
    AtLeast200, // a smaller value is reported and kept
    DripTables, // the flag stays on only while the drip tables exist
};

struct TSysParamDef {
    const char *Name;
    TParamKind Kind;
    bool Required; // a missing one is reported unless the module is silent
    std::variant<double *, int32_t *, uint8_t *, QString *> Target;
    TParamCheck Check = TParamCheck::None;
};

// The parameters that LoadParams reads, in reading order.
const std::vector<TSysParamDef> &SysParamDefs();

double ParamToReal(const QString &text);
int32_t ParamToInteger(const QString &text);
// Converts the text by the parameter's kind and stores it in its variable.
void StoreSysParam(const TSysParamDef &def, const QString &text);

// Whether the tables of the drip pages (VODOTL_COMP, VODOTL_GRP, VODOTL_PIC, DOPS_OTLV) exist,
// asked in that order; the first missing one ends the lookups.
bool DripTablesExist(const std::function<bool(const QString &table)> &tableExists);
