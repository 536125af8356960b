#pragma once
#include "catalog/data/CatalogFrame.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class TDM;
struct TPriceExportOptions;

// "Импорт/Экспорт": the price exchange with spreadsheet workbooks. The export writes the chosen price
// kinds into a new workbook that the desktop's spreadsheet program then shows, or ("В файл") into a
// chosen ".xlsx" file, bringing an existing one up to date. It reads on a connection of its own with
// the main connection's database and login. The import reads the ticked sheets of a chosen workbook
// (".xlsx" or ".xls") back in one write transaction, committed at the end or rolled back whole.
class TExpExlFr : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TExpExlFr(TDM &dm, QWidget *parent = nullptr);
    ~TExpExlFr() override;

    void RefreshData() override {}
    void MainWindowClosing() override { Running = false; }

    // "Экспорт...": starts an export, or offers to stop the running one.
    void cxButton1Click();
    void cxCheckBox1Click();
    // Lists the sheets of the workbook to import, each ticked.
    void OpenImportWorkbook(const QString &path);
    // A workbook handed over from a folder that goes soon (a price period's files): opened from a
    // copy of the frame's own, since the import reads the file again when it runs.
    void TakeImportWorkbook(const QString &path);
    void edImportFilePropertiesButtonClick();
    // "Импорт...": the ticked sheets read into the database, then the summary of faulty rows.
    void cxButton2Click();

    TPriceExportOptions Options() const;

    bool Running = false;

    QGroupBox *GroupBox1, *GroupBox2;
    QCheckBox *cxCheckBox1, *cbUsedOnly, *cxCheckBox2, *cxCheckBox3, *cxCheckBox5, *cxCheckBox7, *cxCheckBox6,
        *cbMoskit, *cbWoodColors, *cxCheckBox4;
    QPushButton *cxButton1, *cxButton2;
    QLabel *Label1, *Label2;
    QProgressBar *ProgressBar1, *ProgressBar2;
    QLineEdit *edImportFile;
    QToolButton *btImportFile;
    QListWidget *clbSheets;

private:
    // The export once started: into path, or (empty) into the temporary folder and onto the desktop.
    void RunExport(const QString &path);

    TDM &DM;
    std::unique_ptr<QTemporaryDir> HandedOver;
};
