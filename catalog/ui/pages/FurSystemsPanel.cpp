/*
 * Shows the hardware systems above their groups and handles the icon stored with a system, the
 * group filter and the condition of a group. Bind connects both grids to DM's datasets, and the
 * menu commands then work on the current record of FurSys or FurGroups. An icon passes between
 * file and ICO field as raw bytes and must decode as a picture in either direction. Dialogs come
 * from Form.Dialogs(), and actions whose dialog is not supplied stay disabled or without a
 * handler.
 */
#include "catalog/ui/pages/FurSystemsPanel.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/HardwareCells.h"
#include "platform/ui/Command.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/ViewportEvents.h"

#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

using vh::db::Value;

namespace {

// Position of ICO in the column list that Bind sets, counted from 0. The picture delegate and
// UpdateIconMenu both rely on it, so it has to change whenever a column is added or moved before
// ICO.
constexpr int IconColumn = 5;

// The numbers are the values stored in DEF_HANDLE and DEF_HANDLE_BALK, so changing one would give
// existing rows another meaning.
std::vector<std::pair<Value, QString>> HandleKinds()
{
    return {{Value(0), QStringLiteral("Постоянная")},
            {Value(1), QStringLiteral("Переменная")},
            {Value(2), QStringLiteral("Средняя")},
            {Value(3), QStringLiteral("Балконная")}};
}

QFileDialog *IconDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("IconDialog"));
    dialog->setNameFilter(QStringLiteral("Icons (*.ico)"));
    dialog->setDefaultSuffix(QStringLiteral("ico"));
    dialog->setAcceptMode(mode);
    // Loading accepts only a file that exists, while saving takes a new name, to which the dialog
    // adds "ico" if the user typed no suffix.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// The file the user chose in an icon dialog; empty when cancelled.
QString ChosenIconFile(QWidget *parent, QFileDialog::AcceptMode mode)
{
    // Owned here although it has a parent; otherwise every use would leave one more dialog alive
    // until the grid is destroyed.
    std::unique_ptr<QFileDialog> dialog(IconDialog(parent, mode));
    if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace

TFurSystemsPanel::TFurSystemsPanel(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("FurSystemsPanel"));
    auto *splitter = new QSplitter(Qt::Vertical);
    FWidget = splitter;
    // A widget created with a splitter as its parent is inserted into it, so the order of creation
    // puts the systems above the group box.
    tvFurSys = new QTableView(splitter);
    tvFurSys->setObjectName(QStringLiteral("tvFurSys"));
    tvFurSys->setItemDelegate(new TColumnChoiceDelegate(tvFurSys));
    // A delegate set for one column takes precedence over the grid's general one, so only the icon
    // cells are drawn this way.
    tvFurSys->setItemDelegateForColumn(IconColumn, new TPictureCellDelegate("ico", tvFurSys));
    tvFurSys->setContextMenuPolicy(Qt::CustomContextMenu);
    tvFurGroups = new QTableView;
    tvFurGroups->setObjectName(QStringLiteral("tvFurGroups"));
    // Tooltip events arrive at the viewport, where eventFilter answers them with a hint for each
    // row.
    tvFurGroups->viewport()->installEventFilter(this);
    tvFurGroups->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QTableView *grid : {tvFurSys, tvFurGroups}) {
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Фильтр"));
    SpeedButton1->setToolTip(QStringLiteral("Фильтр по условиям"));
    // FilterClick calls FurGrpFilter without testing it, so the button works only when that dialog
    // is supplied.
    SpeedButton1->setEnabled(static_cast<bool>(Form.Dialogs().FurGrpFilter));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunCommand([this] { FilterClick(); }); });
    auto *groups = new QGroupBox(QStringLiteral(" Группы "), splitter);
    auto *layout = new QVBoxLayout(groups);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(SpeedButton1);
    layout->addWidget(tvFurGroups);

    PopupMenu8 = new QMenu(tvFurSys);
    PopupMenu8->setObjectName(QStringLiteral("PopupMenu8"));
    // Only creates the item and adds it to the menu; the caller attaches the handler, which lets
    // miCondition go without one.
    auto command = [this](QMenu *menu, const char *name, const char *text) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        c->setStatusTip(c->text());
        menu->addAction(c);
        return c;
    };
    miLoadIcon = command(PopupMenu8, "miLoadIcon", "Загрузить иконку");
    miDeleteIcon = command(PopupMenu8, "miDeleteIcon", "Удалить иконку");
    miSaveIcon = command(PopupMenu8, "miSaveIcon", "Сохранить иконку");
    miLoadIcon->handle(this, [this] { RunCommand([this] { LoadIconClick(); }); });
    miDeleteIcon->handle(this, [this] { RunCommand([this] { DeleteIconClick(); }); });
    miSaveIcon->handle(this, [this] { RunCommand([this] { SaveIconClick(); }); });
    connect(tvFurSys, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        UpdateIconMenu(at);
        PopupMenu8->popup(tvFurSys->viewport()->mapToGlobal(at));
    });

    FurGrpPopup = new QMenu(tvFurGroups);
    FurGrpPopup->setObjectName(QStringLiteral("FurGrpPopup"));
    miCondition = command(FurGrpPopup, "miCondition", "Условие");
    // ConditionClick relies on this test and calls FurGrpFrm directly.
    if (Form.Dialogs().FurGrpFrm)
        miCondition->handle(this, [this] { RunCommand([this] { ConditionClick(); }); });
    connect(tvFurGroups, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { FurGrpPopup->popup(tvFurGroups->viewport()->mapToGlobal(at)); });
}

