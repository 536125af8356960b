#pragma once
// The automation drawing call: a stored construction drawn into a bitmap as the parameter
// document asks, with an export document on request. Nothing is written to the database.
#include <QByteArray>
#include <cstdint>

// Result codes beside those of the parameter document.
enum TDrawFrameCode : int32_t {
    DrawFrameDone = 0,
    DrawFrameFailed = 1,    // building, drawing or exporting threw or could not go on
    DrawFrameBadStream = 2, // the design stream is refused
    DrawFrameNotFound = 3,  // the sash, opening or bar asked for does not exist
};

// frameData: one position's design stream; inData: the parameter document. pictData receives the
// picture as a 24-bit BMP unless the document or the stream is refused; outData the export
// document when the mode and OutMode ask for one, else it stays as given.
int32_t DrawFrame(const QByteArray &frameData, QByteArray &pictData, const QByteArray &inData, QByteArray &outData);
