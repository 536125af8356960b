#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

class QImage;
class TDM;

// The handles module: a handle component's HANDLES row (type, double-sided flag, the user's picture
// PIC and the drawing's monochrome picture ICO), the profiles it fits (HandProf) and the colours an
// overlay suits (NaklColors). Reads in the main module's read transaction, writes in its write one.
class THanDM : public QObject {
    Q_OBJECT
public:
    explicit THanDM(TDM &dm, QObject *parent = nullptr);

    vh::db::QueryDataSet Handles, HandProf, NaklColors, HandleTypes, CheckHndl;
    TvhIBUpdateSQL HandlesU, HandProfU, NaklColorsU;

    // Whether the component has its HANDLES row; adding it (ID and COMPON_ID the component's) in
    // the write transaction, which the caller commits.
    bool HasHandle(int32_t componentId);
    void AddHandle(int32_t componentId);
    // The handle's row and the profiles offered for it.
    void OpenHandle(int32_t componentId);
    // The colours offered for an overlay.
    void OpenOverlay(int32_t componentId);

    // The current handle's picture or drawing stored (empty bytes: cleared) and committed; a failing
    // write is undone and goes on to the caller.
    void StorePicture(const QByteArray &bytes);
    void StoreDrawing(const QByteArray &bytes);
    // A pending edit of the handle posted and its change applied.
    void StoreHandle();

private:
    void StoreBlob(const char *column, const QByteArray &bytes);

    TDM &FDM;
};

// Why a picture cannot be a handle's drawing picture (32 wide, 96 high, one bit per pixel); empty
// when it can.
QString DrawingPictureProblem(const QImage &image);
// The drawing picture as a one-bit bitmap file.
QByteArray DrawingBitmap(const QImage &image);

extern THanDM *HanDM;
