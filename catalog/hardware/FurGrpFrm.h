#pragma once
#include "designer/core/HardwareCondition.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TDM;

// The kit lists of the group editor.
enum class TKitList { Additional, Main, HandleTypes };

// "Группа фурнитуры": edits one hardware condition (of a group, a kit or a handle type) through its
// lists, and keeps the main kits, additional kits and handle types of the current hardware system:
// adding, deleting and editing their own conditions. The owner writes the condition into
// LabeledEdit1, shows the dialog and reads it back after OK.
class TFurGrpFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFurGrpFrm(TDM &dm, QWidget *parent = nullptr);
    ~TFurGrpFrm() override;

    // Fills the kit lists and, once they are filled, reads the condition box into the lists.
    void FormShow();
    // The kits of the current hardware system into the three lists; nothing while none is current.
    void LoadLists();
    // The lists into the condition box, unless a reading is running.
    void MakeCode();
    // The condition box into the lists.
    void ParseCode();
    // The hint of a condition over the kits last loaded; empty while none were.
    QString GetGroupHint(const QString &code);
    // The kits last loaded.
    const TConditionKits &Kits() const { return FKits; }
    bool Loaded() const { return FLoaded; }

    // The commands of a kit list's menu.
    void AddKit(TKitList list);
    void DeleteKit(TKitList list);
    void EditKitCondition(TKitList list);

    // False, after saying so, when the condition is longer than its column: it would be cut.
    bool ConditionFits() const;
    // OK refuses a condition longer than its column.
    void accept() override;

    QLineEdit *LabeledEdit1;
    std::array<QListWidget *, ConditionListCount> FixedLists{}; // CheckListBox1..4
    QListWidget *CheckListBox5, *CheckListBox6, *CheckListBox7; // additional, main, handle types
    QCheckBox *CheckBox1, *CheckBox2;
    QComboBox *ComboBox1, *ComboBox2;
    QLineEdit *Edit1, *Edit2;
    QPushButton *btOk, *btCancel, *btRefresh;
    // The group boxes of the kit lists and of the size conditions, hidden by the derived dialogs.
    QGroupBox *gbAdditional, *gbMain, *gbHandleTypes, *gbSizes;

    vh::db::QueryDataSet DopCompl, ComnCompl, HTypes;
    TvhIBUpdateSQL DopComplU, ComnComplU, HTypesU;

    // Characters CODE holds.
    static constexpr int CodeLength = 1024;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What belongs to one kit list.
    struct TKitParts {
        QListWidget &List;
        vh::db::QueryDataSet &Rows;
        TvhIBUpdateSQL &Updater;
        TConditionKitList &Ids;
    };
    TKitParts Parts(TKitList list);
    // After a post or delete of a kit row: the change applied and committed, the list read again.
    void StoreKits(TKitList list);
    void FillKitList(TKitList list);
    void SetUpDataSet(vh::db::QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &select, const QString &table,
                      const QString &key);
    void SetUpKitMenu(TKitList list);
    // Finds the row of the list's selected kit; false when none is selected or found.
    bool LocateSelected(TKitList list);
    void InsertAtCaret(const QString &text);
    void ItemDoubleClicked(QListWidget *list, QListWidgetItem *item);

    TDM &FDM;
    TConditionKits FKits;
    bool FUpdating = false;
    bool FLoaded = false;
};

// The condition of one kit row, in a group editor without some of its boxes (their lists are still
// filled and read, so what a hidden list holds stays in the condition).
class TFurCComplFrm : public TFurGrpFrm { // a main kit
public:
    explicit TFurCComplFrm(TDM &dm, QWidget *parent = nullptr);
};
class TFurDComplFrm : public TFurGrpFrm { // an additional kit
public:
    explicit TFurDComplFrm(TDM &dm, QWidget *parent = nullptr);
};
class TFurHComplFrm : public TFurGrpFrm { // a handle type
public:
    explicit TFurHComplFrm(TDM &dm, QWidget *parent = nullptr);
};

// The group command of the main window: the current group's condition in the editor, captioned
// with the group's name and ID, and on OK written back into the group and posted.
bool EditFurGroup(TFurGrpFrm &editor, vh::db::DataSet &groups);

// The instances the catalog makes at start-up.
extern TFurGrpFrm *FurGrpFrm;
extern TFurHComplFrm *FurHComplFrm;
