// The work-element view of a position: the bill of materials of its first construction as a tree
// whose element nodes carry the keys the user switches off, stored in the construction on OK.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/text/Numbers.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <span>

namespace {

// The work-element groups under a bar or an opening, in the order they are tried: the material
// slot, the group kind the keys carry and the title.
struct TWorkGroup {
    int Slot;
    int32_t Kind;
    const char *Title;
};
constexpr TWorkGroup WorkGroups[] = {
    {TMainFrame::ExtraProfileSlot, WorkElemKind::StripConnector, "Ост.профиль"},
    {TMainFrame::ReinforcementSlot, WorkElemKind::Reinforcement, "Соединители и армирование"},
    {TMainFrame::GasketSlot, WorkElemKind::SashGasket, "Уплотнение упорное"},
    {TMainFrame::DrainageSlot, WorkElemKind::DrainageCap, "Колпачки водоотливов"},
    {TMainFrame::OtherSlot, WorkElemKind::OtherElement, "Разное"},
};

constexpr int ProfileImage = 1;
constexpr int FrameImage = 2;
constexpr int SashImage = 3;
constexpr int ConstructionImage = 4;

const QString WholeFormat = QStringLiteral("####0");

QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const QString &text, int image = 0)
{
    auto *node = new QTreeWidgetItem(parent, {text});
    SetWorkNodeImage(node, image);
    return node;
}

// The amount of a line in the unit of its purpose: pieces, metres or square metres.
QString AmountText(TProfileLookup *lookup, const QString &purpose, int32_t quantity)
{
    const QChar unit = lookup ? lookup->GetPurposeUnit(purpose) : QChar();
    double divisor = 1;
    QString unitText;
    if (unit == u'1') {
        unitText = QStringLiteral("шт");
    } else if (unit == u'M') {
        divisor = 1000;
        unitText = QStringLiteral("м");
    } else if (unit == u'S') {
        divisor = 1000000;
        unitText = QStringLiteral("м2");
    }
    return vh::text::formatFloat(QStringLiteral("0.#"), quantity / divisor) + QStringLiteral(" ") + unitText;
}

// "краска" for paint; else the element's description with its article; then the amount.
QString ElementText(TProfileLookup *lookup, int32_t elemId, const QString &purpose, int32_t quantity)
{
    QString text;
    if (purpose == QStringLiteral("KRAS")) {
        text = QStringLiteral("краска");
    } else if (lookup) {
        TProfileRecord record;
        text = lookup->GetProfDescr(elemId, record);
        const QString article = lookup->GetProfArticle(elemId);
        if (!article.isEmpty())
            text += QStringLiteral(", арт.") + article;
    }
    return text + QStringLiteral(" - ") + AmountText(lookup, purpose, quantity);
}

QString BarText(TProfileLookup *lookup, const TImpost &bar)
{
    QString text = bar.GetCaption() + QStringLiteral(", ");
    if (lookup) {
        TProfileRecord record;
        text += lookup->GetProfDescr(bar.ProfId, record);
    }
    text += QStringLiteral(", L=") + bar.LengthText();
    if (bar.IsArc()) {
        double radius = 0, height = 0, chord = 0;
        bar.GetArcParams(radius, height, chord);
        text += QStringLiteral(", R=") + vh::text::formatFloat(WholeFormat, radius) + QStringLiteral(", H=") +
                vh::text::formatFloat(WholeFormat, height);
    }
    return text;
}

// The second node of the tree: the outer frame's, under which its sashes do not go.
QTreeWidgetItem *SecondNode(QTreeWidget *tree)
{
    QTreeWidgetItem *root = tree->topLevelItem(0);
    return root && root->childCount() > 0 ? root->child(0) : nullptr;
}

} // namespace

TWorkElem *TForm2::LookupWorkElem(TWorkElemKey *key, TOverrideMode mode)
{
    if (!key || !key->Frame)
        return nullptr;
    return key->Frame->WorkElemOverride(key, mode);
}

void TForm2::StoreWorkElems(QTreeWidgetItem *node)
{
    if (!node)
        return;
    LookupWorkElem(WorkNodeKey(node), TOverrideMode::Store);
    for (int i = 0; i < node->childCount(); ++i)
        StoreWorkElems(node->child(i));
}

