/*
 * Puts a profile parameters frame and a close button into one window; the frame loads nothing
 * while being built, so it stays empty until SetProfileId is called on it.
 */
#include "catalog/materials/ProfParamsDialog.h"

#include "catalog/materials/ProfParamsFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProfParams::TfrmProfParams(TDM &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProfParams"));
    setWindowTitle(QStringLiteral("Дополнительные параметры профиля"));
    auto *layout = new QVBoxLayout(this);
    frmProfPrms1 = new TfrmProfPrms(dm, this);
    frmProfPrms1->setObjectName(QStringLiteral("frmProfPrms1"));
    frmProfPrms1->SetNameCaption(QStringLiteral("Параметры"));
    layout->addWidget(frmProfPrms1);
    auto *buttons = new QHBoxLayout;
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch();
    buttons->addWidget(btClose);
    layout->addLayout(buttons);
}

// Null until start-up code assigns it, so it cannot be used before then.
TfrmProfParams *frmProfParams = nullptr;
