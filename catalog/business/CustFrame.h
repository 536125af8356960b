#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QIcon>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TDM;

namespace vh::ui {
class Command;
class TCurrencyEdit;
} // namespace vh::ui

// The customers tree: a drag of a customer inside it asks the frame where it may go and what a drop
// does.
class TCustTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCustTree(QWidget *parent = nullptr);

    std::function<bool(QTreeWidgetItem *target)> DragOver;
    std::function<void(QTreeWidgetItem *target)> Drop;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// "Заказчики": customers and dealers as one tree of S_CUSTOMERS rows linked by LINK, the selected
// customer's contact data, saving rule, dealer key, web login and password, its COMPANY flag, its
// discount pairs and (while their group is shown) its order limits. Every select runs in TrR, every
// write in TrW; a failed write is rolled back and its own text shown.
class TCustF : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    // The tree's node images: a customer without and with customers below it.
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int IdRole = Qt::UserRole;

    explicit TCustF(TDM &dm, QWidget *parent = nullptr);

    void RefreshData() override { RefreshData(0); }
    // Reloads the customer row and the tree, selecting the customer with that ID.
    void RefreshData(int32_t customerId);
    // Adds the customers below node, and below them, from the tree read in one query; returns the
    // node of the customer to select, when it was met.
    QTreeWidgetItem *FillChildren(QTreeWidgetItem *node, int32_t selectId);
    int CountNested(int32_t customerId);
    // The first node in pre-order whose lower-cased caption begins with the search text.
    QTreeWidgetItem *FindNode(const QString &text) const;

    // The tree's events and commands.
    void tvDealersChange(QTreeWidgetItem *node);
    void tvDealersEdited(QTreeWidgetItem *node, const QString &caption);
    bool tvDealersDragOver(QTreeWidgetItem *target) const;
    void tvDealersDragDrop(QTreeWidgetItem *target);
    void miAddClick();
    void miDelClick();
    void miRenClick();
    // A key typed into the name box: the type-ahead search.
    void edDealerNameKeyPress(QChar key);

    void btSaveClick();
    void btCreateKeyClick();
    void btDeleteKeyClick();
    void btWebPassClick();

    static int32_t NodeId(const QTreeWidgetItem *node);
    const QString &SearchText() const { return FSearchText; }

    QLineEdit *edDealerName;
    TCustTree *tvDealers;
    QMenu *pmTree;
    vh::ui::Command *miAdd, *miDel, *miRen;
    QPlainTextEdit *edAddr;
    QLineEdit *edTel, *edPerson, *edEtiket, *edGuid, *edWebLogin, *edPrefix;
    QCheckBox *cbUseEt, *cbEdNumD, *cbCompany;
    QLabel *lbMillPermission;
    QComboBox *cbMillPermission;
    vh::ui::TCurrencyEdit *edCreditLimit;
    QSpinBox *seCreditDays, *seSort;
    QPushButton *btCreateKey, *btDeleteKey, *btWebPass, *btSave;
    QTableView *grSkidki;
    QGroupBox *gbLimits;
    QTableView *grLimits;

    vh::db::QueryDataSet CustInfo, Company, CustSkidki;
    TvhIBUpdateSQL CustInfoU, CompanyU, CustSkidkiU;

private:
    void SetUpDataSets();
    void SetUpTree(QWidget *side);
    QWidget *SetUpDetails();
    void BindControls();

    void CustInfoAfterInsert();
    void CustInfoAfterScroll();
    void CustInfoAfterPost();
    // The customer row into edit state; an empty one (the root selected) appends a new customer.
    void EditCustomer();
    // Puts the customer row into edit state, runs change and posts it (written back and committed)
    // through RunChange; a customer appended on the way is then selected in a rebuilt tree.
    bool ChangeCustomer(const std::function<void()> &change);
    // Sets a field of the customer row from a control the user changed.
    void SetCustomerField(const char *name, const vh::db::Value &value);
    void ShowCustomer();
    void LoadLimits(int32_t customerId);
    void SaveLimits(int32_t customerId);
    bool LimitsShown() const;
    void SetSearchBoxColour(bool found);
    // A node's image: 0 a customer without, 1 one with customers below it.
    void SetImage(QTreeWidgetItem &node, int image) const;

    // Runs a change in TrW; on a failure TrW is rolled back, the customer row's pending change
    // dropped and the failure's own text shown after prefix. True when it went through.
    bool RunChange(const std::function<void()> &work, const QString &prefix = {});

    TDM &DM;
    QString FSearchText;
    bool FShowing = false; // controls being filled from the rows, not typed into
    QIcon FImages[2];
};
