// The settings page "Горячие кнопки": the main menu's commands by category and their shortcuts.
#include "designer/ui/PropFrm.h"

#include "designer/ui/MainMenu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>

namespace {

// Keeps three views of the shortcuts in step: the "hkeys" data in Settings, the actions of the
// main menu, and the page's lists with their copy in FHotKeyCommands. ReadHotKeys first brings the
// menu's commands into the document and stored shortcuts onto the menu, then fills the page from
// the result. The set and delete buttons change the document and the page's copy, but not the
// menu's actions, which get the new keys from ApplyHotKeysToMenu or another synchronisation.
// Shortcuts are stored and compared as portable text.
QString ShortCutText(const QKeySequence &keys) { return keys.toString(QKeySequence::PortableText); }

// An unreadable text reads as no shortcut.
QKeySequence ShortCutOf(const QString &text) { return QKeySequence::fromString(text, QKeySequence::PortableText); }

// An action without data gives 0, which is neither the category tag nor the command tag.
int TagOf(const QAction *action) { return action->data().toInt(); }

// Shows the pressed key with the modifiers held instead of typing it.
class TShortCutCapture final : public QObject {
public:
    // The box is also the parent, so Qt deletes the filter together with it and the creator need
    // not keep a pointer.
    TShortCutCapture(QLineEdit *box, std::function<void()> typed) : QObject(box), FBox(box), FTyped(std::move(typed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses of the box are taken over; other events go on to the widget as usual.
        if (watched != FBox || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_unknown:
            // A modifier alone is swallowed without a result. For Ctrl+S the press of Ctrl ends
            // here, and the press of S, with Ctrl held, gives "Ctrl+S".
            return true;
        default:
            break;
        }
        FBox->setText(ShortCutText(QKeySequence(key->keyCombination())));
        FTyped();
        // The press is consumed, so the line edit does not also act on it: Backspace is recorded
        // as a shortcut and does not erase text.
        return true;
    }

private:
    QLineEdit *FBox;
    std::function<void()> FTyped;
};

} // namespace

void TPropFrm::BuildHotKeyPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    const auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    Categ = static_cast<QListWidget *>(named(new QListWidget(page), "Categ"));
    Cmnd = static_cast<QListWidget *>(named(new QListWidget(page), "Cmnd"));
    NewSC = static_cast<QLineEdit *>(named(new QLineEdit(page), "NewSC"));
    CurrSC = static_cast<QLineEdit *>(named(new QLineEdit(page), "CurrSC"));
    CurrSC->setReadOnly(true);
    SetSC = static_cast<QPushButton *>(named(new QPushButton(QStringLiteral("Назначить"), page), "SetSC"));
    DelSC = static_cast<QPushButton *>(named(new QPushButton(QStringLiteral("Удалить"), page), "DelSC"));
    SetSC->setEnabled(false);
    DelSC->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Категории :"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Команды :"), page), 0, 1);
    grid->addWidget(Categ, 1, 0, 4, 1);
    grid->addWidget(Cmnd, 1, 1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Новое сочетание клавиш :"), page), 0, 2);
    grid->addWidget(NewSC, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Текущее сочетание :"), page), 2, 2);
    grid->addWidget(CurrSC, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SetSC);
    buttons->addWidget(DelSC);
    grid->addLayout(buttons, 4, 2);
    // The button to assign becomes available only once a full key has been captured.
    NewSC->installEventFilter(new TShortCutCapture(NewSC, [this] { SetSC->setEnabled(true); }));
    connect(Categ, &QListWidget::currentRowChanged, this, &TPropFrm::CategClick);
    connect(Cmnd, &QListWidget::currentRowChanged, this, &TPropFrm::CmndClick);
    connect(SetSC, &QPushButton::clicked, this, &TPropFrm::SetSCClick);
    connect(DelSC, &QPushButton::clicked, this, &TPropFrm::DelSCClick);
    // Entering the page starts it afresh. The page is recognised by its widget, not by a fixed tab
    // index, so the tabs may change order.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, page](int index) {
        if (PageControl1->widget(index) == page)
            ResetHotKeyPage();
    });
}

