#pragma once
#include "catalog/editing/GridTools.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <optional>

// The cells of the hardware grids that are drawn instead of written: a component's colour mark and
// its picture, a hardware system's icon.

// A colour mark as stored: the Windows colour number (0x00BBGGRR) in decimal; none when empty or
// not a number.
std::optional<QColor> ColourMarkOf(const QString &text);
QString ColourMarkText(const QColor &colour);
// The picture of stored bytes read as format ("ico"; empty: any format Qt reads); a null image
// when the bytes hold none.
QImage StoredPicture(const QByteArray &bytes, const char *format = nullptr);

// A column whose cell is filled with its colour mark; an empty mark is drawn as usual.
class TColourMarkDelegate : public TColumnChoiceDelegate {
public:
    using TColumnChoiceDelegate::TColumnChoiceDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A column of pictures stored as bytes, stretched into a square as high as the cell and centred;
// bytes that hold no picture are drawn as usual.
class TPictureCellDelegate : public TColumnChoiceDelegate {
public:
    TPictureCellDelegate(const char *format, QObject *parent) : TColumnChoiceDelegate(parent), FFormat(format) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const char *FFormat;
};
