// The wooden bar's properties form: an inspector over its milling rules.
#include "designer/ui/dialogs/wood/PropImp.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// A row without this role reads as 0 and gets no editor.
constexpr int PickRole = Qt::UserRole + 1; // 1 or 2 on a milling row, OverlayPick on the overlay row
constexpr int OverlayPick = 3;

QComboBox *PickBox(QWidget *parent, const TIdTextList &items)
{
    auto *box = new QComboBox(parent);
    for (const TIdText &item : items)
        box->addItem(item.Text, item.Id);
    return box;
}

// Connects the inspector's value column to the form: PickRole tells which row is edited, the form
// builds the combo box for it, and the finished choice goes back to the form, not into the model.
class TPickDelegate : public QStyledItemDelegate {
public:
    // The tree becomes the parent and so deletes the delegate, since a view does not own the
    // delegates set on it. Insp must therefore exist before this is constructed.
    explicit TPickDelegate(TfmPropImp &form) : QStyledItemDelegate(form.Insp), Form(form) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int pick = index.data(PickRole).toInt();
        if (pick == OverlayPick)
            return Form.CreateOverlayEditor(parent);
        return pick ? Form.CreateMillingEditor(parent, pick == 1) : nullptr;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A text that is not in the list gives index -1, so the box opens with nothing selected,
        // as for an overlay row that is empty.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(box->findText(index.data().toString()));
    }
    // The model is left alone because the rules may refuse the choice; the row gets its text from
    // ShowTexts once they have decided.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const int pick = index.data(PickRole).toInt();
        if (pick == OverlayPick)
            Form.OverlayEdited(editor);
        else
            Form.MillingEdited(editor, pick == 1);
    }

private:
    TfmPropImp &Form;
};

} // namespace

// Rules keeps a reference to the bar, so the bar must outlive the form.
TfmPropImp::TfmPropImp(QWidget *owner, TWImpost &bar) : QDialog(owner), Rules(bar)
{
    setObjectName(QStringLiteral("fmPropImp"));
    setWindowTitle(QStringLiteral("Свойства"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(397, 311);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Insp = new QTreeWidget(this);
    Insp->setObjectName(QStringLiteral("Insp"));
    Insp->setColumnCount(2);
    Insp->setHeaderHidden(true);
    Insp->setColumnWidth(0, 194);
    // These triggers let editing start on any row, so the item flags set in FormCreate are what
    // limit it to rows with a choice.
    Insp->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Insp->setItemDelegateForColumn(1, new TPickDelegate(*this));
    layout->addWidget(Insp);
    FormCreate();
}

// Builds the rows, loads the rules and only then fills in the texts. The overlay row can be
// decided before Load because HasOverlayRow depends on the bar's type alone, but Choice is
// meaningful only after it.
void TfmPropImp::FormCreate()
{
    const auto category = [this](const QString &caption) {
        auto *item = new QTreeWidgetItem(Insp);
        item->setText(0, caption);
        item->setFirstColumnSpanned(true);
        return item;
    };
    const auto row = [](QTreeWidgetItem *parent, const QString &caption) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, caption);
        return item;
    };
    QTreeWidgetItem *side1 = category(QStringLiteral("Сторона №1"));
    Side1Description = row(side1, QStringLiteral("Описание"));
    Side1Milling = row(side1, QStringLiteral("Фрезеровка"));
    QTreeWidgetItem *side2 = category(QStringLiteral("Сторона №2"));
    Side2Description = row(side2, QStringLiteral("Описание"));
    Side2Milling = row(side2, QStringLiteral("Фрезеровка"));
    QTreeWidgetItem *sizes = category(QStringLiteral("Размеры"));
    Outer = row(sizes, QStringLiteral("Наружный, мм"));
    Inner = row(sizes, QStringLiteral("Внутренний, мм"));
    // For other bars OverlayRow stays null, which ShowTexts checks before writing to it.
    if (Rules.HasOverlayRow()) {
        OverlayRow = new QTreeWidgetItem(Insp);
        OverlayRow->setText(0, QStringLiteral("Накладка"));
        OverlayRow->setData(1, PickRole, OverlayPick);
        // Tree widget items are not editable by default, so each row with a choice has to be given
        // the flag.
        OverlayRow->setFlags(OverlayRow->flags() | Qt::ItemIsEditable);
    }
    Insp->expandAll();
    Rules.Load();
    // A milling row is edited only when its operation offers a choice.
    for (const auto &[item, side, choice] : {std::tuple{Side1Milling, 1, Rules.Side1.Choice},
                                             std::tuple{Side2Milling, 2, Rules.Side2.Choice}}) {
        // The side number is stored even on a row that stays read-only. The editable flag is
        // decided once here and is not revisited after a choice.
        item->setData(1, PickRole, side);
        if (choice)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    ShowTexts();
}

// Copies the texts from Rules into the value column. It reads nothing from the bar, so Rules must
// be up to date first.
void TfmPropImp::ShowTexts()
{
    Side1Description->setText(1, Rules.Side1.Description);
    Side1Milling->setText(1, Rules.Side1.Milling);
    Side2Description->setText(1, Rules.Side2.Description);
    Side2Milling->setText(1, Rules.Side2.Milling);
    Outer->setText(1, Rules.Outer);
    Inner->setText(1, Rules.Inner);
    if (OverlayRow)
        OverlayRow->setText(1, Rules.Overlay);
}

QWidget *TfmPropImp::CreateMillingEditor(QWidget *parent, bool side1)
{
    // The list is the one from the last load of that side, with the ids carried as item data.
    return PickBox(parent, (side1 ? Rules.Side1 : Rules.Side2).Items);
}

QWidget *TfmPropImp::CreateOverlayEditor(QWidget *parent) { return PickBox(parent, Rules.Overlays); }

void TfmPropImp::OverlayEdited(QWidget *editor)
{
    // The returned bool is not needed: after a refusal Rules holds the previous text again, and
    // ShowTexts puts it back in the row.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        Rules.ChooseOverlay(box->currentText());
    ShowTexts();
}

void TfmPropImp::MillingEdited(QWidget *editor, bool side1)
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        Rules.ChooseMilling(side1, box->currentText());
    // All rows are rewritten, not only the edited one, because an accepted milling also reloads
    // the outer and inner sizes.
    ShowTexts();
}
