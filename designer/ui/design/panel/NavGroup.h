#pragma once
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A collapsible group of a navigation bar in the property panel: a header button with the
// group's caption that shows or hides the group's body. The header is made with its window's
// deferred panels or when the group is first shown: most position windows of an order are
// filled hidden and never shown.
class TNavGroup final : public QWidget {
    Q_OBJECT
public:
    TNavGroup(const QString &name, const QString &caption, QWidget *parent);

    QWidget *Body() const { return m_body; }
    QVBoxLayout *BodyLayout() const { return m_layout; }
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    // Once; later calls do nothing.
    void MakeHeader();

signals:
    // The user closed the group.
    void Collapsed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_caption;
    bool m_expanded = true;
    QToolButton *m_header = nullptr;
    QWidget *m_body;
    QVBoxLayout *m_layout;
    QVBoxLayout *m_outer;
};
