#pragma once
#include <QString>
#include <cstdint>

// The designer's system parameters: process-wide values named after their database parameter.
// TOVBase::LoadParams fills them at start-up and again when the caches are cleared; every designer
// module reads them directly. Until the first load they hold 0, off and empty.

// Screws of a bar's reinforcement (mm).
extern double VNT_MINDST;
extern double VNT_ENDDST;
extern double VNT_MXDSTW; // largest spacing, uncoloured and unpainted bars; at least 200
extern double VNT_MXDSTC; // largest spacing otherwise; at least 200
extern double MECH_SOED;
extern double BURN;       // default weld allowance
extern double GLAS_DELTA; // default glass allowance of a profile system
// Length limits of standard production.
extern int32_t LN_BOX_MIN;
extern int32_t LN_BOX_MAX;
extern int32_t LN_IMP_MIN;
extern int32_t LN_IMP_MAX;
extern int32_t LN_TRN_MIN;
extern int32_t LN_TRN_MAX;
extern int32_t MN_SHTULP;
extern int32_t SHOW_ART;
extern int32_t LN_IRSTEP;
extern int32_t PRG_IN;
extern int32_t LN_IRN_TRN;
extern int32_t LN_IRN_RAM;
extern int32_t LN_IRN_DOR;
extern int32_t UG_OPN_TRN;
extern int32_t LN_ARCDELT;
extern int32_t LN_DWOPRGH;
extern uint8_t FO_FULLINF;
// Wooden constructions (mm).
extern double W_FRZDPT1;
extern double W_FRZDPT2;
extern double W_FRZDPT3;
extern double W_AXR_H;
extern double W_AXR_W;
extern uint8_t SV_GL_PROV;
extern uint8_t FS_PRG_MIL;
extern double LN_PVT_DLT;
extern uint8_t PRC_L_OST;
extern uint8_t NSTND_KRS;
extern uint8_t CHK_READY;
extern uint8_t CHK_SEE;
extern int32_t CNG_NORD;
extern uint8_t PRN_AL_GLS;
extern uint8_t NS_KOS;
extern uint8_t NS_ARC;
extern double WD_IWIDTH;
// Wood-aluminium constructions (mm).
extern double WA_S_STP;
extern double WA_I_STPV;
extern double WA_I_STPH;
extern double WA_R_STP;
extern double WA_OTSTUP;
// Wooden arches (mm).
extern double WARC_FREZ;
extern double WARC_SHTP;
extern double WARC_TECH;
extern double WARC_MARG;
extern uint8_t SHT_KOS_EN;
extern int32_t WD_CL_PERS;
extern double GLS_WGHT;
extern double WD_FLS_SZ;
extern double FLS_SZ;
extern uint8_t NEED_FIELD;
extern uint8_t VDTV_SET; // drips: on only when their tables exist
extern uint8_t NAC_IZD;
extern int32_t MODE_DNP;
extern uint8_t DOORBOX_RV;

// Synchronisation settings, from SYNC_MODE and SYNC_URL: requests go out only while SyncMode is
// not 0, to the server at SyncUrl.
extern int32_t SyncMode;
extern QString SyncUrl;
