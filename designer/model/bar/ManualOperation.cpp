/*
 * Turns the manual operations of a bar into a flat blob and back. A record is 4 bytes of side, 8
 * of position and 11 of code, 23 together. Nothing in the blob marks where a record starts, so
 * ReadList and WriteList must keep the same field order and widths.
 */
#include "designer/model/bar/ManualOperation.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

#include <cstring>

TImpostManualSettedOperation::TImpostManualSettedOperation(int32_t side, double position, const QString &code)
    : Side(side), Position(position)
{
    // At one byte per character, 10 characters leave the last byte of the zero-filled Code as
    // terminator.
    const QByteArray bytes = vh::text::toCp1251(code.left(CodeSize - 1));
    std::memcpy(Code, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString TImpostManualSettedOperation::CodeText() const
{
    // The length is bounded because a code read from a blob may fill all 11 bytes without a zero.
    return vh::text::fromCp1251(Code, static_cast<int>(strnlen(Code, CodeSize)));
}

std::vector<TImpostManualSettedOperation> TImpostManualSettedOperation::ReadList(const QByteArray &blob)
{
    // 46 bytes are two records, 47 throw, and an empty blob gives an empty list.
    if (blob.size() % StoredSize != 0)
        throw vh::bin::FormatError("manual operations: the blob is not a whole number of records");
    std::vector<TImpostManualSettedOperation> ops;
    vh::bin::BinaryReader in(blob);
    while (!in.atEnd()) {
        TImpostManualSettedOperation op;
        op.Side = in.i32();
        op.Position = in.f64();
        const QByteArray code = in.bytes(CodeSize);
        std::memcpy(op.Code, code.constData(), CodeSize);
        ops.push_back(op);
    }
    return ops;
}

QByteArray TImpostManualSettedOperation::WriteList(const std::vector<TImpostManualSettedOperation> &ops)
{
    vh::bin::BinaryWriter out;
    for (const TImpostManualSettedOperation &op : ops) {
        out.i32(op.Side);
        out.f64(op.Position);
        out.bytes(op.Code, CodeSize);
    }
    return out.take();
}
