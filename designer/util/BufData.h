#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

// Typed key/value buffer kept as extras in stored constructions. Its byte form is a run of records
// [int32 key][int32 type][value] in ascending key order, with no header and no count:
// 1 int32, 2 double, 3 byte, 4 int32 n then n bytes of Windows-1251 text ending in a zero,
// 5 int32 n then n bytes.
class TBufData {
public:
    TBufData() = default;
    // Parses the byte form. Input that ends inside a record, or a record of an unknown type,
    // throws vh::bin::FormatError: nothing after a damaged record can be interpreted.
    TBufData(const char *data, int32_t size);
    explicit TBufData(const QByteArray &data);

    // Each stores the value under the key, replacing what the key held.
    void SetInt(int32_t key, int32_t value);
    void SetDouble(int32_t key, double value);
    void SetByte(int32_t key, uint8_t value);
    void SetString(int32_t key, const QString &text);
    void SetBlob(int32_t key, const QByteArray &data);

    // Each is true with the value when the key holds a value of its type; otherwise false with
    // the out value unchanged.
    bool GetInt(int32_t key, int32_t &value) const;
    bool GetDouble(int32_t key, double &value) const;
    bool GetByte(int32_t key, uint8_t &value) const;
    bool GetString(int32_t key, QString &text) const;
    bool GetBlob(int32_t key, QByteArray &data) const;

    // The byte form; empty for an empty buffer.
    QByteArray Serialize() const;
    bool HasData() const { return !Entries.empty(); }
    int32_t Count() const { return static_cast<int32_t>(Entries.size()); }

private:
    enum Type : int32_t { IntType = 1, DoubleType = 2, ByteType = 3, TextType = 4, BlobType = 5 };
    struct Entry {
        Type type;
        int32_t IntVal = 0;
        double DblVal = 0;
        uint8_t ByteVal = 0;
        QByteArray Bytes = {}; // the text without its zero, or the blob
    };
    template <class T>
    bool get(int32_t key, Type type, T Entry::*field, T &value) const;

    std::map<int32_t, Entry> Entries; // ascending signed keys
};