// The menu is not owned and is used again by later calls, so it must outlive them or be replaced.
// With a null menu the page is filled from the stored data alone.
void TPropFrm::SetMainMenu(QMenuBar *menu)
{
    FMainMenu = menu;
    ReadHotKeys();
}

// Needs the page's lists, so BuildHotKeyPage must come first.
void TPropFrm::ReadHotKeys()
{
    // The menu is synchronised before the document is read, so commands met for the first time
    // already appear in the lists below.
    if (FMainMenu)
        for (QAction *top : FMainMenu->actions()) {
            if (!top->isVisible() || TagOf(top) != MenuCategoryTag)
                continue;
            Settings.AddHotKeyCategory(top->text());
            // Categories are added by caption but searched by element name, which MakeNodeName
            // derives from the caption.
            if (top->menu())
                SyncHotKeyMenu(MakeNodeName(top->text()), top->menu());
        }
    Categ->clear();
    Cmnd->clear();
    FHotKeyCommands.clear();
    for (const TLocalSettings::THotKeyCategory &category : Settings.ReadHotKeys()) {
        Categ->addItem(category.Caption);
        QList<THKCommandInfo> commands;
        for (const TLocalSettings::THotKeyCommand &command : category.Commands)
            commands.append({category.Name, command.Caption, ShortCutOf(command.ShortCut)});
        // One list is appended for each item of Categ, in the same order, so a row of Categ is
        // also the index here. CategClick and ChosenCommand depend on this.
        FHotKeyCommands.append(commands);
    }
    ResetHotKeyPage();
}

// Walks a menu recursively. A submenu that is a category starts a category of its own, even when
// nested; one that is not hands its commands to the category passed in.
void TPropFrm::SyncHotKeyMenu(const QString &category, QMenu *menu)
{
    for (QAction *entry : menu->actions()) {
        const int tag = entry->isVisible() ? TagOf(entry) : 0;
        if (tag == MenuCategoryTag) {
            Settings.AddHotKeyCategory(entry->text());
            if (entry->menu())
                SyncHotKeyMenu(MakeNodeName(entry->text()), entry->menu());
            continue;
        }
        if (tag == MenuCommandTag) {
            std::optional<QString> stored = Settings.FindHotKeyCommand(category, entry->text());
            // Only a command without an entry goes this way. An entry with an empty text counts as
            // found, so a blank stored shortcut is not replaced by the menu's own.
            if (!stored) {
                // A command met for the first time keeps the menu's own shortcut (F3 must open an
                // order on a fresh installation), unless a stored command holds that key already.
                stored = ShortCutText(entry->shortcut());
                if (Settings.FindHotKeyByShortCut(*stored))
                    stored = QString();
                Settings.AddHotKeyCommand(category, entry->text(), *stored);
            }
            entry->setShortcut(ShortCutOf(*stored));
        }
        if (entry->menu())
            SyncHotKeyMenu(category, entry->menu());
    }
}

// Unlike SyncHotKeyMenu, this adds nothing to the document: a command without a stored entry keeps
// the shortcut it has.
void TPropFrm::ApplyHotKeysToMenu()
{
    if (!FMainMenu)
        return;
    for (QAction *top : FMainMenu->actions()) {
        const QString category = MakeNodeName(top->text());
        if (!top->isVisible() || TagOf(top) != MenuCategoryTag || !top->menu() ||
            !Settings.HotKeyCategoryExists(category))
            continue;
        for (QAction *entry : top->menu()->actions())
            if (entry->isVisible() && TagOf(entry) == MenuCommandTag)
                if (const std::optional<QString> stored = Settings.FindHotKeyCommand(category, entry->text()))
                    entry->setShortcut(ShortCutOf(*stored));
    }
}

void TPropFrm::ResetHotKeyPage()
{
    NewSC->clear();
    CurrSC->clear();
    SetSC->setEnabled(false);
    DelSC->setEnabled(false);
    Cmnd->clear();
    // Dropping the row would otherwise call CategClick, which is connected to the row change.
    const QSignalBlocker blocker(Categ);
    Categ->setCurrentRow(-1);
}

