/*
 * Setup reads the handles once into Handles and Buttons, and one position serves both lists, the
 * "Tag" of a button and the data of a tree node. The current tree node decides which buttons stand
 * in the scroll box and which drawing Image2 shows. Clicks on a picture and double clicks on a
 * node meet in Choose, which stores the result and closes the dialog. FLoaded is off while the
 * list and the tree are rebuilt, so that signals raised meanwhile do not act on half-built data.
 */
#include "designer/hardware/forms/HandleSelect.h"

#include "designer/hardware/FurDM.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr QSize PictureButton(160, 188);
// 160 - 10 = 150 pixels for a caption line and for the square picture alike; under a 150 pixel
// picture the 188 pixel button has 38 left for the two caption lines.
constexpr int CaptionWidth = PictureButton.width() - 10;
constexpr int PictureSide = PictureButton.width() - 10;

// The drawing shown when a handle has none of its own: a lever on its rose.
QImage DefaultDrawing()
{
    QImage image(32, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The plate runs from y 4 to 34, so the circle centred at y 19 sits in its middle; the lever
    // starts at y 30, overlapping the plate by 4 pixels, and ends at y 90 of the 96.
    painter.drawRect(9, 4, 13, 30);
    painter.drawEllipse(QPoint(15, 19), 4, 4);
    painter.drawRect(12, 30, 7, 60);
    return image;
}

// A hidden button that stands for no handle. LoadHandles takes the font of btTest to measure the
// captions before it makes the real buttons.
QToolButton *TemplateButton(QWidget *owner, const char *name)
{
    auto *button = new QToolButton(owner);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("Тестовая ручка"));
    button->setFixedSize(PictureButton);
    button->hide();
    return button;
}

} // namespace

