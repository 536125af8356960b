#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>

#include "designer/core/ColorLookup.h"
#include "designer/core/IdTextList.h"
#include "platform/dataset/DbDataSet.h"

class TOVBase;

// The colour module: the parts of a colour, the colour of given parts, colour names, the bead
// colours of a profile system and the white colour. Its queries read in the reference data
// module's read transaction; each operation closes its query again before it returns, except the
// two lists the reference data module opens itself. Its state is the cached white colour and the
// parts of the colours asked for, kept until the reference data module's caches are cleared.
class TColorDM : public QObject, public TColorLookup {
    Q_OBJECT
public:
    // Puts the queries on the program-wide reference data module, when there is one.
    explicit TColorDM(QObject *parent = nullptr);

    // Puts the queries on the reference data module's connection and read transaction.
    void BindReferenceData(TOVBase &base);

    // TColorLookup
    // Every bar of a construction asks for its colour's parts while it is priced: read once per colour.
    void GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) override;
    int32_t FindColor(int32_t sides, int32_t extr, int32_t body, int32_t intr) override;
    int32_t FindColorBySidesExtr(int32_t sides, int32_t extr) override;
    int32_t GetSameSidesColor(int32_t compon) override;
    // Cached once found; while there is none every call asks again.
    int32_t GetWhiteColor() override;
    vh::db::DbDataSet &Colors() override { return ColorsQry; }
    vh::db::DbDataSet &ColorInfo() override { return ColorInfoQry; }

    // DESCR of a colour; empty when it does not exist.
    QString GetColorName(int32_t colorId);
    // DESCR of a colour whose inner and outer simple colours both exist; empty otherwise.
    QString GetColorInfoName(int32_t colorId);
    // Appends the bead colours of a profile system, bead style and glass thickness: the outer
    // part's name with the colour's id.
    void FillShtapColors(int32_t profSys, int32_t style, int32_t size, TIdTextList &list);
    // The outer part's name of a bead profile's colour; empty when none.
    QString GetBeadColorName(int32_t shtapId);

    vh::db::QueryDataSet ColorsQry;        // colours of a system (PROF_SYS, MAIN, SIDES)
    vh::db::QueryDataSet ColorInfoQry;     // DESCR, RGB_I, RGB_E and the part ids of a colour (ID)
    vh::db::QueryDataSet ColorCompon;      // a colour (ID)
    vh::db::QueryDataSet Col2Sides;        // colours of one part inside and out (COMPON)
    vh::db::QueryDataSet Color4Compon;     // the colour of four values (sides, intr, extr, body)
    vh::db::QueryDataSet ColorSidesExtr;   // colours of sides and outer part (sides, extr)
    vh::db::QueryDataSet ColorByID;        // a colour (id)
    vh::db::QueryDataSet ShtapColorsStyle; // bead colours (PROF_SYS, STYLE, SZ)
    vh::db::QueryDataSet qrGetWhiteClr;    // white colours of one part
    vh::db::QueryDataSet ShtapColor;       // the colour of a bead profile (ID_SHTP)

private:
    // The first row's ID of a query whose parameters are set; fallback when it has no row.
    static int32_t FirstId(vh::db::QueryDataSet &query, int32_t fallback);

    struct TColorParts {
        int32_t Intr = 0, Sides = 0, Body = 0, Extr = 0;
    };
    QHash<int32_t, TColorParts> FParts;
    QMetaObject::Connection FCachesCleared;
    int32_t FWhiteColor = -1;
};

// The colour module of the running designer; the start-up loader creates it after the hardware
// module.
extern TColorDM *ColorDM;
