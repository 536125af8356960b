/*
 * Edits a hardware condition both as text and as check marks, and maintains the kits that
 * conditions refer to. On showing, LoadLists reads the kits of the current system into FKits and
 * the list widgets, then ParseCode sets the marks from the text in LabeledEdit1; a change made by
 * the user goes the other way through MakeCode. FUpdating keeps the two directions from triggering
 * each other. Adding, deleting or editing a kit ends in StoreKits, which writes the change, reads
 * the list again and restores the marks from the text. The owner must fill LabeledEdit1 before
 * showing the dialog.
 */
#include "catalog/hardware/FurGrpFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/DialogParts.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TFurGrpFrm *FurGrpFrm = nullptr;
TFurHComplFrm *FurHComplFrm = nullptr;

namespace {

const QString Id = QStringLiteral("ID");

QListWidget *CheckList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Appends a row that starts unchecked or, with tristate, partially checked, which MakeCode reads
// as TKitMark::Grayed. In a connected list the calls below raise itemChanged, so a caller filling
// one must hold FUpdating.
void AddCheckItem(QListWidget &list, const QString &caption, bool tristate)
{
    auto *item = new QListWidgetItem(caption, &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | (tristate ? Qt::ItemIsUserTristate : Qt::NoItemFlags));
    item->setCheckState(tristate ? Qt::PartiallyChecked : Qt::Unchecked);
    item->setToolTip(caption); // the list's hint over an item
}

std::vector<bool> CheckedMarks(const QListWidget &list)
{
    std::vector<bool> marks;
    for (int i = 0; i < list.count(); ++i)
        marks.push_back(list.item(i)->checkState() == Qt::Checked);
    return marks;
}

void SetChecked(QListWidget &list, const std::vector<bool> &marks)
{
    // Stops at the shorter of the two: with 5 rows and 3 marks, rows 3 and 4 keep their state.
    for (int i = 0; i < list.count() && size_t(i) < marks.size(); ++i)
        list.item(i)->setCheckState(marks[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

// The size condition's boxes: check box, comparison and number.
void SetSize(QCheckBox &on, QComboBox &comparison, QLineEdit &value, const TSizeCondition &size)
{
    on.setChecked(size.On);
    // An unknown comparison gives -1 from findText, which leaves the combo box with nothing
    // selected.
    comparison.setCurrentIndex(comparison.findText(size.Comparison));
    value.setText(size.Value);
}

TSizeCondition Size(const QCheckBox &on, const QComboBox &comparison, const QLineEdit &value)
{
    return {on.isChecked(), comparison.currentText(), value.text()};
}

// An ID as the database pads it to the column.
QString Padded(const QString &id) { return id.leftJustified(8, u' '); }

} // namespace

// Builds the widgets first and connects the lists only after the fixed ones are filled, so no
// signal reaches MakeCode while widgets it reads are still missing. The datasets are only set up
// here; LoadLists opens them.
TFurGrpFrm::TFurGrpFrm(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("FurGrpFrm"));
    setWindowTitle(QStringLiteral("Группа фурнитуры"));

    auto *layout = new QVBoxLayout(this);
    auto *conditionRow = new QHBoxLayout;
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    conditionRow->addWidget(new QLabel(QStringLiteral("Условие"), this));
    conditionRow->addWidget(LabeledEdit1);
    layout->addLayout(conditionRow);

    auto *lists = new QGridLayout;
    for (int l = 0; l < ConditionListCount; ++l) {
        const auto list = TConditionList(l);
        FixedLists[size_t(l)] = CheckList(QStringLiteral("CheckListBox%1").arg(l + 1), this);
        for (const QString &caption : ConditionListCaptions(list))
            AddCheckItem(*FixedLists[size_t(l)], caption, false);
        lists->addWidget(TitledBox(ConditionListCaption(list), FixedLists[size_t(l)], this), 0, l);
    }
    CheckListBox5 = CheckList(QStringLiteral("CheckListBox5"), this);
    CheckListBox6 = CheckList(QStringLiteral("CheckListBox6"), this);
    CheckListBox7 = CheckList(QStringLiteral("CheckListBox7"), this);
    gbAdditional = TitledBox(QStringLiteral("Доп. комплекты"), CheckListBox5, this);
    gbMain = TitledBox(QStringLiteral("Основные комплекты"), CheckListBox6, this);
    gbHandleTypes = TitledBox(QStringLiteral("Типы ручек"), CheckListBox7, this);
    lists->addWidget(gbAdditional, 1, 0, 1, 2);
    lists->addWidget(gbMain, 1, 2);
    lists->addWidget(gbHandleTypes, 1, 3);
    layout->addLayout(lists);

    gbSizes = new QGroupBox(QStringLiteral("Дополнительные условия"), this);
    auto *sizes = new QGridLayout(gbSizes);
    CheckBox1 = new QCheckBox(QStringLiteral("Ширина створки по фальцу"), gbSizes);
    CheckBox2 = new QCheckBox(QStringLiteral("Высота створки по фальцу"), gbSizes);
    ComboBox1 = new QComboBox(gbSizes);
    ComboBox2 = new QComboBox(gbSizes);
    Edit1 = new QLineEdit(QStringLiteral("750"), gbSizes);
    Edit2 = new QLineEdit(QStringLiteral("750"), gbSizes);
    int row = 0;
    for (auto [check, combo, edit] :
         {std::tuple{CheckBox1, ComboBox1, Edit1}, std::tuple{CheckBox2, ComboBox2, Edit2}}) {
        // Filled before the connection below, because the first item added to an empty combo box
        // changes its current index and would run MakeCode.
        combo->addItems({QStringLiteral("<"), QStringLiteral(">=")});
        sizes->addWidget(check, row, 0);
        sizes->addWidget(combo, row, 1);
        sizes->addWidget(edit, row, 2);
        sizes->addWidget(new QLabel(QStringLiteral("мм"), gbSizes), row, 3);
        connect(check, &QCheckBox::clicked, this, &TFurGrpFrm::MakeCode);
        connect(combo, &QComboBox::currentIndexChanged, this, &TFurGrpFrm::MakeCode);
        connect(edit, &QLineEdit::textChanged, this, &TFurGrpFrm::MakeCode);
        ++row;
    }
    layout->addWidget(gbSizes);

    auto *buttons = OkCancelButtons(this, btOk, btCancel);
    btRefresh = buttons->addButton(QStringLiteral("Обновить"), QDialogButtonBox::ActionRole);
    connect(btRefresh, &QPushButton::clicked, this, &TFurGrpFrm::MakeCode);
    layout->addWidget(buttons);

    for (QListWidget *list :
         {FixedLists[0], FixedLists[1], FixedLists[2], FixedLists[3], CheckListBox5, CheckListBox6, CheckListBox7}) {
        connect(list, &QListWidget::itemClicked, this, &TFurGrpFrm::MakeCode);
        // Needed beside itemClicked, since a mark can also be changed from the keyboard.
        connect(list, &QListWidget::itemChanged, this, &TFurGrpFrm::MakeCode);
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { ItemDoubleClicked(list, item); });
    }

    const QString kitColumns = QStringLiteral("ID, DESCR, SYST, CODE");
    // Grouping shows a kit stored in several rows as one line, provided these four columns agree,
    // and min(ROW_ID) orders the kits by their earliest row.
    SetUpDataSet(DopCompl, DopComplU,
                 QStringLiteral("select %1 from FUR_DOP_COMPL where SYST = :SYST\n"
                                "group by %1 order by min(ROW_ID)")
                     .arg(kitColumns),
                 QStringLiteral("FUR_DOP_COMPL"), Id);
    SetUpDataSet(ComnCompl, ComnComplU,
                 QStringLiteral("select %1 from FUR_COMN_COMPL where SYST = :SYST\n"
                                "group by %1 order by min(ROW_ID)")
                     .arg(kitColumns),
                 QStringLiteral("FUR_COMN_COMPL"), Id);
    // Handle types are keyed by TYP. The alias ID lets FillKitList, LocateSelected and the :OLD_ID
    // parameter treat them like kits. This query has no SYST parameter, so types of every system
    // are listed.
    SetUpDataSet(HTypes, HTypesU,
                 QStringLiteral("select TYP as ID, DESCR, SYST, CODE from FUR_HANDLE_TYPES order by TYP"),
                 QStringLiteral("FUR_HANDLE_TYPES"), QStringLiteral("TYP"));
    for (TKitList list : {TKitList::Additional, TKitList::Main, TKitList::HandleTypes})
        SetUpKitMenu(list);
}

TFurGrpFrm::~TFurGrpFrm() = default;

void TFurGrpFrm::SetUpDataSet(vh::db::QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &select, const QString &table,
                              const QString &key)
{
    ds.setParent(this);
    u.setParent(this);
    SetUpQuery(ds, FDM.TrR, select);
    // A post stays in memory until StoreKits applies it. Reading runs in TrR, while the update
    // object writes in TrW.
    ds.setCachedUpdates(true);
    // A kit is every row of its ID; the database gives a new kit its ID.
    u.insertSql().setText(
        QStringLiteral("insert into %1 (DESCR, SYST, CODE) values (:DESCR, :SYST, :CODE)").arg(table));
    u.modifySql().setText(
        QStringLiteral("update %1 set DESCR = :DESCR, SYST = :SYST, CODE = :CODE where %2 = :OLD_ID").arg(table, key));
    u.deleteSql().setText(QStringLiteral("delete from %1 where %2 = :OLD_ID").arg(table, key));
    u.SetUpdateTransaction(&FDM.TrW);
    ds.setUpdateObject(&u);
    // Gives a new row the current system; without it a new kit would not match the SYST condition
    // when its list is reopened.
    ds.afterInsert = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("SYST")).setAsInteger(FDM.FurGroupsSystemId);
    };
}

