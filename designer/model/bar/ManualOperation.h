#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// A manual operation set on a bar, such as a dowel: on side 0 or 1, at a position along the bar
// in millimetres, with an operation code of up to 10 characters. Kept 23 bytes per operation in
// the stored bar's extras.
struct TImpostManualSettedOperation {
    static constexpr int StoredSize = 23;
    static constexpr int CodeSize = 11;

    int32_t Side = 0;
    double Position = 0;
    char Code[CodeSize] = {}; // Windows-1251, zero-filled

    TImpostManualSettedOperation() = default;
    // Takes at most 10 characters of the code.
    TImpostManualSettedOperation(int32_t side, double position, const QString &code);

    QString CodeText() const;

    // The operations of a stored blob, in order; a blob that is not a whole number of operations
    // throws vh::bin::FormatError.
    static std::vector<TImpostManualSettedOperation> ReadList(const QByteArray &blob);
    // The stored blob of the operations, in order.
    static QByteArray WriteList(const std::vector<TImpostManualSettedOperation> &ops);
};
