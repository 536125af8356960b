// The components of the design window: tool bars, the add-sash buttons, the property panel with
// its navigation groups, the picture box and the context menus. Their handlers come with the
// commands that use them.
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "platform/ui/ObjectName.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PropsPanelWidth = 365;
constexpr int SpeedButtonCount = 22;

// The bar must already have a layout, since the new tool bar is appended to it; the order of calls
// is therefore the order of the bars on screen.
QToolBar *AddToolBar(QWidget *bar, const QString &name, const QString &caption)
{
    auto *toolBar = vh::ui::named(new QToolBar(caption, bar), name);
    bar->layout()->addWidget(toolBar);
    return toolBar;
}

} // namespace

// Lays the window out on a grid of four rows and three columns: row 0 is left for ToolBar1, rows 1
// and 3 hold the control bars, and row 2 holds the sash buttons, the picture box and the property
// panel. The tool bars and most context menus are only prepared here; BuildToolBarWidgets and
// BuildDeferredMenus make the real widgets.
void TForm2::BuildComponents()
{
    setWindowTitle(QStringLiteral("без имени"));
    // The canvas is made first so that every panel lies above it; it spans the whole grid.
    Canvas = vh::ui::named(new QWidget(this), QStringLiteral("Canvas"));
    // Qt no longer clears the background before a paint event, so the canvas's painting has to
    // cover every pixel it is asked for.
    Canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    // This grid becomes the window's layout(), which BuildToolBarWidgets casts back to QGridLayout
    // without a check; another layout type here would break that cast.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(Canvas, 0, 0, 4, 3);

    // This creates both control bars, so it has to run before they are placed in the grid.
    BuildToolBars();
    grid->addWidget(ControlBar1, 1, 0, 1, 3);
    grid->addWidget(ControlBar2, 3, 0, 1, 3);

    Panel4 = vh::ui::named(new QWidget(this), QStringLiteral("Panel4"));
    auto *sashes = new QVBoxLayout(Panel4);
    sashes->setContentsMargins(1, 1, 1, 1);
    sashes->setSpacing(1);
    // Names count from 1 and the list from 0: SpeedButton1 is m_speedButtons[0] and SpeedButton22
    // is m_speedButtons[21].
    for (int i = 1; i <= SpeedButtonCount; ++i) {
        auto *button = vh::ui::named(new QToolButton(Panel4), QStringLiteral("SpeedButton%1").arg(i));
        button->setCheckable(true);
        sashes->addWidget(button);
        m_speedButtons.append(button);
    }
    sashes->addStretch();
    // With only a horizontal alignment the panel keeps its preferred width but still fills the
    // height of the row.
    grid->addWidget(Panel4, 2, 0, Qt::AlignLeft);

    BuildPropsPanel();
    grid->addWidget(pnProps, 2, 2, Qt::AlignRight);
    // Row 2 and column 1 take all the spare space, so the bars keep their own height and the side
    // panels stay at the edges when the window grows.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);

    PicsBox = vh::ui::named(new QWidget(this), QStringLiteral("PicsBox"));
    auto *pictures = new QVBoxLayout(PicsBox);
    PicsImg = vh::ui::named(new QLabel(PicsBox), QStringLiteral("PicsImg"));
    oleOutViewer = vh::ui::named(new QWidget(PicsBox), QStringLiteral("oleOutViewer"));
    pictures->addWidget(PicsImg);
    pictures->addWidget(oleOutViewer);
    grid->addWidget(PicsBox, 2, 1);
    // It shows only while an attached picture of an unprojected position is shown; until then
    // the construction drawing beneath it shows and takes the pointer.
    PicsBox->hide();

    BuildMenus();
    BuildPositionLists();
    BuildUnprojectedComponents();
}

