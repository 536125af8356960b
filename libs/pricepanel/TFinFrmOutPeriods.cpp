/*
 * Connects the period combo, its label and the "..." button with m_periods, which holds the list
 * and the choice. Calls from the designer change m_periods first and then showPeriods copies the
 * result into the controls; a choice by the user goes the other way, from the combo through
 * select() to SetCurrentPeriodOut.
 */
#include "libs/pricepanel/TFinFrmOut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The price period group and the remainders warning.
namespace vh::pricepanel {

void TFinFrmOut::makePeriodControls(QVBoxLayout *content)
{
    auto *line = new QHBoxLayout;
    content->addLayout(line);
    lbPeriod = new QLabel(P_CostPeriod);
    lbPeriod->setObjectName(QStringLiteral("lbPeriod"));
    line->addWidget(lbPeriod);
    cbPeriods = new QComboBox(P_CostPeriod);
    cbPeriods->setObjectName(QStringLiteral("cbPeriods"));
    line->addWidget(cbPeriods, 1);
    cxButton3 = new QPushButton(QStringLiteral("..."), P_CostPeriod);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setFixedWidth(24);
    line->addWidget(cxButton3);

    // The callback is tested when a period is chosen and not here, so the designer may register it
    // after the panel is built.
    m_periods.periodChosen = [this](int id) {
        if (SetCurrentPeriodOut)
            SetCurrentPeriodOut(id);
    };
    connect(cbPeriods, &QComboBox::currentIndexChanged, this, [this](int offered) {
        m_periods.select(offered);
        lbPeriod->setText(m_periods.status());
    });
    connect(cxButton3, &QPushButton::clicked, this, &TFinFrmOut::cxButton3Click);
}

// The combo shows what the periods offer; filling it fires nothing, as the periods have chosen
// already.
void TFinFrmOut::showPeriods()
{
    const QSignalBlocker blocker(cbPeriods);
    cbPeriods->clear();
    cbPeriods->addItems(m_periods.offeredTexts());
    cbPeriods->setCurrentIndex(m_periods.selected());
    lbPeriod->setText(m_periods.status());
}

void TFinFrmOut::StorePeriods(const std::vector<PricePeriodItem> &items) { m_periods.store(items); }

void TFinFrmOut::SetCurrentPeriod(int id)
{
    m_periods.setCurrent(id);
    showPeriods();
}

void TFinFrmOut::cxButton3Click()
{
    // A refused right leaves the offered periods as they were and the designer is not told.
    if (!userHasRight(AllPeriodsRight))
        return;
    m_periods.offerAll();
    showPeriods();
    if (SetUseAllPricePeriod)
        SetUseAllPricePeriod(true);
}

void TFinFrmOut::SetLaminOstInfo(bool show, const QString &text)
{
    // The wish is kept for ExpandAll. The hidden items group stands for a collapsed or mini panel;
    // isHidden is false for a panel not yet shown, which counts as full.
    m_laminWanted = show;
    if (!P_AllDop->isHidden())
        P_LaminWarn->setVisible(show);
    LaminTxt->setText(text);
}

} // namespace vh::pricepanel
