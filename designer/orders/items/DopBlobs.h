#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/model/opening/GlassCopy.h"

#include <QByteArray>
#include <optional>

// The stored forms of an additional item's glass unit: GLS_DESC, the descriptor's stream form
// followed by its Trans (85 bytes), and SH_DESC, the glazing-bar head (25 bytes: system,
// profile, third id, material letter, total length, connector count) followed by the connector
// ids. Both hold values only, never an address.

inline constexpr int GlassDescBlobSize = TGlassDescr::StreamSize + 4;
inline constexpr int ShprDescHeadSize = 25;

QByteArray GlassDescBlob(const TGlassDescr &glass);
// None for a blob shorter than the 85 bytes; bytes after them are ignored.
std::optional<TGlassDescr> ReadGlassDescBlob(const QByteArray &blob);

QByteArray ShprDescBlob(const TShprDescr &muntins);
// None for a blob shorter than the head, or whose connector count is negative or more than the
// blob holds.
std::optional<TShprDescr> ReadShprDescBlob(const QByteArray &blob);