void TFurGrpFrm::SetUpKitMenu(TKitList list)
{
    QListWidget *widget = &Parts(list).List;
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *add = new QAction(QStringLiteral("Добавить"), widget);
    auto *remove = new QAction(QStringLiteral("Удалить"), widget);
    auto *separator = new QAction(widget);
    separator->setSeparator(true);
    auto *condition = new QAction(QStringLiteral("Условие"), widget);
    connect(add, &QAction::triggered, this, [this, list] { AddKit(list); });
    connect(remove, &QAction::triggered, this, [this, list] { DeleteKit(list); });
    connect(condition, &QAction::triggered, this, [this, list] { EditKitCondition(list); });
    widget->addActions({add, remove, separator, condition});
}

// The result holds references to this editor's own members. A reference taken from a temporary
// result therefore stays valid, and changes made through it reach FKits and the widgets directly.
TFurGrpFrm::TKitParts TFurGrpFrm::Parts(TKitList list)
{
    switch (list) {
    case TKitList::Additional:
        return {*CheckListBox5, DopCompl, DopComplU, FKits.Additional};
    case TKitList::Main:
        return {*CheckListBox6, ComnCompl, ComnComplU, FKits.Main};
    case TKitList::HandleTypes:
        break;
    }
    return {*CheckListBox7, HTypes, HTypesU, FKits.HandleTypes};
}

void TFurGrpFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFurGrpFrm::FormShow()
{
    LoadLists();
    // Before the first load there are no kits to match the text against, so the condition box is
    // left unread.
    if (FLoaded)
        ParseCode();
}

void TFurGrpFrm::LoadLists()
{
    const int32_t system = FDM.FurGroupsSystemId;
    // With no current system the lists, FKits and FLoaded stay as they were.
    if (system == 0)
        return;
    ReopenWith(DopCompl, QStringLiteral("SYST"), system);
    ReopenWith(ComnCompl, QStringLiteral("SYST"), system);
    Reopen(HTypes);
    for (TKitList list : {TKitList::Additional, TKitList::HandleTypes, TKitList::Main})
        FillKitList(list);
    FLoaded = true;
}

void TFurGrpFrm::FillKitList(TKitList list)
{
    // Clearing and filling raise itemChanged, and MakeCode would then overwrite the condition with
    // a half-filled list. The earlier value is put back at the end, so a caller's own guard is not
    // lifted.
    const bool updating = std::exchange(FUpdating, true);
    QListWidget *widget = &Parts(list).List;
    TConditionKitList &kits = Parts(list).Ids;
    widget->clear();
    kits = {};
    vh::db::DataSet &ds = Parts(list).Rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        // Trimmed because the database pads the ID. Ids, Names and the widget grow together, so
        // row i means the same kit in all three; LocateSelected and ItemDoubleClicked rely on
        // this.
        kits.Ids << ds.fieldByName(Id).asString().trimmed();
        kits.Names << ds.fieldByName(QStringLiteral("DESCR")).asString();
        AddCheckItem(*widget, kits.Names.last(), list == TKitList::Additional);
    }
    FUpdating = updating;
}

