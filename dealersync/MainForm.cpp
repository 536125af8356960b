/*
 * Drives the dealer tool's main window: it writes packages of tables, scripts and a setup program
 * for dealers, reads such packages back into the database, and builds a price base from an
 * extracted script. FormCreate has to follow the constructor, because it opens the connection and
 * loads the settings the tabs work from. An export goes from btnSelDealerClick through
 * PrepareDealerExport to ExportDealerPackage; an import goes from OpenPackage to Button2Click,
 * which reads the file a second time. Both share Settings and the transaction Tr1. Export and
 * import failures are told on the spot, except a lost connection, which travels on to runCommand.
 */
#include "dealersync/MainForm.h"

#include "common/forms/GridTexts.h"
#include "dealersync/CommandLine.h"
#include "dealersync/CustInfoForm.h"
#include "dealersync/DBNameForm.h"
#include "dealersync/DealerLevel.h"
#include "dealersync/FilterForm.h"
#include "dealersync/PackageContents.h"
#include "dealersync/PackageImport.h"
#include "dealersync/PriceBase.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/Statement.h"
#include "dealersync/ScriptLog.h"
#include "dealersync/TableViewer.h"
#include "dealersync/TablesForm.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/IniFile.h"
#include "platform/win/FileTypeRegistration.h"
#include "platform/zip/Archive.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vh::dealersync {
namespace {

// One text for the tab, its button and the titles of the export messages, so they cannot drift
// apart.
const QString ExportCaption = QStringLiteral("Экспорт");
// A dealer's DESCR becomes part of a file name: no folder separators in it.
QString fileNamePart(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

// The noun changes with the number: 4 gives "Выбрано 4 дилера", 5 gives "Выбрано 5 дилеров". The
// caller asks only for counts of 2 and up, as a single dealer is shown by name.
QString dealerCountText(qsizetype n)
{
    return QStringLiteral("Выбрано %1 %2").arg(n).arg(n < 5 ? QStringLiteral("дилера") : QStringLiteral("дилеров"));
}

// Passing the list to the item's constructor appends the item and hands its ownership to the list,
// so the returned pointer is valid only until the list is cleared.
QListWidgetItem *checkedItem(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    return item;
}

// With ActionsContextMenu the list's own actions are its context menu, so a caller can add further
// entries with addAction, as the export tab does. The lambdas hold setAll by value because they
// outlive this call.
void addSelectMenu(QListWidget *list, QWidget *owner, const std::function<void(bool)> &setAll)
{
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *all = new QAction(QStringLiteral("Выбрать все"), owner);
    auto *none = new QAction(QStringLiteral("Отменить все"), owner);
    QObject::connect(all, &QAction::triggered, owner, [setAll] { setAll(true); });
    QObject::connect(none, &QAction::triggered, owner, [setAll] { setAll(false); });
    list->addAction(all);
    list->addAction(none);
}

} // namespace

// Builds the window without touching the database: Tr1 gets its parameters here, but the
// connection opens in FormCreate. The tabs come before the child forms, which is fine because
// their handlers use CustInfoFrm, Form4 and Form2 only once the user clicks.
TForm1::TForm1(QWidget *parent) : QMainWindow(parent), DealerPairs(DealerPartCount)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Caption));
    ui::KeepColumnsFitToCaptions();
    // The size must be set before the move below, which subtracts half of it from the screen's
    // centre. With the centre at (960, 520), a 640 by 560 window has its own centre at (319, 279)
    // and is placed at (641, 241).
    resize(640, 560);
    // In the middle of the screen, not where the window manager puts a window without a place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PageControl1 = new QTabWidget(this);
    setCentralWidget(PageControl1);
    buildExportTab();
    buildImportTab();
    buildHistoryTab();
    StatusTable = new QLabel(this);
    StatusTable->setFixedWidth(200);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setFixedWidth(300);
    ProgressBar->setTextVisible(false);
    statusBar()->addWidget(StatusTable);
    statusBar()->addWidget(ProgressBar);
    // Other users' committed changes are visible at once, and a row locked by someone else raises
    // an error immediately instead of making the window wait.
    Tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});

    CustInfoFrm = new TCustInfoFrm(this);
    Form4 = new TForm4(Tr1, this);
    frmFilter = new TfrmFilter(this);
    Form2 = new TForm2(this);
    ScriptLog = new TScriptLog(this);
    // The edited lines replace the list in memory and the export list is rebuilt from them, which
    // ticks every line again. Settings are written to disk in Button5Click, not here.
    Form4->OnApply = [this](const QList<TTableLine> &lines) {
        Settings.SetTableList(lines);
        fillExportList();
    };

    // The dialogs below return an empty result when cancelled, and their callers take that as
    // "change nothing" or "do not go on".
    ChooseScripts = [](QWidget *owner) {
        QFileDialog dialog(owner);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilter(QStringLiteral("Файлы SQL (*.sql)"));
        dialog.setDefaultSuffix(QStringLiteral("sql"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    ChooseSetup = [](QWidget *owner) {
        QFileDialog dialog(owner);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Файлы Setup (*.exe)"));
        dialog.setDefaultSuffix(QStringLiteral("exe"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ChooseSaveFile = [](QWidget *owner, const QString &proposed) {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Файлы синхронизации Varnholt (*.vhsnc)"));
        // Added by the dialog when the typed name has no suffix: "north" becomes "north.vhsnc".
        dialog.setDefaultSuffix(QStringLiteral("vhsnc"));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ChooseFolder = [](QWidget *owner) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Выбрать папку для сохранения файлов"));
    };
}

TForm1::~TForm1() = default;

// Export stays disabled until btnSelDealerClick has loaded a dealer, since ExportDealerPackage
// works from CurrentDealer and DealerPairs. The script and setup fields follow their check boxes.
void TForm1::buildExportTab()
{
    tsExport = new QWidget(PageControl1);
    btnSelDealer = new QPushButton(QStringLiteral("Выбрать..."), tsExport);
    lbExport = new QListWidget(tsExport);
    cbScripts = new QCheckBox(QStringLiteral("Добавить скрипты для обновления метаданных (выбрать файлы скриптов)"), tsExport);
    edScripts = new QLineEdit(tsExport);
    btScripts = new QToolButton(tsExport);
    btScripts->setText(QStringLiteral("..."));
    cbSetup = new QCheckBox(QStringLiteral("Добавить инсталляционные файлы для обновления ПО"), tsExport);
    edSetup = new QLineEdit(tsExport);
    btSetup = new QToolButton(tsExport);
    btSetup->setText(QStringLiteral("..."));
    btnExport = new QPushButton(ExportCaption, tsExport);
    btnExport->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{edScripts, btScripts, edSetup, btSetup})
        w->setEnabled(false);

    auto *layout = new QGridLayout(tsExport);
    layout->addWidget(new QLabel(QStringLiteral("1. Выберите дилера"), tsExport), 0, 0);
    layout->addWidget(btnSelDealer, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("2. Выберите из списка экспортируемые таблицы"), tsExport), 1, 0, 1, 2);
    layout->addWidget(lbExport, 2, 0, 1, 3);
    layout->addWidget(cbScripts, 3, 0, 1, 3);
    layout->addWidget(edScripts, 4, 0, 1, 2);
    layout->addWidget(btScripts, 4, 2);
    layout->addWidget(cbSetup, 5, 0, 1, 3);
    layout->addWidget(edSetup, 6, 0, 1, 2);
    layout->addWidget(btSetup, 6, 2);
    layout->addWidget(new QLabel(QStringLiteral("3. Нажмите \"Экспорт\" для создания файла"), tsExport), 7, 0);
    layout->addWidget(btnExport, 7, 1);
    PageControl1->addTab(tsExport, ExportCaption);

    addSelectMenu(lbExport, this, [this](bool on) { setAllChecked(lbExport, on); });
    auto *edit = new QAction(QStringLiteral("Редактировать список..."), this);
    // The lines are set at each opening, so the editor starts from the current settings and not
    // from what was left in it the last time.
    connect(edit, &QAction::triggered, this, [this] {
        Form4->SetLines(Settings.TableList());
        Form4->show();
    });
    lbExport->addAction(edit);

    // The picker runs modally first; only "Ok" leads to the database work, and that part goes
    // through runCommand so a lost connection is reopened before the dealer is read.
    connect(btnSelDealer, &QPushButton::clicked, this, [this] {
        if (ui::showModal(CustInfoFrm) == ui::mrOk)
            runCommand([this] { btnSelDealerClick(); });
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { runCommand([this] { btnExportClick(); }); });
    // Ticking the box opens the file dialog at once. Cancelling it leaves the box ticked and the
    // field as it was, so a path can still be typed.
    connect(cbScripts, &QCheckBox::toggled, this, [this](bool on) {
        edScripts->setEnabled(on);
        btScripts->setEnabled(on);
        if (on)
            pickScripts();
    });
    connect(cbSetup, &QCheckBox::toggled, this, [this](bool on) {
        edSetup->setEnabled(on);
        btSetup->setEnabled(on);
        if (on)
            pickSetup();
    });
    connect(btScripts, &QToolButton::clicked, this, &TForm1::pickScripts);
    connect(btSetup, &QToolButton::clicked, this, &TForm1::pickSetup);
}

// The two check boxes and the import button start disabled; OpenPackage enables them according to
// what the package holds.
void TForm1::buildImportTab()
{
    tsImport = new QWidget(PageControl1);
    lbOpen = new QLabel(QStringLiteral("1. Нажмите \"Открыть\" для загрузки файла"), tsImport);
    btnOpen = new QPushButton(QStringLiteral("Открыть"), tsImport);
    cbImpScripts = new QCheckBox(QStringLiteral("Импортировать обновление метаданных"), tsImport);
    cbImpSetup = new QCheckBox(QStringLiteral("Обновление ПО"), tsImport);
    lbImport = new QListWidget(tsImport);
    btnImport = new QPushButton(QStringLiteral("Импорт"), tsImport);
    for (QWidget *w : std::initializer_list<QWidget *>{cbImpScripts, cbImpSetup, btnImport})
        w->setEnabled(false);
    auto *layout = new QGridLayout(tsImport);
    layout->addWidget(lbOpen, 0, 0);
    layout->addWidget(btnOpen, 0, 1);
    layout->addWidget(cbImpScripts, 1, 0, 1, 2);
    layout->addWidget(cbImpSetup, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("2. Выберите из списка импортируемые таблицы"), tsImport), 3, 0, 1, 2);
    layout->addWidget(lbImport, 4, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("3. Нажмите \"Импорт\" для начала синхронизации"), tsImport), 5, 0);
    layout->addWidget(btnImport, 5, 1);
    PageControl1->addTab(tsImport, QStringLiteral("Импорт"));
    addSelectMenu(lbImport, this, [this](bool on) { setAllChecked(lbImport, on); });
    // Opening a package needs the file and the loaded settings but no query, so it is guarded by
    // runGuarded alone, without the reconnection that runCommand does first.
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Файлы синхронизации Varnholt (*.vhsnc)"));
        if (!path.isEmpty())
            ui::runGuarded([&] { OpenPackage(path); });
    });
    connect(btnImport, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    connect(cbImpScripts, &QCheckBox::toggled, this, &TForm1::ScriptsToggled);
    connect(lbImport, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ui::runGuarded([&] { ViewEntry(item->text()); }); });
}

