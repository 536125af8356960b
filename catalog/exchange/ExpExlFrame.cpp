/*
 * Exports the chosen price groups to a workbook and imports prices from one, each over a database
 * connection of its own. An export builds the whole book in memory and writes it only at the end,
 * so a cancelled one leaves nothing to undo. The Running flag ties the handlers together: the
 * export processes events as it goes, a second click on its button can clear the flag, and an
 * import does not start while it is set. For an import, the sheet list is filled first and its
 * ticks are then passed on by position.
 */
#include "catalog/exchange/ExpExlFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/exchange/ExportFile.h"
#include "catalog/exchange/PriceExport.h"
#include "catalog/exchange/PriceImport.h"
#include "common/files/ShellVerbs.h"
#include "designer/util/FileUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Workbooks of the old binary format are read but never written.
const QString ReadableWorkbooks = QStringLiteral("Файлы MS Excel (*.xls *.xlsx)");
const QString WritableWorkbooks = QStringLiteral("Файлы MS Excel (*.xlsx)");

// A file dialog run through the modal seam; the chosen file, or none.
QString ChooseFile(QWidget *owner, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    const bool saving = mode == QFileDialog::AcceptSave;
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(saving ? WritableWorkbooks : ReadableWorkbooks);
    // Completes a name typed without an extension: "prices" is returned as "prices.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

TExpExlFr::TExpExlFr(TDM &dm, QWidget *parent) : QWidget(parent), DM(dm)
{
    setObjectName(QStringLiteral("ExpExlFr"));
    auto *layout = new QHBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Экспорт"), this);
    auto *exportLayout = new QVBoxLayout(GroupBox1);
    // Adds each box to the layout as it is made, so the order of the calls below is the order on
    // the screen.
    const auto option = [&](const char *caption, bool on) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), GroupBox1);
        box->setChecked(on);
        exportLayout->addWidget(box);
        return box;
    };
    cxCheckBox1 = option("Материалы", true);
    cbUsedOnly = option("Только используемые", false);
    cbUsedOnly->setContentsMargins(20, 0, 0, 0);
    cxCheckBox2 = option("Фурнитура", true);
    cxCheckBox3 = option("Стеклопакеты стд.", true);
    cxCheckBox5 = option("Замена стекол", true);
    cxCheckBox7 = option("Замена заполнений", true);
    cxCheckBox6 = option("Нестанд. пакеты", true);
    cbMoskit = option("Моститные сетки", true);
    cbWoodColors = option("Цвета дерева", true);
    cxCheckBox4 = option("В файл", false);
    cxButton1 = new QPushButton(QStringLiteral("Экспорт..."), GroupBox1);
    Label2 = new QLabel(QStringLiteral("-"), GroupBox1);
    ProgressBar1 = new QProgressBar(GroupBox1);
    for (QWidget *w : std::initializer_list<QWidget *>{cxButton1, Label2, ProgressBar1})
        exportLayout->addWidget(w);
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this] { cxCheckBox1Click(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    GroupBox2 = new QGroupBox(QStringLiteral("Импорт"), this);
    auto *importLayout = new QVBoxLayout(GroupBox2);
    auto *file = new QHBoxLayout;
    edImportFile = new QLineEdit(GroupBox2);
    btImportFile = new QToolButton(GroupBox2);
    btImportFile->setText(QStringLiteral("..."));
    file->addWidget(edImportFile);
    file->addWidget(btImportFile);
    importLayout->addLayout(file);
    clbSheets = new QListWidget(GroupBox2);
    cxButton2 = new QPushButton(QStringLiteral("Импорт..."), GroupBox2);
    Label1 = new QLabel(QStringLiteral("-"), GroupBox2);
    ProgressBar2 = new QProgressBar(GroupBox2);
    for (QWidget *w : std::initializer_list<QWidget *>{clbSheets, cxButton2, Label1, ProgressBar2})
        importLayout->addWidget(w);
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    // Reading the chosen workbook can throw, and an exception must not escape into Qt's event
    // loop. The export and import handlers do their own catching.
    connect(btImportFile, &QToolButton::clicked, this,
            [this] { vh::ui::runGuarded([this] { edImportFilePropertiesButtonClick(); }); });
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    // setChecked does not emit clicked, so the handler is called once by hand to give cbUsedOnly
    // its initial enabled state.
    cxCheckBox1Click();
}

TExpExlFr::~TExpExlFr() = default;

void TExpExlFr::cxCheckBox1Click() { cbUsedOnly->setEnabled(cxCheckBox1->isChecked()); }

// A disabled cbUsedOnly keeps its tick, so UsedOnly can be true while Materials is false.
TPriceExportOptions TExpExlFr::Options() const
{
    TPriceExportOptions options;
    options.Materials = cxCheckBox1->isChecked();
    options.UsedOnly = cbUsedOnly->isChecked();
    options.Hardware = cxCheckBox2->isChecked();
    options.StdUnits = cxCheckBox3->isChecked();
    options.GlassReplacement = cxCheckBox5->isChecked();
    options.FrameReplacement = cxCheckBox7->isChecked();
    options.NonStdUnits = cxCheckBox6->isChecked();
    options.Nets = cbMoskit->isChecked();
    options.WoodColors = cbWoodColors->isChecked();
    return options;
}

void TExpExlFr::cxButton1Click()
{
    // This click arrives through processEvents in the middle of RunExport, which waits beneath the
    // message box. On OK the flag is cleared, and the export learns of it when its callback next
    // returns Running.
    if (Running) {
        if (vh::ui::messageBox(QStringLiteral("Прервать экспорт в Excel?"), QStringLiteral("Зкспорт"),
                               vh::ui::MbOkCancel | vh::ui::MbIconQuestion) == vh::ui::IdOk)
            Running = false;
        return;
    }
    // Stays empty when no file is asked for; RunExport then writes to the temporary folder and
    // shows the book.
    QString path;
    if (cxCheckBox4->isChecked()) {
        path = ChooseFile(this, QFileDialog::AcceptSave);
        if (path.isEmpty())
            return;
    }
    // Must be set before RunExport, since its callback returns this flag and false means stop.
    Running = true;
    vh::ui::runGuarded([&] { RunExport(path); });
    Running = false;
    ProgressBar1->setValue(0);
    Label2->setText(QStringLiteral("OK"));
}

void TExpExlFr::RunExport(const QString &path)
{
    const TWaitCursor wait;
    // The catalog's own database and login: no administrator's password is needed to read prices.
    vh::db::Database connection;
    connection.setDatabaseName(DM.IB.databaseName());
    connection.setParams(DM.IB.params());
    connection.open();
    // Declared after the connection, so it is destroyed before the connection it uses.
    vh::db::Transaction tr1(connection);
    // A read-only transaction that sees the latest committed version of a record and does not wait
    // on other users' locks.
    tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    vh::xlsx::Workbook book = path.isEmpty() ? vh::xlsx::Workbook() : OpenExportWorkbook(path);
    TExportProgress progress;
    progress.SheetStarted = [this](const QString &label, int rows) {
        Label2->setText(label);
        // Painted at once, because the export holds this thread and an ordinary update would wait
        // for the next round of events.
        Label2->repaint();
        ProgressBar1->setRange(0, rows);
        ProgressBar1->setValue(0);
    };
    progress.RowDone = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    ExportPrices(
        tr1, book, Options(),
        [this] {
            // Lets a cancelling click be handled before the flag is returned. It also lets other
            // clicks in, which is why cxButton2Click tests Running.
            QCoreApplication::processEvents();
            return Running;
        },
        progress);
    tr1.commitIfActive();
    // A last sheet of 0 rows would leave the range at 0 to 0, which Qt draws as a busy indicator.
    ProgressBar1->setRange(0, 100);
    if (!Running)
        return; // a cancelled export is discarded
    if (!path.isEmpty()) {
        vh::xlsx::writeWorkbook(book, path);
        return;
    }
    const QString folder = TempFolder();
    // Thrown, not shown here, so that it reaches the runGuarded call in cxButton1Click like the
    // other errors of an export.
    if (folder.isEmpty())
        throw vh::xlsx::Error("Нет временной папки для книги");
    const QString shown = QDir(folder).filePath(QStringLiteral("Цены.xlsx"));
    vh::xlsx::writeWorkbook(book, shown);
    ShowWorkbook(shown);
}

void TExpExlFr::OpenImportWorkbook(const QString &path)
{
    edImportFile->setText(path);
    const vh::xlsx::Workbook book = vh::xlsx::readWorkbookFile(path);
    clbSheets->clear();
    // Items follow the order of the sheets in the book, and cxButton2Click relies on that when it
    // turns the ticks into a list by position.
    for (const vh::xlsx::Sheet &sheet : book.sheets) {
        auto *item = new QListWidgetItem(sheet.name + QStringLiteral("\r\n"), clbSheets);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Works on a private copy, so the import no longer depends on the file at path once this returns.
// The temporary folder is made on the first call and reused by later ones.
void TExpExlFr::TakeImportWorkbook(const QString &path)
{
    if (!HandedOver)
        HandedOver = std::make_unique<QTemporaryDir>();
    const QString copy = HandedOver->filePath(QFileInfo(path).fileName());
    // QFile::copy does not overwrite, so a second workbook of the same name would fail without
    // this.
    QFile::remove(copy);
    if (!HandedOver->isValid() || !QFile::copy(path, copy))
        throw vh::xlsx::Error(QStringLiteral("Не удалось открыть \"%1\"").arg(path).toStdString());
    OpenImportWorkbook(copy);
}

void TExpExlFr::edImportFilePropertiesButtonClick()
{
    const QString path = ChooseFile(this, QFileDialog::AcceptOpen);
    if (!path.isEmpty())
        OpenImportWorkbook(path);
}

void TExpExlFr::cxButton2Click()
{
    if (edImportFile->text().isEmpty() || Running)
        return;
    // Element i belongs to sheet i: three sheets with the second one cleared give true, false,
    // true.
    std::vector<bool> ticked;
    for (int i = 0; i < clbSheets->count(); ++i)
        ticked.push_back(clbSheets->item(i)->checkState() == Qt::Checked);
    TImportView view;
    view.Label = [this](const QString &label) {
        Label1->setText(label);
        Label1->repaint();
    };
    // A maximum of 0 becomes 1, as a range of 0 to 0 would show a busy indicator instead of an
    // empty bar.
    view.ProgressMaximum = [this](int maximum) { ProgressBar2->setRange(0, std::max(maximum, 1)); };
    // QProgressBar ignores a value outside its range, so the position is cut to the maximum: 12 of
    // 10 shows as 10.
    view.Progress = [this](int position) { ProgressBar2->setValue(std::min(position, ProgressBar2->maximum())); };
    view.OpenWorkbook = [](const QString &path) { FileOpener()(path); };
    vh::db::Database connection;
    connection.setDatabaseName(DM.IB.databaseName());
    connection.setParams(DM.IB.params());
    // tr1 is read-only and tr2 may write. Both stand outside the try block so that the catch can
    // roll them back.
    vh::db::Transaction tr1(connection), tr2(connection);
    tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    tr2.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // Also declared outside the try block, because the error message takes the sheet and row
    // reached from it.
    TPriceImport import(tr1, tr2, edImportFile->text(), view);
    try {
        const TWaitCursor wait;
        // Opened inside the try block, so a failed connection is reported in the same error box as
        // a failed import.
        connection.open();
        import.Run(ticked);
        // Reached only when Run has not thrown; otherwise the catch rolls back whatever is still
        // pending in tr2.
        tr2.commitIfActive();
        tr1.commitIfActive();
    } catch (const std::exception &error) {
        tr2.rollbackIfActive();
        tr1.rollbackIfActive();
        vh::ui::messageBox(import.CurrentSheet + QStringLiteral(" строка ") + QString::number(import.CurrentRow) +
                               QStringLiteral("\r\n") + QString::fromUtf8(error.what()) + QStringLiteral("\r\n"),
                           QStringLiteral("Ошибка"), vh::ui::MbOk | vh::ui::MbIconError);
        ProgressBar2->setValue(0);
        return;
    }
    ProgressBar2->setValue(0);
    // Errors counted by the import do not throw, so they get here after the commit and end in a
    // warning. An exception has already returned above.
    Label1->setText(import.ErrorCount ? QStringLiteral("Завершено с ошибками") : QStringLiteral("OK"));
    if (import.ErrorCount)
        vh::ui::messageBox(QStringLiteral("Импорт завершен с ошибками (") +
                               TPriceImport::CountPhrase(import.ErrorCount) +
                               QStringLiteral(").\r\n\r\nИсправьте или удалите ошибочные строки, или настройте "
                                              "недостающие элементы в соответствующих разделах справочника."),
                           QStringLiteral("Импорт завершен"), vh::ui::MbOk | vh::ui::MbIconWarning);
}
