#pragma once
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/binary/BinaryIO.h"

#include <QByteArray>

// The design stream of a glazed 1200 x 1400 frame with a mullion and a turn sash in each of its
// two openings, as a position stores it; its fake reference data stay the global modules while
// the fixture lives, as the loaded designer's do.
struct StoredConstruction {
    ReferenceConstruction Reference{1200, 1400, {600}, false};
    QByteArray Stream;

    StoredConstruction()
    {
        Reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L'); // every bar's profile, known by id
        const TSaveFrame saved = Reference.Frame->SaveToSvFrame();
        vh::bin::BinaryWriter out(&Stream);
        WriteSvFrameBlock(std::span(&saved, 1), out);
    }
};
