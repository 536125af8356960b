#pragma once
#include "dealersync/DealerExport.h"
#include "dealersync/DealerSettings.h"
#include "dealersync/ToolRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vh::zip {
class Archive;
}

namespace vh::dealersync {

class TCustInfoFrm;
class TForm4;
class TfrmFilter;
class TForm2;
class TScriptLog;

// The dealer tool's window: export, import and price-history tabs over one connection.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr char Caption[] = "Varnholt.Синхронизация данных/метаданных";
    // A settings file larger than this is no settings file of ours.
    static constexpr qint64 MaxSettingsBytes = 16 * 1024 * 1024;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The start-up after the window is made: registration, connection, settings, command line.
    // False when the program ends here ("/register", or no settings file).
    bool FormCreate(const QStringList &args, const QString &programPath);

    // After "Ok" in the dealer picker.
    void btnSelDealerClick();
    void btnExportClick();
    void PrepareDealerExport(int customerId);
    // An empty folder asks for the file.
    void ExportDealerPackage(const QString &folder);
    // Checked lines of the export list, in order.
    QStringList CheckedTables() const;
    // Opens a package on the import tab and lists its table entries; its scripts stay unticked.
    void OpenPackage(const QString &path);
    // The scripts ticked: asks, naming them with their first lines; "No" unticks them.
    void ScriptsToggled(bool on);
    // "Импорт": the package's scripts, its programs when the user agrees, then the checked tables;
    // a lost connection goes on to runCommand.
    void Button2Click();
    // A command on the tool's database: a connection lost at an earlier one opens again first, and
    // one lost now is said in words by the exception box (the next command tries again), as are
    // other errors.
    void runCommand(const std::function<void()> &command);
    // Shows the rows of a table entry of the open package in the viewer.
    void ViewEntry(const QString &entry);
    // "Актуализация метаданных": the working database's metadata, extracted by ExtractProgram
    // into "costs.sql", becomes the settings' "Costs" script. A failed extract whose database is
    // gone throws the lost connection's error.
    void Button5Click();
    // "Создать ценовую базу": names the new price base, runs the "Costs" script and copies the
    // tables of "costs.mec" into it.
    void Button4Click();

    QString PackagePath;
    QStringList PackageScripts; // the open package's scripts as the question names them
    QString ServerName;
    QString PriceBasePath;
    QString ToolFolder;
    TToolRegistry Registry;
    TDealerSettings Settings;
    QStringList NotExportedTables;
    TFilterRecords FilterRecords;
    std::vector<TPricePair> DealerPairs;
    int DealerCounter = 0;
    TDealer CurrentDealer;

    db::Database IBDatabase1;
    db::Transaction Tr1{IBDatabase1};

    QTabWidget *PageControl1;
    QWidget *tsExport;
    QWidget *tsImport;
    QWidget *tsHistory;
    QLabel *StatusTable;
    QProgressBar *ProgressBar;
    QPushButton *btnSelDealer;
    QListWidget *lbExport;
    QCheckBox *cbScripts;
    QLineEdit *edScripts;
    QToolButton *btScripts;
    QCheckBox *cbSetup;
    QLineEdit *edSetup;
    QToolButton *btSetup;
    QPushButton *btnExport;
    QLabel *lbOpen;
    QPushButton *btnOpen;
    QCheckBox *cbImpScripts;
    QCheckBox *cbImpSetup;
    QListWidget *lbImport;
    QPushButton *btnImport;
    QPushButton *Button5;
    QPushButton *Button4;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    TCustInfoFrm *CustInfoFrm;
    TForm4 *Form4;
    TfrmFilter *frmFilter;
    TForm2 *Form2;
    TScriptLog *ScriptLog;

    // The file dialogs; tests replace them.
    std::function<QStringList(QWidget *)> ChooseScripts;
    std::function<QString(QWidget *)> ChooseSetup;
    std::function<QString(QWidget *, const QString &proposed)> ChooseSaveFile;
    std::function<QString(QWidget *)> ChooseFolder;
    // The metadata extractor; its login goes through its environment, never its command line.
    QString ExtractProgram = QStringLiteral("isql-fb");

private:
    void buildExportTab();
    void buildImportTab();
    void buildHistoryTab();
    void fillExportList();
    void applyCommandLine(const QStringList &args);
    void setAllChecked(QListWidget *list, bool checked);
    void pickScripts();
    void pickSetup();
    zip::Archive readPackage(const QString &path) const;
    void runScripts(const zip::Archive &package, const QStringList &scripts);
    void runScriptEntries(const zip::Archive &package, const QStringList &scripts);
    void runPrograms(const zip::Archive &package, const QStringList &programs);

    QStringList m_pickedScripts;
};

} // namespace vh::dealersync