// Creates the actions and the two empty control bars. The tool bars need not exist yet:
// AddBarAction and SetBarVisible note what is asked of them until BuildToolBarWidgets runs. The
// order of the calls for one bar is the order of its buttons, so GluxFalh follows the muntin
// actions.
void TForm2::BuildToolBars()
{
    ToolButton15 = AddBarAction(ToolBar1, QStringLiteral("ToolButton15"), QString());

    ControlBar1 = vh::ui::named(new QWidget(this), QStringLiteral("ControlBar1"));
    new QHBoxLayout(ControlBar1);
    ControlBar1->layout()->setContentsMargins(0, 0, 0, 0);
    SetSizeTB = AddBarAction(PanSz, QStringLiteral("SetSizeTB"), QStringLiteral("Выбор режима ввода размеров"));
    tbSizeOutAxes = AddBarAction(PanSz, QStringLiteral("tbSizeOutAxes"), QString());
    tbSizeOutAxes->setCheckable(true);
    BuildMuntinToolBar();
    GluxFalh = AddBarAction(PanShpros, QStringLiteral("GluxFalh"), QString());
    // Shown by the block layout mode and by the decor editing of an opening.
    SetBarVisible(PanBlk, false);
    SetBarVisible(PanDek, false);

    ControlBar2 = vh::ui::named(new QWidget(this), QStringLiteral("ControlBar2"));
    new QHBoxLayout(ControlBar2);
    ControlBar2->layout()->setContentsMargins(0, 0, 0, 0);
}

// Makes all the tool bars together and then replays what was noted for them. It needs the window's
// grid and both control bars with their layouts, so it can only run after BuildToolBars has
// finished.
void TForm2::BuildToolBarWidgets()
{
    ToolBar1 = vh::ui::named(new QToolBar(this), QStringLiteral("ToolBar1"));
    static_cast<QGridLayout *>(layout())->addWidget(ToolBar1, 0, 0, 1, 3);
    PanImp = AddToolBar(ControlBar1, QStringLiteral("PanImp"), QStringLiteral("импост"));
    PanDek = AddToolBar(ControlBar1, QStringLiteral("PanDek"), QStringLiteral("декор"));
    PanZoom = AddToolBar(ControlBar1, QStringLiteral("PanZoom"), QStringLiteral("масштаб"));
    PanSz = AddToolBar(ControlBar1, QStringLiteral("PanSz"), QStringLiteral("размеры"));
    PanShpros = AddToolBar(ControlBar1, QStringLiteral("PanShpros"), QStringLiteral("Шпрос"));
    PanUnd = AddToolBar(ControlBar1, QStringLiteral("PanUnd"), QString());
    PanBlk = AddToolBar(ControlBar1, QStringLiteral("PanBlk"), QString());
    // The stretch at the end takes the free width and keeps the bars packed together at the start
    // of the row; a bar added after it would land at the far end.
    static_cast<QHBoxLayout *>(ControlBar1->layout())->addStretch();
    ToolBar7 = AddToolBar(ControlBar2, QStringLiteral("ToolBar7"), QString());
    ToolBar8 = AddToolBar(ControlBar2, QStringLiteral("ToolBar8"), QString());
    static_cast<QHBoxLayout *>(ControlBar2->layout())->addStretch();
    // Added before the noted actions are replayed, so the caption stands in front of the muntin
    // buttons.
    PanShpros->addWidget(new QLabel(QStringLiteral("Шпросы "), PanShpros));
    // A noted bar must be one of those created above, because the result of ifBuilt() is used
    // without a null check.
    for (const TBarAction &item : m_barActions)
        item.Bar->ifBuilt()->addAction(item.Action);
    m_barActions.clear();
    // Only bars with a noted state are touched; the others keep Qt's default visibility.
    for (const auto &[bar, visible] : m_barVisibility)
        bar->ifBuilt()->setVisible(visible);
    m_barVisibility.clear();
}

// Returns a usable action whether or not its bar exists. The action belongs to the window, so it
// can be connected, checked or hidden before it is on a bar. For a bar not yet built, the address
// of the Deferred is kept, so that object must stay in place until BuildToolBarWidgets has run.
QAction *TForm2::AddBarAction(vh::ui::Deferred<QToolBar> &bar, const QString &name, const QString &caption)
{
    auto *action = vh::ui::named(new QAction(caption, this), name);
    if (QToolBar *built = bar.ifBuilt())
        built->addAction(action);
    else
        m_barActions.push_back({&bar, action});
    return action;
}

