#pragma once
#include "designer/model/OwnedList.h"

#include <QList>
#include <cstdint>
#include <memory>

class TForm2;
class TMainFrame;

// The constructions a design window shows. A position window's block manager owns them; a block
// window's only refers to the constructions of its component positions.
class TBlockManager {
public:
    explicit TBlockManager(TForm2 *owner);
    // Destroys the constructions it owns.
    ~TBlockManager();
    TBlockManager(const TBlockManager &) = delete;
    TBlockManager &operator=(const TBlockManager &) = delete;

    // The constructions in insertion order; entry 0 is the window's first.
    const QList<TMainFrame *> &Frames() const { return m_frames; }
    // Appends a construction of the window's own position.
    void AddFrame(std::unique_ptr<TMainFrame> frame);
    // Appends a construction of another position's window (a block window).
    void LinkFrame(TMainFrame *frame);
    // Forgets a construction that is being destroyed.
    void ForgetFrame(TMainFrame *frame);

    TForm2 *Owner;
    double Scale = 2.5;      // millimetres per drawing unit of the block
    int32_t ChangeFlags = 0; // what the position save must write: bit 1 the whole position

private:
    QList<TMainFrame *> m_frames;
    TOwnedList<TMainFrame> m_owned;
};
