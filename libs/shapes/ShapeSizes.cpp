/*
 * Keeps sizes only as text: numbers are parsed on every read and formatted on every write, so a
 * value is what its text says.
 */
#include "libs/shapes/ShapeSizes.h"

#include "libs/shapes/SizeText.h"

namespace vh::shapes {

ShapeSizes::ShapeSizes(std::initializer_list<std::pair<QString, QString>> texts)
{
    for (const auto &[field, text] : texts)
        m_texts.insert(field, text);
}

double ShapeSizes::value(const QString &field) const
{
    return readSize(text(field));
}

void ShapeSizes::setValue(const QString &field, double value)
{
    setText(field, writeSize(value));
}

} // namespace vh::shapes