void TForm2::SetBarVisible(vh::ui::Deferred<QToolBar> &bar, bool visible)
{
    if (QToolBar *built = bar.ifBuilt()) {
        built->setVisible(visible);
        return;
    }
    // One entry is kept per bar, found by the address of its Deferred, and the last request wins:
    // PanBlk is noted as hidden at start, and a later call with true before the bar is built flips
    // that same entry, so the bar comes up shown.
    const auto kept = std::find_if(m_barVisibility.begin(), m_barVisibility.end(),
                                   [&bar](const auto &entry) { return entry.first == &bar; });
    if (kept != m_barVisibility.end())
        kept->second = visible;
    else
        m_barVisibility.emplace_back(&bar, visible);
}

void TForm2::BuildMuntinToolBar()
{
    // An action group is exclusive by default, so choosing one muntin tool releases the previous
    // one.
    ShModeGroup = new QActionGroup(this);
    // The last three have no picture and stay hidden.
    const struct {
        const char *name;
        TShLineMode tool;
        int image;
    } modes[] = {{"ShModeSel", TShLineMode::Select, 40},
                 {"ShModeVert", TShLineMode::Vertical, 42},
                 {"ShModeVertSg", TShLineMode::VerticalToBars, 43},
                 {"ShModeHorz", TShLineMode::Horizontal, 44},
                 {"ShModeHorzSg", TShLineMode::HorizontalToBars, 45},
                 {"ShModeAng", TShLineMode::Slanted, -1},
                 {"ShModeAngSg", TShLineMode::SlantedToBars, -1},
                 {"ShModeArc", TShLineMode::Arc, -1}};
    for (const auto &mode : modes) {
        QAction *button = AddBarAction(PanShpros, QLatin1String(mode.name), QString());
        button->setCheckable(true);
        // The tool travels with the action as an int, so it can be read back from the checked
        // action without comparing names.
        button->setData(int(mode.tool));
        // A negative image number marks an action without a picture. It is hidden but still joins
        // the group, so code can check it and the other tools are released as usual.
        if (mode.image < 0)
            button->setVisible(false);
        else
            button->setProperty("ImageIndex", mode.image);
        ShModeGroup->addAction(button);
    }
    // This relies on ShModeSel being the first row of the table; putting another row before it
    // would change both this pointer and the tool checked at start.
    ShModeSel = ShModeGroup->actions().first();
    ShModeSel->setChecked(true);
    ShDel = AddBarAction(PanShpros, QStringLiteral("ShDel"), QString());
    ShShowProps = AddBarAction(PanShpros, QStringLiteral("ShShowProps"), QString());
    btCell = AddBarAction(PanShpros, QStringLiteral("btCell"), QString());
}

