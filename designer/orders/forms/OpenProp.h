#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTableView;
class TOVBase;
namespace vh::ui {
class DataSetModel;
}

// "Открытие коммерческого предложения": the stored offers the user may see, from which one is
// opened; the main window also writes offer rows through it.
class TfmOpenProp : public QDialog {
    Q_OBJECT
public:
    // The list reads on the reference module's read transaction and writes on its write one.
    explicit TfmOpenProp(TOVBase &base, QWidget *parent = nullptr);
    ~TfmOpenProp() override;

    vh::db::QueryDataSet qrProposals;
    vh::db::QueryDataSet qrCust; // the customer categories: id, descr
    TvhIBUpdateSQL bmProposal;

    QTableView *tvProp = nullptr;
    QMenu *mnProposals = nullptr;
    QAction *miShowAll = nullptr;
    QAction *miShowGrp = nullptr;
    QAction *miSaveAsFile = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btRefresh = nullptr;
    QPushButton *btCancel = nullptr;

    // The file an offer is saved into; tests answer in place of the dialog. Empty: cancelled.
    std::function<QString(QWidget *parent)> ChooseSaveFile;

    // Re-opens the list, back on the row it stood on when keepRow.
    void Refresh(bool keepRow);
    vh::db::Field &GetField(const QString &name);
    // Edits the offer (the current row when id is 0); false when it is not listed.
    bool LocateEdit(int32_t id);
    // A new offer row; its id.
    int32_t AppendOffer();
    // Puts the current offer into the group; 0 is refused with an error.
    void SetGroup(int32_t groupId);
    // The current offer heads a new group of its own; its id.
    int32_t MakeGroup();
    // Writes the pending offer, commits and stands on it again.
    void Save();

    void btOKClick();
    void miShowGrpClick();
    void miShowAllClick();
    void miSaveAsFileClick();
    // Which menu items the current row offers.
    void mnProposalsPopup();

    bool GroupFilter() const { return FGroupFilter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    vh::ui::DataSetModel *FModel = nullptr;
    bool FGroupFilter = false;
    int32_t FFilterGroup = 0;
};
