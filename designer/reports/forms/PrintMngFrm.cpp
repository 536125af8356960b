/*
 * Lists document actions with check boxes and either runs the ticked ones or leaves the choice for
 * the caller to read. FormCreate makes a line for each document item and stores the item's pointer
 * in it; GetCheckedDocs reads ticks and pointers back, both for printing and for GetCheckedNames.
 * In the printing mode the dialog stays open after a run, while in the other modes the main button
 * closes it with mrOk. The lines do not own the items, which must still exist when they are read.
 */
#include "designer/reports/forms/PrintMngFrm.h"

#include "designer/reports/forms/DocumentItem.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PrintingMode = 0;
constexpr int ChooseOneMode = 1;

} // namespace

TPrintMngFrm::TPrintMngFrm(QWidget *owner, int mode, const QList<QAction *> &menuItems, bool *outputPreview)
    : QDialog(owner), FMode(mode), FOutputPreview(outputPreview)
{
    setObjectName(QStringLiteral("PrintMngFrm"));
    setWindowTitle(QStringLiteral("Менеджер печати"));
    auto *layout = new QVBoxLayout(this);
    chLstDoc = new QListWidget(this);
    chLstDoc->setObjectName(QStringLiteral("chLstDoc"));
    layout->addWidget(chLstDoc);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    layout->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    const bool choosing = mode != PrintingMode;
    btPrint = new QPushButton(choosing ? QStringLiteral("ОК") : QStringLiteral("Печать"), this);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btClose = new QPushButton(choosing ? QStringLiteral("Отмена") : QStringLiteral("Закрыть"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);
    connect(btPrint, &QPushButton::clicked, this, [this] { vh::ui::runGuarded([this] { btPrintClick(); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(chLstDoc, &QListWidget::itemChanged, this, &TPrintMngFrm::chLstDocClickCheck);
    FormCreate(menuItems);
}

void TPrintMngFrm::FormCreate(const QList<QAction *> &menuItems)
{
    // itemChanged is already connected, and setting flags, tick or data on a line in the list
    // emits it; the blocker keeps chLstDocClickCheck out while the list is filled.
    const QSignalBlocker quiet(chLstDoc);
    for (QAction *action : menuItems) {
        // Other actions, such as separators, give null here and get no line.
        auto *document = qobject_cast<TDocumentItem *>(action);
        if (!document)
            continue;
        auto *line = new QListWidgetItem(document->text(), chLstDoc);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
        // Stored as a plain QObject pointer; GetCheckedDocs must ask for the same type and then
        // cast it down.
        line->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject *>(document)));
    }
}

void TPrintMngFrm::chLstDocClickCheck(QListWidgetItem *item)
{
    // Only a fresh tick clears the others, so the user can also untick the one line and leave none
    // chosen.
    if (FMode != ChooseOneMode || !item || item->checkState() != Qt::Checked)
        return;
    // Unticking the other lines would emit itemChanged again for those that change and call this
    // slot anew.
    const QSignalBlocker quiet(chLstDoc);
    for (int i = 0; i < chLstDoc->count(); ++i)
        if (chLstDoc->item(i) != item)
            chLstDoc->item(i)->setCheckState(Qt::Unchecked);
}

std::vector<TPrintMngFrm::TCheckedDoc> TPrintMngFrm::GetCheckedDocs() const
{
    std::vector<TCheckedDoc> docs;
    for (int i = 0; i < chLstDoc->count(); ++i) {
        const QListWidgetItem *line = chLstDoc->item(i);
        if (line->checkState() == Qt::Checked)
            docs.push_back({line->text(), qobject_cast<TDocumentItem *>(line->data(Qt::UserRole).value<QObject *>())});
    }
    return docs;
}

QStringList TPrintMngFrm::GetCheckedNames() const
{
    QStringList names;
    for (const TCheckedDoc &doc : GetCheckedDocs())
        names << doc.Name;
    return names;
}

void TPrintMngFrm::CheckDocs(const QStringList &names)
{
    for (int i = 0; i < chLstDoc->count(); ++i)
        if (names.contains(chLstDoc->item(i)->text()))
            chLstDoc->item(i)->setCheckState(Qt::Checked);
}

void TPrintMngFrm::btPrintClick()
{
    if (FMode != PrintingMode) {
        done(vh::ui::mrOk);
        return;
    }
    PrintChecked();
}

void TPrintMngFrm::PrintChecked()
{
    // Preview mode, the label and the buttons come back on every way out, an error included.
    struct Restore {
        TPrintMngFrm &Form;
        ~Restore()
        {
            if (Form.FOutputPreview)
                *Form.FOutputPreview = true;
            Form.Label1->hide();
            Form.btPrint->setEnabled(true);
            Form.btClose->setEnabled(true);
        }
    } restore{*this};
    btPrint->setEnabled(false);
    btClose->setEnabled(false);
    Label1->setText(QStringLiteral("Идет печать выбранных отчетов..."));
    Label1->show();
    // Lets the label and the greyed buttons paint before the documents keep the thread busy;
    // clicks and keys are held back meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (FOutputPreview)
        *FOutputPreview = false;
    // The ticked documents are collected once before the first Run, so ticks changed during the
    // run do not alter what is printed.
    for (const TCheckedDoc &doc : GetCheckedDocs())
        if (doc.Item)
            doc.Item->Run();
}
