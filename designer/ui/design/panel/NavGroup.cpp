#include "designer/ui/design/panel/NavGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

TNavGroup::TNavGroup(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), m_header(new QToolButton(this)), m_body(new QWidget(this)), m_layout(new QVBoxLayout(m_body))
{
    setObjectName(name);
    m_header->setText(caption);
    m_header->setCheckable(true);
    m_header->setChecked(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->setContentsMargins(4, 2, 4, 2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);
    outer->addWidget(m_body);
    connect(m_header, &QToolButton::toggled, this, &TNavGroup::SetExpanded);
    connect(m_header, &QToolButton::clicked, this, [this](bool checked) {
        if (!checked)
            emit Collapsed();
    });
}

bool TNavGroup::Expanded() const { return m_header->isChecked(); }

void TNavGroup::SetExpanded(bool expanded)
{
    m_header->setChecked(expanded);
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
}
