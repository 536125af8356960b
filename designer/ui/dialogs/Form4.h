#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCompatGrid;
class TImpost;
class TOVBase;

// "Выбор профиля": a compatible profile of the bar's profile system in place of the bar's own,
// chosen in the list or, for wooden bars, by width. "Выбрать" takes the list's current row.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // The narrowest compatible wooden profile of (profile system, product kind, role, width);
    // 0 when there is none. The wood module provides it.
    using TProfForSize = std::function<int32_t(int32_t profSys, int32_t winType, int32_t profType, double width)>;

    explicit TForm4(TOVBase &base, QWidget *parent = nullptr);

    // Opens the compatible profiles of the bar's system, role (a cover strip of role 12 as 6) and
    // the product kind of its construction, in the bar's colour, standing on its profile.
    void Setup(TImpost &bar);

    // The choice after OK.
    int32_t ProfId() const { return FProfId; }
    int32_t ProfTypeId() const { return FProfTypeId; }
    int32_t ColorId() const { return FColorId; }
    QString Descr() const { return FDescr; }
    bool UseWidth() const;
    double Width() const { return FWidth; }

    TProfForSize ProfForSize;

    TCompatGrid *CompatGrid1;
    QCheckBox *cxCheckBox1; // использовать ширину
    QLineEdit *cxTextEdit1; // the width, mm
    QLabel *lbWDRanges;     // the allowed sizes of wood-aluminium bars
    QPushButton *Button1;   // Выбрать
    QPushButton *Button2;   // Отмена

private:
    void Button1Click();
    void cxCheckBox1Click();
    // Stands the list on the profile of the width; false when the dialog must stay open.
    bool LocateByWidth();

    TOVBase &FBase;
    int32_t FProfSys = 0;
    int32_t FProfType = 0;
    int32_t FWinType = 0;
    int32_t FProfId = 0;
    int32_t FProfTypeId = 0;
    int32_t FColorId = 0;
    QString FDescr;
    double FWidth = 0;
};
