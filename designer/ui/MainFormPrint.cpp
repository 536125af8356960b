// The three print buttons: the documents of the print lists, run by their captions.
#include "designer/ui/MainForm.h"

#include "designer/reports/forms/DocumentItem.h"
#include "designer/ui/PropFrm.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Application.h"

#include <QMenu>
#include <QScopeGuard>
#include <algorithm>

namespace {

// A print button whose list names no document of the "Документы" menu says so instead of doing
// nothing.
void SayNoPrintDocument()
{
    ShowMsg(QStringLiteral("Для этой кнопки не назначены документы печати. Назначьте их в «Общее» > "
                           "«Настройки» на странице «Печать»."),
            vh::ui::MbOk | vh::ui::MbIconInformation);
}

} // namespace

TDocumentItem *TForm1::FindDocumentItem(const QString &caption) const
{
    for (QAction *action : DocumentsMenu->actions())
        if (auto *item = qobject_cast<TDocumentItem *>(action); item && item->text() == caption)
            return item;
    return nullptr;
}

QStringList TForm1::PrintList(int mode) const
{
    QStringList list;
    if (PropFrm)
        PropFrm->GetPrintList(mode, &list);
    return list;
}

void TForm1::tbPrintClick()
{
    const QStringList docs = PrintList(0);
    if (std::none_of(docs.begin(), docs.end(), [this](const QString &caption) { return FindDocumentItem(caption); })) {
        SayNoPrintDocument();
        return;
    }
    State.OutputPreview = false;
    const auto previewsBack = qScopeGuard([this] { State.OutputPreview = true; });
    for (const QString &caption : docs) {
        TDocumentItem *item = FindDocumentItem(caption);
        // A failing document ends the set; its error is shown.
        if (item && !vh::ui::runGuarded([item] { item->Run(); }))
            break;
    }
}

void TForm1::RunFirstPrintDocument(int mode)
{
    const QStringList docs = PrintList(mode);
    TDocumentItem *item = docs.isEmpty() ? nullptr : FindDocumentItem(docs.first());
    if (!item) {
        SayNoPrintDocument();
        return;
    }
    State.OutputPreview = true;
    vh::ui::runGuarded([item] { item->Run(); });
}

void TForm1::ConnectPrintButtons()
{
    Command(QStringLiteral("tbPrint"))->handle(this, &TForm1::tbPrintClick);
    Command(QStringLiteral("tbViewComm"))->handle(this, &TForm1::tbViewCommClick);
    Command(QStringLiteral("tbWinAllScreen"))->handle(this, &TForm1::tbWinAllScreenClick);
}