// The step labels take their wording from the buttons' own texts, so renaming a button renames it
// in the instructions too. Memo1 receives the progress of both commands, Memo2 only the errors of
// Button4Click.
void TForm1::buildHistoryTab()
{
    tsHistory = new QWidget(PageControl1);
    Button5 = new QPushButton(QStringLiteral("Актуализация метаданных"), tsHistory);
    Button4 = new QPushButton(QStringLiteral("Создать ценовую базу"), tsHistory);
    Memo1 = new QPlainTextEdit(tsHistory);
    Memo2 = new QPlainTextEdit(tsHistory);
    Memo1->setReadOnly(true);
    Memo2->setReadOnly(true);
    auto *layout = new QGridLayout(tsHistory);
    layout->addWidget(new QLabel(QStringLiteral("1. Если менялись метаданные или состав копируемых таблиц, нажать \"%1\"")
                                     .arg(Button5->text()), tsHistory), 0, 0);
    layout->addWidget(Button5, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("2. Нажать \"%1\"").arg(Button4->text()), tsHistory), 1, 0);
    layout->addWidget(Button4, 1, 1);
    layout->addWidget(Memo1, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Ошибки"), tsHistory), 3, 0, 1, 2);
    layout->addWidget(Memo2, 4, 0, 1, 2);
    PageControl1->addTab(tsHistory, QStringLiteral("История цен"));
    connect(Button5, &QPushButton::clicked, this, [this] { runCommand([this] { Button5Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { runCommand([this] { Button4Click(); }); });
}

// Reconnecting is tried only when the connection is known to be down. It stands outside
// runGuarded, so what it throws is not handled by that guard. Commands that use the database
// should be wired through here rather than called directly from a signal.
void TForm1::runCommand(const std::function<void()> &command)
{
    if (!IBDatabase1.isConnected())
        db::Database::reopenLostConnections();
    ui::runGuarded(command);
}

// Works in three stages: point "costs.mec" at the output file, let the extractor write the
// metadata to it, then turn that text into the "Costs" script and save the settings. Every early
// return leaves the stored script unchanged, so Button4Click can go on using the previous one.
void TForm1::Button5Click()
{
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral("Извлечение метаданных..."));
    const QString mecPath = ToolFolder + QStringLiteral("costs.mec");
    if (!QFile::exists(mecPath))
        throw SettingsError("Не найден файл \"costs.mec\"");
    const QString program = QStandardPaths::findExecutable(ExtractProgram);
    if (program.isEmpty())
        throw SettingsError(QStringLiteral("Не найден файл \"%1\"").arg(ExtractProgram).toStdString());
    const QString sqlPath = ToolFolder + QStringLiteral("costs.sql");
    // The same "costs.mec" is read by Button4Click for the tables to copy, so it is loaded,
    // changed in one value and saved, not written anew.
    win::IniFile mec = win::IniFile::load(mecPath);
    mec.writeString(QStringLiteral("General"), QStringLiteral("FileName"), sqlPath);
    mec.save(mecPath);
    // The output of an earlier run is removed first, so that an old script cannot be taken for the
    // result of this one.
    QFile::remove(sqlPath);

    QProcess extract;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Firebird's tools take the login from these two variables when none is given as an argument.
    // They are added to a copy of the environment and reach only this child process.
    env.insert(QStringLiteral("ISC_USER"), Registry.AdminUser);
    env.insert(QStringLiteral("ISC_PASSWORD"), Registry.AdminPassword);
    extract.setProcessEnvironment(env);
    extract.setStandardOutputFile(sqlPath);
    // "-x" asks for the metadata as a script and "-ch" sets the connection's character set.
    // WIN1251 has to agree with fromCp1251 below; with another set the Cyrillic text in the script
    // would be garbled.
    extract.start(program, {QStringLiteral("-x"), QStringLiteral("-ch"), QStringLiteral("WIN1251"), IBDatabase1.databaseName()});
    if (!extract.waitForStarted()) {
        Memo1->appendPlainText(QStringLiteral("Ошибка: ") + extract.errorString());
        return;
    }
    // Waits without a time limit, and the window does not respond meanwhile. The output file is
    // complete only once the process has ended, so it must not be read earlier.
    extract.waitForFinished(-1);
    Memo1->appendPlainText(QStringLiteral("Извлечение завершено"));
    // Both tests are needed: a crashed process has no meaningful exit code, and one that ended
    // normally can still report failure through a nonzero code.
    if (extract.exitStatus() != QProcess::NormalExit || extract.exitCode() != 0) {
        // An extract that failed because the database went away is told as a lost connection.
        db::Statement(Tr1, QStringLiteral("select 1 from RDB$DATABASE")).execute();
        // A failed extract is no script: the stored one stays.
        Memo1->appendPlainText(QStringLiteral("Ошибка: ") + QString::fromLocal8Bit(extract.readAllStandardError()).trimmed());
        return;
    }
    QFile sql(sqlPath);
    if (!sql.open(QIODevice::ReadOnly)) {
        Memo1->appendPlainText(QStringLiteral("Файл не найден"));
        return;
    }
    // The size is checked before readAll so that an oversized extract is refused without being
    // loaded. The limit is the same as for the settings file, which the script becomes a part of.
    if (sql.size() > MaxSettingsBytes)
        throw SettingsError("Файл costs.sql слишком велик");
    Settings.SetCosts(CostsScriptFromExtract(text::fromCp1251(sql.readAll())));
    QFile settings(ToolFolder + QString::fromLatin1(TDealerSettings::FileName));
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate) || settings.write(Settings.Save()) < 0)
        throw SettingsError("Не удалось записать файл dealerpack.xml");
    Memo1->appendPlainText(QStringLiteral("Актуализация успешно завершена"));
}

