/*
 * Lists the offer files of a folder and its subfolders and returns the path of the one the user
 * picks. Execute drives it: FormShow restores the saved layout and runs the first search, the
 * modal loop follows, and FormClose saves the layout. Search fills FRows from the scan and builds
 * one table row for each entry; a changed depth or folder runs it again. Since the table can be
 * sorted, each row carries its index in FRows, and GetFileName goes through that index. Dealer and
 * user names come from the database and are cached by id.
 */
#include "designer/orders/forms/FileSrch.h"

#include "designer/core/LocalSettings.h"
#include "designer/data/UserDM.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/OrderHost.h"
#include "designer/util/InstallFolder.h"
#include "platform/db/Statement.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString DealerKey = QStringLiteral("\\SOFTWARE\\Orvell\\Dealer");
const QString OfferFolderValue = QStringLiteral("ZariviVazPropPath");
constexpr int32_t OtherUsersOffersRight = 43;
constexpr int MaxDepth = 10;

// The values are the logical column numbers and also form the group names in the settings file:
// DateColumn is 6 and is stored under "Column6/". Reordering them would give saved widths and
// positions to other columns.
enum Column {
    FileNameColumn,
    PathColumn,
    NumberColumn,
    WindowsColumn,
    CustomerColumn,
    AddressColumn,
    DateColumn,
    PhoneColumn,
    DealerColumn,
    UserColumn,
    ColumnCount
};
// On the file name item: the row's index in the scan.
constexpr int RowIndexRole = Qt::UserRole;

