/*
 * Holds the queries and updates behind the handle windows. Handles leads: opening it or moving in
 * it reopens HandProf for the current handle, while NaklColors is opened separately for an
 * overlay. Posted changes of profiles and colours are applied at once, but a change of Handles
 * waits until StoreHandle. Storing a picture calls that first, so the pending change is committed
 * together with the picture.
 */
#include "catalog/hardware/HanDM.h"

#include "catalog/data/CatalogDM.h"
#include "designer/data/DataSetSetup.h"

#include <QBuffer>
#include <QImage>

THanDM *HanDM = nullptr;

namespace {

using vh::db::Value;

} // namespace

THanDM::THanDM(TDM &dm, QObject *parent) : QObject(parent), FDM(dm)
{
    setObjectName(QStringLiteral("HanDM"));
    for (vh::db::QueryDataSet *ds : {&Handles, &HandProf, &NaklColors, &HandleTypes, &CheckHndl})
        ds->setParent(this);
    SetUpQuery(Handles, dm.TrR,
               QStringLiteral("select C.DESCR, C.ART, C.ID, H.PIC, H.TYP, H.DBLSIDE, H.ICO\n"
                              "from FUR_COMPONENTS C join HANDLES H on H.ID = C.ID where H.ID = :ID"));
    SetUpQuery(HandProf, dm.TrR, QStringLiteral("select * from HANDLE_PROF_S(:HANDLE)"));
    SetUpQuery(NaklColors, dm.TrR, QStringLiteral("select * from NAKLAD_COLORS_S(:NAKLAD)"));
    SetUpQuery(HandleTypes, dm.TrR, QStringLiteral("select * from FUR_HANDLE_TYPES order by TYP"));
    SetUpQuery(CheckHndl, dm.TrR, QStringLiteral("select * from HANDLES where ID = :ID"));

    // A handle shares its component's key, so :ID fills both ID and COMPON_ID.
    HandlesU.insertSql().setText(
        QStringLiteral("insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (:ID, :ID, :TYP, :DBLSIDE)"));
    HandlesU.modifySql().setText(
        QStringLiteral("update HANDLES set ID = :ID, TYP = :TYP, DBLSIDE = :DBLSIDE where ID = :OLD_ID"));
    HandlesU.deleteSql().setText(QStringLiteral("delete from HANDLES where ID = :OLD_ID"));
    // Only the modify text is set for profiles and colours: their rows are offered by a select
    // procedure, and a changed row is handed whole to the storing one.
    HandProfU.modifySql().setText(
        QStringLiteral("execute procedure HANDLE_PROF_IU(:ID, :ART, :DESCR, :COLOR, :COMPAT, :HAND_ID, :DEF)"));
    NaklColorsU.modifySql().setText(
        QStringLiteral("execute procedure NAKLAD_COLORS_IU(:ID, :COLOR, :COMPAT, :NAKLAD)"));
    for (auto [ds, u] :
         {std::pair{&Handles, &HandlesU}, std::pair{&HandProf, &HandProfU}, std::pair{&NaklColors, &NaklColorsU}}) {
        u->setParent(this);
        u->SetUpdateTransaction(&dm.TrW);
        ds->setCachedUpdates(true);
        ds->setUpdateObject(u);
    }
    // Handles is left out on purpose of this loop, as its edits are applied by StoreHandle.
    for (vh::db::QueryDataSet *ds : {&HandProf, &NaklColors}) {
        ds->afterPost = [](vh::db::DataSet &d) { d.applyUpdates(); };
        ds->afterDelete = ds->afterPost;
    }
    Handles.afterScroll = [this](vh::db::DataSet &d) {
        ReopenWith(HandProf, QStringLiteral("HANDLE"), d.fieldByName(QStringLiteral("ID")).value());
    };
    Handles.afterOpen = Handles.afterScroll;
    // The handlers must be in place by now, otherwise this first opening would not open HandProf.
    Handles.open();
    HandleTypes.open();
}

bool THanDM::HasHandle(int32_t componentId)
{
    CloseOnExit check(CheckHndl);
    ReopenWith(CheckHndl, QStringLiteral("ID"), Value(componentId));
    // The result is worked out before the guard above is destroyed, so the query is still open
    // when it is asked.
    return !CheckHndl.isEmpty();
}

void THanDM::AddHandle(int32_t componentId)
{
    vh::db::QueryDataSet add;
    SetUpQuery(add, FDM.TrW, QStringLiteral("insert into HANDLES (ID, COMPON_ID) values (:ID, :ID)"));
    add.setParam(QStringLiteral("ID"), Value(componentId));
    FDM.TrW.startIfNotActive();
    add.execSql();
}

void THanDM::OpenHandle(int32_t componentId) { ReopenWith(Handles, QStringLiteral("ID"), Value(componentId)); }

void THanDM::OpenOverlay(int32_t componentId) { ReopenWith(NaklColors, QStringLiteral("NAKLAD"), Value(componentId)); }

void THanDM::StoreBlob(const char *column, const QByteArray &bytes)
{
    if (!Handles.active() || Handles.isEmpty())
        return;
    // A pending edit is posted first; if that throws, the picture is not written either.
    StoreHandle();
    vh::db::QueryDataSet set;
    // A column name cannot be a query parameter, so it is put into the text; the two callers pass
    // the fixed names PIC and ICO. The parameter is called :PIC for both.
    SetUpQuery(set, FDM.TrW, QStringLiteral("update HANDLES set %1 = :PIC where ID = :ID").arg(QLatin1String(column)));
    // Empty bytes are stored as null, which is how a picture is cleared.
    set.setParam(QStringLiteral("PIC"), bytes.isEmpty() ? Value() : Value(bytes));
    set.setParam(QStringLiteral("ID"), Handles.fieldByName(QStringLiteral("ID")).value());
    FDM.RunUndoable([&] { set.execSql(); });
    FDM.TrW.commit();
}

void THanDM::StorePicture(const QByteArray &bytes) { StoreBlob("PIC", bytes); }

void THanDM::StoreDrawing(const QByteArray &bytes) { StoreBlob("ICO", bytes); }

void THanDM::StoreHandle()
{
    if (!Handles.active())
        return;
    // The change is applied in the write transaction but not committed here.
    Handles.post();
    if (Handles.updatesPending())
        Handles.applyUpdates();
}

QString DrawingPictureProblem(const QImage &image)
{
    // A null image measures 0 by 0, so a picture that could not be read is refused here with the
    // size message.
    if (image.width() != 32 || image.height() != 96)
        return QStringLiteral("Требуется размер рисунка 32x96 пикселей");
    if (image.depth() != 1)
        return QStringLiteral("Требуется черно-белый монохромный рисунок");
    return {};
}

QByteArray DrawingBitmap(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion also turns the other one-bit layout of QImage, with the lowest bit first,
    // into the usual one.
    image.convertToFormat(QImage::Format_Mono).save(&buffer, "BMP");
    return bytes;
}
