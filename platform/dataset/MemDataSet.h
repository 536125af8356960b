#pragma once
#include "platform/dataset/DataSet.h"

namespace vh::bin {
class BinaryReader;
class BinaryWriter;
} // namespace vh::bin

namespace vh::db {

struct ClientPacket;

// A dataset that lives in memory only: defined by field definitions, filled by appending,
// copying another dataset or loading a saved stream, ordered by indexes and linked to a master
// by fields.
class MemDataSet : public DataSet {
    Q_OBJECT
public:
    // A stream may bring rows × (fields + kRowStreamCells) values up to this: ample for reference
    // data (a hundred thousand rows of a few dozen fields), and a ceiling on what a stream of
    // NULLs, a byte each, makes the dataset hold.
    static constexpr qint64 kMaxStreamCells = 8'000'000;
    // What keeping a row costs beside its values, counted in NULL values.
    static constexpr qint64 kRowStreamCells = 20;

    explicit MemDataSet(QObject *parent = nullptr);

    const std::vector<FieldDef> &fieldDefs() const { return m_fieldDefs; }
    void addFieldDef(const FieldDef &def) { m_fieldDefs.push_back(def); }
    void addFieldDef(const QString &name, FieldType type, int size = 0);
    void clearFieldDefs();
    // Opens the dataset empty, with fields from the definitions.
    void createDataSet();
    // Removes every row; the dataset stays open.
    void emptyDataSet();

    // A named order: fields separated by ";", those also listed in descFields descending.
    void addIndex(const QString &name, const QString &fields, const QString &descFields = QString(),
                  bool caseInsensitive = false);
    const QString &indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    const QString &indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &fields);

    // Rows whose detail fields equal the master's current master fields (both lists ";"-separated);
    // new rows take the master's values.
    void setMasterFields(const QString &masterFields, const QString &detailFields);

    // Replaces the structure and rows by the data fields and the rows of the source that pass
    // its filter, in its order; the source's cursor does not move.
    void copyFrom(const DataSet &source);

    // All rows (not only those passing the filter) with the field definitions, in the order
    // they were added. Loading replaces structure and rows; a damaged stream, or one bringing more
    // than kMaxStreamCells, throws vh::bin::FormatError and leaves the dataset as it was. Saving
    // throws DbError for what would not load again (a numeric scale above 18, rows without
    // fields, more than kMaxStreamCells).
    void saveToStream(bin::BinaryWriter &out);
    void loadFromStream(bin::BinaryReader &in);
    QByteArray saveToBytes();
    void loadFromBytes(const QByteArray &data);
    // The same rows as a client-dataset binary packet (ClientDataSetPacket.h), and back; the
    // integer field named autoIncrement is written as a read-only auto-increment key. Loading
    // keeps the dataset's own fields and takes the packet's by name: one the packet lacks, or
    // whose kind cannot hold the dataset's, refuses it with bin::FormatError, the dataset as it
    // was; the packet's other fields are left out.
    QByteArray saveToPacket(const QString &autoIncrement = QString());
    void loadFromPacket(const ClientPacket &packet);
    // Replaces structure and rows with the packet's own: its fields of known kinds and its
    // current rows. A damaged packet throws bin::FormatError and leaves the dataset as it was.
    void loadPacketAsIs(const QByteArray &bytes);

protected:
    void internalOpen() override;
    void applyMasterValues() override;

private:
    struct IndexDef {
        QString name;
        QString fields;
        QString descFields;
        bool caseInsensitive = false;
    };
    void replaceContents(std::vector<FieldDef> defs, std::vector<RecordValues> rows);
    void applyOrder();
    void updateRange();

    std::vector<FieldDef> m_fieldDefs;
    std::vector<RecordValues> m_staged; // rows that the next opening takes
    std::vector<IndexDef> m_indexes;
    QString m_indexName;
    QString m_indexFieldNames;
    QString m_masterFields;
    QString m_detailFields;
};

} // namespace vh::db
