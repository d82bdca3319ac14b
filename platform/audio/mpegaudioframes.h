#pragma once

#include <QtGlobal>

#include <cstdint>

class QIODevice;

// MPEG audio (layers I to III of MPEG-1, 2 and 2.5) read from its frame
// headers alone, without decoding. Every function takes the stream's sample
// rate: a header of another rate is taken for a stray sync word.

// Bytes of the frame whose header starts data; 0 when data does not start
// with such a header, -1 for a free-format frame, whose size the header does
// not give.
int MpegFrameBytes(const uint8_t *data, qint64 available, int rate);

// True when data holds exactly one whole frame (or a free-format one).
bool IsMpegAudioFrame(const uint8_t *data, qint64 size, int rate);

// Where in data the first run of frames starts, each header right where the
// one before says its frame ends; -1 when there is none.
qint64 FindMpegFrameRun(const uint8_t *data, qint64 size, int rate);

// Samples per channel in the whole frames of file from byte start on, hopping from header
// to header; damage within the stream is stepped over, and the count ends
// where no more frames follow (a tag, other bytes appended, the end of a cut
// file). -1 when it cannot tell: no frame at all, or free-format frames.
qint64 CountMpegAudioSamples(QIODevice &file, qint64 start, int rate);
