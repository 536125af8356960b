/*
 * Moves values between Firebird's XSQLDA descriptors and the program's Value type. For results,
 * fit() enlarges the descriptor when the described columns need more room, allocateOutput() gives
 * each column a buffer and a null indicator, and read() turns the buffers of a fetched row into
 * values. For parameters, keepDescribed() saves the server's description and write() then fills
 * one variable at a time, mostly choosing the SQL type from the value. Blob contents travel
 * separately, since a row holds only their ids.
 */
#include "platform/db/Sqlda.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Status.h"

#include <cstring>

namespace vh::db::detail {
namespace {

constexpr short kOctets = 1;
constexpr int kMaxSegment = 32768;
constexpr qint64 kMjdToJulian = 2400001; // the engine counts days from 1858-11-17

// The lowest bit of sqltype says only that the value may be null, so it is masked off before
// comparing with the SQL_ constants.
int baseType(const XSQLVAR &v)
{
    return v.sqltype & ~1;
}

// The most bytes one character takes in a Firebird character set, by its id.
int maxBytesPerCharacter(int charset)
{
    switch (charset) {
    case 3: // UNICODE_FSS
        return 3;
    case 4:  // UTF8
    case 69: // GB18030
        return 4;
    case 5:  // SJIS_0208
    case 6:  // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
    case 67: // GBK
    case 68: // CP943C
        return 2;
    default:
        return 1;
    }
}

// Day 40587 plus 2400001 gives Julian day 2440588, which is 1970-01-01; encodeDate subtracts the
// same offset.
QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdToJulian);
}

// The engine counts ten-thousandths of a second: 36000000 becomes 3600000 ms, or 01:00. The
// division drops what is finer than a millisecond.
QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

ISC_DATE encodeDate(const QDate &d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kMjdToJulian);
}

ISC_TIME encodeTime(const QTime &t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

QByteArray readBlob(Database &db, isc_tr_handle *tr, ISC_QUAD id)
{
    Status status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status.vector, db.handle(), tr, &blob, &id, 0, nullptr);
    status.check();
    QByteArray data;
    char segment[kMaxSegment];
    for (;;) {
        unsigned short got = 0;
        ISC_STATUS rc = isc_get_segment(status.vector, &blob, &got, sizeof segment, segment);
        // isc_segment means that the segment was larger than the buffer; the next call returns its
        // remainder, so both results are appended alike.
        if (rc == 0 || rc == isc_segment) {
            data.append(segment, got);
            continue;
        }
        if (rc == isc_segstr_eof)
            break;
        // Closing uses its own status vector so that the read error stays in the first one for
        // check() to report.
        Status closing;
        isc_close_blob(closing.vector, &blob);
        status.check();
    }
    isc_close_blob(status.vector, &blob);
    status.check();
    return data;
}

ISC_QUAD writeBlob(Database &db, isc_tr_handle *tr, const QByteArray &data)
{
    Status status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status.vector, db.handle(), tr, &blob, &id, 0, nullptr);
    status.check();
    // 70000 bytes go out as segments of 32767, 32767 and 4466. Empty data writes no segment but
    // still yields the id of an empty blob.
    for (qsizetype pos = 0; pos < data.size(); pos += kMaxSegment - 1) {
        auto len = static_cast<unsigned short>(std::min<qsizetype>(kMaxSegment - 1, data.size() - pos));
        isc_put_segment(status.vector, &blob, len, data.constData() + pos);
        if (status.failed()) {
            Status cancelling;
            // Cancelling discards the half-written blob, where closing would keep it.
            isc_cancel_blob(cancelling.vector, &blob);
            status.check();
        }
    }
    isc_close_blob(status.vector, &blob);
    status.check();
    return id;
}

template <typename T>
T load(const char *p)
{
    T v;
    // Copying avoids reading a number through a pointer that may not be aligned for its type.
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
QByteArray bytesOf(T v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
}

} // namespace

Sqlda::Sqlda(int count)
{
    resize(count);
}

void Sqlda::resize(int count)
{
    // Makes room for at least one variable, even for a count of 0. The old contents are lost, and
    // the zeroed sqld makes described() return 0 until the server fills it again.
    m_count = std::max(count, 1);
    std::size_t size = XSQLDA_LENGTH(m_count);
    m_memory.reset(new char[size]);
    std::memset(m_memory.get(), 0, size);
    get()->version = SQLDA_VERSION1;
    get()->sqln = static_cast<ISC_SHORT>(m_count);
}

int Sqlda::described() const
{
    return reinterpret_cast<const XSQLDA *>(m_memory.get())->sqld;
}

// True means the descriptor was replaced by a larger, empty one, so the statement has to be
// described again before its columns are used.
bool Sqlda::fit()
{
    int needed = described();
    if (needed <= m_count)
        return false;
    resize(needed);
    return true;
}

