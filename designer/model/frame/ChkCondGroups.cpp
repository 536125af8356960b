// The five condition groups of a profile system run against a construction.
#include "designer/model/frame/ConstructionCheck.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// The group-1 flag of the construction's product kind; 0 for none.
int32_t KindFlag(TOpeningType kind)
{
    switch (kind) {
    case TOpeningType::WindowSash:
        return 8;
    case TOpeningType::BalconyDoor:
        return 16;
    case TOpeningType::LightDoor:
        return 32;
    case TOpeningType::EntranceDoor:
        return 64;
    default:
        return 0;
    }
}

// The group-1 flag of a sash's opening type; 0 for the kinds without conditions.
int32_t OpeningFlag(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::TurnL:
    case TFrameKind::TurnR:
        return 1;
    case TFrameKind::TiltTurnL:
    case TFrameKind::TiltTurnR:
        return 3;
    case TFrameKind::StulpR:
    case TFrameKind::StulpL:
        return 1024;
    case TFrameKind::Transom:
    case TFrameKind::TopHung:
        return 2;
    case TFrameKind::Sliding1:
    case TFrameKind::Sliding2:
        return 4;
    default:
        return 0;
    }
}

// The group-16 flag of an opening's shape: rectangular, arched, anything else.
int32_t ShapeFlag(const TPlane &plane)
{
    switch (plane.ShapeKind()) {
    case 1:
        return 1;
    case 2:
        return 4;
    default:
        return 8;
    }
}

// The condition of the group and flag, empty when the table has none.
QString CondName(int32_t group, int32_t flag)
{
    QString name;
    TChkCond::FindCondName(group, flag, name);
    return name;
}

} // namespace

bool TChkCond::CheckSashes(TMainFrame *frame, QString &reason)
{
    const int32_t kind = KindFlag(frame->OpeningType);
    QList<TMainFrame *> sashes;
    frame->CollectAllSashes(sashes);
    for (TMainFrame *sash : sashes) {
        if (kind != 0 && Forbids(CondName(ChkGroup::Sashes, kind), reason))
            return false;
        if (const int32_t opening = OpeningFlag(sash->KindCode); opening != 0) {
            const QString name = CondName(ChkGroup::Sashes, opening + kind);
            if (!name.isEmpty() && Forbids(name, reason))
                return false;
        }
        // The sizes are compared as single-precision numbers: width along the bottom, height
        // along the handle side.
        TSashExtents extents;
        sash->GetExtents(extents, 2);
        const float width = static_cast<float>(extents.Bottom);
        const float height = static_cast<float>(extents.HandleSide);
        const float area = width * height;
        const struct {
            int32_t Flag;
            double Measure;
            bool Minimum;
        } limits[] = {
            {256 + kind, width, false}, {512 + kind, height, false}, {128, area, false},
            {2048 + kind, width, true}, {4096 + kind, height, true},
        };
        for (const auto &limit : limits) {
            const QString name = CondName(ChkGroup::Sashes, limit.Flag);
            if (name.isEmpty())
                continue;
            if (limit.Minimum ? FallsShortOfMin(name, limit.Measure, reason) : ExceedsMax(name, limit.Measure, reason))
                return false;
        }
    }
    return true;
}

bool TChkCond::CheckImposts(TMainFrame *frame, QString &reason)
{
    QList<TImpost *> imposts;
    frame->CollectBarsOfKind(imposts, TBarKind::Impost);
    for (const TImpost *bar : imposts)
        if (ExceedsMax(QStringLiteral("PROF_SZ_IMPOST"), bar->GetStoredLength(), reason))
            return false;
    return !(Forbids(QStringLiteral("PROF_LAMIN_KRAS"), reason) && frame->PaintParam != 0);
}

// Without FURN_SYS_ENABLE values every hardware system is allowed; one that is not among them
// refuses without a message. A system among the FURN_SYS_DISABLE values refuses with that
// parameter's message.
bool TChkCond::CheckFurnSystems(TMainFrame *frame, QString &reason)
{
    const QVector<int32_t> enabled = GetParamValues(QStringLiteral("FURN_SYS_ENABLE"));
    const QVector<int32_t> disabled = GetParamValues(QStringLiteral("FURN_SYS_DISABLE"));
    QList<int32_t> systems;
    frame->CollectFurnitureSystems(systems);
    for (const int32_t system : systems) {
        if (!enabled.isEmpty() && !enabled.contains(system))
            return false;
        if (disabled.contains(system)) {
            QVariant value;
            GetParamValue(QStringLiteral("FURN_SYS_DISABLE"), value, reason);
            return false;
        }
    }
    return true;
}

bool TChkCond::CheckGlassUnits(TMainFrame *frame, QString &reason)
{
    QList<TPlane *> planes;
    frame->CollectPlainPlanes(planes);
    for (const TPlane *plane : planes)
        if (ExceedsMax(QStringLiteral("PACK_SZ_SQUARE"), static_cast<double>(plane->GlassArea()), reason))
            return false;
    return true;
}

// GEOM_TRAP takes part in the groups but never refuses: no shape is classed under its flag.
bool TChkCond::CheckGeometry(TMainFrame *frame, QString &reason)
{
    QList<TPlane *> planes;
    frame->CollectPlainPlanes(planes);
    int32_t shapes = 0;
    for (const TPlane *plane : planes)
        shapes |= ShapeFlag(*plane);
    for (const int32_t flag : {1, 2, 4, 8})
        if ((shapes & flag) && Forbids(CondName(ChkGroup::Geometry, flag), reason))
            return false;
    return true;
}
