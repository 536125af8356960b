#pragma once
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <cstdint>

// Reads frame records of one stored version. Every count is checked against the bytes left
// before anything is allocated; a short or impossible input throws vh::bin::FormatError.
// Bar serial numbers run across every record read through one reader.
class FrameReader {
public:
    FrameReader(vh::bin::BinaryReader &in, int version);

    // The stored record versions; block kinds 0 to 9 and position-list kinds name them.
    static bool isRecordVersion(int version);
    // Bytes of the smallest record of `version` (texts empty, no bars, planes or sashes).
    static int minRecordSize(int version);

    void read(TSaveFrame &frame) { readFrame(frame, 0); }
    int version() const { return m_version; }

private:
    void readFrame(TSaveFrame &frame, int depth);
    void readHeader(TSaveFrame &frame);
    void readBar(TSaveImpost &bar);
    void readPlanes(std::vector<TSavePlane> &planes);
    void readShpros(std::vector<TSaveShpros> &sets);
    void readSashes(TSaveFrame &frame, int depth);
    void numberBar(TSaveImpost &bar);
    void repairJoints(TSaveImpost &bar) const;
    int32_t readCount(int minSize);
    std::vector<int32_t> readIndexes();
    QString readText();
    QByteArray readBlob();
    TGeoPoint readPoint();
    int minBarSize() const;
    int vertexSize() const;

    vh::bin::BinaryReader &m_in;
    int m_version;
    int32_t m_serial = 0;
};
