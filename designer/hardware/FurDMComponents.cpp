/*
 * Reads single properties of hardware components through caches. Each getter fills a key element,
 * looks for it, and on a miss completes the same element from a one-parameter query and hands it
 * to the cache. A component without a row is cached with the element's initial values, so the
 * query is not repeated for it. LoadHandleImage works differently: it takes the picture from the
 * Handles set that is already open.
 */
#include "designer/hardware/FurDM.h"

#include "designer/hardware/FurCaches.h"

#include <QImage>
#include <memory>

namespace {

// Runs a one-parameter lookup; false when it has no row. The query stays open for the caller.
bool OpenLookup(vh::db::QueryDataSet &query, const QString &param, const vh::db::Value &value)
{
    query.close();
    query.setParam(param, value);
    query.open();
    return !query.isEmpty();
}

} // namespace

// dblSide may be null if the caller needs only the type. The type is trimmed first and then cut to
// 8 characters.
QString TFurDM::GetHandleType(int32_t handleId, int32_t *dblSide)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<THndlTpHE>();
    elem->HandleId = handleId;
    const THndlTpHE *found = caches.HandleType.Find(elem.get());
    if (!found) {
        if (OpenLookup(HndlTpByID, QStringLiteral("ID"), handleId)) {
            elem->Typ = HndlTpByID.fieldByName(QStringLiteral("TYP")).asString().trimmed().left(8);
            elem->DblSide = HndlTpByID.fieldByName(QStringLiteral("DBLSIDE")).asInteger();
        }
        // The address is taken before release, which leaves elem null; reading through it
        // afterwards relies on the cache keeping this very object.
        found = elem.get();
        caches.HandleType.Insert(elem.release());
    }
    if (dblSide)
        *dblSide = found->DblSide;
    return found->Typ;
}

double TFurDM::GetMaterialFactor(int32_t componId, char material)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TMatKHE>();
    elem->ComponId = componId;
    elem->Material = material;
    const TMatKHE *found = caches.MaterialFactor.Find(elem.get());
    if (!found) {
        if (OpenLookup(FurMatK, QStringLiteral("ID"), componId)) {
            elem->P = FurMatK.fieldByName(QStringLiteral("P")).asFloat();
            elem->W = FurMatK.fieldByName(QStringLiteral("W")).asFloat();
            elem->A = FurMatK.fieldByName(QStringLiteral("A")).asFloat();
        }
        FurMatK.close();
        found = elem.get();
        caches.MaterialFactor.Insert(elem.release());
    }
    switch (material) {
    case 'A':
        return found->A;
    case 'P':
        return found->P;
    case 'W':
        return found->W;
    // A material other than 'A', 'P' or 'W' leaves the quantity as it is.
    default:
        return 1;
    }
}

QString TFurDM::GetFurPurp(int32_t componId)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TFurPurpHE>();
    elem->ComponId = componId;
    if (const TFurPurpHE *hit = caches.FurPurp.Find(elem.get()))
        return hit->Purp;
    if (OpenLookup(qFurPurp, QStringLiteral("id"), componId)) {
        const QString purp = qFurPurp.fieldByName(QStringLiteral("PURP")).asString();
        // Shorter values are treated as no purpose: "ABC" gives an empty string, "ABCDE" gives
        // "ABCD".
        if (purp.size() > 3)
            elem->Purp = purp.left(4);
    }
    qFurPurp.close();
    const QString purp = elem->Purp;
    caches.FurPurp.Insert(elem.release());
    return purp;
}

// Description and article share one entry, so asking for both costs one query. The reference
// points into the cache and lasts only as long as the entry, which is why the two getters return
// copies of the strings.
const TFurDescrHE &TFurDM::FurDescrElem(int32_t componId)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TFurDescrHE>();
    elem->ComponId = componId;
    if (const TFurDescrHE *hit = caches.FurDescr.Find(elem.get()))
        return *hit;
    if (OpenLookup(qFurDescr, QStringLiteral("id"), componId)) {
        elem->Descr = qFurDescr.fieldByName(QStringLiteral("DESCR")).asString();
        elem->Art = qFurDescr.fieldByName(QStringLiteral("ART")).asString();
    }
    qFurDescr.close();
    const TFurDescrHE *stored = elem.get();
    caches.FurDescr.Insert(elem.release());
    return *stored;
}

QString TFurDM::GetFurDescr(int32_t componId) { return FurDescrElem(componId).Descr; }

QString TFurDM::GetFurArt(int32_t componId) { return FurDescrElem(componId).Art; }

// False means no bitmap, no open rows, no such component, or a picture that is empty or cannot be
// decoded.
bool TFurDM::LoadHandleImage(QImage *bitmap, int32_t componId)
{
    if (!bitmap || !Handles.active() || Handles.isEmpty())
        return false;
    const auto current = [this] { return Handles.fieldByName(QStringLiteral("COMPON_ID")).asInteger(); };
    std::optional<vh::db::Bookmark> remembered;
    // The cursor is moved only if it stands on another component, and its place is remembered so
    // that the user's selection survives.
    if (current() != componId) {
        remembered = Handles.bookmark();
        Handles.locate(QStringLiteral("COMPON_ID"), vh::db::Value(componId));
    }
    bool loaded = false;
    // Checking the row again covers a failed locate: the picture of a different handle is never
    // loaded.
    if (current() == componId) {
        const QByteArray picture = Handles.fieldByName(QStringLiteral("ICO")).asBytes();
        loaded = !picture.isEmpty() && bitmap->loadFromData(picture);
    }
    if (remembered)
        Handles.gotoBookmark(*remembered);
    return loaded;
}
