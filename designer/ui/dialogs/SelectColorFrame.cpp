#include "designer/ui/dialogs/SelectColorFrame.h"

#include "designer/hardware/WoodDM.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <array>
#include <type_traits>

namespace {

const char *const TagProperty = "Tag";

template <typename W>
W *Make(QWidget *parent, const char *name, const QString &caption, QRect geometry, int tag = 0)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<W, QComboBox>)
        w->setText(caption);
    w->setGeometry(geometry);
    w->setProperty(TagProperty, tag);
    return w;
}

QComboBox *MakeCombo(QWidget *parent, const char *name, QRect geometry, int tag = 0)
{
    return Make<QComboBox>(parent, name, QString(), geometry, tag);
}

TColorComboState ReadCombo(const QComboBox *combo)
{
    TColorComboState s;
    for (int i = 0; i < combo->count(); ++i)
        s.Items.append({combo->itemText(i), combo->itemData(i).toInt()});
    s.Editable = combo->isEditable();
    s.Selected = s.Editable ? -1 : combo->currentIndex();
    s.Text = combo->currentText();
    return s;
}

void ShowCombo(QComboBox *combo, const TColorComboState &s)
{
    combo->clear();
    combo->setEditable(s.Editable);
    for (const TIdText &item : s.Items)
        combo->addItem(item.Text, item.Id);
    combo->setCurrentIndex(s.Editable ? -1 : s.Selected);
    if (s.Editable)
        combo->setEditText(s.Text);
}

const QString FullListQuestion =
    QStringLiteral("Вы хотите загрузить полный список цветов.\nВыбор большинства из них повлечет за собой\n"
                   "увеличение стоимости заказа и длительные сроки его исполнения.\nВы уверены, что вы хотите "
                   "загрузить полный список?");

} // namespace

TfrSelectCol::TfrSelectCol(TWoodDM &wood, QWidget *parent)
    : TfrSelectCol(wood.ColorCatalogue(), wood.OverlayRalNumbers(), &wood, parent)
{}

TfrSelectCol::TfrSelectCol(const std::vector<TWoodColorRow> &catalogue, const QStringList &overlayRal,
                           TWoodLookup *costs, QWidget *parent)
    : QFrame(parent), FModel(catalogue, overlayRal), FCosts(costs)
{
    setObjectName(QStringLiteral("frSelectCol"));
    Build();
    FShowing = true;
    ShowState(FModel.InitialState());
    cbWank->addItems(FModel.OverlayRal());
    cbWank->setCurrentIndex(-1);
    // Without a colour typed by hand there is nothing to type.
    const bool manual = FModel.ManualColorId() != 0;
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbNStdMan1, cbNStdMan2, cbOldMan1, cbOldMan2, lbNStdMan, lbOldMan})
        w->setEnabled(manual);
    FShowing = false;
}

