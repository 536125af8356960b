/*
 * Keeps a group's body and its header button apart in time: the body exists from construction, the
 * button only after MakeHeader, called directly or by the first showEvent. Until then m_expanded
 * alone holds the state, so SetExpanded works without a header and MakeHeader starts the button
 * from it. Later the button's toggled signal leads back to SetExpanded.
 */
#include "designer/ui/design/panel/NavGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

TNavGroup::TNavGroup(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_body(new QWidget(this)), m_layout(new QVBoxLayout(m_body)),
      m_outer(new QVBoxLayout(this))
{
    setObjectName(name);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_outer->addWidget(m_body);
}

void TNavGroup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MakeHeader();
}

void TNavGroup::MakeHeader()
{
    if (m_header)
        return;
    m_header = new QToolButton(this);
    m_header->setText(m_caption);
    m_header->setCheckable(true);
    m_header->setChecked(m_expanded);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(m_expanded ? Qt::DownArrow : Qt::RightArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_outer->insertWidget(0, m_header);
    connect(m_header, &QToolButton::toggled, this, &TNavGroup::SetExpanded);
    // setChecked emits toggled but not clicked, so a SetExpanded(false) from code folds the group
    // without Collapsed.
    connect(m_header, &QToolButton::clicked, this, [this](bool checked) {
        if (!checked)
            emit Collapsed();
    });
}

void TNavGroup::SetExpanded(bool expanded)
{
    m_expanded = expanded;
    if (m_header) {
        // When the call came from toggled the button already has this state, so setChecked emits
        // nothing and the two do not call each other endlessly.
        m_header->setChecked(expanded);
        m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    }
    m_body->setVisible(expanded);
}
