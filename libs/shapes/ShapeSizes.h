#pragma once
#include <QMap>
#include <QString>

// The state of a shape dialog without its widgets: the texts of its size fields and the ticks of
// its check boxes, by the controls' names. The checks and the point formulas work on this.
namespace vh::shapes {

class ShapeSizes {
public:
    ShapeSizes() = default;
    ShapeSizes(std::initializer_list<std::pair<QString, QString>> texts);

    QString text(const QString &field) const { return m_texts.value(field); }
    void setText(const QString &field, const QString &text) { m_texts.insert(field, text); }
    // Empty means a text of length 0: a blank counts as filled.
    bool isEmpty(const QString &field) const { return text(field).isEmpty(); }
    double value(const QString &field) const;
    // Writes a worked-out value as the dialog shows it.
    void setValue(const QString &field, double value);

    bool isChecked(const QString &box) const { return m_checks.value(box, false); }
    void setChecked(const QString &box, bool checked) { m_checks.insert(box, checked); }

private:
    QMap<QString, QString> m_texts;
    QMap<QString, bool> m_checks;
};

} // namespace vh::shapes
