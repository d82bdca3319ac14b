#pragma once

class QIODevice;

// True when the last page of the Ogg file belongs to another logical stream
// than its first: the file is chained (links played one after the other,
// each with its own serial number, as Ogg asks) or carries several streams.
// Its length as the demuxer reads it, from the last page's granule position,
// then covers the last link only.
bool OggEndsInAnotherStream(QIODevice &file);
