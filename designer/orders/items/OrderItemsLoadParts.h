#pragma once
// What the two item loaders share: editing a line they added, its stored costs and hand-over
// sizes, the vent valves put back with their messages and the description of glass lines.
#include "designer/model/frame/MainFrame.h"
#include "platform/binary/Types.h"

#include <QString>
#include <functional>

class TOVBase;
class TSelDopsStore;
struct TGlassDescr;
namespace vh::db {
class DataSet;
}

inline const QString VentValvePurpose = QStringLiteral("VEVA");
// Glass units and filling panels: their lines carry a glass description.
inline bool IsGlassPurpose(const QString &purp)
{
    return purp.contains(QLatin1String("GLSP")) || purp.contains(QLatin1String("SAND"));
}

// Edits the line with that LOC_ID and posts it; nothing when there is no such line.
void EditLine(TSelDopsStore &store, int32_t locId, const std::function<void(vh::db::DataSet &)> &fill);
// The unit amounts times the count, exactly.
void SetStoredCosts(vh::db::DataSet &line, vh::Currency costZkup, vh::Currency costProd, int32_t count);
void SetTransfer(vh::db::DataSet &line, int32_t width, int32_t length, int32_t count);
// The frame's answer for the stored valve, after the message of a valve whose sash is gone or
// which overlaps another.
TMainFrame::TValveRestoreResult RestoreStoredValve(TMainFrame &frame, const TStoredDop &row);
// A glass line's purpose, article, description, paint and characteristic: a filling without a
// second spacer is a sandwich panel named by its panel article, its facings' codes in KRAS when
// its first spacer kind is set (offer files write both codes and a closing "@", the database
// leaves a code 0 empty); any other unit is described by its layers.
void DescribeGlassLine(TSelDopsStore &store, TOVBase &base, vh::db::DataSet &line, const TGlassDescr &glass,
                       bool offerForm);
