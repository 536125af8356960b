/*
 * Lets the user mark profile items in memory and merges the marked ones into one supplier's XML
 * catalogue in K_STORAGE. The constructor copies the items out of a read query into Items, and
 * from then on the grid, MarkSelected and the saving work on that copy. Both save buttons go
 * through SaveCatalogue, which guards Save and resets the dialog afterwards. Save reads the stored
 * catalogue, collects the marks, merges the two and updates the row, with temporary files between
 * the steps. The supplier's row is looked up and written in TrW, while the items come from TrR.
 */
#include "catalog/exchange/ExpVEZ.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/exchange/SupplierCatalogue.h"
#include "designer/data/DataSetSetup.h"
#include "designer/util/FileUtils.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

#include <QFile>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Every profile item with its type's name and its unit's abbreviation; EX is the export mark,
// kept only in the dialog's copy.
const char ItemsSelect[] =
    "select P.ID, D.DESCR as PURP, P.ART, P.DESCR, P.GABAR, P.SYS, C.DESCR as COLOR, cast(case D.UNT when '1' then "
    "'шт' when 'M' then 'м' when 'K' then 'л' "
    "when 'S' then 'кв.м' end as char(4)) as UNTS, cast(null as smallint) as EX from PROFILE P "
    "left join DOP_ELEM_PURPS D on D.ID = P.PURP left join COLORS C on C.ID = P.COLOR_ID order by D.DESCR, P.DESCR";

// The firm's short name for the first head record of a new catalogue; empty when unset.
QString FirmShortName()
{
    vh::win::Registry reg;
    reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
    return reg.ReadString(QStringLiteral("FirmShortName"));
}

// The form's own messages: a standard dialog with the one button OK.
void Tell(const char *text, int icon)
{
    vh::ui::messageBox(QString::fromUtf8(text),
                       icon == vh::ui::MbIconError ? QStringLiteral("Ошибка") : QStringLiteral("Информация"), icon);
}

// The supplier's row in TrW: its ID and catalogue (none when REF_XML is null); no ID when missing.
struct TStorageRow {
    int32_t Id = 0;
    // No value stands for NULL only: an empty but non-NULL blob is still passed on to be read as a
    // catalogue.
    std::optional<QByteArray> Catalogue;
};

// Save calls this twice, first for the old catalogue and again for the ID just before the update.
// When several rows share the name, the first one fetched counts.
std::optional<TStorageRow> FindStorageRow(TDM &dm, const QString &supplier)
{
    vh::db::Statement find(dm.TrW, QStringLiteral("select ID, REF_XML from K_STORAGE where SHORT_NAME = :NAME"));
    find.setParam(QStringLiteral("NAME"), vh::db::Value(supplier));
    find.execute();
    if (!find.fetch())
        return std::nullopt;
    TStorageRow row{find.value(0).asInt(), std::nullopt};
    if (!find.value(1).isNull())
        row.Catalogue = find.value(1).asBytes();
    return row;
}

} // namespace