void TfrSelectCol::Build()
{
    resize(314, 128);
    struct Mode {
        QRadioButton *&Button;
        const char *Name;
        const char *Caption;
    };
    const Mode modes[] = {{rbNone, "rbNone", "Без покраски"},
                          {rbOne, "rbOne", "Одноцветная"},
                          {rbTwo, "rbTwo", "Двухцветная"},
                          {rbNStd, "rbNStd", "Нестандартная"},
                          {rbOld, "rbOld", "Старение"}};
    for (int i = 0; i < 5; ++i) {
        modes[i].Button =
            Make<QRadioButton>(this, modes[i].Name, QString::fromUtf8(modes[i].Caption), {4 + 62 * i, 0, 62, 18}, i);
        connect(modes[i].Button, &QRadioButton::clicked, this, [this, i] { rbOneClick(i); });
    }
    rbOne->setChecked(true);

    pgTabs = new QStackedWidget(this);
    pgTabs->setObjectName(QStringLiteral("pgTabs"));
    pgTabs->setGeometry(0, 20, 314, 84);
    pg0 = new QWidget;
    pg0->setObjectName(QStringLiteral("pg0"));
    pg1 = new QWidget;
    pg1->setObjectName(QStringLiteral("pg1"));
    lbOne = Make<QLabel>(pg1, "lbOne", QStringLiteral("Цвет"), {4, 6, 90, 16});
    cbOne = MakeCombo(pg1, "cbOne", {96, 4, 210, 22});
    pg2 = new QWidget;
    pg2->setObjectName(QStringLiteral("pg2"));
    lbTwo1 = Make<QLabel>(pg2, "lbTwo1", QStringLiteral("Наружный цвет"), {4, 6, 90, 16});
    cbTwo1 = MakeCombo(pg2, "cbTwo1", {96, 4, 210, 22});
    lbTwo2 = Make<QLabel>(pg2, "lbTwo2", QStringLiteral("Внутренний цвет"), {4, 32, 90, 16});
    cbTwo2 = MakeCombo(pg2, "cbTwo2", {96, 30, 210, 22});
    pg3 = BuildPage(3, FNStd);
    pg4 = BuildPage(4, FOld);
    for (QWidget *page : {pg0, pg1, pg2, pg3, pg4})
        pgTabs->addWidget(page);
    for (QComboBox *combo : {cbOne, cbTwo1, cbTwo2})
        connect(combo, &QComboBox::activated, this, [this] { DoColorsChanged(); });

    lWank = Make<QLabel>(this, "lWank", QStringLiteral("Накладки"), {4, 108, 90, 16});
    cbWank = MakeCombo(this, "cbWank", {96, 106, 210, 22});

    mnFilter = new QMenu(this);
    mnFilter->setObjectName(QStringLiteral("mnFilter"));
    const struct {
        const char *Name;
        const char *Caption;
        int Tag;
    } items[] = {{"N1", "Все", 0},
                 {"N2", nullptr, 0},
                 {"N3", "Укрывистые: стандартные", 1},
                 {"RAL1", "Укрывистые: RAL", 2},
                 {"N4", nullptr, 0},
                 {"N5", "Тон. лак: стандартные", 3},
                 {"N6", "Тон. лак: основной постащик", 4},
                 {"N7", nullptr, 0},
                 {"N8", "Полный список", 5}};
    for (const auto &item : items) {
        QAction *action =
            item.Caption ? mnFilter->addAction(QString::fromUtf8(item.Caption)) : mnFilter->addSeparator();
        action->setObjectName(QLatin1String(item.Name));
        action->setProperty(TagProperty, item.Tag);
        if (item.Caption)
            connect(action, &QAction::triggered, this, [this, tag = item.Tag] { N1Click(tag); });
    }
}