void Sqlda::allocateOutput()
{
    int n = described();
    m_buffers.resize(n);
    m_indicators.fill(0, n);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = var(i);
        int size = v.sqllen;
        // A VARCHAR's data starts with a two-byte length that sqllen leaves out: a sqllen of 40
        // needs 42 bytes.
        if (baseType(v) == SQL_VARYING)
            size += 2;
        m_buffers[i] = QByteArray(std::max(size, 8), '\0');
        v.sqldata = m_buffers[i].data();
        // Marks each column as nullable so that a null indicator goes with it. From then on
        // column() reports nullable for all of them, so the declared nullability must be read
        // before this call.
        v.sqltype |= 1;
        v.sqlind = &m_indicators[i];
    }
}

Column Sqlda::column(int i)
{
    const XSQLVAR &v = var(i);
    Column c;
    c.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
    c.field = QString::fromUtf8(v.sqlname, v.sqlname_length);
    c.relation = QString::fromUtf8(v.relname, v.relname_length);
    if (c.name.isEmpty())
        c.name = c.field;
    c.scale = -v.sqlscale;
    c.size = v.sqllen;
    // sqllen counts bytes, and the low byte of the subtype is the character set id: a VARCHAR(10)
    // in UTF8 has sqllen 40, and 40 / 4 gives 10.
    if (baseType(v) == SQL_TEXT || baseType(v) == SQL_VARYING)
        c.size /= maxBytesPerCharacter(v.sqlsubtype & 0xFF);
    c.nullable = (v.sqltype & 1) != 0;
    switch (baseType(v)) {
    case SQL_SHORT:
        c.type = v.sqlscale < 0 ? FieldType::Numeric : FieldType::SmallInt;
        break;
    case SQL_LONG:
        c.type = v.sqlscale < 0 ? FieldType::Numeric : FieldType::Integer;
        break;
    case SQL_INT64:
        c.type = v.sqlscale < 0 ? FieldType::Numeric : FieldType::BigInt;
        break;
    case SQL_FLOAT:
        c.type = FieldType::Float;
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        c.type = FieldType::Double;
        break;
    case SQL_TYPE_DATE:
        c.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        c.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        c.type = FieldType::Timestamp;
        break;
    case SQL_TEXT:
        c.type = FieldType::Char;
        break;
    case SQL_VARYING:
        c.type = FieldType::VarChar;
        break;
    case SQL_BLOB:
        c.type = v.sqlsubtype == 1 ? FieldType::TextBlob : FieldType::Blob;
        break;
    case SQL_BOOLEAN:
        c.type = FieldType::Boolean;
        break;
    default:
        c.type = FieldType::Unknown;
    }
    return c;
}

