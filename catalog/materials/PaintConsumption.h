#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class TDM;

// A copied component with its ranges.
struct TWDCompRange {
    double Norm = 0, Rashod = 0;
    int32_t From = 0, To = 0;
};
struct TWDComp {
    int32_t Compon = 0;
    std::vector<TWDCompRange> Ranges;
};

// The paint consumption of a variant: its rows per wood profile system ("Материал"), the paint
// components of the current row ("Компоненты", chosen through a filter of type, base and colour)
// and the consumption ranges of the current component ("Диапазоны"); a row's components and ranges
// can be copied and pasted into another row. Each change is committed at once.
class TWDConsumption : public QWidget {
    Q_OBJECT
public:
    explicit TWDConsumption(TDM &dm, QWidget *parent = nullptr);
    ~TWDConsumption() override;

    // The variant (its PROF) whose rows are shown, with its name for the paste caption.
    void SetVariant(int32_t prof, const QString &name);
    // Opens the systems, the rows, their components and ranges and resets the component filter.
    void Open();
    void Close();

    void ReopenMats();
    void ReopenKrasComps();
    void ReopenRanges();
    void btAddMatsClick(bool change);
    void btDelMatsClick();
    void btAddCompsClick(bool change);
    void btDelCompsClick();
    void btAddRngClick(bool change);
    void btDelRngClick();
    // The current row, component or range into the panel's boxes (a double click).
    void LoadMat();
    void LoadComp();
    void LoadRange();
    // Reset (all components, nothing chosen) or narrowing by the chosen type, base and colour.
    void FilterComponents(bool narrow);
    void miCopyClick();
    void miInsClick();
    // Which popup items show.
    void mnMatsPopup();

    vh::db::QueryDataSet Systems, Mats, KrasComps, Ranges, Choice;
    QTableView *tvWdMats, *tvClComps, *tvRange;
    QComboBox *cbSys, *cbClTp, *cbClBase, *cbClCol;
    QLineEdit *edProdCost, *edFrom, *edTo, *edRashod, *edNorm;
    QToolButton *btAddMats, *btEditMats, *btDelMats, *btAddComps, *btEditComps, *btDelComps, *btClearCol, *btAddRng,
        *btEditRng, *btDelRng;
    QMenu *mnMats;
    QAction *miCopy, *miIns;
    std::vector<TWDComp> Buffer;
    QString BufferLabel;

private:
    bool Write(const std::function<void()> &work);
    void FillFilterBoxes(int32_t tp, int32_t base, int32_t col);

    TDM &FDM;
    int32_t FProf = 0;
    QString FVariantName;
};
