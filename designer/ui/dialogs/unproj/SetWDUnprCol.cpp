/*
 * Runs the wood colour frame as a modal dialog: the constructor loads the caller's colour set into
 * the frame, and the two buttons end the dialog with mrOk or mrCancel. The dialog keeps no colours
 * of its own, because Colors() and Descr() query the frame when they are called.
 */
#include "designer/ui/dialogs/unproj/SetWDUnprCol.h"

#include "designer/ui/dialogs/SelectColorFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vh::ui::named;

TfmSetWDUnprCol::TfmSetWDUnprCol(QWidget *owner, TWoodDM &wood, TWoodColors colors) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmSetWDUnprCol"));
    setWindowTitle(QStringLiteral("Цвет"));
    SelCol = named(new TfrSelectCol(wood, this), "SelCol");
    for (QCheckBox *two : {SelCol->cbNStdTwo, SelCol->cbOldTwo})
        two->setText(QStringLiteral("Двухцветная"));
    for (QCheckBox *varnish : {SelCol->cbNStdLis1, SelCol->cbNStdLis2, SelCol->cbOldLis1, SelCol->cbOldLis2})
        varnish->setText(QStringLiteral("Тон.лак"));
    for (QCheckBox *manual : {SelCol->cbNStdMan1, SelCol->cbNStdMan2, SelCol->cbOldMan1, SelCol->cbOldMan2})
        manual->setText(QString());
    SelCol->ShowOverlays(false);
    SelCol->SetColors(colors);

    btApply = named(new QPushButton(QStringLiteral("Применить"), this), "btApply");
    btApply->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Отмена"), this), "btCancel");
    // The modal result is the caller's only sign of the choice: Colors() and Descr() read the
    // frame in the same way after either button.
    connect(btApply, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btApply);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SelCol);
    layout->addLayout(buttons);
}

// Fills a fresh set from the frame on each call, so it must be called while the dialog still
// exists.
TWoodColors TfmSetWDUnprCol::Colors() const
{
    TWoodColors colors;
    SelCol->GetColors(colors);
    return colors;
}

QString TfmSetWDUnprCol::Descr() const { return SelCol->GetDescr(); }
