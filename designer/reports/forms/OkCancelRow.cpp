/*
 * Makes both buttons as children of the dialog, hands them back through the reference parameters
 * and lets a click end the dialog with its result. The caller must add the returned row to a
 * layout.
 */
#include "designer/reports/forms/OkCancelRow.h"

#include "platform/ui/UiHandler.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *OkCancelRow(QDialog &dialog, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(vh::ui::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(vh::ui::mrCancel); });
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
