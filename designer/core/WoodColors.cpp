/*
 * Keeps texts in fixed byte fields and copies, compares and releases the colour definitions built
 * on them. A colour set passes its operations on to its inside and outside definitions. The cost
 * entries sit behind a shared pointer whose owner flag, not its reference count, decides whether
 * letting go also empties the list.
 */
#include "designer/core/WoodColors.h"

#include "platform/text/Encoding.h"

#include <cstring>

void WriteFixedText(char *field, int size, const QString &text)
{
    // Leaves room for the zero: a 51-byte field takes at most 50 bytes of text.
    const QByteArray bytes = vh::text::toCp1251(text).left(size - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    field[bytes.size()] = 0;
}

QString ReadFixedText(const char *field, int size)
{
    const void *end = std::memchr(field, 0, size_t(size));
    return vh::text::fromCp1251(field, end ? int(static_cast<const char *>(end) - field) : size);
}

TColorDef &TColorDef::Assign(TColorDef &destination, const TColorDef &source)
{
    if (&destination == &source)
        return destination;
    // Copied before the destination lets go of its own, which the source may be borrowing.
    std::shared_ptr<std::vector<TColorCostEntry>> copy;
    // An empty list is copied as none, so the destination then owns nothing.
    if (source.Entries && !source.Entries->empty())
        copy = std::make_shared<std::vector<TColorCostEntry>>(*source.Entries);
    destination.Clear();
    static_cast<TColorDefValues &>(destination) = source;
    destination.Entries = copy;
    destination.OwnsEntries = copy ? 1 : 0;
    return destination;
}

bool TColorDef::Equals(const TColorDef &a, const TColorDef &b)
{
    return a.ColorId == b.ColorId && a.Type == b.Type && a.NotStd == b.NotStd && a.RAL == b.RAL &&
           a.Base == b.Base && a.Manual == b.Manual && a.Description == b.Description;
}

void TColorDef::Init()
{
    // Drops only this reference: a list shared with another definition keeps its rows.
    static_cast<TColorDefValues &>(*this) = {};
    Entries.reset();
    OwnsEntries = 0;
}

void TColorDef::Clear()
{
    // Empties the list itself, so definitions borrowing it see no rows either.
    if (OwnsEntries && Entries)
        Entries->clear();
    Entries.reset();
    OwnsEntries = 0;
}

void TWoodColors::Reset()
{
    Mode = 0;
    TwoColors = 0;
    Inside.Init();
    Outside.Init();
    Description = TFixedText<256>();
}

void TWoodColors::Clear()
{
    // Must come before Reset, whose Init would drop owned entries without emptying them.
    Inside.Clear();
    Outside.Clear();
    Reset();
}

TWoodColors &TWoodColors::Assign(TWoodColors &destination, const TWoodColors &source)
{
    if (&destination == &source)
        return destination;
    destination.Mode = source.Mode;
    destination.TwoColors = source.TwoColors;
    TColorDef::Assign(destination.Inside, source.Inside);
    TColorDef::Assign(destination.Outside, source.Outside);
    destination.Description = source.Description;
    return destination;
}

bool TWoodColors::Equals(const TWoodColors &a, const TWoodColors &b)
{
    return a.Mode == b.Mode && a.TwoColors == b.TwoColors && TColorDef::Equals(a.Inside, b.Inside) &&
           TColorDef::Equals(a.Outside, b.Outside) && a.Description == b.Description;
}
