// The page "Печать" of the settings dialog: the documents of the main window's three print buttons.
#include "designer/ui/PropFrm.h"

#include "designer/reports/forms/PrintMngFrm.h"
#include "platform/ui/UiHandler.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The page is the button's parent, so Qt deletes it together with the page. The name goes through
// QLatin1String, so it has to stay within Latin-1.
QToolButton *ChooseButton(QWidget *page, const char *name)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace

// Creates the widgets that ReadPrintLists, SavePrintLists and GetPrintList use without a null
// check, so it has to run before them.
void TPropFrm::BuildPrintLists(QFormLayout *form, QWidget *page)
{
    lbRep = new QListWidget(page);
    lbRep->setObjectName(QStringLiteral("lbRep"));
    sbPrint = ChooseButton(page, "sbPrint");
    auto *set = new QHBoxLayout;
    set->addWidget(lbRep, 1);
    set->addWidget(sbPrint, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Комплект документов"), set);
    // The pointers are taken by reference because the lambda fills the form's own members, such as
    // lbAllWin and sbAllWin; passed by value, they would stay unset for the code below.
    const auto single = [&](QLabel *&label, const char *labelName, QToolButton *&button, const char *buttonName,
                            const QString &caption) {
        label = new QLabel(QStringLiteral("не назначено"), page);
        label->setObjectName(QLatin1String(labelName));
        button = ChooseButton(page, buttonName);
        auto *row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(button);
        form->addRow(caption, row);
    };
    single(lbAllWin, "lbAllWin", sbAllWin, "sbAllWin", QStringLiteral("Чертежи окон"));
    single(lbCommPr, "lbCommPr", sbCommProp, "sbCommProp", QStringLiteral("Коммерческое предложение"));
    connect(sbPrint, &QToolButton::clicked, this, &TPropFrm::sbPrintClick);
    connect(sbAllWin, &QToolButton::clicked, this, &TPropFrm::sbAllWinClick);
    connect(sbCommProp, &QToolButton::clicked, this, &TPropFrm::sbCommPropClick);
}

// The list is replaced as a whole, while a label changes only when the settings hold a value for
// it. Without one it keeps the text it had, which is "не назначено" on a freshly built page.
void TPropFrm::ReadPrintLists()
{
    const TLocalSettings::TPrintLists lists = Settings.ReadPrintLists();
    lbRep->clear();
    lbRep->addItems(lists.Docs);
    if (lists.AllWins)
        lbAllWin->setText(*lists.AllWins);
    if (lists.CommProp)
        lbCommPr->setText(*lists.CommProp);
}

// Reads the choice back from the widgets, which hold it while the page is being edited. Documents
// are saved in the order of the rows.
void TPropFrm::SavePrintLists()
{
    TLocalSettings::TPrintLists lists;
    for (int i = 0; i < lbRep->count(); ++i)
        lists.Docs << lbRep->item(i)->text();
    lists.AllWins = lbAllWin->text();
    lists.CommProp = lbCommPr->text();
    Settings.SavePrintLists(lists);
}

// Mode 0 replaces the content of list, modes 1 and 2 append to it. With "A" already in the list
// and "B" on the label, mode 1 gives "A", "B"; mode 0 with the rows "C" and "D" leaves just these
// two. Another mode or a null list changes nothing.
void TPropFrm::GetPrintList(int mode, QStringList *list) const
{
    if (!list)
        return;
    switch (mode) {
    case 0:
        list->clear();
        for (int i = 0; i < lbRep->count(); ++i)
            *list << lbRep->item(i)->text();
        break;
    case 1:
        *list << lbAllWin->text();
        break;
    case 2:
        *list << lbCommPr->text();
        break;
    default:
        break;
    }
}

// Hands out the menu's own actions, not copies; without a menu the list is empty.
QList<QAction *> TPropFrm::DocumentItems() const
{
    return DocumentsMenu ? DocumentsMenu->actions() : QList<QAction *>();
}

// The current rows go to the manager before it is shown, and its checked names then replace them
// all. An emptied selection therefore empties the list, while closing without OK leaves both the
// list and the Apply state alone.
void TPropFrm::sbPrintClick()
{
    TPrintMngFrm manager(this, 2, DocumentItems());
    QStringList names;
    GetPrintList(0, &names);
    manager.CheckDocs(names);
    if (vh::ui::showModal(&manager) != vh::ui::mrOk)
        return;
    lbRep->clear();
    lbRep->addItems(manager.GetCheckedNames());
    EnableApply();
}

// Shared by the settings that hold one document: the label is both the input and the place of the
// result. Only the first checked name is taken, and Apply is enabled after OK even if the label
// stays the same.
void TPropFrm::ChooseSingleDocument(QLabel *label)
{
    TPrintMngFrm manager(this, 1, DocumentItems());
    manager.CheckDocs({label->text()});
    if (vh::ui::showModal(&manager) != vh::ui::mrOk)
        return;
    // None checked: the label keeps its document.
    if (const QStringList checked = manager.GetCheckedNames(); !checked.isEmpty())
        label->setText(checked.first());
    EnableApply();
}
