#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/DescrSoedBlock.h"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class TCompatGrid;
class TOVBase;
struct TProfileRecord;

// The compatibility list of connecting and extension profiles: profile type 16, for windows.
constexpr int32_t SoedProfType = 16;
constexpr int32_t SoedWinType = 1;

// "Выбор соединителя/доборника": a connector composed of connecting or extension profiles of the
// window's system, each with a count, and where it lies against the dimension line it closes.
class TSoedAlignFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSoedAlignFrm(TOVBase &base, QWidget *parent = nullptr);

    // Opens the connector profiles of the system in the colour, standing on compatId (-1: none),
    // and keeps the unit normal of the line a–b; false, after the reference module's message,
    // when the system has none.
    bool Prepare(int32_t profSys, int32_t colorId, int32_t compatId, TGeoPoint a, TGeoPoint b);
    // Shows a connector's pieces, its offset and the normal of its axis.
    void LoadPieces(const std::vector<TDescrSoedBlock> &pieces, double offset, TGeoPoint normal);
    // One piece per row; none when the grid is empty, and then offsetDir and offset are left as
    // they were. Equal shifts give the offset 0 and the direction (0, 0); otherwise the offset is
    // half the total width less the left shift, in whole millimetres, and the direction the axis
    // the stored normal is parallel to, (0, 0) for a slanted one.
    std::vector<TDescrSoedBlock> GetPieces(TGeoPoint &offsetDir, double &offset) const;

    TCompatGrid *CompatGrid;
    QTableView *gdSoed;      // the compatible connector profiles, CompatGrid's
    QCheckBox *cbAllColors;  // Показать все цвета, CompatGrid's
    QCheckBox *cbBaseColors; // Только основные, CompatGrid's
    QTableWidget *SInfo;     // the pieces: description, count; column 1 keeps the profile record
    QMenu *DelMenu;
    QAction *N1;          // Редактировать
    QAction *N2;          // Удалить
    QSpinBox *LeftShift;  // Влево/вверх
    QSpinBox *RightShift; // Вправо/вниз
    QLabel *AllWidthT;
    QCheckBox *Lefted;   // все влево/ вверх
    QCheckBox *Centered; // по центру
    QCheckBox *Righted;  // все вправо/ вниз
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void tvSoedDblClick();
    void SInfoContextMenu(const QPoint &pos);
    void N1Click();
    void N2Click();
    void LeftShiftChange();
    void RightShiftChange();
    void AlignClick(QCheckBox *box, int32_t left, int32_t right);
    void btOKClick();

    // The profile record a row keeps; none for the empty first row.
    bool RowRecord(int row, TProfileRecord &record) const;
    // Sum of count × width over the rows with a record, except skipRow, truncated after each row.
    int32_t TotalWidth(int skipRow = -1) const;
    // A new last row, or the first when it is still empty.
    void AppendRow(const TProfileRecord &record, const QString &descr, int32_t count);
    // Asks the count of a profile of that width; none when cancelled.
    std::optional<int32_t> AskCount(double width);
    void ShowShifts(int32_t left, int32_t right, bool updateEditors);

    TOVBase &FBase;
    TGeoPoint FNormal;
    int32_t FAllWidth = 0;
    int FRow = -1; // the row of the last right click
    int32_t FLeftShift = 0;
    int32_t FRightShift = 0;
    bool FGuard = false; // one shift editor is writing the other
};
