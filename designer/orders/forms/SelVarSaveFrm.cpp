/*
 * Asks how to store the offer and answers through done(), with a separate result for each button,
 * so the caller can tell all three apart.
 */
#include "designer/orders/forms/SelVarSaveFrm.h"

#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelVarSaveFrm::TSelVarSaveFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelVarSaveFrm"));
    setWindowTitle(QStringLiteral("Сохранение предложения"));
    // Only removes the button; a close request arriving another way is stopped by the empty
    // reject().
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    btAsOffer = new QPushButton(QStringLiteral("Как предложение"), this);
    // Enter saves as an offer unless another button has the focus.
    btAsOffer->setDefault(true);
    btAsOrder = new QPushButton(QStringLiteral("Как заказ"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btAsOffer, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btAsOrder, &QPushButton::clicked, this, [this] { done(vh::ui::mrYes); });
    // Uses done() because reject() does nothing here and would leave the window open.
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Как сохранить коммерческое предложение?"), this));
    auto *row = new QHBoxLayout;
    row->addWidget(btAsOffer);
    row->addWidget(btAsOrder);
    row->addWidget(btCancel);
    layout->addLayout(row);
}

// Escape and the window's close box end here: only the buttons answer.
void TSelVarSaveFrm::reject() {}