TfmHandleSelect::TfmHandleSelect(TFurDM &furDM, QWidget *parent) : QDialog(parent), FFurDM(furDM)
{
    setObjectName(QStringLiteral("fmHandleSelect"));
    setWindowTitle(QStringLiteral("Выбор ручки"));
    // Needed before ShowDrawing(-1) at the end of the constructor, which copies it.
    Image1 = DefaultDrawing();
    tvHand = new QTreeWidget(this);
    tvHand->setObjectName(QStringLiteral("tvHand"));
    tvHand->setHeaderHidden(true);
    tvHand->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Under this policy the tree's own actions form its context menu, so adding the two actions
    // below is enough and no menu is built by hand.
    tvHand->setContextMenuPolicy(Qt::ActionsContextMenu);
    miExpand = new QAction(QStringLiteral("Развернуть список"), tvHand);
    miCollapse = new QAction(QStringLiteral("Свернуть список"), tvHand);
    tvHand->addActions({miExpand, miCollapse});
    connect(miExpand, &QAction::triggered, this, &TfmHandleSelect::miExpandClick);
    connect(miCollapse, &QAction::triggered, this, &TfmHandleSelect::miCollapseClick);
    // Comes for changes made by code as well as by the user, also while BuildTree clears the tree;
    // tvHandChange tells them apart by FLoaded.
    connect(tvHand, &QTreeWidget::currentItemChanged, this, [this] { tvHandChange(); });
    connect(tvHand, &QTreeWidget::itemDoubleClicked, this, [this] { tvHandDblClick(); });
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Рисунок на чертеже"), this);
    scPics = new QScrollArea(this);
    scPics->setObjectName(QStringLiteral("scPics"));
    Pictures = new QWidget(scPics);
    // The scroll area does not size its widget by itself here, so tvHandChange and ShowButtons
    // resize Pictures to what they show.
    scPics->setWidget(Pictures);
    btTest = TemplateButton(Pictures, "btTest");
    btTest2 = TemplateButton(Pictures, "btTest2");
    edGroup = new QComboBox(this);
    edGroup->setObjectName(QStringLiteral("edGroup"));
    edGroup->addItems({QStringLiteral("наименованию"), QStringLiteral("цвету")});
    connect(edGroup, &QComboBox::currentIndexChanged, this, [this] { edGroupPropertiesChange(); });
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    connect(btClose, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(tvHand, 0, 0);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Image2, 2, 0);
    grid->addWidget(scPics, 0, 1, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Группировать по"), this), 3, 0);
    grid->addWidget(edGroup, 3, 1);
    grid->addWidget(btClose, 3, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);
    resize(760, 520);
    ShowDrawing(-1);
}

// Defined here, where QToolButton is a complete type, as the unique_ptrs in Buttons require. The
// members go before the QDialog base deletes its children, so each button has left Pictures by
// then and is not deleted twice.
TfmHandleSelect::~TfmHandleSelect() = default;

void TfmHandleSelect::Setup(int32_t currentId, const TFurGrpHE *group, int32_t profId, int grouping)
{
    // Stays off until the tree is built: setCurrentIndex below may raise the grouping signal,
    // which would otherwise build the tree a first time and reset the selection.
    FLoaded = false;
    FCurrentId = currentId;
    FGroup = group;
    FProfId = profId;
    ClearButtons();
    LoadHandles();
    if (grouping >= 0 && grouping < edGroup->count())
        edGroup->setCurrentIndex(grouping);
    BuildTree();
    FLoaded = true;
    // Must follow FLoaded = true, or tvHandChange would return at once and the scroll box would
    // stay empty.
    SelectHandle(currentId);
}

// The two lists are emptied together because a position in one is used on the other. The tree
// keeps positions in the old lists until BuildTree runs.
void TfmHandleSelect::ClearButtons()
{
    Buttons.clear();
    Handles.clear();
}

void TfmHandleSelect::LoadHandles()
{
    // Reopens the module's shared Handles rows for this group and profile; the loop below copies
    // what the dialog needs from them.
    FFurDM.OpenHandles(FGroup, FProfId);
    vh::db::QueryDataSet &rows = FFurDM.Handles;
    const QFontMetrics metrics(btTest->font());
    for (rows.first(); !rows.eof(); rows.next()) {
        const THandleEntry handle{rows.fieldByName(QStringLiteral("COMPON_ID")).asInteger(),
                                  rows.fieldByName(QStringLiteral("DESCR")).asString(),
                                  rows.fieldByName(QStringLiteral("COLOR_DESCR")).asString()};
        // Taken before the push_back calls, so the first handle gets 0 and each tag equals the
        // position of both the handle and its button.
        const int tag = int(Handles.size());
        auto button = std::make_unique<QToolButton>(Pictures);
        button->setFixedSize(PictureButton);
        button->setProperty("Tag", tag);
        button->hide();
        // Name and colour are cut separately, each to its own line; the tooltip keeps both in
        // full.
        button->setText(FitText(handle.Name, metrics, CaptionWidth) + QLatin1Char('\n') +
                        FitText(handle.Color, metrics, CaptionWidth));
        button->setToolTip(handle.Name + QLatin1Char('\n') + handle.Color);
        // A photo that does not decode counts as none: every other handle stays choosable.
        if (const std::optional<QImage> glyph =
                HandlePhotoGlyph(rows.fieldByName(QStringLiteral("PIC")).asBytes(), PictureSide)) {
            button->setIcon(QIcon(QPixmap::fromImage(*glyph)));
            button->setIconSize(QSize(PictureSide, PictureSide));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        connect(button.get(), &QToolButton::clicked, this, [this, tag] { btTestClick(tag); });
        // Brings the pointer events of the button to eventFilter, which previews the drawing of
        // the handle under the pointer.
        button->installEventFilter(this);
        Handles.push_back(handle);
        Buttons.push_back(std::move(button));
    }
}

// Fills the tree from Handles in the grouping edGroup shows. "Все" goes in first and so is
// top-level item 0, which SelectHandle and edGroupPropertiesChange rely on. Only the child nodes
// carry a position of 0 or more; the two other kinds are negative.
void TfmHandleSelect::BuildTree()
{
    tvHand->clear();
    auto *all = new QTreeWidgetItem({QStringLiteral("Все")});
    all->setData(0, Qt::UserRole, AllHandlesNode);
    tvHand->addTopLevelItem(all);
    for (const THandleGroup &group : HandleGroups(Handles, edGroup->currentIndex() == 1)) {
        auto *node = new QTreeWidgetItem({group.Text});
        node->setData(0, Qt::UserRole, HandleGroupNode);
        for (const auto &[text, handle] : group.Children) {
            auto *child = new QTreeWidgetItem(node, {text});
            child->setData(0, Qt::UserRole, handle);
        }
        tvHand->addTopLevelItem(node);
    }
}

// Walks the whole tree and stops at the first node with the id. The sign is tested before the data
// is used as an index, since "Все" and the groups hold negative values. An id that is not listed
// selects "Все".
void TfmHandleSelect::SelectHandle(int32_t id)
{
    for (QTreeWidgetItemIterator it(tvHand); *it; ++it) {
        const int handle = (*it)->data(0, Qt::UserRole).toInt();
        if (handle >= 0 && Handles[size_t(handle)].Id == id) {
            tvHand->setCurrentItem(*it);
            // Called outright as well, because setCurrentItem raises no signal when the item is
            // current already.
            tvHandChange();
            return;
        }
    }
    tvHand->setCurrentItem(tvHand->topLevelItem(0));
    tvHandChange();
}

// Hides all buttons, then shows those of the current node: one for a handle, the children's for a
// group, all of them for "Все". The drawing follows a handle node and falls back to the default
// for the others.
void TfmHandleSelect::tvHandChange()
{
    if (!FLoaded)
        return;
    for (const std::unique_ptr<QToolButton> &button : Buttons)
        button->hide();
    const QTreeWidgetItem *node = tvHand->currentItem();
    if (!node)
        return;
    const int data = node->data(0, Qt::UserRole).toInt();
    if (data >= 0) {
        Buttons[size_t(data)]->move(4, 4);
        Buttons[size_t(data)]->show();
        // One button at (4, 4) with a 4 pixel edge on every side: 168 by 196.
        Pictures->resize(PictureButton + QSize(8, 8));
        ShowDrawing(data);
        return;
    }
    std::vector<int> shown;
    // "Все" has no children to read, so its order comes from the same sorted index as the tree's
    // groups; pictures and nodes then run alike.
    if (data == AllHandlesNode)
        shown = edGroup->currentIndex() == 1 ? HandleColorIndex(Handles) : HandleNameIndex(Handles);
    else
        for (int i = 0; i < node->childCount(); ++i)
            shown.push_back(node->child(i)->data(0, Qt::UserRole).toInt());
    ShowButtons(shown);
    ShowDrawing(-1);
}

void TfmHandleSelect::ShowButtons(const std::vector<int> &handles)
{
    std::vector<QSize> sizes;
    for (const int handle : handles)
        sizes.push_back(Buttons[size_t(handle)]->size());
    const std::vector<QPoint> places = ArrangeButtons(sizes, scPics->width());
    QSize extent;
    for (size_t i = 0; i < handles.size(); ++i) {
        QToolButton *button = Buttons[size_t(handles[i])].get();
        button->move(places[i]);
        button->show();
        // Grows to the far corner of each button plus the 4 pixel edge: buttons at x 4 and 168
        // give a width of 168 + 160 + 4 = 332.
        extent = extent.expandedTo(QSize(places[i].x(), places[i].y()) + button->size() + QSize(4, 4));
    }
    Pictures->resize(extent);
}

void TfmHandleSelect::ShowDrawing(int handle)
{
    QImage drawing;
    // A negative position stops the test before Handles is indexed; a handle without a drawing of
    // its own takes the default too.
    if (handle < 0 || !FFurDM.LoadHandleImage(&drawing, Handles[size_t(handle)].Id))
        drawing = Image1;
    Drawing = drawing;
    Image2->setPixmap(QPixmap::fromImage(Drawing));
}

void TfmHandleSelect::edGroupPropertiesChange()
{
    if (!FLoaded)
        return;
    // Clearing the tree changes its current item; with FLoaded off that does not refresh the
    // buttons from a half-built tree.
    FLoaded = false;
    BuildTree();
    FLoaded = true;
    tvHand->setCurrentItem(tvHand->topLevelItem(0));
    tvHandChange();
}

void TfmHandleSelect::tvHandDblClick()
{
    // The data goes on unchecked: for "Все" and the groups it is negative, and Choose ignores it.
    if (const QTreeWidgetItem *node = tvHand->currentItem())
        Choose(node->data(0, Qt::UserRole).toInt());
}

void TfmHandleSelect::btTestClick(int tag) { Choose(tag); }

void TfmHandleSelect::btTestMouseMove(int tag)
{
    if (tag >= 0 && size_t(tag) < Handles.size())
        ShowDrawing(tag);
}

// The one way to an OK result. Positions outside the list are dropped, and the choice is copied
// out before done, so it is ready when the caller's modal call returns.
void TfmHandleSelect::Choose(int handle)
{
    if (handle < 0 || size_t(handle) >= Handles.size())
        return;
    ChosenId = Handles[size_t(handle)].Id;
    ChosenName = Handles[size_t(handle)].Name;
    ChosenColor = Handles[size_t(handle)].Color;
    done(vh::ui::mrOk);
}

void TfmHandleSelect::miExpandClick() { tvHand->expandAll(); }

void TfmHandleSelect::miCollapseClick() { tvHand->collapseAll(); }

bool TfmHandleSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        if (const QVariant tag = watched->property("Tag"); tag.isValid())
            btTestMouseMove(tag.toInt());
    // The event is passed on, not consumed, so the preview does not keep the button from its own
    // hover and click handling.
    return QDialog::eventFilter(watched, event);
}
