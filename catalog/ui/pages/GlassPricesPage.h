#pragma once
#include <QObject>

class QMenu;
class QPushButton;
class QTableView;
class QTreeView;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
class DataSetGroupModel;
} // namespace vh::ui

// The pricing page "Ценообразование" (TabSheet9) with its two inner pages: the cost groups with
// the recalculation of every sale price (TabSheet11), and the glass-unit prices (TabSheet10): the
// standard prices of the chosen supplier grouped by unit type, the price changes for another base
// glass or spacer frame, and the prices of non-rectangular units.
class TGlassPricesPage : public QObject {
    Q_OBJECT
public:
    explicit TGlassPricesPage(TForm1 &form);
    void Bind(TDM &dm);

    QTableView *tvCostGrp;
    QPushButton *cxButton8; // "Пересчет продажных цен"
    QTableView *DBGridEh22; // the suppliers
    QTreeView *vwGlassStdCost;
    QMenu *GlassStdPopup;
    vh::ui::Command *miAnyValue;    // "Любое значение (*)"
    vh::ui::Command *miSetPriority; // "Установить приоритет"
    vh::ui::Command *miNextRange;   // "Вставить следующий диапазон"
    QTableView *tvGlassCostChg;
    QTableView *tvFrameCostChg;
    QTableView *tvGlassNStand;

    // The glass changes follow the chosen base glass (size and type), the frame changes the chosen
    // frame (size and filler); with either list without a choice nothing is reopened.
    void GlassChoiceChanged();
    void FrameChoiceChanged();
    void SetPriorityClick();
    void NextRangeClick();
    void RecalcClick();

private:
    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FCostGroups = nullptr;
    vh::ui::DataSetModel *FProviders = nullptr;
    vh::ui::DataSetModel *FStdCost = nullptr;
    vh::ui::DataSetGroupModel *FStdCostGroups = nullptr;
    vh::ui::DataSetModel *FGlassChg = nullptr;
    vh::ui::DataSetModel *FFrameChg = nullptr;
    vh::ui::DataSetModel *FNStand = nullptr;
};
