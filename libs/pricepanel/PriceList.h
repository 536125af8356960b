#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// A price list as it crosses between the designer and the panel: "name=value" lines. Names are
// compared without regard to case, and the first line of a name counts.
namespace vh::pricepanel {

class PriceList {
public:
    PriceList() = default;
    explicit PriceList(QStringList lines) : m_lines(std::move(lines)) {}

    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // Empty when the name is missing.
    std::optional<QString> value(const QString &name) const;
    // Replaces the first line of the name, or appends one.
    void setValue(const QString &name, const QString &value);

private:
    qsizetype indexOf(const QString &name) const;

    QStringList m_lines;
};

} // namespace vh::pricepanel