// Expects forward slashes. "C:/Offers" becomes "C:/Offers/", and a folder that already ends in a
// slash is returned unchanged.
QString WithDelimiter(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString WithoutDelimiter(QString folder)
{
    // Several trailing slashes are removed, but a lone "/" stays, as it would otherwise turn into
    // an empty path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// A cell of the read-only list; numbers sort as numbers.
QTableWidgetItem *Cell(const QVariant &value)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TFileSrch::TFileSrch(vh::db::Transaction &read, const TDilerGUID &ownChain, TOrderHost &host, QWidget *parent)
    : QDialog(parent), FRead(read), FOwnChain(ownChain), FHost(host)
{
    setObjectName(QStringLiteral("FileSrch"));
    setWindowTitle(QStringLiteral("Открытие предложения"));
    DirInfo = new QLineEdit(this);
    DirInfo->setObjectName(QStringLiteral("DirInfo"));
    DirInfo->setReadOnly(true);
    QAction *browse = DirInfo->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QAction::triggered, this, &TFileSrch::DirInfoClick);
    spIncl = new QSpinBox(this);
    spIncl->setObjectName(QStringLiteral("spIncl"));
    spIncl->setRange(0, MaxDepth);
    tvFiles = new QTableWidget(0, ColumnCount, this);
    tvFiles->setObjectName(QStringLiteral("tvFiles"));
    tvFiles->setHorizontalHeaderLabels(
        {QStringLiteral("Имя файла"), QStringLiteral("Папка"), QStringLiteral("№ заказа"),
         QStringLiteral("Кол-во окон"), QStringLiteral("Заказчик"), QStringLiteral("Адрес"), QStringLiteral("Дата"),
         QStringLiteral("Телефон"), QStringLiteral("Дилер"), QStringLiteral("Менеджер")});
    tvFiles->verticalHeader()->hide();
    tvFiles->horizontalHeader()->setSectionsMovable(true);
    tvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // The files stay in the order of the search until the user sorts them.
    tvFiles->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the indicator's section, so the section -1 has to be set
    // before this line.
    tvFiles->setSortingEnabled(true);
    tvFiles->installEventFilter(this);
    lbTotals = new QLabel(this);
    cxButton1 = new QPushButton(QStringLiteral("Открыть"), this);
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(DirInfo, 1);
    top->addWidget(new QLabel(QStringLiteral("Уровень влож."), this));
    top->addWidget(spIncl);
    layout->addLayout(top);
    layout->addWidget(tvFiles, 1);
    layout->addWidget(lbTotals);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addLayout(buttons);

    // DirInfoClick opens the folder dialog through this member. An empty result means that the
    // user cancelled.
    ChooseFolder = [](QWidget *owner, const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(owner, caption, start);
    };
    // Every change of the depth scans again from the current root; code that sets the value
    // without wanting a scan has to block the signal, as FormShow does.
    connect(spIncl, &QSpinBox::valueChanged, this, [this](int depth) { Search(FRoot, depth); });
    connect(cxButton1, &QPushButton::clicked, this, &TFileSrch::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvFiles, &QTableWidget::itemDoubleClicked, this, [this] {
        if (OneRowSelected())
            accept();
    });
}

QString TFileSrch::SettingsFile()
{
    // The login is part of the file name, so each user gets a separate folder, depth and column
    // layout.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvell/OpenProp_") + SafeFilePart(CurrentLogin) + QStringLiteral(".ini");
}

bool TFileSrch::Execute()
{
    FormShow();
    const bool chosen = vh::ui::showModal(this) == QDialog::Accepted;
    // The layout is stored after a cancel as well. The table and FRows stay filled, so GetFileName
    // can be called once Execute has returned.
    FormClose();
    return chosen;
}

void TFileSrch::FormShow()
{
    // The start folder is decided in three steps, the last one found winning: ConstrPath, the
    // registry value, then the folder saved in the user's settings.
    QString folder = ConstrPath;
    try {
        vh::win::Registry registry;
        if (registry.OpenKeyReadOnly(DealerKey) && registry.ValueExists(OfferFolderValue))
            folder = registry.ReadString(OfferFolderValue);
    } catch (const std::exception &) {
        // An unreadable registry leaves the designer folder.
    }
    {
        // Both the reset and the restored depth would otherwise start a scan before the start
        // folder is known. One search at the end covers everything.
        const QSignalBlocker blocker(spIncl);
        spIncl->setValue(0);
        RestoreSettings();
    }
    if (DirInfo->text().isEmpty())
        DirInfo->setText(folder);
    else
        folder = DirInfo->text();
    Search(folder, spIncl->value());
}

void TFileSrch::FormClose() { StoreSettings(); }

void TFileSrch::Search(const QString &root, int32_t depth)
{
    // The root is remembered because a changed depth searches it again and GetFileName builds the
    // full path from it.
    FRoot = root.isEmpty() ? ConstrPath : root;
    DirInfo->setText(WithoutDelimiter(FRoot));
    tvFiles->setUpdatesEnabled(false);
    // With sorting on, a row could move as soon as its sort cell is set, and the remaining cells
    // of AddRow would land in another row.
    tvFiles->setSortingEnabled(false);
    // Runs after RestoreSettings, so the depth overrides the saved visibility of this column.
    tvFiles->setColumnHidden(PathColumn, depth == 0);
    // The old rows go before FRows is replaced, so no item keeps an index into the former result.
    tvFiles->setRowCount(0);
    TOfferFileFilter filter;
    filter.CompareChain = [this](const QByteArray &chain) {
        // The chain is binary data, so its length is passed along with the pointer.
        return FOwnChain.Compare(chain.constData(), static_cast<int32_t>(chain.size()));
    };
    filter.UserId = CurrentUserId;
    // The right is asked for at each search, not once for the dialog.
    filter.OtherUsers = FHost.HasRight(OtherUsersOffersRight);
    FRows = ScanOfferFiles(WithDelimiter(FRoot), depth, filter);
    int64_t windows = 0;
    for (int index = 0; index < static_cast<int>(FRows.size()); ++index) {
        AddRow(index);
        windows += FRows[index].Head.WindowCount;
    }
    lbTotals->setText(QStringLiteral("Файлов: %1, окон: %2").arg(FRows.size()).arg(windows));
    // Turning sorting back on also sorts the new rows by the column in the header; with no column
    // chosen they keep the scan order.
    tvFiles->setSortingEnabled(true);
    tvFiles->setUpdatesEnabled(true);
}

void TFileSrch::AddRow(int index)
{
    const TOfferFileRow &file = FRows[index];
    const int row = tvFiles->rowCount();
    tvFiles->insertRow(row);
    QTableWidgetItem *name = Cell(file.FileName);
    // Sorting moves the item together with this index: the file at FRows[5] may end up in table
    // row 0 and still leads back to entry 5.
    name->setData(RowIndexRole, index);
    tvFiles->setItem(row, FileNameColumn, name);
    tvFiles->setItem(row, PathColumn, Cell(file.Path));
    tvFiles->setItem(row, NumberColumn, Cell(file.Head.Number));
    tvFiles->setItem(row, WindowsColumn, Cell(file.Head.WindowCount));
    tvFiles->setItem(row, CustomerColumn, Cell(file.Head.ContactName));
    tvFiles->setItem(row, AddressColumn, Cell(file.Head.Address));
    tvFiles->setItem(row, DateColumn, Cell(vh::text::dateFromDouble(file.Head.Date)));
    tvFiles->setItem(row, PhoneColumn, Cell(file.Head.Phone));
    tvFiles->setItem(row, DealerColumn, Cell(DealerName(file.Head.DealerId)));
    tvFiles->setItem(row, UserColumn, Cell(UserName(file.Head.UserId)));
}

QString TFileSrch::DealerName(int32_t id)
{
    // Many files usually share few dealers, so each id is queried only once for the life of the
    // dialog.
    const auto known = FDealers.find(id);
    if (known != FDealers.end())
        return known->second;
    vh::db::Statement dealer(FRead, QStringLiteral("select NAME from COMPANY where ID = :ID"));
    dealer.setParam(QStringLiteral("ID"), id);
    dealer.execute();
    const QString name = dealer.fetch() ? dealer.value(0).asString().trimmed() : QString();
    // An unknown id is cached with an empty name, so it is not queried again for the next file.
    return FDealers[id] = name;
}

QString TFileSrch::UserName(int32_t id)
{
    const auto known = FUsers.find(id);
    if (known != FUsers.end())
        return known->second;
    vh::db::Statement user(FRead, QStringLiteral("select FNAME, MNAME, LNAME from USERS_PUBLIC where ID = :ID"));
    user.setParam(QStringLiteral("ID"), id);
    user.execute();
    QStringList parts;
    if (user.fetch())
        for (int field = 0; field < 3; ++field) {
            const QString part = user.value(field).asString().trimmed();
            // Blank parts are left out before joining, so a user without MNAME gets one space
            // between the other two parts, not two.
            if (!part.isEmpty())
                parts << part;
        }
    return FUsers[id] = parts.join(QLatin1Char(' '));
}

// selectedRows counts only rows selected across all columns, which the SelectRows behaviour set in
// the constructor provides.
bool TFileSrch::OneRowSelected() const { return tvFiles->selectionModel()->selectedRows().size() == 1; }

QString TFileSrch::GetFileName() const
{
    if (!OneRowSelected())
        return {};
    const int row = tvFiles->selectionModel()->selectedRows().constFirst().row();
    // The table row cannot index FRows after a sort, so the scan index is read from the file name
    // item.
    const int index = tvFiles->item(row, FileNameColumn)->data(RowIndexRole).toInt();
    return OfferFilePath(WithDelimiter(FRoot), FRows[index]);
}

void TFileSrch::cxButton1Click()
{
    // Without a selected row the button closes the dialog as cancelled and shows no message.
    if (OneRowSelected())
        accept();
    else
        reject();
}

bool TFileSrch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvFiles && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cxButton1Click();
            // The key is consumed here. Passed on, it could reach the dialog and press its default
            // button, handling the same key a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFileSrch::DirInfoClick()
{
    // The remembered root may no longer exist or may not be a folder; the dialog then gets no
    // start folder.
    const QString start = !FRoot.isEmpty() && QFileInfo(FRoot).isDir() ? FRoot : QString();
    const QString chosen = ChooseFolder(this, QStringLiteral(" Обзор папок"), start);
    // A cancelled choice leaves the list, the root and the registry as they are.
    if (chosen.isEmpty())
        return;
    const QString folder = WithDelimiter(chosen);
    Search(folder, spIncl->value());
    // The first folder chosen becomes the default of offer files; a later one never replaces it.
    vh::win::Registry registry;
    if (registry.OpenKey(DealerKey, false) && !registry.ValueExists(OfferFolderValue))
        registry.WriteString(OfferFolderValue, folder);
}

void TFileSrch::RestoreSettings()
{
    const QSettings settings(SettingsFile(), QSettings::IniFormat);
    DirInfo->setText(settings.value(QStringLiteral("DirInfo/Text")).toString());
    // This emits valueChanged, which would start a search, so the caller has to block the signals
    // of spIncl.
    spIncl->setValue(settings.value(QStringLiteral("spIncl/Value"), 0).toInt());
    QHeaderView *header = tvFiles->horizontalHeader();
    for (int column = 0; column < ColumnCount; ++column) {
        const QString group = QStringLiteral("Column%1/").arg(column);
        const int width = settings.value(group + QStringLiteral("Width"), 0).toInt();
        // A hidden column reports width 0 and is saved that way. Skipping 0 leaves it the default
        // width for when it is shown again.
        if (width > 0)
            tvFiles->setColumnWidth(column, width);
        tvFiles->setColumnHidden(column, settings.value(group + QStringLiteral("Hidden"), false).toBool());
        const int position = settings.value(group + QStringLiteral("Position"), -1).toInt();
        // The position comes from an editable file and is checked before use. The visual index is
        // looked up anew for each column because earlier moves shift the others.
        if (position >= 0 && position < ColumnCount)
            header->moveSection(header->visualIndex(column), position);
    }
    const int sorted = settings.value(QStringLiteral("Sort/Column"), -1).toInt();
    // -1 stands for unsorted. On the first opening the table is still empty here, so this only
    // sets the header, and the search that follows sorts its rows by it.
    if (sorted >= 0 && sorted < ColumnCount)
        tvFiles->sortByColumn(sorted, settings.value(QStringLiteral("Sort/Descending"), false).toBool()
                                          ? Qt::DescendingOrder
                                          : Qt::AscendingOrder);
}

void TFileSrch::StoreSettings() const
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    // This text is the folder that the next FormShow prefers over the registry value.
    settings.setValue(QStringLiteral("DirInfo/Text"), DirInfo->text());
    settings.setValue(QStringLiteral("spIncl/Value"), spIncl->value());
    const QHeaderView *header = tvFiles->horizontalHeader();
    for (int column = 0; column < ColumnCount; ++column) {
        const QString group = QStringLiteral("Column%1/").arg(column);
        settings.setValue(group + QStringLiteral("Width"), tvFiles->columnWidth(column));
        settings.setValue(group + QStringLiteral("Hidden"), tvFiles->isColumnHidden(column));
        // The visual index is where the user has dragged the column, while the group is named
        // after its fixed logical number; RestoreSettings needs both to rebuild the order.
        settings.setValue(group + QStringLiteral("Position"), header->visualIndex(column));
    }
    // A header that shows no indicator is saved as -1, the same value as an indicator without a
    // column, so both restore as unsorted.
    settings.setValue(QStringLiteral("Sort/Column"),
                      header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1);
    settings.setValue(QStringLiteral("Sort/Descending"), header->sortIndicatorOrder() == Qt::DescendingOrder);
}