// Builds a narrow strip with the split button and, beside it, a scroll area with the groups. The
// strip lies outside the scroll area, so it stays in view however far the groups are scrolled.
// BuildGeneralGroup comes last because it fills the body of nbAll.
void TForm2::BuildPropsPanel()
{
    pnProps = vh::ui::named(new QWidget(this), QStringLiteral("pnProps"));
    pnProps->setFixedWidth(PropsPanelWidth);
    pnProps->setAutoFillBackground(true);
    auto *panel = new QHBoxLayout(pnProps);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    pnSplt = vh::ui::named(new QWidget(pnProps), QStringLiteral("pnSplt"));
    auto *split = new QVBoxLayout(pnSplt);
    split->setContentsMargins(0, 0, 0, 0);
    btSpltBtn = vh::ui::named(new QToolButton(pnSplt), QStringLiteral("btSpltBtn"));
    split->addWidget(btSpltBtn);
    split->addStretch();
    panel->addWidget(pnSplt);

    auto *scroll = new QScrollArea(pnProps);
    // The content follows the width of the viewport, so long groups scroll while the rows adapt to
    // the panel's fixed width.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *groups = new QVBoxLayout(content);
    groups->setContentsMargins(0, 0, 0, 0);
    // The general group has a holder of its own above nvProps, so the other groups can be handled
    // as a set without touching it.
    nvPropsAll = vh::ui::named(new QWidget(content), QStringLiteral("nvPropsAll"));
    new QVBoxLayout(nvPropsAll);
    nvPropsAll->layout()->setContentsMargins(0, 0, 0, 0);
    nvProps = vh::ui::named(new QWidget(content), QStringLiteral("nvProps"));
    new QVBoxLayout(nvProps);
    nvProps->layout()->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(nvPropsAll);
    groups->addWidget(nvProps);

    pnErr = vh::ui::named(new QWidget(content), QStringLiteral("pnErr"));
    new QVBoxLayout(pnErr);
    groups->addWidget(pnErr);
    groups->addStretch();
    scroll->setWidget(content);
    panel->addWidget(scroll);

    nbAll = new TNavGroup(QStringLiteral("nbAll"), QStringLiteral("Общие настройки"), nvPropsAll);
    nvPropsAll->layout()->addWidget(nbAll);
    // Each call appends to nvProps, so the order of the calls below is the order of the groups
    // from top to bottom.
    const auto group = [this](const QString &name, const QString &caption) {
        auto *g = new TNavGroup(name, caption, nvProps);
        nvProps->layout()->addWidget(g);
        return g;
    };
    nbUnproj = group(QStringLiteral("nbUnproj"), QStringLiteral("Непроектируемая позиция"));
    nbLstPic = group(QStringLiteral("nbLstPic"), QStringLiteral("Чертежи"));
    nbProf = group(QStringLiteral("nbProf"), QStringLiteral("Профили"));
    nbGlass = group(QStringLiteral("nbGlass"), QStringLiteral("Стеклопакеты"));
    nbDops = group(QStringLiteral("nbDops"), QStringLiteral("Дополнительная комплектация"));
    nbConstr = group(QStringLiteral("nbConstr"), QStringLiteral("Конструкция"));
    nbFurn = group(QStringLiteral("nbFurn"), QStringLiteral("Фурнитура"));
    nbBlkSoed = group(QStringLiteral("nbBlkSoed"), QStringLiteral("Соединители блока"));
    nbDebug = group(QStringLiteral("nbDebug"), QStringLiteral("Отладка"));

    ePrice = vh::ui::named(new QLineEdit(nbUnproj->Body()), QStringLiteral("ePrice"));
    nbUnproj->BodyLayout()->addWidget(ePrice);
    pnHandFur = vh::ui::named(new QWidget(nbFurn->Body()), QStringLiteral("pnHandFur"));
    nbFurn->BodyLayout()->addWidget(pnHandFur);
    Label31 = vh::ui::named(new QLabel(nbBlkSoed->Body()), QStringLiteral("Label31"));
    nbBlkSoed->BodyLayout()->addWidget(Label31);

    BuildGeneralGroup();
}

// Adds a caption and value pair to the general group and returns the value label, the only one of
// the two that gets an object name. Pass captionLabel when the caption must be reached later as
// well; with null it is left to the form.
QLabel *TForm2::AddParamRow(QFormLayout *form, const QString &caption, const QString &valueName,
                            QLabel **captionLabel)
{
    auto *label = new QLabel(caption, nbAll->Body());
    auto *value = vh::ui::named(new QLabel(nbAll->Body()), valueName);
    value->setWordWrap(true);
    form->addRow(label, value);
    if (captionLabel)
        *captionLabel = label;
    return value;
}

