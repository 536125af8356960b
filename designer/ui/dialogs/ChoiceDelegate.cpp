/*
 * Fills a combo box with text and value pairs, finds the entry by the cell's ValueRole value and
 * writes back the value of the chosen entry, not its text.
 */
#include "designer/ui/dialogs/ChoiceDelegate.h"

#include "platform/ui/DataSetModel.h"

#include <QComboBox>

TChoiceDelegate::TChoiceDelegate(std::function<TChoices()> choices, QObject *parent)
    : QStyledItemDelegate(parent), FChoices(std::move(choices))
{}

QWidget *TChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    for (const auto &[text, value] : FChoices())
        box->addItem(text, value);
    return box;
}

void TChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // A value missing from the list gives index -1, which leaves the box without a selection.
    box->setCurrentIndex(box->findData(index.data(vh::ui::DataSetModel::ValueRole)));
}

void TChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // Without a selection the cell keeps its stored value.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData(), Qt::EditRole);
}
