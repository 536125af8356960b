/*
 * Gives a glass filling its value semantics, its total thickness and two byte layouts. Both
 * layouts share one block for layers and bead, so a change to that block's order or width alters
 * both stored forms at once. Each reader must take the fields in exactly the order its writer puts
 * them, because nothing in the bytes names a field.
 */
#include "designer/core/GlassDescr.h"

#include <algorithm>

namespace {
using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;

// The layers and bead, which both stored forms keep in the same order.
void writeLayers(const TGlassDescr &d, BinaryWriter &out)
{
    // Fourteen 32-bit values, 56 bytes in all: the stream form comes to 1 + 8 + 56 + 16 = 81
    // bytes, the compact form to 1 + 4 + 56 + 1 = 62.
    for (int32_t v : d.GlsTp)
        out.i32(v);
    for (int32_t v : d.GlsSz)
        out.i32(v);
    for (int32_t v : d.FlrTp)
        out.i32(v);
    for (int32_t v : d.FlrSz)
        out.i32(v);
    out.i32(d.PckTp);
    out.i32(d.IdShtpRes);
    out.i32(d.IdShtp);
    out.i32(d.IdShtpClr);
}

void readLayers(TGlassDescr &d, BinaryReader &in)
{
    for (int32_t &v : d.GlsTp)
        v = in.i32();
    for (int32_t &v : d.GlsSz)
        v = in.i32();
    for (int32_t &v : d.FlrTp)
        v = in.i32();
    for (int32_t &v : d.FlrSz)
        v = in.i32();
    d.PckTp = in.i32();
    d.IdShtpRes = in.i32();
    d.IdShtp = in.i32();
    d.IdShtpClr = in.i32();
}
} // namespace

void TGlassDescr::Clear()
{
    *this = TGlassDescr();
}

TGlassDescr &TGlassDescr::Assign(const TGlassDescr &source)
{
    *this = source;
    return *this;
}

bool TGlassDescr::Equals(const TGlassDescr &a, const TGlassDescr &b)
{
    return a.IdProv == b.IdProv && std::equal(a.GlsTp, a.GlsTp + 3, b.GlsTp)
        && std::equal(a.GlsSz, a.GlsSz + 3, b.GlsSz) && std::equal(a.FlrTp, a.FlrTp + 2, b.FlrTp)
        && std::equal(a.FlrSz, a.FlrSz + 2, b.FlrSz) && a.PckTp == b.PckTp && a.IdShtpRes == b.IdShtpRes
        && a.IdShtp == b.IdShtp && a.IdShtpClr == b.IdShtpClr && a.Comment == b.Comment;
}

int32_t TGlassDescr::GetThickness() const
{
    // A pack type beyond two chambers is invalid; only the layers the record has are summed.
    const int32_t spacers = std::min(PckTp, 2);
    // For pack types -2 and -1 `spacers` is negative, so the spacer loop does not run and one pane
    // counts; type 1 with 4, 16 and 4 gives 24.
    const int32_t panes = PckTp < 0 ? 1 : spacers + 1;
    int64_t total = 0; // stored sizes are any int32; their sum must not wrap
    // Tracked apart from the sum, since layers of -4, 24 and 4 would add up to a plausible 24.
    bool negative = false;
    for (int32_t i = 0; i < panes; ++i) {
        total += GlsSz[i];
        negative = negative || GlsSz[i] < 0;
    }
    for (int32_t i = 0; i < spacers; ++i) {
        total += FlrSz[i];
        negative = negative || FlrSz[i] < 0;
    }
    return negative || total > MaxThickness ? 0 : static_cast<int32_t>(total);
}

int32_t GetThickness(const TGlassDescr *descr)
{
    return descr ? descr->GetThickness() : 0;
}

void TGlassDescr::WriteStream(BinaryWriter &out) const
{
    out.u8(IsSet);
    out.i32(IdGlass);
    out.i32(IdProv);
    writeLayers(*this, out);
    out.f64(CostZkup);
    out.f64(CostProd);
}

TGlassDescr TGlassDescr::ReadStream(BinaryReader &in)
{
    TGlassDescr d;
    d.IsSet = in.u8();
    d.IdGlass = in.i32();
    d.IdProv = in.i32();
    readLayers(d, in);
    d.CostZkup = in.f64();
    d.CostProd = in.f64();
    return d;
}

void TGlassDescr::WriteCompact(BinaryWriter &out) const
{
    out.u8(IsSet);
    out.i32(IdProv);
    writeLayers(*this, out);
    out.u8(ProvSet);
}

TGlassDescr TGlassDescr::ReadCompact(BinaryReader &in)
{
    // What the compact form leaves out keeps its initial value: no unit id, zero costs, an empty
    // comment.
    TGlassDescr d;
    d.IsSet = in.u8();
    d.IdProv = in.i32();
    readLayers(d, in);
    d.ProvSet = in.u8();
    return d;
}

void InitDescrFromSaved(TGlassDescr &descr, vh::bin::BinaryReader &block)
{
    descr = TGlassDescr::ReadCompact(block);
}
