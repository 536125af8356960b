/*
 * Shows a tree that the caller fills through Tree() and lets the user switch its branches in and
 * out of work. A menu request first passes through PopupMenu1Popup, which stores the node in
 * FMenuNode and fits the menu to it; miChangeClick then acts on that stored node. A switch is
 * written to the nodes and their keys at once, so the result of Execute only tells whether the
 * dialog was closed with "Сохранить", and closing it otherwise takes nothing back here.
 */
#include "designer/ui/design/panel/WorkElems.h"

#include "designer/ui/design/panel/WorkElemTree.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vh::ui::named;

namespace {

void SetBranchExpanded(QTreeWidgetItem *node, bool expanded)
{
    if (!node)
        return;
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i)
        SetBranchExpanded(node->child(i), expanded);
}

} // namespace

TfrmWorkElems::TfrmWorkElems(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWorkElems"));
    setWindowTitle(QStringLiteral("Комплектация позиции"));
    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the tree would not emit customContextMenuRequested and the menu would
    // never open.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    miExpand = named(PopupMenu1->addAction(QStringLiteral("Развернуть все")), "miExpand");
    miCollapse = named(PopupMenu1->addAction(QStringLiteral("Свернуть все")), "miCollapse");
    N1 = named(PopupMenu1->addSeparator(), "N1");
    // The text stays empty until PopupMenu1Popup sets it from the node's cut state.
    miChange = named(PopupMenu1->addAction(QString()), "miChange");
    connect(miExpand, &QAction::triggered, this, &TfrmWorkElems::miExpandClick);
    connect(miCollapse, &QAction::triggered, this, &TfrmWorkElems::miCollapseClick);
    connect(miChange, &QAction::triggered, this, &TfrmWorkElems::miChangeClick);
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // The node is found and the items are set before the menu opens. The point is in viewport
        // coordinates, as itemAt needs it, and is mapped to the screen only for popup.
        PopupMenu1Popup(at);
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
    });

    btSave = named(new QPushButton(QStringLiteral("Сохранить"), this), "btSave");
    btClose = named(new QPushButton(QStringLiteral("Закрыть"), this), "btClose");
    connect(btSave, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btClose, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addLayout(buttons);
    resize(420, 520);
}

bool TfrmWorkElems::Execute() { return vh::ui::showModal(this) == vh::ui::mrOk; }

void TfrmWorkElems::PopupMenu1Popup(QPoint at)
{
    FMenuNode = TreeView1->itemAt(at);
    // Over empty space itemAt gives null, so nothing is offered; the separator is hidden with the
    // item, or it would end the menu.
    const bool offered = Editable && FMenuNode && FMenuNode->parent();
    if (offered) {
        const QString text =
            IsWorkNodeCut(FMenuNode) ? QStringLiteral("Включить в работу") : QStringLiteral("Исключить из работы");
        miChange->setText(text);
        miChange->setToolTip(text);
        miChange->setStatusTip(text);
    }
    miChange->setVisible(offered);
    N1->setVisible(offered);
}

void TfrmWorkElems::miChangeClick() { ToggleWork(FMenuNode); }

// In an empty tree topLevelItem(0) is null, which SetBranchExpanded accepts.
void TfrmWorkElems::miExpandClick() { SetBranchExpanded(TreeView1->topLevelItem(0), true); }

void TfrmWorkElems::miCollapseClick() { SetBranchExpanded(TreeView1->topLevelItem(0), false); }
