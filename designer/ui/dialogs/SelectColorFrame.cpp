/*
 * Builds the colour panel's widgets and carries the choice between them and TSelectColModel as a
 * whole TSelectColState. ReadState gathers the controls into a state, a model method changes it,
 * and ShowState writes it back. FMode is the chosen mode and also the index of the visible page in
 * pgTabs, while FFilterTarget remembers which list the filter menu was opened for. ShowState does
 * not silence notifications itself, so its callers raise FShowing around it, and handlers and
 * SetColors call DoColorsChanged only afterwards. Build has to run first, because the other
 * methods use the widget pointers it fills in.
 */
#include "designer/ui/dialogs/SelectColorFrame.h"

#include "designer/hardware/WoodDM.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QCheckBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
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
W *Make(QWidget *parent, const char *name, const QString &caption, int tag = 0)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    // QComboBox has no setText, so the call must be dropped at compile time for that type; a plain
    // if would not compile.
    if constexpr (!std::is_same_v<W, QComboBox>)
        w->setText(caption);
    w->setProperty(TagProperty, tag);
    return w;
}

QComboBox *MakeCombo(QWidget *parent, const char *name, int tag = 0)
{
    auto *combo = Make<QComboBox>(parent, name, QString(), tag);
    // Colour names are long; the list keeps a usable width whatever its entries.
    combo->setMinimumContentsLength(16);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

TColorComboState ReadCombo(const QComboBox *combo)
{
    TColorComboState s;
    for (int i = 0; i < combo->count(); ++i)
        s.Items.append({combo->itemText(i), combo->itemData(i).toInt()});
    s.Editable = combo->isEditable();
    // An editable combo holds typed text, which has no place in the list, so its index is dropped
    // and only the text counts.
    s.Selected = s.Editable ? -1 : combo->currentIndex();
    s.Text = combo->currentText();
    return s;
}

// Inverse of ReadCombo. Clearing first removes the old entries and selection; editability is set
// before the text because setEditText needs the line edit that setEditable(true) creates.
void ShowCombo(QComboBox *combo, const TColorComboState &s)
{
    combo->clear();
    combo->setEditable(s.Editable);
    for (const TIdText &item : s.Items)
        combo->addItem(item.Text, item.Id);
    // Qt selects the first entry added to an empty combo, so the index is set after the items; -1
    // leaves nothing chosen.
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

// Keeps costs as a plain pointer that is used again at each reading of the choice, so the lookup
// must outlive the frame.
TfrSelectCol::TfrSelectCol(const std::vector<TWoodColorRow> &catalogue, const QStringList &overlayRal,
                           TWoodLookup *costs, QWidget *parent)
    : QFrame(parent), FModel(catalogue, overlayRal), FCosts(costs)
{
    setObjectName(QStringLiteral("frSelectCol"));
    Build();
    // ShowState fills combos whose signals are already connected; the flag keeps that from
    // counting as a user's change.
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
    struct Mode {
        QRadioButton *&Button;
        const char *Name;
        const char *Caption;
    };
    // The position in this table is the mode number, used below for the tag, the click handler and
    // the grid cell, and by pgTabs as the page index. Button refers to the member itself, so the
    // loop fills rbNone to rbOld.
    const Mode modes[] = {{rbNone, "rbNone", "Без покраски"},
                          {rbOne, "rbOne", "Одноцветная"},
                          {rbTwo, "rbTwo", "Двухцветная"},
                          {rbNStd, "rbNStd", "Нестандартная"},
                          {rbOld, "rbOld", "Старение"}};
    for (int i = 0; i < 5; ++i) {
        modes[i].Button =
            Make<QRadioButton>(this, modes[i].Name, QString::fromUtf8(modes[i].Caption), i);
        connect(modes[i].Button, &QRadioButton::clicked, this, [this, i] { rbOneClick(i); });
    }
    rbOne->setChecked(true);

    pgTabs = new QStackedWidget(this);
    pgTabs->setObjectName(QStringLiteral("pgTabs"));
    pg0 = new QWidget;
    pg0->setObjectName(QStringLiteral("pg0"));
    pg1 = new QWidget;
    pg1->setObjectName(QStringLiteral("pg1"));
    lbOne = Make<QLabel>(pg1, "lbOne", QStringLiteral("Цвет"));
    cbOne = MakeCombo(pg1, "cbOne");
    pg2 = new QWidget;
    pg2->setObjectName(QStringLiteral("pg2"));
    lbTwo1 = Make<QLabel>(pg2, "lbTwo1", QStringLiteral("Наружный цвет"));
    cbTwo1 = MakeCombo(pg2, "cbTwo1");
    lbTwo2 = Make<QLabel>(pg2, "lbTwo2", QStringLiteral("Внутренний цвет"));
    cbTwo2 = MakeCombo(pg2, "cbTwo2");
    pg3 = BuildPage(3, FNStd);
    pg4 = BuildPage(4, FOld);
    // The pages were made without a parent; addWidget hands them to the stack. The order must stay
    // that of the modes, as rbOneClick passes the mode straight to setCurrentIndex.
    for (QWidget *page : {pg0, pg1, pg2, pg3, pg4})
        pgTabs->addWidget(page);
    for (QComboBox *combo : {cbOne, cbTwo1, cbTwo2})
        connect(combo, &QComboBox::activated, this, [this] { DoColorsChanged(); });

    lWank = Make<QLabel>(this, "lWank", QStringLiteral("Накладки"));
    cbWank = MakeCombo(this, "cbWank");

    auto *one = new QGridLayout(pg1);
    one->addWidget(lbOne, 0, 0);
    one->addWidget(cbOne, 0, 1);
    auto *two = new QGridLayout(pg2);
    two->addWidget(lbTwo1, 0, 0);
    two->addWidget(cbTwo1, 0, 1);
    two->addWidget(lbTwo2, 1, 0);
    two->addWidget(cbTwo2, 1, 1);
    for (QGridLayout *grid : {one, two}) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(grid->rowCount(), 1);
    }
    auto *modeRows = new QGridLayout;
    // Three buttons to a row: mode 4 lands in row 4 / 3 = 1, column 4 % 3 = 1.
    for (int i = 0; i < 5; ++i)
        modeRows->addWidget(modes[i].Button, i / 3, i % 3);
    auto *overlay = new QHBoxLayout;
    overlay->addWidget(lWank);
    overlay->addWidget(cbWank, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(modeRows);
    layout->addWidget(pgTabs);
    layout->addLayout(overlay);

    mnFilter = new QMenu(this);
    mnFilter->setObjectName(QStringLiteral("mnFilter"));
    // Tag is the filter number that N1Click hands to the model. A null caption makes a separator,
    // which gets a name but no handler.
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

// Builds the page for mode 3 or 4 from one description; the two differ in object names and tags.
// Each widget is reachable twice, through c for the code that takes a mode and through the named
// members, and both must point to the same object.
QWidget *TfrSelectCol::BuildPage(int mode, TPageControls &c)
{
    const bool old = mode == 4;
    auto *page = new QWidget;
    page->setObjectName(old ? QStringLiteral("pg4") : QStringLiteral("pg3"));
    const int first = old ? 2 : 0; // the tags of the page's first and second filter button
    c.Two = Make<QCheckBox>(page, old ? "cbOldTwo" : "cbNStdTwo", QStringLiteral("Двухцветная"));
    c.Label1 = Make<QLabel>(page, old ? "lbOld1" : "lbNStd1", QStringLiteral("Цвет"));
    c.Combo1 = MakeCombo(page, old ? "cbOld1" : "cbNStd1", first);
    c.Button1 = Make<QPushButton>(page, old ? "btOld1" : "btNStd1", QStringLiteral("..."), first);
    c.Label2 = Make<QLabel>(page, old ? "lbOld2" : "lbNStd2", QStringLiteral("Внутренний цвет"));
    c.Combo2 = MakeCombo(page, old ? "cbOld2" : "cbNStd2", first + 1);
    c.Button2 =
        Make<QPushButton>(page, old ? "btOld2" : "btNStd2", QStringLiteral("..."), first + 1);
    c.ManLabel = Make<QLabel>(page, old ? "lbOldMan" : "lbNStdMan", QStringLiteral("Руч."));
    c.Man1 = Make<QCheckBox>(page, old ? "cbOldMan1" : "cbNStdMan1", QString());
    c.Man2 = Make<QCheckBox>(page, old ? "cbOldMan2" : "cbNStdMan2", QString());
    c.Lis1 = Make<QCheckBox>(page, old ? "cbOldLis1" : "cbNStdLis1", QStringLiteral("Тон.лак"));
    c.Lis2 = Make<QCheckBox>(page, old ? "cbOldLis2" : "cbNStdLis2", QStringLiteral("Тон.лак"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(c.Two, 0, 0, 1, 2);
    grid->addWidget(c.ManLabel, 0, 3);
    grid->addWidget(c.Label1, 1, 0);
    grid->addWidget(c.Combo1, 1, 1);
    grid->addWidget(c.Button1, 1, 2);
    grid->addWidget(c.Man1, 1, 3);
    grid->addWidget(c.Label2, 2, 0);
    grid->addWidget(c.Combo2, 2, 1);
    grid->addWidget(c.Button2, 2, 2);
    grid->addWidget(c.Man2, 2, 3);
    auto *lacquers = new QHBoxLayout;
    lacquers->addWidget(c.Lis1);
    lacquers->addWidget(c.Lis2);
    lacquers->addStretch();
    grid->addLayout(lacquers, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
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
    // These combos can become editable, so typing must notify as well. editTextChanged also fires
    // when code sets the text, which is a case FShowing has to silence.
    for (QComboBox *combo : {c.Combo1, c.Combo2}) {
        connect(combo, &QComboBox::activated, this, [this] { DoColorsChanged(); });
        connect(combo, &QComboBox::editTextChanged, this, [this] { DoColorsChanged(); });
    }
    for (QCheckBox *box : {c.Lis1, c.Lis2})
        connect(box, &QCheckBox::clicked, this, [this] { DoColorsChanged(); });
    return page;
}

// Takes the controls of all modes, not just the visible page, so a later ShowState gives the
// hidden pages back unchanged.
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
        // setChecked does not emit clicked, so no handler runs for the boxes set above; the page's
        // visibility has to be updated here explicitly.
        ShowPageVisibility(mode);
    }
    const std::array<QRadioButton *, 5> buttons{rbNone, rbOne, rbTwo, rbNStd, rbOld};
    if (FMode >= 0 && FMode < 5) {
        buttons[size_t(FMode)]->setChecked(true);
        pgTabs->setCurrentIndex(FMode);
    }
}

// Derives what the page shows from its own check boxes, so it has to be called after they change.
// The lacquer box belongs to a typed colour, and the filter button is disabled while typing
// because a filter would load a list into the editable combo.
void TfrSelectCol::ShowPageVisibility(int mode)
{
    TPageControls &c = Controls(mode);
    const bool two = c.Two->isChecked();
    c.Label1->setText(two ? QStringLiteral("Наружный цвет") : QStringLiteral("Цвет"));
    for (QWidget *w : std::initializer_list<QWidget *>{c.Label2, c.Combo2, c.Button2, c.Man2})
        w->setVisible(two);
    c.Lis1->setVisible(c.Man1->isChecked());
    // The second lacquer box needs both conditions: Man2 may stay ticked while the page is reduced
    // to one colour.
    c.Lis2->setVisible(two && c.Man2->isChecked());
    c.Button1->setEnabled(!c.Man1->isChecked());
    c.Button2->setEnabled(!c.Man2->isChecked());
}

void TfrSelectCol::DoColorsChanged()
{
    // An empty std::function throws when called, so a frame without a listener is tested for too.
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
    // popup returns at once, before a menu item is picked, so the target is stored for N1Click to
    // find.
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
    // The new list comes with nothing selected, so the listener is told even though the user
    // picked only a filter.
    FModel.ApplyFilter(state, filter);
    FShowing = true;
    ShowCombo(combo, state);
    FShowing = false;
    DoColorsChanged();
}

void TfrSelectCol::cbOldMan1Click(int mode, bool second)
{
    // Qt has already toggled the box when clicked arrives, so the state read here holds the new
    // tick while the combo is still in its old form. SetManual brings the combo into line.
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
    // Starting from the current controls keeps what the model's SetColors leaves alone, such as
    // the lists of the modes that the colour set does not use.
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
    // GetColorsChecked is run for its side effect on FDescr, so the text fits the present
    // controls, complete or not; with FCosts set, this also loads the cost lists again.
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
    // findText gives -1 for a number that is not in the list, which clears the selection just as
    // an empty one does. For "9016@x" the part searched is "9016".
    cbWank->setCurrentIndex(number.isEmpty() ? -1 : cbWank->findText(number));
}

QString TfrSelectCol::GetOverlayText()
{
    return cbWank->currentIndex() < 0 ? QStringLiteral("@@") : cbWank->currentText();
}
