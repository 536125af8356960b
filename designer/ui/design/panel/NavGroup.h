#pragma once
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A collapsible group of a navigation bar in the property panel: a header button with the
// group's caption that shows or hides the group's body.
class TNavGroup final : public QWidget {
    Q_OBJECT
public:
    TNavGroup(const QString &name, const QString &caption, QWidget *parent);

    QWidget *Body() const { return m_body; }
    QVBoxLayout *BodyLayout() const { return m_layout; }
    bool Expanded() const;
    void SetExpanded(bool expanded);

signals:
    // The user closed the group.
    void Collapsed();

private:
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_layout;
};
