#pragma once

// The encoded time, in seconds, of an encoder progress line: the text after
// the first " time=" read as hours:minutes:seconds (hours and minutes two
// characters at most; a field that cannot be read counts 0). 0 when the line
// holds no time.
double ParseEncoderTime(const char *line);