// Asks for the name and folder, fills the "Costs" script with the new database's connection
// string, and leaves the creation and the copying to TPriceBaseMaker. It depends on the script
// stored by Button5Click or loaded with the settings.
void TForm1::Button4Click()
{
    TDBNameFrm form(Tr1, this);
    form.LoadPeriods();
    form.edPath->setText(PriceBasePath);
    form.edDate->setDate(QDate::currentDate());
    form.edName->setText(PriceBaseFileName(form.edDate->date()));
    if (ui::showModal(&form) != ui::mrOk)
        return;
    Memo2->clear();
    const QString name = form.edName->text().trimmed();
    if (name.isEmpty())
        throw SettingsError("Не указано имя файла");
    // The name is appended directly to PriceBasePath, so the path must end in a separator:
    // "/data/prices/" and "may" give "/data/prices/may.GDB". The folder is kept for the next time
    // the form opens, and is stored even if the creation below fails.
    PriceBasePath = WithFinalSeparator(form.edPath->text().trimmed());
    TToolRegistry::WriteDBPath(PriceBasePath);
    const QString database = db::Database::connectionString(ServerName, PriceBasePath + name + QStringLiteral(".GDB"));
    const QString script = CostsScriptFor(Settings.Costs(), database);
    const win::IniFile tables = win::IniFile::load(ToolFolder + QStringLiteral("costs.mec"));

    TPriceBaseMaker maker(Tr1);
    maker.onProgress = [this](const QString &text) { Memo1->appendPlainText(text); };
    maker.onError = [this](const QString &text) { Memo2->appendPlainText(text); };
    // Called with the row count of a table before its rows arrive. QProgressBar counts in int, so
    // 3000000000 rows are capped at INT_MAX, 2147483647, instead of wrapping to a negative
    // maximum.
    maker.onTableStart = [this](qint64 rows) {
        ProgressBar->setMaximum(static_cast<int>(std::min<qint64>(rows, INT_MAX)));
        ProgressBar->setValue(0);
    };
    // Copying runs on the window's own thread, so without processing events here neither the bar
    // nor the memos would be repainted until the end.
    maker.onRow = [this] {
        ProgressBar->setValue(ProgressBar->value() + 1);
        QApplication::processEvents();
    };
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The catch
    // below takes care of the exception path and passes the error on unchanged.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool made = false;
    try {
        made = maker.Create(script, tables);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A false result means the errors have already gone to Memo2 through onError or the creation
    // was given up, so only a general message is shown here.
    if (!made) {
        ui::messageBox(QStringLiteral("Ценовая база не создана"), QStringLiteral("История цен"), ui::MbIconError);
        return;
    }
    ui::messageBox(QStringLiteral("Запись в S_COST_HYST вносится вручную"), QStringLiteral("История цен"), ui::MbOk);
    ui::messageBox(QStringLiteral("Ценовая база успешно создана"), QStringLiteral("История цен"), ui::MbIconInformation);
}

bool TForm1::FormCreate(const QStringList &args, const QString &programPath)
{
    // Qt's own dialogs and buttons (the package file dialogs among them) speak Russian too.
    SetGridTexts();
    try {
        // Registration comes before anything that can fail for lack of a server or settings, so
        // "/register" can do its work and end without a connection.
        RegisterDealerPackageFileType(programPath, windowTitle());
        if (!args.isEmpty() && args.first() == QLatin1String("/register"))
            return false;
        Registry = TToolRegistry::Read();
        ServerName = Registry.Server;
        // The steps from here on depend on each other: the server name goes into the connection
        // string, the open connection serves LoadTree, ToolFolder locates the settings file, and
        // the loaded settings fill the list and decide which package tables are importable.
        IBDatabase1.setDatabaseName(db::Database::connectionString(ServerName, Registry.DataBase));
        QStringList params{QStringLiteral("user_name=") + Registry.AdminUser, QStringLiteral("lc_ctype=WIN1251")};
        // An empty password is left out altogether instead of being sent as an empty parameter.
        if (!Registry.AdminPassword.isEmpty())
            params.append(QStringLiteral("password=") + Registry.AdminPassword);
        IBDatabase1.setParams(params);
        IBDatabase1.open();
        ToolFolder = QFileInfo(programPath).absolutePath() + QLatin1Char('/');
        PriceBasePath = Registry.DBPath;
        DealerPairs.assign(DealerPartCount, TPricePair{});
        QFile settings(ToolFolder + QString::fromLatin1(TDealerSettings::FileName));
        if (!settings.exists()) {
            ui::messageBox(QStringLiteral("Не найден файл dealerpack.xml"), QStringLiteral("Ошибка"), ui::MbIconError);
            return false;
        }
        // The size is tested before readAll, so an oversized file is never loaded into memory.
        if (!settings.open(QIODevice::ReadOnly) || settings.size() > MaxSettingsBytes)
            throw SettingsError("Не удалось прочитать файл dealerpack.xml");
        Settings.Load(settings.readAll());
        fillExportList();
        NotExportedTables.clear();
        CustInfoFrm->LoadTree(Tr1);
        applyCommandLine(args);
    } catch (const std::exception &e) {
        // After an error the window still opens, with the list showing whatever settings were
        // loaded so far. Returning true is what lets the user see it, and runCommand can try a
        // lost connection again later.
        fillExportList();
        ui::messageBox(QString::fromUtf8(e.what()), QString::fromUtf8(Caption), ui::MbOk);
    }
    return true;
}

// Runs last in FormCreate, inside its try block, so a package that cannot be opened is reported
// there and the window stays open.
void TForm1::applyCommandLine(const QStringList &args)
{
    const TStartOptions options = ParseCommandLine(args, PageControl1->count());
    int only = options.Page;
    // A package on the command line overrides a requested page: the import tab is shown, and its
    // open button is disabled because the file is already decided.
    if (!options.PackagePath.isEmpty()) {
        only = PageControl1->indexOf(tsImport);
        btnOpen->setEnabled(false);
        lbOpen->setEnabled(false);
    }
    if (only >= 0) {
        // The other tabs are hidden, not removed, so the page indexes stay the same and the hidden
        // widgets remain usable. A negative index means no page was asked for, and all tabs stay
        // visible.
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabVisible(i, i == only);
        PageControl1->setCurrentIndex(only);
        setWindowTitle(PageControl1->tabText(only));
    }
    if (!options.PackagePath.isEmpty())
        OpenPackage(options.PackagePath);
}

// Rebuilds the list from Settings with every line ticked; any choice the user had made is lost, so
// call it only when the table list has changed.
void TForm1::fillExportList()
{
    lbExport->clear();
    for (const TTableLine &line : Settings.TableList())
        checkedItem(lbExport, line.Descr);
}

void TForm1::setAllChecked(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The files are kept as a list beside the joined text because a file name may itself contain ";".
// Splitting the field's text again could cut such a name in two.
void TForm1::pickScripts()
{
    const QStringList files = ChooseScripts(this);
    if (files.isEmpty())
        return;
    m_pickedScripts = files;
    edScripts->setText(files.join(QLatin1Char(';')));
}

void TForm1::pickSetup()
{
    const QString file = ChooseSetup(this);
    if (!file.isEmpty())
        edSetup->setText(file);
}

QStringList TForm1::CheckedTables() const
{
    QStringList checked;
    for (int i = 0; i < lbExport->count(); ++i)
        if (lbExport->item(i)->checkState() == Qt::Checked)
            checked.append(lbExport->item(i)->text());
    return checked;
}

// Loads everything ExportDealerPackage needs about one dealer and must run before it for each
// dealer. The dealer is read first because the excluded tables are looked up by its DESCR.
void TForm1::PrepareDealerExport(int customerId)
{
    CurrentDealer = ReadDealer(Tr1, customerId);
    DealerPairs = ReadDealerPairs(Tr1, customerId);
    NotExportedTables = Settings.NotExportedTables(CurrentDealer.Descr);
}

void TForm1::btnSelDealerClick()
{
    const QList<int> selected = CustInfoFrm->SelectedIds();
    // The current line wins over the ticked ones, and the first ticked one is used only when there
    // is none. An id of 0 stands for "no dealer": value(0) gives it for an empty list, and then
    // nothing changes.
    const int current = CustInfoFrm->CurrentId() ? CustInfoFrm->CurrentId() : selected.value(0);
    if (!current)
        return;
    PrepareDealerExport(current);
    btnSelDealer->setText(selected.size() < 2 ? CurrentDealer.Descr : dealerCountText(selected.size()));
    btnExport->setEnabled(true);
}

// With fewer than two dealers selected, the data loaded by btnSelDealerClick is exported and the
// user names the file. With more, a folder is asked once and each dealer is loaded and written in
// turn.
void TForm1::btnExportClick()
{
    DealerCounter = 1;
    const QList<int> selected = CustInfoFrm->SelectedIds();
    if (selected.size() < 2) {
        ExportDealerPackage(QString());
        return;
    }
    const QString folder = ChooseFolder(this);
    if (folder.isEmpty())
        return;
    // A dealer whose export fails is reported and the loop goes on to the next. A lost connection
    // is thrown out of ExportDealerPackage and ends the loop, since the remaining dealers could
    // not be read either.
    for (int id : selected) {
        PrepareDealerExport(id);
        btnSelDealer->setText(CurrentDealer.Descr);
        ExportDealerPackage(folder);
        ++DealerCounter;
    }
}

void TForm1::ExportDealerPackage(const QString &folder)
{
    TExportExtras extras;
    extras.WithScripts = cbScripts->isChecked();
    // Two or more picked files come from the stored list, since the field shows them joined by
    // ";". Otherwise the field's text is the single path, which lets the user type or correct it
    // by hand.
    extras.Scripts = m_pickedScripts.size() < 2 ? QStringList{edScripts->text()} : m_pickedScripts;
    extras.WithSetup = cbSetup->isChecked();
    extras.Setup = edSetup->text();
    TDealerExport exporter(Tr1, Settings, FilterRecords, text::toCp1251(Registry.PackagePassword));
    const QStringList checked = CheckedTables();
    // Tested before a file name is asked for, so the user is not sent through the save dialog for
    // an export with nothing in it.
    if (!exporter.HasWork(checked, NotExportedTables, extras))
        return;
    // Dealer 12 with the DESCR "A/B" gives "12_A_B.vhsnc". The id in front keeps dealers with the
    // same DESCR from overwriting each other's files in a shared folder.
    const QString fileName =
        QString::number(CurrentDealer.Id) + QLatin1Char('_') + fileNamePart(CurrentDealer.Descr) + QLatin1String(".vhsnc");
    const QString path = folder.isEmpty() ? ChooseSaveFile(this, fileName) : QDir(folder).filePath(fileName);
    if (path.isEmpty())
        return;

    exporter.OnChooseRecords = [this](const QString &descr, db::MemDataSet &rows, const QString &idField,
                                      const QStringList &columns) {
        frmFilter->SetRows(descr, rows, idField, columns);
        return frmFilter->Choose();
    };
    exporter.OnMissingFile = [](const QString &file) {
        ui::messageBox(QStringLiteral("Файл ") + file + QStringLiteral(" не найден"), QStringLiteral("Ошибка"),
                       ui::MbIconError);
    };
    // The bar follows the position of the table in the list, not the number of tables done: the
    // third line sets it to 3. Unticked lines count towards the maximum as well, so the bar jumps
    // over them.
    exporter.OnTable = [this](const QString &descr) {
        StatusTable->setText(descr);
        for (int i = 0; i < lbExport->count(); ++i)
            if (lbExport->item(i)->text() == descr)
                ProgressBar->setValue(i + 1);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar->setRange(0, static_cast<int>(lbExport->count()));
    try {
        exporter.ExportDealerPackage(path, CurrentDealer, DealerPairs, checked, NotExportedTables, extras);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        ProgressBar->reset();
        // Rethrown without a message of its own, because runCommand's guard tells it in words. The
        // cursor and the bar have to be reset before this, as nothing further out does it.
        if (db::Database::isConnectionLost(e))
            throw;
        ui::messageBox(QStringLiteral("Экспорт завершен неудачно"), ExportCaption, ui::MbIconError);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Says "finished" once for a whole series: with three dealers the counter is 1, 2 and 3, and
    // the message appears after the third. Exporting a single selected dealer matches at once with
    // 1.
    if (CustInfoFrm->SelectedIds().size() == DealerCounter)
        ui::messageBox(QStringLiteral("Экспорт успешно завершен"), ExportCaption, ui::MbIconInformation);
    ProgressBar->reset();
    StatusTable->setText(QStringLiteral("OK"));
}

// Reads and opens the package anew at each call; nothing keeps it between opening, viewing and
// importing. A file that cannot be opened and one above the size limit both end in PackageError,
// the latter before its bytes are read.
zip::Archive TForm1::readPackage(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > zip::MaxExtracted)
        throw PackageError();
    // The qualifier is needed: inside the class a plain OpenPackage would find the member of the
    // same name, which takes a path.
    return dealersync::OpenPackage(file.readAll(), text::toCp1251(Registry.PackagePassword));
}

// Clears the tab's old state before reading, so a package that fails to open leaves an empty list
// and a disabled import button. PackagePath is replaced only after the contents have been read and
// matched with the settings.
void TForm1::OpenPackage(const QString &path)
{
    lbImport->clear();
    btnImport->setEnabled(false);
    // Emptied before the boxes are unticked and filled again only below, so ScriptsToggled never
    // asks about the scripts of the previous package.
    PackageScripts.clear();
    for (QCheckBox *box : {cbImpScripts, cbImpSetup}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    const zip::Archive package = readPackage(path);
    const TPackageContents contents = ReadPackageContents(package);
    const QList<TTableLine> tables = ImportableTables(contents, Settings);
    PackagePath = path;
    for (const TTableLine &line : tables)
        checkedItem(lbImport, line.Descr);
    PackageScripts = ScriptHeads(package, contents.Scripts);
    // Scripts run as the database's administrator: only when the user ticks them and agrees.
    cbImpScripts->setEnabled(!contents.Scripts.isEmpty());
    cbImpSetup->setEnabled(!contents.Programs.isEmpty());
    // Programs may be ticked from the start because runPrograms asks about each one by name before
    // running it.
    cbImpSetup->setChecked(!contents.Programs.isEmpty());
    btnImport->setEnabled(true);
}

// Unticking, whether by the user or by the code, returns at once. That also ends the second call
// that setChecked(false) causes below when the answer is not "Yes".
void TForm1::ScriptsToggled(bool on)
{
    if (!on || PackageScripts.isEmpty())
        return;
    const QString question = QStringLiteral("Пакет содержит скрипты обновления метаданных. Они будут выполнены от имени "
                                            "администратора базы данных:\n\n%1\n\nВыполнить их?")
                                 .arg(PackageScripts.join(QLatin1Char('\n')));
    if (ui::messageBox(question, QStringLiteral("Импорт"), ui::MbYesNo | ui::MbIconQuestion) != ui::IdYes)
        cbImpScripts->setChecked(false);
}

// The order matters: scripts may change the metadata the tables rely on, programs follow, and the
// rows come last. An exception at any stage skips the later ones, but does not by itself undo a
// program that has already run.
void TForm1::Button2Click()
{
    if (PackagePath.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The file on disk may have changed since OpenPackage, so its contents are taken afresh
        // and the script heads are compared with those the user saw before any script runs.
        const zip::Archive package = readPackage(PackagePath);
        const TPackageContents contents = ReadPackageContents(package);
        if (cbImpScripts->isEnabled() && cbImpScripts->isChecked()) {
            if (ScriptHeads(package, contents.Scripts) != PackageScripts)
                throw PackageError(); // not the scripts the user agreed to
            runScripts(package, contents.Scripts);
        }
        if (cbImpSetup->isEnabled() && cbImpSetup->isChecked())
            runPrograms(package, contents.Programs);
        // The package is read again: its tables are checked again against the settings.
        const QList<TTableLine> importable = ImportableTables(contents, Settings);
        // The whole list is gathered before the import starts, so one ticked table without a
        // description in the package stops the import before any table is touched.
        QList<TImportTable> tables;
        for (int i = 0; i < lbImport->count(); ++i) {
            if (lbImport->item(i)->checkState() != Qt::Checked)
                continue;
            const QString descr = lbImport->item(i)->text();
            const auto line = std::find_if(importable.begin(), importable.end(),
                                           [&](const TTableLine &l) { return l.Descr == descr; });
            if (line == importable.end())
                throw db::DbError(QStringLiteral("Таблица %1 не описана в пакете").arg(descr));
            // The entry is found by its description, while the target table's name comes from the
            // package and the NotClear rule from this tool's settings.
            tables.append({descr, line->Name, Settings.RuleOf(line->Name).NotClear});
        }
        TPackageImport importer(Tr1);
        importer.OnTable = [this](const QString &descr, int rows) {
            StatusTable->setText(descr);
            ProgressBar->setRange(0, rows);
            ProgressBar->setValue(0);
        };
        importer.OnRow = [this] { ProgressBar->setValue(ProgressBar->value() + 1); };
        importer.ImportTables(package, tables);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        ProgressBar->reset();
        if (db::Database::isConnectionLost(e))
            throw;
        ui::messageBox(QStringLiteral("Импорт завершен неудачно: ") + QString::fromUtf8(e.what()), QStringLiteral("Импорт"),
                       ui::MbIconError);
        return;
    }
    QApplication::restoreOverrideCursor();
    ProgressBar->reset();
    ui::messageBox(QStringLiteral("Импорт успешно завершен."), QString(), ui::MbIconInformation);
}

// A line's text in the import list is also the name of its entry in the archive, so it can be
// passed straight to extract.
void TForm1::ViewEntry(const QString &entry)
{
    const zip::Archive package = readPackage(PackagePath);
    Form2->ShowEntry(entry, package.extract(entry));
}

// Scripts run on the tool's own connection; a failing statement stops them before any table.
void TForm1::runScripts(const zip::Archive &package, const QStringList &scripts)
{
    ScriptLog->Start();
    try {
        runScriptEntries(package, scripts);
    } catch (...) {
        ScriptLog->close();
        throw;
    }
    ScriptLog->close();
}

void TForm1::runScriptEntries(const zip::Archive &package, const QStringList &scripts)
{
    for (const QString &script : scripts) {
        bool failed = false;
        db::ScriptRunner runner(Tr1);
        runner.onStatement = [this](const db::ScriptStatement &statement) { ScriptLog->Statement(statement.text); };
        // The handler cannot simply report and go on: returning false stops the runner, and the
        // flag carries the failure out of the callback so the throw below also keeps the remaining
        // scripts from running.
        runner.run(text::fromCp1251(package.extract(script)), [&](const db::ScriptError &error) {
            ScriptLog->Error(error.message);
            failed = true;
            return false;
        });
        // Lets the log window show this script's statements and any error before the loop
        // continues or the exception closes it.
        QCoreApplication::processEvents();
        if (failed)
            throw db::DbError(QStringLiteral("Ошибки экспорта метаданных"));
        ScriptLog->Done();
    }
}

// A package's program runs only when the user agrees, from a folder of this user's alone, and
// the import waits for it.
void TForm1::runPrograms(const zip::Archive &package, const QStringList &programs)
{
    for (const QString &program : programs) {
        // The entry's name is reduced to a usable file name before it is shown or joined to a
        // folder. When there is none, the empty string skips the entry without a question.
        const QString name = zip::safeFileName(program).value_or(QString());
        if (name.isEmpty()
            || ui::messageBox(QStringLiteral("Пакет содержит программу «%1». Запустить её?").arg(name),
                              QStringLiteral("Импорт"), ui::MbYesNo | ui::MbIconQuestion)
                   != ui::IdYes)
            continue;
        const QByteArray bytes = package.extract(program);
        // Made anew for each program and deleted with its contents at the end of the pass, which
        // is why the program must have finished before then.
        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        // The conditions are tested from left to right, so nothing is created in an invalid folder
        // or for content beginning with "MZ", the mark of a Windows executable. A short write
        // counts as a failure, so a truncated program is not started.
        const bool written = folder.isValid() && !bytes.startsWith("MZ") && file.open(QIODevice::WriteOnly)
                             && file.write(bytes) == bytes.size();
        // Closing flushes the bytes to disk, and Linux refuses to execute a file that is still
        // open for writing, so this has to precede the start.
        file.close();
        QProcess process;
        if (written) {
            // A newly created file has no execute permission; without this the start would fail on
            // Unix.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            process.setWorkingDirectory(folder.path());
            process.start(file.fileName(), QStringList());
        }
        if (!written || !process.waitForStarted()) {
            ui::messageBox(QStringLiteral("Не удается запустить программу ") + name, QString(), ui::MbIconError);
            continue;
        }
        // No time limit, since an installer may wait for its user. The exit code is not looked at:
        // the import goes on whatever the program reports.
        process.waitForFinished(-1);
    }
}

} // namespace vh::dealersync
