#include "designer/core/WoodColors.h"

TColorDef &TColorDef::operator=(const TColorDef &source)
{
    if (this == &source)
        return *this;
    // Copied before this definition lets go of its own, which the source may be borrowing.
    std::shared_ptr<std::vector<TColorCostEntry>> copy;
    if (source.Entries && !source.Entries->empty())
        copy = std::make_shared<std::vector<TColorCostEntry>>(*source.Entries);
    Clear();
    static_cast<TColorDefValues &>(*this) = source;
    Entries = copy;
    OwnsEntries = copy ? 1 : 0;
    return *this;
}

void TColorDef::Init()
{
    static_cast<TColorDefValues &>(*this) = {};
    Entries.reset();
    OwnsEntries = 0;
}

void TColorDef::Clear()
{
    if (OwnsEntries && Entries)
        Entries->clear();
    Entries.reset();
    OwnsEntries = 0;
}

void TWoodColors::Reset()
{
    Mode = 0;
    SameBothSides = 0;
    Inside.Init();
    Outside.Init();
    Description.clear();
}

void TWoodColors::Clear()
{
    Inside.Clear();
    Outside.Clear();
    Reset();
}
