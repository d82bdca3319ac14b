#pragma once

#include "platform/audio/bass.h"

// When the device was first handed samples of the stream (steady clock, in
// nanoseconds since its epoch); 0 before that or for an unknown handle. For
// measuring how fast a preview starts.
qint64 AudioStreamFirstSampleNs(DWORD handle);