void TFurSystemsPanel::Bind(TDM &dm)
{
    DM = &dm;
    FSystems = new vh::ui::DataSetModel(&dm.FurSys, this);
    FSystems->setColumns({GridColumn("DESCR", "Системы фурнитуры"),
                          CheckColumn("HIDN", "Скрытая", Value("Y"), Value("N")),
                          ChoiceColumn("DEF_HANDLE", "Ручка по умолчанию", HandleKinds()),
                          ChoiceColumn("DEF_HANDLE_BALK", "... для балкона", HandleKinds()),
                          ChoiceColumn("MATERIAL", "Материал",
                                       {{Value("P"), QStringLiteral("ПВХ")},
                                        {Value("W"), QStringLiteral("Дерево")},
                                        {Value("A"), QStringLiteral("Алюминий")}}),
                          vh::ui::readOnlyColumn(QStringLiteral("ICO"), QStringLiteral("Иконка"))});
    tvFurSys->setModel(FSystems);
    FollowFocusedRow(tvFurSys, dm.FurSys, [this] { DM->FurSysAfterScroll(); });
    FGroups = new vh::ui::DataSetModel(&dm.FurGroups, this);
    FGroups->setColumns({GridColumn("DESCR", "Группа")});
    tvFurGroups->setModel(FGroups);
    tvFurGroups->horizontalHeader()->setStretchLastSection(true);
    FollowFocusedRow(tvFurGroups, dm.FurGroups);
}

// Starts with all items hidden, so a click outside the icon column offers none. On an icon cell
// loading is always offered, while deleting and saving need stored bytes.
void TFurSystemsPanel::UpdateIconMenu(const QPoint &at)
{
    for (QAction *item : PopupMenu8->actions())
        item->setVisible(false);
    const QModelIndex index = tvFurSys->indexAt(at);
    if (!index.isValid() || index.column() != IconColumn)
        return;
    miLoadIcon->setVisible(true);
    const bool stored = !index.data(vh::ui::DataSetModel::ValueRole).toByteArray().isEmpty();
    miDeleteIcon->setVisible(stored);
    miSaveIcon->setVisible(stored);
}

void TFurSystemsPanel::LoadIconClick()
{
    if (!DM || !DM->FurSys.active() || DM->FurSys.isEmpty())
        return;
    // An empty name means that the user cancelled, and the record stays untouched.
    const QString name = ChosenIconFile(tvFurSys, QFileDialog::AcceptOpen);
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удается открыть файл %1").arg(name).toStdString());
    const QByteArray bytes = file.readAll();
    // The bytes are tried as an icon before the record is edited, so an unreadable file leaves no
    // half-made change. The exceptions leave through RunCommand, which wraps this handler.
    if (StoredPicture(bytes, "ico").isNull())
        throw std::runtime_error(QStringLiteral("Файл %1 не является иконкой").arg(name).toStdString());
    EditIfBrowsing(DM->FurSys);
    DM->FurSys.fieldByName(QStringLiteral("ICO")).setValue(Value(bytes));
    // Posts even if the row was already being edited, so other pending changes in that row are
    // saved along with the icon.
    DM->FurSys.post();
}

