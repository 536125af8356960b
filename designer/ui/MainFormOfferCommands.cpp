// Opening a commercial offer: from the offer list of the database or from an offer file.
#include "designer/data/OVBase.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/FileSrch.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/ui/MainForm.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

void TForm1::ConnectOfferOpenCommands()
{
    Command(QStringLiteral("OpenCommProp"))->handle(this, &TForm1::OpenCommPropClick);
    Command(QStringLiteral("miCommFileOpen"))->handle(this, &TForm1::miCommFileOpenClick);
    ConnectOfferSaveCommands();
}

void TForm1::PrepareOfferOpening()
{
    State.DefaultParamsSet = false;
    setWindowTitle(QStringLiteral("Нет открытых заказов"));
    vh::ui::setApplicationTitle(QStringLiteral("Заказ № ---"));
    SetNoDocumentState(false);
}

void TForm1::OpenCommPropClick()
{
    if (!OVBase || !CheckUnsavedChanges(nullptr))
        return;
    PrepareOfferOpening();
    TfmOpenProp dialog(*OVBase, this);
    dialog.Refresh(false);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    const QByteArray data = dialog.GetField(QStringLiteral("DATA")).asBytes();
    const QString label = dialog.GetField(QStringLiteral("NUMBER")).asString().trimmed() + QStringLiteral(" (") +
                          dialog.GetField(QStringLiteral("CUST_NAME")).asString().trimmed() + QLatin1Char(')');
    if (!LoadOfferStream(data)) {
        ShowMsg(QStringLiteral("Не удалось открыть коммерческое предложение."), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    setWindowTitle(QStringLiteral("Коммерческое предложение - ") + label);
    vh::ui::setApplicationTitle(QStringLiteral("предложение - ") + label);
    State.OfferId = dialog.GetField(QStringLiteral("ID")).asInteger();
    const vh::db::Field &group = dialog.GetField(QStringLiteral("GROUP_ID"));
    State.OfferGroupId = group.isNull() ? -1 : group.asInteger();
}

bool TForm1::OpenOfferFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !LoadOfferStream(file.readAll()))
        return false;
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(QStringLiteral("Коммерческое предложение - ") + name);
    vh::ui::setApplicationTitle(QStringLiteral("предложение - ") + name);
    DocumentsMenu->menuAction()->setEnabled(true);
    for (const char *entry : {"tbPrint", "tbViewComm", "tbWinAllScreen"})
        Command(QLatin1String(entry))->setWanted(true);
    return true;
}

void TForm1::miCommFileOpenClick()
{
    if (!OVBase || !DilerGUID || !CheckUnsavedChanges(nullptr))
        return;
    PrepareOfferOpening();
    TFileSrch dialog(OVBase->Tr1, *DilerGUID, *this, this);
    if (dialog.Execute())
        OpenOfferFile(dialog.GetFileName());
}