void TForm2::FillStructureTree(QTreeWidget *tree, QTreeWidgetItem *parent,
                               std::vector<std::unique_ptr<TWorkElemKey>> &keys, TMainFrame *frame)
{
    if (!tree || !frame)
        return;
    QTreeWidgetItem *under = parent;
    if (!parent) {
        tree->clear();
        // Everything the construction can hold is listed, switched off or not.
        frame->CheckFurniture(false, true);
        frame->CalculateAllPrice(true);
        under = new QTreeWidgetItem(tree, {QStringLiteral("Конструкция")});
        SetWorkNodeImage(under, ConstructionImage);
    } else if (parent == SecondNode(tree)) {
        under = tree->topLevelItem(0);
    }
    TProfileLookup *lookup = frame->OVBase;

    // A node of a work element: its key read from the frame's switches, shown cut when off.
    const auto addKeyed = [&](QTreeWidgetItem *node, TWorkElemKey key) {
        keys.push_back(std::make_unique<TWorkElemKey>(key));
        TWorkElemKey *stored = keys.back().get();
        LookupWorkElem(stored, TOverrideMode::Read);
        SetWorkNodeKey(node, stored);
        SetWorkNodeCut(node, stored->Excluded != 0);
    };
    // The groups of the lines whose owner is given, each group node made at its first line.
    const auto addGroups = [&](QTreeWidgetItem *node, const void *owner, std::span<const TWorkGroup> groups) {
        for (const TWorkGroup &group : groups) {
            QTreeWidgetItem *groupNode = nullptr;
            for (const TWorkLine &line : frame->Materials[group.Slot]) {
                if (line.Owner != owner)
                    continue;
                if (!groupNode)
                    groupNode = AddNode(node, QString::fromUtf8(group.Title));
                addKeyed(AddNode(groupNode, ElementText(lookup, line.ElemId, line.Purpose, line.Quantity)),
                         {.Frame = frame, .Owner = owner, .ElemId = line.ElemId, .Kind = group.Kind, .Extra = line.Extra});
            }
        }
    };

    QString text = frame->ParentFrame ? QStringLiteral("Створка %1:").arg(frame->SashNumber) : QStringLiteral("Коробка:");
    text += QString::asprintf(" %d x %d", frame->GetOuterHeight(), frame->GetOuterWidth());
    QTreeWidgetItem *frameNode = AddNode(under, text, frame->ParentFrame ? SashImage : FrameImage);
    addKeyed(frameNode, {.Frame = frame, .Kind = WorkElemKind::Frame});

    QTreeWidgetItem *profiles = AddNode(frameNode, QStringLiteral("Профиль"), ProfileImage);
    for (TImpost *bar : frame->Bars) {
        if (bar->IsDecor)
            continue;
        addGroups(AddNode(profiles, BarText(lookup, *bar)), bar, WorkGroups);
    }

    if (!frame->FurLines.empty()) {
        QTreeWidgetItem *hardware = AddNode(frameNode, QStringLiteral("Фурнитура"));
        for (const TWorkLine &line : frame->FurLines)
            addKeyed(AddNode(hardware, ElementText(lookup, line.ElemId, QStringLiteral("FURN"), line.Quantity)),
                     {.Frame = frame, .ElemId = line.ElemId, .Kind = WorkElemKind::HardwareLine});
    }

    QTreeWidgetItem *glassGroup = nullptr;
    for (TPlane *plane : frame->Planes) {
        const TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass || plane->HasSash())
            continue;
        if (!glassGroup)
            glassGroup = AddNode(frameNode, QStringLiteral("Стеклопакеты/сэндвичи"));
        double width = 0, height = 0;
        plane->GlassSizeByDelta(width, height);
        const QString caption = lookup ? TPlane::GlassText(*lookup, *glass) : QString();
        QTreeWidgetItem *glassNode = AddNode(
            glassGroup, caption + QString::asprintf(" %d x %d", int(vh::text::roundHalfEven(width)),
                                                    int(vh::text::roundHalfEven(height))));
        addKeyed(glassNode, {.Frame = frame, .Owner = glass, .Kind = WorkElemKind::Opening});
        const TWorkGroup beads{TMainFrame::BeadSlot, WorkElemKind::Bead, "Штапик и резинка"};
        addGroups(glassNode, glass, std::span(&beads, 1));
        addGroups(glassNode, glass, WorkGroups);
    }

    for (TMainFrame *sash : frame->Sashes)
        FillStructureTree(tree, frameNode, keys, sash);
}

void TForm2::ShowWorkElements()
{
    if (!BlockManager || BlockManager->Frames().isEmpty())
        return;
    TMainFrame *frame = BlockManager->Frames().first();
    // Filling the tree runs the hardware again, which must not count as a change of it.
    const uint8_t furListChanged = frame->FurListChanged;
    // Every key of the tree; freed with the call, whichever way it ends.
    std::vector<std::unique_ptr<TWorkElemKey>> keys;
    bool stored = false;
    try {
        std::unique_ptr<TWorkElemsDialog> dialog = Dialogs ? Dialogs->CreateWorkElems(this) : nullptr;
        if (dialog) {
            QTreeWidget *tree = dialog->Tree();
            FillStructureTree(tree, nullptr, keys, frame);
            if (dialog->Execute()) {
                StoreWorkElems(tree->topLevelItem(0));
                stored = true;
                frame->CheckFurniture(false, false);
                BlockManager->ShowPrices(true);
                BlockManager->UpdatePricesAll();
                if (MainWindow)
                    MainWindow->RefreshOrderPrice();
                ePrice->setText(vh::text::formatFloat(QStringLiteral("0.00"), BlockManager->SaleTotal));
                RedrawConstruction();
            }
        }
    } catch (...) {
        // The construction is priced again below as it was.
        stored = false;
    }
    if (!stored) {
        frame->CheckFurniture(false, false);
        frame->CalculateAllPrice(false);
    }
    frame->FurListChanged = furListChanged;
}