void TForm2::BuildGeneralGroup()
{
    QWidget *body = nbAll->Body();
    auto *form = new QFormLayout();
    nbAll->BodyLayout()->addLayout(form);
    Label19 = AddParamRow(form, QStringLiteral("Система профиля"), QStringLiteral("Label19"));
    Label20 = AddParamRow(form, QStringLiteral("Цвет"), QStringLiteral("Label20"));
    Label15 = AddParamRow(form, QStringLiteral("Фурнитура"), QStringLiteral("Label15"));
    Label18 = AddParamRow(form, QStringLiteral("Стиль штапика"), QStringLiteral("Label18"));
    // This row and the other overlay, sash rim, plug and seal rows keep their caption labels too,
    // so that caption and value can be changed together.
    lbClWank = AddParamRow(form, QStringLiteral("Цвет накладок"), QStringLiteral("lbClWank"), &m_overlayCaption);
    lbClWotl = AddParamRow(form, QStringLiteral("Цвет в/о бортиков"), QStringLiteral("lbClWotl"), &lbColorWotl);
    lbColorWotl->setObjectName(QStringLiteral("lbColorWotl"));
    lbClWotlZagl = AddParamRow(form, QStringLiteral("Цвет заглушек в/о"), QStringLiteral("lbClWotlZagl"), &lbColorWotlZagl);
    lbColorWotlZagl->setObjectName(QStringLiteral("lbColorWotlZagl"));
    lbClUplt = AddParamRow(form, QStringLiteral("Цвет уплотнителя"), QStringLiteral("lbClUplt"), &m_upltCaption);

    btColorsDop = vh::ui::named(new QPushButton(QStringLiteral("..."), body), QStringLiteral("btColorsDop"));
    Button1 = vh::ui::named(new QPushButton(QStringLiteral("..."), body), QStringLiteral("Button1"));
    // The handler is given the button itself, so Button7Click can tell which button called it.
    connect(Button1, &QPushButton::clicked, this, [this] { Button7Click(Button1); });
    // The first button takes the place of the caption, so both share one row.
    form->addRow(btColorsDop, Button1);
    Edit2 = vh::ui::named(new QLineEdit(body), QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("Маркировка"), Edit2);
    CSpinEdit1 = vh::ui::named(new QSpinBox(body), QStringLiteral("CSpinEdit1"));
    // A spin box starts with the range 0 to 99 and the value 0. This range lifts the value to 1 at
    // once and lets 100 and above be typed; without it a quantity of 250 would be held to 99.
    CSpinEdit1->setRange(1, 9999);
    form->addRow(QStringLiteral("Количество"), CSpinEdit1);
    edAddPrice = vh::ui::named(new QLineEdit(body), QStringLiteral("edAddPrice"));
    form->addRow(QStringLiteral("Доп. стоимость"), edAddPrice);
    WShop = vh::ui::named(new QComboBox(body), QStringLiteral("WShop"));
    // A lone widget spans both columns of the form, as does the check box below.
    form->addRow(WShop);
    CB_un_stand = vh::ui::named(new QCheckBox(QStringLiteral("Нестандартное производство"), body), QStringLiteral("CB_un_stand"));
    form->addRow(CB_un_stand);
}

void TForm2::BuildMenus()
{
    FPopupMenu1 = new TActionMenu(QStringLiteral("PopupMenu1"), this);
    connect(FPopupMenu1->AddItem(QStringLiteral("N2"), QStringLiteral("Разделить по импосту")), &QAction::triggered,
            this, &TForm2::N2Click);
    FPopupMenu1->AddItem(QStringLiteral("VentValveMI"), QString())->setData(-1);
    FPopupMenu1->AddItem(QStringLiteral("DXF1"), QStringLiteral("DXF"));
    // PopupSize is a deferred menu: its entries are given here, while its QMenu is made in
    // BuildDeferredMenus.
    PopupSize.addAction(QStringLiteral("N36"), QStringLiteral("вертикальный"));
    PopupSize.addAction(QStringLiteral("N37"), QStringLiteral("горизонтальный"));
}

// Makes the QMenu objects behind the deferred menus, each owned by the window. SetSizeTB gets its
// menu here, so BuildToolBars must have run before.
void TForm2::BuildDeferredMenus()
{
    const auto menu = [this](vh::ui::DeferredMenu &slot, const char *name) {
        QMenu *made = vh::ui::named(new QMenu(this), name);
        slot = made;
        return made;
    };
    SetSizeTB->setMenu(menu(PopupSize, "PopupSize"));
    // The signal comes however the menu closes, even when nothing was chosen, so the source
    // pointer does not outlast the menu's showing.
    connect(menu(DelDopItems, "DelDopItems"), &QMenu::aboutToHide, this, [this] { DelDopItemsSource = nullptr; });
    menu(pmLstPic, "pmLstPic");
    menu(pmLstGls, "pmLstGls");
    menu(pmLstImp, "pmLstImp");
    menu(pmLstBlkSoed, "pmLstBlkSoed");
    menu(pmVentValve, "pmVentValve");
}
