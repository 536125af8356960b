/*
 * Asks in a modal list which sash to align to and answers with an index into the sash list it was
 * given. InstallSashChoiceDialog registers it as the callback that the wood code calls, so it has
 * to run before the question first comes up.
 */
#include "designer/model/forms/SelTrnsImpWidthFrm.h"

#include "designer/model/wood/SashChoice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Lets a frame pointer be stored in a QVariant, as the row data below needs.
Q_DECLARE_METATYPE(TMainFrame *)

TSelTrnsImpWidthFrm::TSelTrnsImpWidthFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelTrnsImpWidthFrm"));
    setWindowTitle(QStringLiteral("Выбор створки для выравнивания"));
    Label1 = new QLabel(QStringLiteral("Список створок"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TrnsLstMemo = new QListWidget(this);
    TrnsLstMemo->setObjectName(QStringLiteral("TrnsLstMemo"));
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });

    // The list grows with the dialog; the button keeps to the lower right.
    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(TrnsLstMemo, 1, 0, 1, 2);
    layout->addWidget(cxButton1, 2, 1, Qt::AlignRight);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
}

int TSelTrnsImpWidthFrm::SelectSash(const QList<TMainFrame *> &sashes, const std::vector<double> &widths)
{
    // Rows of an earlier question are dropped, so the dialog object can be asked again.
    TrnsLstMemo->clear();
    const QStringList rows = SashChoiceRows(sashes, widths);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto *item = new QListWidgetItem(rows[i], TrnsLstMemo);
        // Row i belongs to sashes[i]; SashChoiceRows must keep the order and give no more rows
        // than there are sashes.
        item->setData(Qt::UserRole, QVariant::fromValue(sashes[i]));
    }
    if (TrnsLstMemo->count() > 0)
        TrnsLstMemo->setCurrentRow(0);
    vh::ui::showModal(this);
    return TrnsLstMemo->currentRow();
}

void InstallSashChoiceDialog()
{
    SetSashChoiceDialog([](const QList<TMainFrame *> &sashes, const std::vector<double> &widths) {
        // A fresh dialog for each question, destroyed once the row number is returned.
        TSelTrnsImpWidthFrm dialog(QApplication::activeWindow());
        return dialog.SelectSash(sashes, widths);
    });
}
