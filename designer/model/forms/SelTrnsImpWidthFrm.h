#pragma once
#include <QDialog>
#include <QList>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TMainFrame;

// "Выбор створки для выравнивания": which of the sashes against a wooden impost, differing in
// width, the impost is aligned to.
class TSelTrnsImpWidthFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSelTrnsImpWidthFrm(QWidget *parent = nullptr);

    // One row per sash with its width (one width per sash, in the same order); the first row
    // selected. Answers the selected row after the dialog closes, however it was closed; -1 when
    // no row is selected.
    int SelectSash(const QList<TMainFrame *> &sashes, const std::vector<double> &widths);

    QLabel *Label1;
    QListWidget *TrnsLstMemo; // each row's data is its sash
    QPushButton *cxButton1;
};

// Makes the dialog the wooden bars' question of the sash to align to.
void InstallSashChoiceDialog();
