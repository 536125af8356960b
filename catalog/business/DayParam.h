#pragma once
#include <QChar>
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TDM;

// How a production-day criterion closes days for one material: each setting with the flag that
// lets the ordinary edit change it (AUTO_CLOSE's flag covers MAX_VALUE too).
struct TDayParamRec {
    int32_t PAR_ID = 0;
    QChar MATERIAL = QLatin1Char(' ');
    bool AUTO_CLOSE = false, ENABLE_AUTO_CLOSE = false;
    int32_t MAX_VALUE = 0;
    bool HNDL_CLOSE = false, ENABLE_HNDL_CLOSE = false, INTERFACE_SHOW = false, ENABLE_INTERFACE_SHOW = false,
         INSERT_PARAM = false, ENABLE_INSERT_PARAM = false;
    double AVERAGE_VALUE = 0;
    bool ENABLE_AVERAGE = false, BY_WSHOP = false, ENABLE_BY_WSHOP = false;
    bool operator==(const TDayParamRec &) const = default;
};

// The same for one material in one workshop.
struct TDayParamWRec {
    int32_t PAR_ID = 0;
    QChar MATERIAL = QLatin1Char(' ');
    int32_t WSHOP_ID = 0;
    bool AUTO_CLOSE = false, ENABLE_AUTO_CLOSE = false;
    int32_t MAX_VALUE = 0;
    bool HNDL_CLOSE = false, ENABLE_HNDL_CLOSE = false, INTERFACE_SHOW = false, ENABLE_INTERFACE_SHOW = false;
    bool operator==(const TDayParamWRec &) const = default;
};

// "Редактирование параметра": the controls both setting dialogs share. The ordinary edit shows the
// criterion, material (and workshop) as texts and enables only the settings their flags permit;
// the full edit and the add choose them and set the flags too.
class TDayParamDialog : public QDialog {
    Q_OBJECT
public:
    QComboBox *cbParam, *cbMaterial, *cbWShop;
    QLabel *lbParam, *lbMaterial, *lbWShop;
    QCheckBox *chAutoClose, *chHndlClose, *chInterfaceShow, *chInsertParam, *chByWShop;
    QLineEdit *edMaxValue, *edAverage;
    QCheckBox *enAutoClose, *enHndlClose, *enInterfaceShow, *enInsertParam, *enAverage, *enByWShop;
    bool Adding = false;

protected:
    TDayParamDialog(TDM &dm, bool workshop, QWidget *parent);
    // Shows the texts, the mode and the flags; the settings are shown by the caller.
    void Prepare(const QString &param, const QString &material, const QString &wshop, bool full);
    void ShowFlags(bool autoClose, bool hndlClose, bool interfaceShow, bool insertParam, bool average, bool byWShop);
    // In a full edit or an add: false after saying what is missing.
    bool ChoicesComplete() const;
    int32_t ChosenParam() const;
    int32_t ChosenWShop() const;
    bool Full() const { return FFull; }
    virtual void btOkClick() = 0;

private:
    void FollowFlags();
    bool FFull = false;
    const bool FWorkshop;
};

class TfmDayParam : public TDayParamDialog {
    Q_OBJECT
public:
    explicit TfmDayParam(TDM &dm, QWidget *parent = nullptr);
    void Setup(const QString &param, const QString &material, const TDayParamRec &rec, bool full);
    TDayParamRec Result;

protected:
    void btOkClick() override;

private:
    TDayParamRec FGiven;
};

class TfmDayParamW : public TDayParamDialog {
    Q_OBJECT
public:
    explicit TfmDayParamW(TDM &dm, QWidget *parent = nullptr);
    void Setup(const QString &param, const QString &material, const QString &wshop, const TDayParamWRec &rec,
               bool full);
    TDayParamWRec Result;

protected:
    void btOkClick() override;

private:
    TDayParamWRec FGiven;
};
