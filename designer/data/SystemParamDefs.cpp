/*
 * Ties the name of each system parameter to the global variable that holds it, and turns the
 * parameter's text into that variable's value. The table gives every entry a kind, and
 * StoreSysParam uses that kind to choose both the conversion and the pointer type it takes from
 * Target. The table holds addresses, so storing through an entry changes the global itself.
 * Required and Check are only recorded here; acting on them is left to the code that walks the
 * table.
 */
#include "designer/data/SystemParamDefs.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <climits>

namespace {

constexpr bool Req = true;
constexpr bool Opt = false;

// The four builders below keep Kind and the pointer type in Target in step. StoreSysParam relies
// on this: std::get throws std::bad_variant_access when the variant holds another pointer type.
TSysParamDef real(const char *name, double &var, bool required, TParamCheck check = TParamCheck::None)
{
    return {name, TParamKind::Real, required, &var, check};
}

TSysParamDef integer(const char *name, int32_t &var, bool required)
{
    return {name, TParamKind::Integer, required, &var};
}

// Three kinds share the uint8_t target, so the kind is a parameter here. It must be Flag,
// InvertedFlag or FlagFromInteger; another one would compile and then throw when a value is
// stored.
TSysParamDef flag(const char *name, uint8_t &var, bool required, TParamKind kind = TParamKind::Flag,
                  TParamCheck check = TParamCheck::None)
{
    return {name, kind, required, &var, check};
}

TSysParamDef text(const char *name, QString &var, bool required)
{
    return {name, TParamKind::Text, required, &var};
}

} // namespace

const std::vector<TSysParamDef> &SysParamDefs()
{
    // Built once, on the first call, and shared by all later callers. The order of the entries is
    // part of the contract, as it is the reading order.
    static const std::vector<TSysParamDef> defs{
        real("VNT_MINDST", VNT_MINDST, Req),
        real("VNT_ENDDST", VNT_ENDDST, Req),
        real("VNT_MXDSTW", VNT_MXDSTW, Req, TParamCheck::AtLeast200),
        real("VNT_MXDSTC", VNT_MXDSTC, Req, TParamCheck::AtLeast200),
        real("MECH_SOED", MECH_SOED, Req),
        real("BURN", BURN, Req),
        real("GLAS_DELTA", GLAS_DELTA, Req),
        integer("LN_BOX_MIN", LN_BOX_MIN, Req),
        integer("LN_BOX_MAX", LN_BOX_MAX, Req),
        integer("LN_IMP_MIN", LN_IMP_MIN, Req),
        integer("LN_IMP_MAX", LN_IMP_MAX, Req),
        integer("LN_TRN_MIN", LN_TRN_MIN, Req),
        integer("LN_TRN_MAX", LN_TRN_MAX, Req),
        integer("MN_SHTULP", MN_SHTULP, Req),
        integer("SHOW_ART", SHOW_ART, Req),
        integer("LN_IRSTEP", LN_IRSTEP, Req),
        integer("PRG_IN", PRG_IN, Req),
        integer("LN_IRN_TRN", LN_IRN_TRN, Req),
        integer("LN_IRN_RAM", LN_IRN_RAM, Req),
        integer("LN_IRN_DOR", LN_IRN_DOR, Req),
        integer("UG_OPN_TRN", UG_OPN_TRN, Req),
        integer("LN_ARCDELT", LN_ARCDELT, Req),
        integer("LN_DWOPRGH", LN_DWOPRGH, Req),
        flag("FO_FULLINF", FO_FULLINF, Req, TParamKind::FlagFromInteger),
        real("W_FRZDPT1", W_FRZDPT1, Req),
        real("W_FRZDPT2", W_FRZDPT2, Req),
        real("W_FRZDPT3", W_FRZDPT3, Req),
        real("W_AXR_H", W_AXR_H, Req),
        real("W_AXR_W", W_AXR_W, Req),
        flag("SV_GL_PROV", SV_GL_PROV, Req),
        flag("FS_PRG_MIL", FS_PRG_MIL, Req, TParamKind::InvertedFlag),
        real("LN_PVT_DLT", LN_PVT_DLT, Req),
        flag("PRC_L_OST", PRC_L_OST, Req),
        flag("NSTND_KRS", NSTND_KRS, Req),
        flag("CHK_READY", CHK_READY, Req),
        flag("CHK_SEE", CHK_SEE, Opt),
        integer("CNG_NORD", CNG_NORD, Req),
        flag("PRN_AL_GLS", PRN_AL_GLS, Req),
        flag("NS_KOS", NS_KOS, Req),
        flag("NS_ARC", NS_ARC, Req),
        real("WD_IWIDTH", WD_IWIDTH, Req),
        real("WA_S_STP", WA_S_STP, Req),
        real("WA_I_STPV", WA_I_STPV, Req),
        real("WA_I_STPH", WA_I_STPH, Req),
        real("WA_R_STP", WA_R_STP, Req),
        real("WA_OTSTUP", WA_OTSTUP, Req),
        real("WARC_FREZ", WARC_FREZ, Req),
        real("WARC_SHTP", WARC_SHTP, Req),
        real("WARC_TECH", WARC_TECH, Req),
        real("WARC_MARG", WARC_MARG, Req),
        flag("SHT_KOS_EN", SHT_KOS_EN, Req),
        integer("WD_CL_PERS", WD_CL_PERS, Req),
        real("GLS_WGHT", GLS_WGHT, Req),
        real("WD_FLS_SZ", WD_FLS_SZ, Req),
        real("FLS_SZ", FLS_SZ, Req),
        flag("NEED_FIELD", NEED_FIELD, Opt),
        flag("VDTV_SET", VDTV_SET, Opt, TParamKind::Flag, TParamCheck::DripTables),
        flag("NAC_IZD", NAC_IZD, Opt),
        integer("MODE_DNP", MODE_DNP, Opt),
        flag("DOORBOX_RV", DOORBOX_RV, Opt),
        integer("SYNC_MODE", SyncMode, Opt),
        text("SYNC_URL", SyncUrl, Opt),
    };
    return defs;
}

