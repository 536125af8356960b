/*
 * Turns the user's choices about hardware groups into one line of filter text. Each time the
 * window is shown, the group editor is asked to reload its kits and their names are copied here
 * row for row, so a row number here is also an index into the editor's Kits(). A click gathers the
 * choices into a TConditionFilter, and the free function MakeFilter makes the text from them and
 * the kits.
 */
#include "catalog/hardware/FurGrpFilter.h"

#include "catalog/editing/DialogParts.h"
#include "catalog/hardware/FurGrpFrm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFurGrpFilter *FurGrpFilter = nullptr;

namespace {

// A list's names as plain items, or checkable ones.
void CopyNames(QListWidget &target, const QListWidget &source, bool checkable)
{
    // Also drops the selection and the check marks of the earlier showing. The source's order must
    // be kept, because Choices passes on row numbers, not names.
    target.clear();
    for (int i = 0; i < source.count(); ++i) {
        auto *item = new QListWidgetItem(source.item(i)->text(), &target);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// The row of the selected name, or -1 without a selection. The current row would not do, since it
// can outlive a cleared selection.
int Chosen(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

} // namespace

TFurGrpFilter::TFurGrpFilter(TFurGrpFrm &editor, QWidget *parent) : QDialog(parent), FEditor(editor)
{
    setObjectName(QStringLiteral("FurGrpFilter"));
    setWindowTitle(QStringLiteral("Фильтр групп"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int l = 0; l < ConditionListCount; ++l) {
        const auto list = TConditionList(l);
        auto *box = new QGroupBox(ConditionFilterCaption(list), this);
        auto *column = new QVBoxLayout(box);
        auto *group = new QButtonGroup(box);
        int position = 0;
        for (const QString &caption : ConditionListCaptions(list)) {
            auto *radio = new QRadioButton(caption, box);
            // IDs count from 0 in caption order, so checkedId() is the caption's index: the third
            // button gives 2.
            group->addButton(radio, position++);
            column->addWidget(radio);
        }
        group->button(0)->setChecked(true);
        connect(group, &QButtonGroup::idClicked, this, &TFurGrpFilter::ChoiceMade);
        rgFixed[size_t(l)] = group;
        grid->addWidget(box, 0, l);
    }
    lbMain = new QListWidget(this);
    clbAdditional = new QListWidget(this);
    lbHandleTypes = new QListWidget(this);
    grid->addWidget(TitledBox(QStringLiteral("Осн.комплекты"), lbMain, this), 1, 0);
    grid->addWidget(TitledBox(QStringLiteral("Доп.комплекты"), clbAdditional, this), 1, 1, 1, 2);
    grid->addWidget(TitledBox(QStringLiteral("Типы ручек"), lbHandleTypes, this), 1, 3);
    layout->addLayout(grid);
    for (QListWidget *list : {lbMain, clbAdditional, lbHandleTypes})
        connect(list, &QListWidget::itemClicked, this, &TFurGrpFilter::ChoiceMade);
    for (QListWidget *list : {lbMain, lbHandleTypes}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *clear = new QAction(QStringLiteral("Отмена"), list);
        // Runs MakeFilter and not ChoiceMade, so taking a selection back leaves "Все" as it is.
        connect(clear, &QAction::triggered, this, [this, list] {
            list->clearSelection();
            MakeFilter();
        });
        list->addAction(clear);
    }

    cbAll = new QCheckBox(QStringLiteral("Все"), this);
    cbAll->setChecked(true);
    // clicked comes from the user and not from setChecked, so ChoiceMade can take the mark off
    // without building the filter twice.
    connect(cbAll, &QCheckBox::clicked, this, &TFurGrpFilter::MakeFilter);
    edFilter = new QLineEdit(this);
    edFilter->setEnabled(false);
    layout->addWidget(cbAll);
    layout->addWidget(edFilter);

    auto *buttons = OkCancelButtons(this, btOk, btCancel);
    layout->addWidget(buttons);
}

void TFurGrpFilter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFurGrpFilter::FormShow()
{
    FEditor.FormShow();
    CopyNames(*lbMain, *FEditor.CheckListBox6, false);
    CopyNames(*clbAdditional, *FEditor.CheckListBox5, true);
    CopyNames(*lbHandleTypes, *FEditor.CheckListBox7, false);
    // Without "Все" the box keeps its text, which may have been typed by hand, although the lists
    // were just refilled.
    if (cbAll->isChecked())
        MakeFilter();
}

void TFurGrpFilter::ChoiceMade()
{
    // Must come before MakeFilter, which reads "Все" both for enabling the box and for the filter
    // itself.
    cbAll->setChecked(false);
    MakeFilter();
}

TConditionFilter TFurGrpFilter::Choices() const
{
    TConditionFilter filter;
    for (int l = 0; l < ConditionListCount; ++l)
        filter.Fixed[size_t(l)] = rgFixed[size_t(l)]->checkedId();
    filter.Main = Chosen(*lbMain);
    for (int i = 0; i < clbAdditional->count(); ++i)
        filter.Additional.push_back(clbAdditional->item(i)->checkState() == Qt::Checked);
    filter.HandleType = Chosen(*lbHandleTypes);
    filter.All = cbAll->isChecked();
    return filter;
}

void TFurGrpFilter::MakeFilter()
{
    edFilter->clear();
    edFilter->setEnabled(!cbAll->isChecked());
    edFilter->setText(::MakeFilter(Choices(), FEditor.Kits()));
}

QString TFurGrpFilter::FilterText() const { return edFilter->text(); }