QWidget *TfrSelectCol::BuildPage(int mode, TPageControls &c)
{
    const bool old = mode == 4;
    auto *page = new QWidget;
    page->setObjectName(old ? QStringLiteral("pg4") : QStringLiteral("pg3"));
    const int first = old ? 2 : 0; // the tags of the page's first and second filter button
    c.Two = Make<QCheckBox>(page, old ? "cbOldTwo" : "cbNStdTwo", QStringLiteral("Двухцветная"), {4, 0, 120, 18});
    c.Label1 = Make<QLabel>(page, old ? "lbOld1" : "lbNStd1", QStringLiteral("Цвет"), {4, 22, 90, 16});
    c.Combo1 = MakeCombo(page, old ? "cbOld1" : "cbNStd1", {96, 20, 150, 22}, first);
    c.Button1 = Make<QPushButton>(page, old ? "btOld1" : "btNStd1", QStringLiteral("..."), {248, 20, 22, 22}, first);
    c.Label2 = Make<QLabel>(page, old ? "lbOld2" : "lbNStd2", QStringLiteral("Внутренний цвет"), {4, 48, 90, 16});
    c.Combo2 = MakeCombo(page, old ? "cbOld2" : "cbNStd2", {96, 46, 150, 22}, first + 1);
    c.Button2 =
        Make<QPushButton>(page, old ? "btOld2" : "btNStd2", QStringLiteral("..."), {248, 46, 22, 22}, first + 1);
    c.ManLabel = Make<QLabel>(page, old ? "lbOldMan" : "lbNStdMan", QStringLiteral("Руч."), {272, 2, 30, 16});
    c.Man1 = Make<QCheckBox>(page, old ? "cbOldMan1" : "cbNStdMan1", QString(), {276, 22, 18, 18});
    c.Man2 = Make<QCheckBox>(page, old ? "cbOldMan2" : "cbNStdMan2", QString(), {276, 48, 18, 18});
    c.Lis1 = Make<QCheckBox>(page, old ? "cbOldLis1" : "cbNStdLis1", QStringLiteral("Тон.лак"), {96, 70, 70, 18});
    c.Lis2 = Make<QCheckBox>(page, old ? "cbOldLis2" : "cbNStdLis2", QStringLiteral("Тон.лак"), {170, 70, 70, 18});
    for (QWidget *hidden : std::initializer_list<QWidget *>{c.Label2, c.Combo2, c.Button2, c.Man2, c.Lis1, c.Lis2})
        hidden->setVisible(false);
    (old ? cbOldTwo : cbNStdTwo) = c.Two;
    (old ? lbOld1 : lbNStd1) = c.Label1;
    (old ? lbOld2 : lbNStd2) = c.Label2;
    (old ? lbOldMan : lbNStdMan) = c.ManLabel;
    (old ? cbOld1 : cbNStd1) = c.Combo1;
    (old ? cbOld2 : cbNStd2) = c.Combo2;
    (old ? btOld1 : btNStd1) = c.Button1;
    (old ? btOld2 : btNStd2) = c.Button2;
    (old ? cbOldMan1 : cbNStdMan1) = c.Man1;
    (old ? cbOldMan2 : cbNStdMan2) = c.Man2;
    (old ? cbOldLis1 : cbNStdLis1) = c.Lis1;
    (old ? cbOldLis2 : cbNStdLis2) = c.Lis2;
    connect(c.Two, &QCheckBox::clicked, this, [this, mode] { cbNStdTwoClick(mode); });
    connect(c.Button1, &QPushButton::clicked, this, [this, first] { btNStd1Click(first); });
    connect(c.Button2, &QPushButton::clicked, this, [this, first] { btNStd1Click(first + 1); });
    connect(c.Man1, &QCheckBox::clicked, this, [this, mode] { cbOldMan1Click(mode, false); });
    connect(c.Man2, &QCheckBox::clicked, this, [this, mode] { cbOldMan1Click(mode, true); });
    for (QComboBox *combo : {c.Combo1, c.Combo2}) {
        connect(combo, &QComboBox::activated, this, [this] { DoColorsChanged(); });
        connect(combo, &QComboBox::editTextChanged, this, [this] { DoColorsChanged(); });
    }
    for (QCheckBox *box : {c.Lis1, c.Lis2})
        connect(box, &QCheckBox::clicked, this, [this] { DoColorsChanged(); });
    return page;
}

TSelectColState TfrSelectCol::ReadState() const
{
    TSelectColState state;
    state.Mode = FMode;
    state.One = ReadCombo(cbOne);
    state.Two1 = ReadCombo(cbTwo1);
    state.Two2 = ReadCombo(cbTwo2);
    for (int mode : {3, 4}) {
        const TPageControls &c = mode == 4 ? FOld : FNStd;
        TColorPageState &page = state.Page(mode);
        page.TwoColors = c.Two->isChecked();
        page.First = ReadCombo(c.Combo1);
        page.Second = ReadCombo(c.Combo2);
        page.Manual1 = c.Man1->isChecked();
        page.Manual2 = c.Man2->isChecked();
        page.Lacquer1 = c.Lis1->isChecked();
        page.Lacquer2 = c.Lis2->isChecked();
    }
    return state;
}

void TfrSelectCol::ShowState(const TSelectColState &state)
{
    FMode = state.Mode;
    ShowCombo(cbOne, state.One);
    ShowCombo(cbTwo1, state.Two1);
    ShowCombo(cbTwo2, state.Two2);
    for (int mode : {3, 4}) {
        const TColorPageState &page = mode == 4 ? state.Old : state.NStd;
        TPageControls &c = Controls(mode);
        c.Two->setChecked(page.TwoColors);
        ShowCombo(c.Combo1, page.First);
        ShowCombo(c.Combo2, page.Second);
        c.Man1->setChecked(page.Manual1);
        c.Man2->setChecked(page.Manual2);
        c.Lis1->setChecked(page.Lacquer1);
        c.Lis2->setChecked(page.Lacquer2);
        ShowPageVisibility(mode);
    }
    const std::array<QRadioButton *, 5> buttons{rbNone, rbOne, rbTwo, rbNStd, rbOld};
    if (FMode >= 0 && FMode < 5) {
        buttons[size_t(FMode)]->setChecked(true);
        pgTabs->setCurrentIndex(FMode);
    }
}

