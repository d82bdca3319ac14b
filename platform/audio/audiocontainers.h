#pragma once

// The containers an audio file may be read as (FFmpeg demuxer names; each
// entry matches any part of a demuxer's comma-separated name). Playlists and
// concat scripts are left out: read as audio, they would open the other
// files they list.
inline constexpr const char kAudioContainerWhitelist[] = "mp3,wav,ogg,flac,mov,aiff,aac,asf,matroska";