void TPropFrm::CategClick()
{
    NewSC->clear();
    CurrSC->clear();
    SetSC->setEnabled(false);
    DelSC->setEnabled(false);
    // Keeps CmndClick from running while the command list is emptied and refilled.
    const QSignalBlocker blocker(Cmnd);
    Cmnd->clear();
    const int row = Categ->currentRow();
    // The row is -1 when no category is current, for instance while the list is being cleared.
    if (row < 0 || row >= FHotKeyCommands.size())
        return;
    for (const THKCommandInfo &command : std::as_const(FHotKeyCommands[row]))
        Cmnd->addItem(command.Caption);
}

// Returns a pointer into FHotKeyCommands, so a caller can edit the entry in place; it must not be
// kept across ReadHotKeys, which rebuilds the list. Null when no category or command is chosen.
TPropFrm::THKCommandInfo *TPropFrm::ChosenCommand()
{
    const int category = Categ->currentRow();
    const int command = Cmnd->currentRow();
    if (category < 0 || category >= FHotKeyCommands.size() || command < 0 ||
        command >= FHotKeyCommands[category].size())
        return nullptr;
    return &FHotKeyCommands[category][command];
}

void TPropFrm::CmndClick()
{
    const THKCommandInfo *chosen = ChosenCommand();
    if (!chosen)
        return;
    // A key captured earlier stays in NewSC, so the user may press the key first and then choose
    // another command of the same category.
    CurrSC->setText(ShortCutText(chosen->ShortCut));
    DelSC->setEnabled(!CurrSC->text().isEmpty());
    // The focus moves to the capture box, so the next key press is taken as the new shortcut.
    NewSC->setFocus();
}

// Assigns the captured key in one of three ways: a free key is taken at once, a key the command
// already holds changes nothing, and a key of another command is taken over only after the user
// agrees. If F5 belongs to A and is assigned to B, "Yes" blanks A first and then gives F5 to B.
void TPropFrm::SetSCClick()
{
    THKCommandInfo *chosen = ChosenCommand();
    if (chosen && Settings.FindHotKeyCommand(chosen->Category, chosen->Caption)) {
        const QString text = NewSC->text();
        const std::optional<std::pair<QString, QString>> holder = Settings.FindHotKeyByShortCut(text);
        // Captions are compared through MakeNodeName, so two spellings that give the same element
        // name count as one command.
        const bool own = holder && holder->first == chosen->Category &&
                         MakeNodeName(holder->second) == MakeNodeName(chosen->Caption);
        bool assign = !holder;
        if (holder && !own) {
            if (vh::ui::messageBox(QStringLiteral("Уже назначена функция на это сочетание клавиш. Переопределить?"),
                                   QApplication::applicationName(),
                                   vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes) {
                Settings.SetHotKey(holder->first, holder->second, QString());
                // The page's copy must lose the key as well, or the former holder would still show
                // it when chosen.
                for (QList<THKCommandInfo> &commands : FHotKeyCommands)
                    for (THKCommandInfo &command : commands)
                        if (command.Category == holder->first &&
                            MakeNodeName(command.Caption) == MakeNodeName(holder->second))
                            command.ShortCut = QKeySequence();
                assign = true;
            } else {
                NewSC->clear();
            }
        }
        if (assign) {
            Settings.SetHotKey(chosen->Category, chosen->Caption, text);
            chosen->ShortCut = ShortCutOf(text);
            CurrSC->setText(text);
            NewSC->clear();
            DelSC->setEnabled(true);
            EnableApply();
        }
    }
    // Whatever the outcome, another key must be captured before the next assignment.
    SetSC->setEnabled(false);
}

void TPropFrm::DelSCClick()
{
    THKCommandInfo *chosen = ChosenCommand();
    // When the document does not take the change, the page keeps showing the old shortcut.
    if (!chosen || !Settings.SetHotKey(chosen->Category, chosen->Caption, QString()))
        return;
    chosen->ShortCut = QKeySequence();
    NewSC->clear();
    CurrSC->clear();
    DelSC->setEnabled(false);
    EnableApply();
}
