#pragma once
#include "platform/db/Column.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace vh::db {

class DataSet;

enum class FieldKind { Data, Calculated };

// The column types of the database layer serve as the field types.
struct FieldDef {
    QString name;
    FieldType type = FieldType::VarChar;
    int size = 0;  // characters of a Char or VarChar field (0: unlimited); bytes of a Numeric's storage (2, 4 or 8)
    int scale = 0; // decimals of a Numeric field
    bool required = false;
    // Read straight from a column of a table or view, not computed by the statement.
    bool stored = false;
};

// One column of a dataset, reading and writing the dataset's active record.
class Field {
public:
    Field(DataSet *dataSet, const FieldDef &def, FieldKind kind);

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    int scale() const { return m_def.scale; }
    bool required() const { return m_def.required; }
    FieldKind fieldKind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    const FieldDef &def() const { return m_def; }
    int index() const { return m_index; }

    Value value() const;
    void setValue(const Value &v);
    // The value as read from the database or last applied, before this record's changes.
    Value oldValue() const;
    // The value written since then; no value when the field was not changed.
    std::optional<Value> newValue() const;
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(Value()); }

    QString asString() const { return value().asString(); }
    int asInteger() const { return value().asInt(); }
    qint64 asLargeInt() const { return value().asInt64(); }
    double asFloat() const { return value().asDouble(); }
    bool asBoolean() const { return value().asBool(); }
    QDateTime asDateTime() const { return value().asDateTime(); }
    QByteArray asBytes() const { return value().asBytes(); }
    // An empty text clears a field that is not a string field.
    void setAsString(const QString &text);
    void setAsInteger(int v) { setValue(Value(v)); }
    void setAsLargeInt(qint64 v) { setValue(Value(v)); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsBoolean(bool v) { setValue(Value(v)); }
    void setAsDateTime(const QDateTime &v) { setValue(Value(v)); }

    // Display settings of grids and editors.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // A number format such as ",0.00;-,0.00" for numeric fields.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool readOnly() const { return m_readOnly || isCalculated(); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    QString displayText() const { return displayTextOf(value()); }
    // The text a grid shows for a value of this field.
    QString displayTextOf(const Value &v) const;
    // The value converted to the field's type: numbers for numeric fields, text for text ones.
    // A text longer than the field's size and a number outside the column's range are refused.
    Value coerce(const Value &v) const;
    bool isNumeric() const;
    bool isText() const;

private:
    friend class DataSet;
    void redefine(const FieldDef &def) { m_def = def; }

    DataSet *m_dataSet;
    FieldDef m_def;
    FieldKind m_kind;
    int m_index = -1;
    QString m_displayLabel;
    QString m_displayFormat;
    bool m_visible = true;
    bool m_readOnly = false;
};

} // namespace vh::db
