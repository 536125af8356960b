#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace vh::db {

// The lines of one SQL statement held by a component, with a handler told of every change.
class SqlText {
public:
    std::function<void(SqlText &sender)> onChange;

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }
    bool isEmpty() const { return text().trimmed().isEmpty(); }

    void setLines(const QStringList &lines)
    {
        m_lines = lines;
        changed();
    }
    void setText(const QString &text) { setLines(text.isEmpty() ? QStringList() : text.split(u'\n')); }
    void add(const QString &line)
    {
        m_lines << line;
        changed();
    }
    void clear() { setLines({}); }

private:
    void changed()
    {
        if (onChange)
            onChange(*this);
    }
    QStringList m_lines;
};

} // namespace vh::db
