#pragma once
#include "designer/ui/dialogs/VentValveRules.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFurDM;
class TOVBase;
namespace vh::db {
class Transaction;
}

// The vent valve of one bar: its colour and profile among the valves that fit the bar (linked to
// the bar's profile, of its orientation, allowed on frames or on sashes) and where along the span
// its centre goes. The valve lists come from the price base, the sizes from the user connection.
class TVKDlgForm : public QDialog {
    Q_OBJECT
public:
    // horizontal: the bar runs along x; available: the span's length, mm; onSash: the valve is
    // measured along a sash.
    TVKDlgForm(TOVBase &base, TFurDM &fur, vh::db::Transaction &userTr, QWidget *owner, bool horizontal,
               int32_t barProfId, int32_t available, bool onSash);

    double GetValveLength() const { return FValveLength; }
    int32_t GetValveWidth() const { return FValveWidth; }
    double GetCostProd() const { return FCostProd; }
    double GetCostZkup() const { return FCostZkup; }
    TValveAlign Align() const;
    // Selects the alignment item, which resets the offset to its minimum.
    void SetAlign(TValveAlign align);
    // The valve's start from the start of the span, mm; 0 for a centred valve.
    int32_t GetOffset() const;

    void FillCombo(QComboBox *combo, vh::db::QueryDataSet &query, QList<int32_t> &ids);
    void ColorCBXPropertiesChange();
    void ProfileCBXPropertiesChange();
    void cxRadioGroup1PropertiesChange();
    void FormShow();
    void OKButtonClick();

    QComboBox *ColorCBX;
    QComboBox *ProfileCBX;
    QGroupBox *LeftRG;
    QButtonGroup *LeftItems;
    QSpinBox *LeftSE;
    QPushButton *OKButton;
    QPushButton *CancelButton;
    vh::db::QueryDataSet SelectQuery;
    vh::db::QueryDataSet SelectQuery2;

    QList<int32_t> ColorIds;
    QList<int32_t> ProfileIds;
    double VentDelta = 0;
    int32_t ProfileId = -1;
    int32_t AvailableLength = 0;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The query of the fitting valves' colours, or of the profiles of one colour.
    QString FittingSql(bool profiles) const;
    QString ItemCaption(TValveAlign align) const;
    int32_t SelectedId(const QComboBox *combo, const QList<int32_t> &ids) const;

    bool FOnSash;
    bool FHorizontal;
    int32_t FBarProfId;
    double FValveLength = 0;
    int32_t FValveWidth = 0;
    double FCostProd = 0;
    double FCostZkup = 0;
};
