#include "libs/pricepanel/TFinFrmOut.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The additional-items group.
namespace vh::pricepanel {

void TFinFrmOut::makeDopControls(QVBoxLayout *content)
{
    auto *line = new QHBoxLayout;
    content->addLayout(line);
    line->addStretch(1);
    cxButton2 = new QPushButton(QStringLiteral("изменить"), P_AllDop);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    line->addWidget(cxButton2);
    connect(cxButton2, &QPushButton::clicked, this, &TFinFrmOut::cxButton2Click);
}

} // namespace vh::pricepanel
