/*
 * Draws the hardware choice of a sash with Qt controls and turns clicks into calls on Choice,
 * which holds the state. A click travels from the control to a handler of Choice. When Choice
 * calls Changed, ShowChoice rewrites the controls from its fields. Lists, kit buttons and sub-kit
 * rows are matched to Choice by position, so they must be shown in its order. FShowing marks a
 * refresh in progress, so that filling the controls isn't taken for user input.
 */
#include "designer/hardware/forms/SetFurFrame.h"
#include "platform/ui/ViewportEvents.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Fills a drop-down list with id items and selects one; the ids are numbers.
void ShowIdList(QComboBox *box, const std::vector<TFurChoiceItem> &items, int selected)
{
    // Adding to an empty box makes its first entry current, so the index is set last; -1 then
    // leaves nothing selected.
    box->clear();
    for (const TFurChoiceItem &item : items)
        box->addItem(item.Text, item.Id.toInt());
    box->setCurrentIndex(selected);
}

} // namespace

// Choice keeps furDM by reference, so the module must outlive the frame.
TSetFurFrame::TSetFurFrame(TFurDM &furDM, QWidget *parent) : QFrame(parent), Choice(furDM)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = new QGroupBox(this);
    outer->addWidget(GroupBox2);
    auto *grid = new QGridLayout(GroupBox2);
    Label1 = new QLabel(QStringLiteral("Система фурнитуры"), GroupBox2);
    FurSys = new QComboBox(GroupBox2);
    Kompl = new QGroupBox(QStringLiteral(" Комплект "), GroupBox2);
    FKitLayout = new QVBoxLayout(Kompl);
    KomplButtons = new QButtonGroup(this);
    SubKompl = new QListWidget(GroupBox2);
    Label2 = new QLabel(QStringLiteral("Ручка:"), GroupBox2);
    Label4 = new QLabel(QStringLiteral("не выбрана"), GroupBox2);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox2);
    chRevHandle = new QCheckBox(QStringLiteral("на обратную сторону"), GroupBox2);
    Label3 = new QLabel(QStringLiteral("Петли/Накладки:"), GroupBox2);
    NaklColors = new QComboBox(GroupBox2);
    Label5 = new QLabel(QStringLiteral("не выбраны"), GroupBox2);
    Button4 = new QPushButton(QStringLiteral("..."), GroupBox2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(FurSys, 0, 1, 1, 2);
    grid->addWidget(Kompl, 1, 0);
    grid->addWidget(SubKompl, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Label4, 2, 1);
    grid->addWidget(Button3, 2, 2);
    grid->addWidget(chRevHandle, 3, 1);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(NaklColors, 4, 1);
    grid->addWidget(Label5, 5, 1);
    grid->addWidget(Button4, 5, 2);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss them.
    SubKompl->viewport()->installEventFilter(this);

    // Hooked up after the controls exist, because ShowChoice touches them.
    Choice.Changed = [this] { ShowChoice(); };
    // The signals activated and idClicked come from user actions, not from setCurrentIndex or
    // setChecked, so these handlers need no FShowing guard.
    connect(FurSys, &QComboBox::activated, this, [this](int index) { Choice.FurSysClick(index); });
    connect(KomplButtons, &QButtonGroup::idClicked, this, [this](int index) { Choice.KomplClick(index); });
    connect(NaklColors, &QComboBox::activated, this, [this](int index) { Choice.NaklColorsClick(index); });
    connect(Button3, &QPushButton::clicked, this, [this] { Choice.Button3Click(); });
    // Unlike those, toggled also fires when ShowChoice calls setChecked; the guard lets only the
    // user's change reach Choice.
    connect(chRevHandle, &QCheckBox::toggled, this, [this](bool on) {
        if (!FShowing)
            Choice.RevHandleChecked = on;
    });
}

void TSetFurFrame::SetSash(TMainFrame *sash, int32_t productKind, QChar openingLetter)
{
    Choice.SetSash(sash, productKind, openingLetter);
}

bool TSetFurFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!vh::ui::isViewportEvent(SubKompl, watched, event))
        return QFrame::eventFilter(watched, event);
    // A double click arrives as press, release, double click, release. The first release toggles
    // the item; the double click clears FPressed, so the second release toggles nothing.
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            FPressed = false;
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        FPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const bool pressed = std::exchange(FPressed, false);
        // The item under the release point counts, even if the press was on another one; below the
        // last row there is none.
        QListWidgetItem *item = SubKompl->itemAt(mouse->position().toPoint());
        if (pressed && item) {
            SubKompl->setCurrentItem(item);
            // If Choice calls Changed here, ShowSubKits deletes the list's items, so item must not
            // be used after this call.
            Choice.SubKomplClick(SubKompl->row(item));
        }
        // The list never toggles a box itself: the choice does, once per click.
        return true;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TSetFurFrame::ShowChoice()
{
    // Restores the earlier value on every way out, so a nested refresh doesn't end the outer one's
    // guard.
    QScopedValueRollback<bool> showing(FShowing, true);
    Label1->setVisible(Choice.SystemChoiceVisible);
    FurSys->setVisible(Choice.SystemChoiceVisible);
    ShowIdList(FurSys, Choice.Systems, Choice.SystemIndex);
    ShowKits();
    ShowSubKits();
    Label4->setText(Choice.HandleText);
    chRevHandle->setEnabled(Choice.RevHandleEnabled);
    chRevHandle->setChecked(Choice.RevHandleChecked);
    ShowIdList(NaklColors, Choice.OverlayColors, Choice.OverlayIndex);
}

void TSetFurFrame::ShowKits()
{
    // Buttons are rebuilt only when the number, order, id or text of the kits differs. The size
    // test comes first and keeps the indexing of Kits in range.
    const QList<QAbstractButton *> buttons = KomplButtons->buttons();
    bool same = buttons.size() == int(Choice.Kits.size());
    for (int i = 0; same && i < buttons.size(); ++i)
        same = buttons[i]->property("id").toString() == Choice.Kits[i].Id && buttons[i]->text() == Choice.Kits[i].Text;
    if (!same) {
        // A button may be the one whose click is being handled: it goes once the click is over.
        for (QAbstractButton *button : buttons) {
            // Leaves the group at once, since the new buttons reuse the ids from 0 and the lookup
            // below must find only those.
            KomplButtons->removeButton(button);
            // Hidden because the old button still exists until the event loop deletes it.
            button->hide();
            button->deleteLater();
        }
        for (size_t i = 0; i < Choice.Kits.size(); ++i) {
            auto *button = new QRadioButton(Choice.Kits[i].Text, Kompl);
            button->setProperty("id", Choice.Kits[i].Id);
            KomplButtons->addButton(button, int(i));
            FKitLayout->addWidget(button);
        }
    }
    // Button ids are kit indexes, so a KitIndex of -1 finds no button.
    if (QAbstractButton *selected = KomplButtons->button(Choice.KitIndex))
        selected->setChecked(true);
}

void TSetFurFrame::ShowSubKits()
{
    SubKompl->clear();
    for (const TFurChoiceItem &kit : Choice.SubKits) {
        auto *item = new QListWidgetItem(kit.Text, SubKompl);
        item->setData(Qt::UserRole, kit.Id);
        item->setCheckState(kit.Checked ? Qt::Checked : Qt::Unchecked);
        // Without ItemIsUserCheckable the list shows the check mark but can't change it by mouse
        // or keyboard.
        item->setFlags(kit.Enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    }
}
