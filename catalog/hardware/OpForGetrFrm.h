#pragma once
#include <QDialog>
#include <cstdint>

class QTableView;
class TOpDM;

// "Ответные планки для гетрибы": the strike-plate groups assigned to one gearbox, edited in place
// over the operations module's OpForGetr, each group chosen by its name.
class TOpForGetrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOpForGetrFrm(TOpDM &op, QWidget *parent = nullptr);

    QTableView *grGroups;
};

// The gearbox's groups in a window of one use, modal; the list is closed again on every way out.
void ShowOpForGetr(TOpDM &op, int32_t componentId, QWidget *parent);
