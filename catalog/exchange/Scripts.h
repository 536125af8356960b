#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class TQueryBuilder;
namespace vh::ui {
class DataSetModel;
}

// "Построитель запросов SQL": the catalog database's tables and selectable procedures, an editor of
// SQL that runs through the data module's script queries, the last select's rows, commit and roll
// back.
class TScripts : public QDialog {
    Q_OBJECT
public:
    explicit TScripts(TDM &dm, QWidget *parent = nullptr);
    ~TScripts() override;

    QTreeWidget *tvTables = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *edSQL = nullptr;
    TQueryBuilder *Builder = nullptr;
    QTableView *grResults = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QToolButton *btOpen = nullptr;
    QToolButton *btSave = nullptr;
    QToolButton *btExecute = nullptr;
    QToolButton *btCommit = nullptr;
    QToolButton *btRollback = nullptr;

    // The files the editor is loaded from and saved to; tests answer in place of the dialogs.
    std::function<QString(QWidget *parent)> ChooseOpenFile, ChooseSaveFile;

    void FormShow();
    void btExecuteClick();
    void btCommitClick();
    void btRollbackClick();
    void btOpenClick();
    void btSaveClick();
    // Loads a script file into the editor; a missing one is reported.
    void LoadFile(const QString &fileName);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillTree();
    void AddTemplates();
    void PageChanged(int page);
    void ShowResultColumns();
    void SetTransactionButtons(bool enabled);

    TDM &FDM;
    vh::ui::DataSetModel *FResults = nullptr;
};