void TFurGrpFrm::MakeCode()
{
    if (FUpdating)
        return;
    TConditionState state;
    for (int l = 0; l < ConditionListCount; ++l)
        state.Fixed[size_t(l)] = CheckedMarks(*FixedLists[size_t(l)]);
    // Additional kits have three states, so they cannot go through CheckedMarks, which would count
    // a grayed row as unchecked.
    for (int i = 0; i < CheckListBox5->count(); ++i) {
        const Qt::CheckState check = CheckListBox5->item(i)->checkState();
        state.Additional.push_back(check == Qt::Checked     ? TKitMark::Checked
                                   : check == Qt::Unchecked ? TKitMark::Unchecked
                                                            : TKitMark::Grayed);
    }
    state.Main = CheckedMarks(*CheckListBox6);
    state.HandleTypes = CheckedMarks(*CheckListBox7);
    state.Width = Size(*CheckBox1, *ComboBox1, *Edit1);
    state.Height = Size(*CheckBox2, *ComboBox2, *Edit2);
    // Replaces the whole text, so anything typed or inserted by hand lasts only until the next
    // run, unless ParseCode has read it into the lists first.
    LabeledEdit1->setText(::MakeCode(state, FKits));
}

void TFurGrpFrm::ParseCode()
{
    // Each mark, comparison and number set below signals a change. Without the guard the first one
    // would rewrite the text from lists that are only partly set. The flag is simply cleared at
    // the end, so this must not be called while another guard is meant to stay on.
    FUpdating = true;
    const TConditionState state = ::ParseCode(LabeledEdit1->text(), FKits);
    for (int l = 0; l < ConditionListCount; ++l)
        SetChecked(*FixedLists[size_t(l)], state.Fixed[size_t(l)]);
    for (int i = 0; i < CheckListBox5->count() && size_t(i) < state.Additional.size(); ++i) {
        const TKitMark mark = state.Additional[size_t(i)];
        CheckListBox5->item(i)->setCheckState(mark == TKitMark::Checked     ? Qt::Checked
                                              : mark == TKitMark::Unchecked ? Qt::Unchecked
                                                                            : Qt::PartiallyChecked);
    }
    SetChecked(*CheckListBox6, state.Main);
    SetChecked(*CheckListBox7, state.HandleTypes);
    SetSize(*CheckBox1, *ComboBox1, *Edit1, state.Width);
    SetSize(*CheckBox2, *ComboBox2, *Edit2, state.Height);
    FUpdating = false;
}

QString TFurGrpFrm::GetGroupHint(const QString &code)
{
    // The hint may be asked for before the editor was ever shown, as the list of a component's
    // groups can do, so the kits are loaded on demand.
    if (!FLoaded)
        LoadLists();
    return FLoaded ? ::GetGroupHint(code, FKits) : QString();
}

// Puts the text for the row at the caret of the condition box: a token for a fixed list, the
// trimmed ID for a kit list. The marks are not touched.
void TFurGrpFrm::ItemDoubleClicked(QListWidget *list, QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = list->row(item);
    for (int l = 0; l < ConditionListCount; ++l)
        if (list == FixedLists[size_t(l)])
            return InsertAtCaret(ConditionToken(TConditionList(l), row));
    for (TKitList kits : {TKitList::Additional, TKitList::Main, TKitList::HandleTypes})
        if (list == &Parts(kits).List)
            return InsertAtCaret(Parts(kits).Ids.Ids.value(row));
}

void TFurGrpFrm::InsertAtCaret(const QString &text) { LabeledEdit1->insert(text); }

// The order matters: the rows are reopened after the update so that a new kit comes back with the
// ID the database gave it, and ParseCode runs last because refilling reset the marks and may have
// shifted the rows.
void TFurGrpFrm::StoreKits(TKitList list)
{
    Parts(list).Updater.ApplyUpdates();
    Reopen(Parts(list).Rows);
    FillKitList(list);
    ParseCode();
}

void TFurGrpFrm::AddKit(TKitList list)
{
    QString descr;
    if (!vh::ui::inputQuery(QStringLiteral("Новый параметр"), QStringLiteral("Описание"), descr))
        return;
    vh::db::QueryDataSet &ds = Parts(list).Rows;
    // append runs afterInsert, which fills SYST, so only the description is left to set. CODE
    // stays unset until the kit's condition is edited.
    ds.append();
    ds.fieldByName(QStringLiteral("DESCR")).setAsString(descr);
    ds.post();
    StoreKits(list);
}

bool TFurGrpFrm::LocateSelected(TKitList list)
{
    const TKitParts parts = Parts(list);
    const int row = parts.List.currentRow();
    // A row can stay current after its selection is gone, so both are checked.
    if (row < 0 || !parts.List.currentItem()->isSelected())
        return false;
    const QString id = parts.Ids.Ids.value(row);
    // Ids holds trimmed values while the dataset may hold padded ones, so the padded form is tried
    // first: "12" is looked up as "12" and six spaces, then as plain "12".
    return parts.Rows.locate(Id, vh::db::Value(Padded(id))) || parts.Rows.locate(Id, vh::db::Value(id));
}

