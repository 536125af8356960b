#pragma once
#include "designer/data/VHHash.h"

#include <QString>
#include <cstdint>
#include <memory>

// The reference data module's cache of glass-unit descriptions: the short and the full text of
// each distinct unit. Key: the pack type and the layers it uses (one pane for a sandwich panel,
// pack type + 1 panes and pack type spacers otherwise); entries not in use take no part.
struct TGlHashElem {
    int32_t PckTp = 0;
    int32_t GlsSz[3] = {};
    int32_t GlsTp[3] = {};
    int32_t FlrSz[2] = {};
    int32_t FlrTp[2] = {};
    QString ShortText; // at most 255 characters each
    QString FullText;
};

using TGlHash = VHHash::THash<TGlHashElem>;

// Panes and spacers of a pack type that form the key.
int32_t GlassPanesInUse(int32_t packType);
int32_t GlassSpacersInUse(int32_t packType);

// A new empty table of 256 buckets.
std::unique_ptr<TGlHash> NewGlHash();

// The global table; none until the main window creates it.
extern TGlHash *GlHash;
