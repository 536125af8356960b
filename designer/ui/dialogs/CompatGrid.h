#pragma once
#include <QFrame>
#include <cstdint>

class QCheckBox;
class QTableView;
class TOVBase;

// The compatible profiles of a profile system for one profile role and product kind, shown from
// the reference module's compatibility list; "Показать все цвета" drops the colour filter and
// "Только основные" then keeps the main colours only. The list's current row follows the grid.
class TCompatGrid : public QFrame {
    Q_OBJECT
public:
    explicit TCompatGrid(TOVBase &base, QWidget *parent = nullptr);

    // What the list is queried with; locateId is the profile to stand on (0: none).
    void SetParams(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId, int32_t locateId);
    // Opens the list (message on when empty) and puts the grid on its current row.
    bool Open(int32_t colorId, bool mainOnly);

    QTableView *Grid; // DESCR "Профиль", COLOR "Цвет", GABAR "Ширина"
    QCheckBox *CheckBox1; // Показать все цвета
    QCheckBox *CheckBox2; // Только основные, shown with CheckBox1 only

private:
    void CheckBox1Click();
    void Requery();
    void ShowCurrentRow();

    TOVBase &FBase;
    int32_t FProfSys = 0;
    int32_t FProfType = 0;
    int32_t FWinType = 0;
    int32_t FColorId = 0;
    int32_t FLocateId = 0;
};