void TfrSelectCol::ShowPageVisibility(int mode)
{
    TPageControls &c = Controls(mode);
    const bool two = c.Two->isChecked();
    c.Label1->setText(two ? QStringLiteral("Наружный цвет") : QStringLiteral("Цвет"));
    for (QWidget *w : std::initializer_list<QWidget *>{c.Label2, c.Combo2, c.Button2, c.Man2})
        w->setVisible(two);
    c.Lis1->setVisible(c.Man1->isChecked());
    c.Lis2->setVisible(two && c.Man2->isChecked());
    c.Button1->setEnabled(!c.Man1->isChecked());
    c.Button2->setEnabled(!c.Man2->isChecked());
}

void TfrSelectCol::DoColorsChanged()
{
    if (!FShowing && FOnColorsChanged)
        FOnColorsChanged();
}

void TfrSelectCol::rbOneClick(int mode)
{
    FMode = mode;
    pgTabs->setCurrentIndex(mode);
    DoColorsChanged();
}

void TfrSelectCol::cbNStdTwoClick(int mode)
{
    ShowPageVisibility(mode);
    DoColorsChanged();
}

void TfrSelectCol::btNStd1Click(int target)
{
    FFilterTarget = target;
    const QPushButton *button = target == 0 ? btNStd1 : target == 1 ? btNStd2 : target == 2 ? btOld1 : btOld2;
    mnFilter->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

QComboBox *TfrSelectCol::FilterTarget() const
{
    switch (FFilterTarget) {
    case 1:
        return cbNStd2;
    case 2:
        return cbOld1;
    case 3:
        return cbOld2;
    default:
        return cbNStd1;
    }
}

void TfrSelectCol::N1Click(int filter)
{
    if (filter == TSelectColModel::Full && vh::ui::messageBox(FullListQuestion, vh::ui::applicationTitle(),
                                                              vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes)
        return;
    QComboBox *combo = FilterTarget();
    TColorComboState state = ReadCombo(combo);
    FModel.ApplyFilter(state, filter);
    FShowing = true;
    ShowCombo(combo, state);
    FShowing = false;
    DoColorsChanged();
}

void TfrSelectCol::cbOldMan1Click(int mode, bool second)
{
    TSelectColState state = ReadState();
    TColorPageState &page = state.Page(mode);
    FModel.SetManual(page, second, second ? page.Manual2 : page.Manual1);
    FShowing = true;
    ShowState(state);
    FShowing = false;
    DoColorsChanged();
}

bool TfrSelectCol::GetColorsChecked(TWoodColors &colors)
{
    return FModel.GetColors(ReadState(), colors, FDescr, FCosts);
}

void TfrSelectCol::SetColors(TWoodColors colors)
{
    TSelectColState state = ReadState();
    FModel.SetColors(colors, state);
    FShowing = true;
    ShowState(state);
    FShowing = false;
    DoColorsChanged();
}

QString TfrSelectCol::GetDescr()
{
    TWoodColors colors;
    GetColorsChecked(colors);
    return FDescr;
}

void TfrSelectCol::ShowOverlays(bool shown)
{
    lWank->setVisible(shown);
    cbWank->setVisible(shown);
}

void TfrSelectCol::SelectOverlay(const QString &text)
{
    const QString number = text.section(QLatin1Char('@'), 0, 0);
    cbWank->setCurrentIndex(number.isEmpty() ? -1 : cbWank->findText(number));
}

QString TfrSelectCol::GetOverlayText()
{
    return cbWank->currentIndex() < 0 ? QStringLiteral("@@") : cbWank->currentText();
}