void TFurSystemsPanel::DeleteIconClick()
{
    if (!DM || !DM->FurSys.active() || DM->FurSys.isEmpty())
        return;
    EditIfBrowsing(DM->FurSys);
    DM->FurSys.fieldByName(QStringLiteral("ICO")).setValue(Value(QByteArray("")));
    // As in loading, the post takes any pending changes of the row with it.
    DM->FurSys.post();
}

void TFurSystemsPanel::SaveIconClick()
{
    if (!DM || !DM->FurSys.active() || DM->FurSys.isEmpty())
        return;
    const QByteArray bytes = DM->FurSys.fieldByName(QStringLiteral("ICO")).value().toVariant().toByteArray();
    // Checked before the user is asked for a file name, so no dialog opens for bytes that cannot
    // be shown as an icon.
    if (StoredPicture(bytes, "ico").isNull())
        throw std::runtime_error("Иконка системы фурнитуры не читается");
    const QString name = ChosenIconFile(tvFurSys, QFileDialog::AcceptSave);
    if (name.isEmpty())
        return;
    QFile file(name);
    // A write that stores fewer bytes than asked counts as a failure too: 512 written out of 1000
    // raises the error. The bytes go out as stored, without being encoded again.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Не удается записать файл %1").arg(name).toStdString());
}

// Returns an empty string when there is no row, no data, no GroupHint or no code, which
// eventFilter takes as nothing to show.
QString TFurSystemsPanel::GroupHintAt(const QPoint &at) const
{
    const QModelIndex index = tvFurGroups->indexAt(at);
    if (!index.isValid() || !DM || !Form.Dialogs().GroupHint)
        return {};
    const vh::db::DataSet &groups = DM->FurGroups;
    // Reads the row under the mouse without moving the current record. The view's row number
    // serves as the dataset's row, which holds because FGroups sits directly on FurGroups; a
    // sorting model in between would break it.
    const QString code = groups.valueAt(index.row(), groups.fieldByName(QStringLiteral("CODE")).index()).asString();
    return code.isEmpty() ? QString() : Form.Dialogs().GroupHint(code);
}

bool TFurSystemsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !vh::ui::isViewportEvent(tvFurGroups, watched, event))
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString hint = GroupHintAt(help->pos());
    // Hiding the text keeps the hint of the previous row from staying on screen when the mouse
    // reaches a row without one.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, tvFurGroups->viewport());
    // The event is used up even without a hint, so the grid does not show a tooltip of its own.
    return true;
}

void TFurSystemsPanel::FilterClick()
{
    const std::optional<TFurGrpFilterResult> result = Form.Dialogs().FurGrpFilter();
    // A cancelled dialog leaves the present filter and its text as they are.
    if (!result || !DM)
        return;
    // Filtering is off while the text changes, then comes back on with the new condition. If All
    // was chosen, the text is cleared and the filter stays off.
    DM->FurGroups.setFiltered(false);
    DM->FurGroupFilterText = result->All ? QString() : result->Condition;
    DM->FurGroups.setFiltered(!result->All);
}

// Lets the user edit the CODE of the current group in a dialog and stores the result. The filter
// is lifted only after the dialog has returned a code, so cancelling changes neither the record
// nor the filter.
void TFurSystemsPanel::ConditionClick()
{
    if (!DM || !DM->FurGroups.active() || DM->FurGroups.isEmpty())
        return;
    vh::db::DataSet &groups = DM->FurGroups;
    const QString caption = QStringLiteral("Группа фурнитуры \"%1\" (ID=%2)")
                                .arg(groups.fieldByName(QStringLiteral("DESCR")).asString().trimmed())
                                .arg(CurrentId(groups));
    const std::optional<QString> code =
        Form.Dialogs().FurGrpFrm(groups.fieldByName(QStringLiteral("CODE")).asString(), caption);
    if (!code)
        return;
    // The edited group stays in reach while its condition changes; the filter applies again after.
    const bool filtered = groups.filtered();
    if (filtered)
        groups.setFiltered(false);
    const bool started = EditIfBrowsing(groups);
    groups.fieldByName(QStringLiteral("CODE")).setAsString(*code);
    // Posts only an edit that was begun here. If the user was already editing the row, the new
    // code joins that edit and is saved with it.
    if (started)
        groups.post();
    if (filtered)
        groups.setFiltered(true);
}