void TFurGrpFrm::DeleteKit(TKitList list)
{
    // Filling the list has moved the dataset past its last row, so the selected kit must be
    // located first, or the delete would not act on it.
    if (!LocateSelected(list))
        return;
    vh::db::QueryDataSet &ds = Parts(list).Rows;
    ds.deleteRecord();
    StoreKits(list);
}

// Opens a second editor with datasets and kits of its own, so the row located here stays current
// while the user works in it. The kind of kit decides which derived dialog is used and thus which
// boxes are hidden.
void TFurGrpFrm::EditKitCondition(TKitList list)
{
    if (!LocateSelected(list))
        return;
    std::unique_ptr<TFurGrpFrm> dialog;
    QString caption;
    switch (list) {
    case TKitList::Additional:
        dialog = std::make_unique<TFurDComplFrm>(FDM, this);
        caption = QStringLiteral("Доп. комплект - ");
        break;
    case TKitList::Main:
        dialog = std::make_unique<TFurCComplFrm>(FDM, this);
        caption = QStringLiteral("Основной комплект - ");
        break;
    case TKitList::HandleTypes:
        dialog = std::make_unique<TFurHComplFrm>(FDM, this);
        caption = QStringLiteral("Тип ручки - ");
        break;
    }
    vh::db::QueryDataSet &ds = Parts(list).Rows;
    dialog->setWindowTitle(caption + Parts(list).List.currentItem()->text());
    // Set before showing, because the dialog reads this text into its lists when it is shown.
    dialog->LabeledEdit1->setText(ds.fieldByName(QStringLiteral("CODE")).asString());
    if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk || !dialog->ConditionFits())
        return;
    ds.edit();
    ds.fieldByName(QStringLiteral("CODE")).setAsString(dialog->LabeledEdit1->text());
    ds.post();
    StoreKits(list);
}

bool TFurGrpFrm::ConditionFits() const
{
    // Exactly 1024 characters still fit; 1025 bring up the message.
    if (LabeledEdit1->text().size() <= CodeLength)
        return true;
    AppMessageBox(QStringLiteral("Условие длиннее %1 символов не может быть сохранено.").arg(CodeLength),
                  vh::ui::MbIconError);
    return false;
}

void TFurGrpFrm::accept()
{
    // On a refusal the dialog stays open with its text, so the user can shorten it.
    if (ConditionFits())
        QDialog::accept();
}

// Leaves just the fixed lists visible. Boxes hidden explicitly stay hidden when the dialog itself
// is shown.
TFurCComplFrm::TFurCComplFrm(TDM &dm, QWidget *parent) : TFurGrpFrm(dm, parent)
{
    for (QWidget *box : {static_cast<QWidget *>(gbAdditional), static_cast<QWidget *>(gbMain),
                         static_cast<QWidget *>(gbHandleTypes), static_cast<QWidget *>(gbSizes)})
        box->hide();
}

TFurDComplFrm::TFurDComplFrm(TDM &dm, QWidget *parent) : TFurGrpFrm(dm, parent) { gbSizes->hide(); }

TFurHComplFrm::TFurHComplFrm(TDM &dm, QWidget *parent) : TFurGrpFrm(dm, parent)
{
    gbHandleTypes->hide();
    gbSizes->hide();
}

// False when there is no group to edit, the user cancels or the condition is too long; the group
// is then left unchanged.
bool EditFurGroup(TFurGrpFrm &editor, vh::db::DataSet &groups)
{
    if (!groups.active() || groups.isEmpty())
        return false;
    editor.setWindowTitle(
        QStringLiteral("Группа фурнитуры \"%1\" (ID=%2)")
            .arg(groups.fieldByName(QStringLiteral("DESCR")).asString().trimmed(), groups.fieldByName(Id).asString()));
    // Must precede showModal, which makes the editor parse this text. Parsing does not rewrite it,
    // so OK without a change stores the same condition again.
    editor.LabeledEdit1->setText(groups.fieldByName(QStringLiteral("CODE")).asString());
    if (vh::ui::showModal(&editor) != vh::ui::mrOk || !editor.ConditionFits())
        return false;
    groups.edit();
    groups.fieldByName(QStringLiteral("CODE")).setAsString(editor.LabeledEdit1->text());
    groups.post();
    return true;
}