Value Sqlda::read(int i, Database &db, isc_tr_handle *tr)
{
    const XSQLVAR &v = var(i);
    // The null test comes first because the buffer holds no meaningful value when the indicator is
    // -1.
    if ((v.sqltype & 1) && *v.sqlind == -1)
        return {};
    const char *p = v.sqldata;
    int scale = -v.sqlscale;
    switch (baseType(v)) {
    case SQL_SHORT:
        return Value::scaled(load<ISC_SHORT>(p), scale);
    case SQL_LONG:
        return Value::scaled(load<ISC_LONG>(p), scale);
    case SQL_INT64:
        return Value::scaled(load<ISC_INT64>(p), scale);
    case SQL_FLOAT:
        return Value(static_cast<double>(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(load<double>(p));
    case SQL_TYPE_DATE:
        return Value(decodeDate(load<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return Value(decodeTime(load<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        auto ts = load<ISC_TIMESTAMP>(p);
        return Value(QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time)));
    }
    case SQL_BOOLEAN:
        return Value(*p != 0);
    case SQL_TEXT:
    case SQL_VARYING: {
        QByteArray bytes = baseType(v) == SQL_TEXT ? QByteArray(p, v.sqllen)
                                                  : QByteArray(p + 2, load<unsigned short>(p));
        // OCTETS columns hold binary data, so their bytes are returned before any decoding.
        if ((v.sqlsubtype & 0xFF) == kOctets)
            return Value(bytes);
        QString text = db.decode(bytes);
        if (baseType(v) == SQL_TEXT) {
            // A CHAR holds its characters padded with blanks to its bytes: keep only its characters.
            const qsizetype excess = characterCount(text) - v.sqllen / maxBytesPerCharacter(v.sqlsubtype & 0xFF);
            // For "ab" in a CHAR(3) of UTF8, sqllen is 12: twelve characters arrive, 12 - 12 / 4
            // leaves an excess of 9, and "ab" with one blank remains. Only blanks are removed.
            for (qsizetype i = 0; i < excess && text.endsWith(QLatin1Char(' ')); ++i)
                text.chop(1);
        }
        return Value(text);
    }
    case SQL_BLOB: {
        // The buffer holds just the blob's id; the contents are fetched now, in the given
        // transaction.
        QByteArray bytes = readBlob(db, tr, load<ISC_QUAD>(p));
        if (v.sqlsubtype == 1)
            return Value(db.decode(bytes));
        return Value(bytes);
    }
    default:
        throw DbError(QStringLiteral("Unsupported column type %1 of %2")
                          .arg(baseType(v))
                          .arg(QString::fromUtf8(v.aliasname, v.aliasname_length)));
    }
}

// Call after the parameters are described and before the first write(). write() overwrites type,
// scale and length in the live variables, so each new value has to start from these copies, not
// from what the previous value left behind.
void Sqlda::keepDescribed()
{
    int n = described();
    m_described.resize(n);
    for (int i = 0; i < n; ++i)
        m_described[i] = var(i);
    m_buffers.resize(n);
    m_indicators.fill(0, n);
}

void Sqlda::write(int i, const Value &value, Database &db, isc_tr_handle *tr)
{
    XSQLVAR &v = var(i);
    const XSQLVAR &d = m_described[i];
    QByteArray &buf = m_buffers[i];
    v.sqltype = static_cast<ISC_SHORT>(baseType(d) | 1);
    v.sqlscale = 0;
    v.sqlsubtype = d.sqlsubtype;
    v.sqlind = &m_indicators[i];
    m_indicators[i] = 0;

    if (value.isNull()) {
        m_indicators[i] = -1;
        v.sqlscale = d.sqlscale;
        v.sqllen = d.sqllen;
        // A null still gets a buffer of the described size, with two bytes for a VARCHAR's length
        // and at least eight in all.
        buf = QByteArray(std::max<int>(d.sqllen + 2, 8), '\0');
    } else if (baseType(d) == SQL_BLOB) {
        // The blob is created at once in the given transaction, and only its id is bound. Text is
        // encoded first, bytes go in unchanged.
        QByteArray bytes = value.kind() == Value::Kind::Bytes ? value.asBytes() : db.encode(value.asString());
        buf = bytesOf(writeBlob(db, tr, bytes));
        v.sqllen = sizeof(ISC_QUAD);
    } else {
        switch (value.kind()) {
        case Value::Kind::Integer:
        case Value::Kind::Scaled:
            // Exact numbers travel as 64-bit integers with their own scale, whatever the column's
            // type, and the engine converts them: 12.50 with scale 2 is sent as 1250 with sqlscale
            // -2.
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = static_cast<ISC_SHORT>(-value.scale());
            buf = bytesOf<ISC_INT64>(value.units());
            break;
        case Value::Kind::Double:
            v.sqltype = SQL_DOUBLE | 1;
            buf = bytesOf<double>(value.asDouble());
            break;
        case Value::Kind::Boolean:
            if (baseType(d) == SQL_BOOLEAN) {
                v.sqltype = SQL_BOOLEAN | 1;
                buf = QByteArray(1, value.asBool() ? 1 : 0);
            } else {
                // A target that is not BOOLEAN gets the integer 1 or 0.
                v.sqltype = SQL_LONG | 1;
                buf = bytesOf<ISC_LONG>(value.asBool() ? 1 : 0);
            }
            break;
        case Value::Kind::Date:
            v.sqltype = SQL_TYPE_DATE | 1;
            buf = bytesOf(encodeDate(value.asDate()));
            break;
        case Value::Kind::Time:
            v.sqltype = SQL_TYPE_TIME | 1;
            buf = bytesOf(encodeTime(value.asTime()));
            break;
        case Value::Kind::DateTime: {
            ISC_TIMESTAMP ts{encodeDate(value.asDate()), encodeTime(value.asTime())};
            v.sqltype = SQL_TIMESTAMP | 1;
            buf = bytesOf(ts);
            break;
        }
        case Value::Kind::Text:
        case Value::Kind::Bytes: {
            bool binary = value.kind() == Value::Kind::Bytes;
            QByteArray bytes = binary ? value.asBytes() : db.encode(value.asString());
            // With the two-byte length in front, 32765 bytes make a buffer of 32767, the largest
            // value a signed short holds.
            if (bytes.size() > 32765)
                throw DbError(QStringLiteral("Text parameter longer than 32765 bytes"));
            v.sqltype = SQL_VARYING | 1;
            // The subtype tells the engine how to read the bytes: binary data is labelled OCTETS
            // if the target is, otherwise character set 0 (NONE); text carries the connection's
            // character set.
            v.sqlsubtype = binary ? ((d.sqlsubtype & 0xFF) == kOctets ? kOctets : 0) : db.charsetId();
            buf = bytesOf<unsigned short>(static_cast<unsigned short>(bytes.size())) + bytes;
            break;
        }
        case Value::Kind::Null:
            break;
        }
        // Tests the type just chosen, not the described one. For "abc" the buffer has 5 bytes and
        // sqllen is 3, as the length prefix is not counted.
        if (baseType(v) != SQL_VARYING)
            v.sqllen = static_cast<ISC_SHORT>(buf.size());
        else
            v.sqllen = static_cast<ISC_SHORT>(buf.size() - 2);
    }
    // Set last, because each branch above gives buf new storage. The pointer holds until this
    // parameter is written again or the buffers are resized.
    v.sqldata = buf.data();
}

} // namespace vh::db::detail
