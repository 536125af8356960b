#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace vh::db {
class Transaction;
}

// A typed value of an installation object. The type codes are the ones stored in
// MONTAGE_SET.OBJ_TP: 3 integer, 5 double, 8 text; 4 (single) and 72, 256 (other texts) are
// read too, and 7 (a date) can be held but is not stored readably.
class TObjValue {
public:
    enum : int16_t {
        vtInteger = 3,
        vtSingle = 4,
        vtDouble = 5,
        vtDate = 7,
        vtText = 8,
        vtText72 = 72,
        vtText256 = 256
    };

    TObjValue() : FType(vtInteger), FData(int32_t{0}) {}
    static TObjValue Integer(int32_t v) { return {vtInteger, v}; }
    static TObjValue Double(double v) { return {vtDouble, v}; }
    static TObjValue Text(const QString &v) { return {vtText, v}; }
    // A date as its day count since 30 December 1899 with the time as the fraction.
    static TObjValue Date(double v) { return {vtDate, v}; }

    int16_t Type() const { return FType; }
    // Numbers convert rounding half to even; a text that is no number reads as 0.
    int32_t AsInteger() const;
    double AsDouble() const;
    QString AsText() const;
    bool operator==(const TObjValue &other) const { return FType == other.FType && FData == other.FData; }

private:
    using TData = std::variant<int32_t, double, QString>;
    TObjValue(int16_t type, TData data) : FType(type), FData(std::move(data)) {}
    int16_t FType;
    TData FData;
};

// One named value of an installation object.
struct TObjPrm {
    QString Name;
    TObjValue Value;
};

// An installation object: a named bag of values kept sorted by name (locale-aware,
// case-sensitive), stored as a header row of MONTAGE_SET with one row per value under it.
class TMObj {
public:
    TMObj() = default;
    explicit TMObj(const QString &name) : Name(name) {}
    virtual ~TMObj() = default;

    QString Name;
    int32_t LocID = 0;
    int32_t SetID = 0;

    const std::vector<TObjPrm> &Params() const { return FParams; }
    // The value whose name equals the text character for character; none when missing.
    const TObjValue *FindParam(const QString &name) const;
    // A copy of the value; the integer 0 when missing.
    TObjValue GetParam(const QString &name) const;
    void SetParam(const QString &name, const TObjValue &value);
    // Takes over the values and SetID of an object of the same name; another name changes nothing.
    TMObj &Assign(const TMObj &other);

    // Reads the values stored under the header row (rows of other types are skipped); sets SetID.
    virtual void LoadFromDb(vh::db::Transaction &read, int32_t headerId);
    // Writes the header row and one row per value for the order; the header id. SetID stays.
    int32_t SaveToDb(vh::db::Transaction &write, int32_t orderId) const;

private:
    std::vector<TObjPrm> FParams;
};

using TMObjList = std::vector<std::unique_ptr<TMObj>>;