double ParamToReal(const QString &text)
{
    // The catalog writes reals with the separator of whoever edited them, so both are accepted.
    const QChar separator = vh::text::decimalSeparator();
    QString t = text;
    // Both marks become the one that the parse expects: with a comma as separator, "12.5" and
    // "12,5" both arrive as "12,5".
    t.replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
    return static_cast<double>(vh::text::strToFloatDef(t, 0));
}

int32_t ParamToInteger(const QString &text)
{
    // Out of range the C run-time's conversion gives its nearest limit.
    const long value = vh::text::leadingInt(text);
    // The clamp matters where long has 64 bits: 3000000000 is stored as 2147483647, while a bare
    // cast would wrap to -1294967296.
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void StoreSysParam(const TSysParamDef &def, const QString &text)
{
    // An exact comparison: " 1" or "01" counts as off for Flag and as on for InvertedFlag.
    const bool one = text == QLatin1String("1");
    switch (def.Kind) {
    case TParamKind::Real: *std::get<double *>(def.Target) = ParamToReal(text); break;
    case TParamKind::Integer: *std::get<int32_t *>(def.Target) = ParamToInteger(text); break;
    case TParamKind::Flag: *std::get<uint8_t *>(def.Target) = one ? 1 : 0; break;
    case TParamKind::InvertedFlag: *std::get<uint8_t *>(def.Target) = one ? 0 : 1; break;
    // Goes through the leading integer, so "01" also switches it on, which the plain Flag would
    // not accept.
    case TParamKind::FlagFromInteger: *std::get<uint8_t *>(def.Target) = ParamToInteger(text) == 1 ? 1 : 0; break;
    case TParamKind::Text: *std::get<QString *>(def.Target) = text; break;
    }
}

bool DripTablesExist(const std::function<bool(const QString &table)> &tableExists)
{
    // With VODOTL_GRP missing the callback runs twice and the last two names are not asked.
    for (const char *table : {"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC", "DOPS_OTLV"})
        if (!tableExists(QString::fromLatin1(table)))
            return false;
    return true;
}
