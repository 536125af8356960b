#pragma once
#include <QList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>
#include <utility>

// A grid column edited through a drop-down list of texts, each standing for the value the cell
// stores; the list is asked for when an editor opens, so it follows its source.
class TChoiceDelegate : public QStyledItemDelegate {
public:
    using TChoices = QList<std::pair<QString, QVariant>>;
    TChoiceDelegate(std::function<TChoices()> choices, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    std::function<TChoices()> FChoices;
};
