/*
 * Mirrors a construction as a tree whose nodes carry the model object they stand for, and prints
 * the pressed node's object as lines of text. BuildFrameTree fills the tree recursively from the
 * root frame, and ShowNodeInfo picks the text by the type held in the node. The nodes keep plain
 * pointers into the model, so once bars, planes or sashes have been deleted, the tree must be
 * rebuilt with UpdtFrame before a node is shown again.
 */
#include "designer/ui/dialogs/DebugInf.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/dialogs/DebugInfText.h"
#include "platform/ui/ObjectName.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <variant>

using vh::ui::named;

namespace {

// A node of the tree and the object it stands for; the outer-axes record is its own.
class TDebugNode final : public QTreeWidgetItem {
public:
    using TObject = std::variant<TMainFrame *, TImpost *, TPlane *, TContour>;
    TDebugNode(QTreeWidgetItem *parent, const QString &label, TObject object)
        : QTreeWidgetItem(parent, {label}), Object(std::move(object))
    {}
    TDebugNode(QTreeWidget *tree, const QString &label, TObject object)
        : QTreeWidgetItem(tree, {label}), Object(std::move(object))
    {}
    TObject Object;
};

} // namespace

TDebugInf::TDebugInf(TMainFrame &root, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), FRoot(root)
{
    setObjectName(QStringLiteral("DebugInf"));
    setWindowTitle(QStringLiteral("DebugInf"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrameTree = named(new QTreeWidget, "FrameTree");
    FrameTree->setHeaderHidden(true);
    mInf = named(new QPlainTextEdit, "mInf");
    mInf->setReadOnly(true);
    mInf->setLineWrapMode(QPlainTextEdit::NoWrap);
    Splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    // The tree and the text box were made without a parent; the splitter becomes their owner here.
    Splitter1->addWidget(FrameTree);
    Splitter1->addWidget(mInf);
    Splitter1->setSizes({250, 350});
    UpdtFrame = named(new QPushButton(QStringLiteral("U"), this), "UpdtFrame");
    UpdtInfo = named(new QPushButton(QStringLiteral("U"), this), "UpdtInfo");
    connect(UpdtFrame, &QPushButton::clicked, this, &TDebugInf::UpdtFrameClick);
    connect(UpdtInfo, &QPushButton::clicked, this, &TDebugInf::UpdtInfoClick);
    // Any button pressed on a node shows it.
    connect(FrameTree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *node) { ShowNodeInfo(node); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UpdtFrame);
    buttons->addStretch();
    buttons->addWidget(UpdtInfo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1);
    layout->addLayout(buttons);
    resize(600, 450);

    BuildFrameTree(FRoot, nullptr);
    move(0, 0);
}

TDebugInf::~TDebugInf() { ClearTree(); }

// A null parent makes the frame a top-level node; a sash goes under the node of its frame. A frame
// with four bars, one outer plane, one plane and one sash gets eight children, AxesArea included,
// and the sash repeats the pattern below itself.
void TDebugInf::BuildFrameTree(TMainFrame &frame, QTreeWidgetItem *parent)
{
    const QString label = FrameNodeLabel(frame);
    QTreeWidgetItem *node = parent ? new TDebugNode(parent, label, &frame) : new TDebugNode(FrameTree, label, &frame);
    for (TImpost *bar : frame.Bars)
        new TDebugNode(node, BarNodeLabel(*bar), bar);
    for (TPlane *plane : frame.OuterPlanes)
        new TDebugNode(node, PlaneNodeLabel(*plane), plane);
    for (TPlane *plane : frame.Planes)
        new TDebugNode(node, PlaneNodeLabel(*plane), plane);
    // The contour is held by value, so this node shows the axes as they were when the tree was
    // built, whereas bars and planes are read at each press.
    new TDebugNode(node, QStringLiteral("AxesArea"), frame.CollectOuterPoints());
    for (TMainFrame *sash : frame.Sashes)
        BuildFrameTree(*sash, node);
}

void TDebugInf::ShowNodeInfo(QTreeWidgetItem *item)
{
    // Also covers a null item, which UpdtInfoClick passes when no node is current.
    auto *node = dynamic_cast<TDebugNode *>(item);
    if (!node)
        return;
    // get_if returns a pointer to the pointer held in the variant, hence the double dereference.
    // Frame nodes match no branch, and neither does an outline without points: the text of the
    // previous node then stays.
    if (TImpost *const *bar = std::get_if<TImpost *>(&node->Object))
        ShowLines(BarInfoLines(**bar));
    else if (TPlane *const *plane = std::get_if<TPlane *>(&node->Object))
        ShowLines(PlaneInfoLines(**plane));
    else if (const TContour *axes = std::get_if<TContour>(&node->Object); axes && axes->Count() > 0)
        ShowLines(AxesInfoLines(*axes));
}

void TDebugInf::ShowLines(const QStringList &lines)
{
    mInf->setPlainText(lines.join(QLatin1Char('\n')));
}

void TDebugInf::ClearTree() { FrameTree->clear(); }

void TDebugInf::UpdtInfoClick() { ShowNodeInfo(FrameTree->currentItem()); }

void TDebugInf::UpdtFrameClick()
{
    // The old nodes go before the new ones are built, and the text is emptied because its node no
    // longer exists.
    ClearTree();
    mInf->clear();
    BuildFrameTree(FRoot, nullptr);
}