TfmExpVEZ::TfmExpVEZ(TDM &dm, const QString &supplier, QWidget *parent) : QDialog(parent), FDM(dm), FSupplier(supplier)
{
    setObjectName(QStringLiteral("fmExpVEZ"));
    setWindowTitle(QStringLiteral("Экспорт XML -> ") + supplier);
    resize(900, 600);
    Items.setParent(this);
    {
        // The query lives only in this block, so ticking an item never writes to PROFILE.
        vh::db::QueryDataSet query;
        SetUpQuery(query, dm.TrR, QString::fromUtf8(ItemsSelect));
        query.open();
        Items.copyFrom(query);
    }

    auto *rows = new vh::ui::DataSetModel(&Items, this);
    // The check column stores 1 for ticked and 0 for unticked; the select delivers EX as NULL, so
    // an item never touched has neither value.
    rows->setColumns({GridColumn("ID", "ID"), GridColumn("ART", "Артикул"), GridColumn("DESCR", "Наименование"),
                      GridColumn("COLOR", "Цвет"), GridColumn("GABAR", "Габарит"), GridColumn("UNTS", "Ед. изм."),
                      CheckColumn("EX", "Исп.", vh::db::Value(1), vh::db::Value(0))});
    // The group model is editable for the sake of EX alone. Without these locks the other cells
    // could be typed over, and Save takes the catalogue's texts from them.
    for (const char *field : {"ID", "ART", "DESCR", "COLOR", "GABAR", "UNTS"})
        Items.fieldByName(QLatin1String(field)).setReadOnly(true);
    auto *groups = new vh::ui::DataSetGroupModel(this);
    groups->setSourceModel(rows);
    groups->setGrouping(QStringLiteral("PURP"), QStringLiteral("DESCR"));
    groups->setEditable(true);
    tvItems = new QTreeView(this);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    tvItems->setModel(groups);
    tvItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvItems->expandAll();
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setValue(0);

    auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so Enter in the grid could otherwise press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    btSet = button("btSet", "Установить");
    btReset = button("btReset", "Сбросить");
    btOK = button("btOK", "Сохранить с заменой");
    btSaveNew = button("btSaveNew", "Сохранить новые");
    btClose = button("btClose", "Закрыть");
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {btSet, btReset})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton *b : {btOK, btSaveNew, btClose})
        bar->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvItems, 1);
    layout->addWidget(PB);
    layout->addLayout(bar);

    connect(btSet, &QPushButton::clicked, this, [this] { MarkSelected(1); });
    connect(btReset, &QPushButton::clicked, this, [this] { MarkSelected(0); });
    connect(btOK, &QPushButton::clicked, this, [this] { SaveCatalogue(true); });
    connect(btSaveNew, &QPushButton::clicked, this, [this] { SaveCatalogue(false); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid goes before the items it shows.
TfmExpVEZ::~TfmExpVEZ() { delete tvItems; }

// Moves the current record of Items from row to row and posts each one separately; value is 1 or
// 0, as the check column expects.
void TfmExpVEZ::MarkSelected(int value)
{
    tvItems->setEnabled(false);
    // The guard enables the grid again on every way out, also after an exception.
    const auto enable = qScopeGuard([this] { tvItems->setEnabled(true); });
    try {
        for (int row : SelectedDataRows(tvItems)) {
            // Selected rows count from 0 and record numbers from 1, so row 0 is record 1.
            Items.setRecNo(row + 1);
            Items.edit();
            Items.fieldByName(QStringLiteral("EX")).setValue(vh::db::Value(value));
            Items.post();
        }
    } catch (const std::exception &) {
        // Rows posted before the failure keep their new mark; only the edit still open is dropped.
        Items.cancel(); // the marking ends quietly
    }
}

// Shows whatever Save throws as an error box. The guard then puts the grid back on the first
// record and clears the bar, also when Save gave up early.
void TfmExpVEZ::SaveCatalogue(bool replace)
{
    TWaitCursor wait;
    const auto restore = qScopeGuard([this] {
        if (Items.active())
            Items.first();
        PB->setValue(0);
    });
    try {
        Save(replace);
    } catch (const std::exception &e) {
        AppMessageBox(QString::fromUtf8(e.what()), vh::ui::MbIconError);
    }
}

// Leaves in two ways on failure: a plain return when the user has already been told, an exception
// when SaveCatalogue is to tell. The update is the last database step, so an earlier exit leaves
// REF_XML as it was.
void TfmExpVEZ::Save(bool replace)
{
    const QString folder = TempFolder();
    if (folder.isEmpty())
        throw std::runtime_error("Временная папка пользователя недоступна.");
    const QString oldPath = folder + QStringLiteral("/reference_old.xml");
    QFile::remove(oldPath);
    // Settles an edit still open in the grid before the loop below walks the records.
    Items.checkBrowseMode();

    std::optional<TStorageRow> row = FindStorageRow(FDM, FSupplier);
    if (!row) {
        Tell("Ошибка при поиске значения по названию", vh::ui::MbIconError);
        return;
    }
    // Stays empty when REF_XML is NULL or when the user agrees to replace an unreadable catalogue;
    // the merge then has no old catalogue to start from.
    std::optional<TSupplierCatalogue> stored;
    if (row->Catalogue) {
        const QString saved = WriteTempFile(QStringLiteral("reference_old.xml"), *row->Catalogue);
        // An empty name means the file could not be written, so a failed write and a failed read
        // end in the same message.
        const std::optional<QByteArray> bytes = saved.isEmpty() ? std::nullopt : ReadWholeFile(saved);
        QFile::remove(oldPath);
        if (!bytes) {
            Tell("Ошибка при сохранении старой версии файла XML", vh::ui::MbIconError);
            return;
        }
        try {
            stored = ReadSupplierCatalogue(*bytes);
        } catch (const TCatalogueUnreadable &) {
            // Any answer but Yes leaves before anything is stored. Other exceptions than this one
            // pass on to SaveCatalogue.
            if (AppMessageBox(QStringLiteral("Сохранённый каталог поставщика не читается. Заменить его новым?"),
                              vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
                return;
        }
    }

    // The field references are taken once and follow the current record, so the loop reads new
    // values through them after each next().
    const vh::db::Field &id = Items.fieldByName(QStringLiteral("ID"));
    const vh::db::Field &descr = Items.fieldByName(QStringLiteral("DESCR"));
    const vh::db::Field &color = Items.fieldByName(QStringLiteral("COLOR"));
    const vh::db::Field &gabar = Items.fieldByName(QStringLiteral("GABAR"));
    const vh::db::Field &units = Items.fieldByName(QStringLiteral("UNTS"));
    const vh::db::Field &mark = Items.fieldByName(QStringLiteral("EX"));
    std::vector<TCatalogueItem> marked;
    PB->setRange(0, Items.recordCount());
    PB->setValue(0);
    for (Items.first(); !Items.eof(); Items.next()) {
        // Both NULL and 0 mean unmarked. With EX of 1, NULL and 0 in three records, one item is
        // collected and the bar ends at 3.
        if (!mark.isNull() && mark.asInteger() == 1)
            marked.push_back({id.asInteger(), descr.asString(), color.asString(),
                              gabar.isNull() ? std::nullopt : std::optional<double>(gabar.asFloat()),
                              units.isNull() ? std::nullopt : std::optional<QString>(units.asString())});
        PB->setValue(PB->value() + 1);
    }
    const QByteArray document =
        WriteSupplierCatalogue(MergeSupplierCatalogue(stored, marked, replace, FirmShortName()));
    stored.reset();
    PB->setValue(0);

    // The bytes stored are those read back from this file, not the document in memory. Unlike
    // reference_old.xml, the file stays in the temporary folder.
    const QString newPath = WriteTempFile(QStringLiteral("reference.xml"), document);
    if (newPath.isEmpty())
        throw std::runtime_error("Не удалось записать файл reference.xml во временную папку.");
    // The update takes its ID from this second lookup; a supplier no longer found ends the saving
    // here with the stored catalogue untouched.
    row = FindStorageRow(FDM, FSupplier);
    if (!row) {
        Tell("Ошибка при поиске значения по названию в справочнике поставщиков K_STORAGE", vh::ui::MbIconError);
        return;
    }
    const std::optional<QByteArray> written = ReadWholeFile(newPath);
    if (!written)
        throw std::runtime_error("Не удалось прочитать файл reference.xml из временной папки.");
    vh::db::Statement update(FDM.TrW, QStringLiteral("update K_STORAGE set REF_XML = :REF_XML where ID = :ID"));
    update.setParam(QStringLiteral("REF_XML"), vh::db::Value(*written));
    update.setParam(QStringLiteral("ID"), vh::db::Value(row->Id));
    update.execute();
    Tell("Файл XML сохранен в БД", vh::ui::MbIconInformation);
}

// The marks are lost when this returns, as the dialog lives on the stack. The name is not checked
// on opening: an unknown supplier is reported only when saving.
void ExportSupplierCatalogue(TDM &dm, const QString &supplier, QWidget *parent)
{
    TfmExpVEZ dialog(dm, supplier, parent);
    vh::ui::showModal(&dialog);
}
