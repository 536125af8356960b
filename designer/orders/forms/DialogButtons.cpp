/*
 * Adds a finished OK and cancel row to a form; both buttons are children of the dialog, which
 * deletes them, so callers must not delete the returned pointers.
 */
#include "designer/orders/forms/DialogButtons.h"

#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TDialogButtons AddDialogButtons(QDialog &dialog, QFormLayout &form, const QString &okName, const QString &okCaption,
                                const QString &cancelName)
{
    auto *ok = new QPushButton(okCaption, &dialog);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    cancel->setObjectName(cancelName);
    // The dialog is the receiver, so a caller that checks its input first can drop this connection
    // with disconnect(ok, nullptr, dialog, nullptr) and connect its own handler.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(vh::ui::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    form.addRow(row);
    return {ok, cancel};
}
