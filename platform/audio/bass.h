#pragma once

// The audio library calls the program makes, with the names, handles, error
// codes and results of BASS 2.4 and its add-ons. Files are opened and decoded
// with the FFmpeg libraries (loaded when the first file is opened) and played
// on the desktop's default output device through Qt Multimedia, on the
// library's own thread.
//
// Lengths and positions in bytes (BASS_POS_BYTE) count the stream's own
// decoded format as BASS delivers it by default: 16-bit PCM at the file's own
// sample rate and channel count, so one second is freq * chans * 2 bytes,
// whatever rate and channel count the device plays at.
//
// Every call sets the calling thread's error code (BASS_ErrorGetCode):
// BASS_OK on success. Streams can only be created after BASS_Init, and the
// generic BASS_StreamCreateFile opens AAC/MP4, AC-3, WMA and FLAC only once
// their plug-in is loaded; BASS_FLAC_ and BASS_WMA_StreamCreateFile open their
// own format without one.

#include "platform/wintypes.h"

#include <cstdint>

using QWORD = quint64;
using HSTREAM = DWORD;
using HCHANNEL = DWORD;
using HPLUGIN = DWORD;

#define BASSVERSION 0x204

#define BASS_OK 0
#define BASS_ERROR_MEM 1
#define BASS_ERROR_FILEOPEN 2
#define BASS_ERROR_DRIVER 3
#define BASS_ERROR_HANDLE 5
#define BASS_ERROR_FORMAT 6
#define BASS_ERROR_POSITION 7
#define BASS_ERROR_INIT 8
#define BASS_ERROR_START 9
#define BASS_ERROR_ALREADY 14
#define BASS_ERROR_NOTAUDIO 17
#define BASS_ERROR_ILLTYPE 19
#define BASS_ERROR_ILLPARAM 20
#define BASS_ERROR_NO3D 21
#define BASS_ERROR_DEVICE 23
#define BASS_ERROR_NOPLAY 24
#define BASS_ERROR_NOTAVAIL 37
#define BASS_ERROR_FILEFORM 41
#define BASS_ERROR_CODEC 44
#define BASS_ERROR_UNKNOWN -1

#define BASS_POS_BYTE 0
#define BASS_ATTRIB_VOL 2

#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_STALLED 2
#define BASS_ACTIVE_PAUSED 3

#define BASS_CTYPE_STREAM 0x10000
#define BASS_CTYPE_STREAM_OGG 0x10002
#define BASS_CTYPE_STREAM_MP1 0x10003
#define BASS_CTYPE_STREAM_MP2 0x10004
#define BASS_CTYPE_STREAM_MP3 0x10005
#define BASS_CTYPE_STREAM_AIFF 0x10006
#define BASS_CTYPE_STREAM_CD 0x10200
#define BASS_CTYPE_STREAM_WMA 0x10300
#define BASS_CTYPE_STREAM_FLAC 0x10900
#define BASS_CTYPE_STREAM_FLAC_OGG 0x10901
#define BASS_CTYPE_STREAM_AAC 0x10b00
#define BASS_CTYPE_STREAM_MP4 0x10b01
#define BASS_CTYPE_STREAM_ALAC 0x10e00
#define BASS_CTYPE_STREAM_AC3 0x11000
#define BASS_CTYPE_STREAM_WAV_PCM 0x50001
#define BASS_CTYPE_STREAM_WAV_FLOAT 0x50003

// Channel information as BASS publishes it. filename points into the
// stream and is valid while the stream lives.
struct BASS_CHANNELINFO
{
    DWORD freq;
    DWORD chans;
    DWORD flags;
    DWORD ctype;
    DWORD origres;
    HPLUGIN plugin;
    DWORD sample;
    const char *filename;
};

DWORD BASS_GetVersion();
int BASS_ErrorGetCode();
// device -1 (or 1) is the default output device; win and dsguid are unused.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void *win, const void *dsguid);
BOOL BASS_Free();
// "bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll" load when the
// FFmpeg decoders they stand for exist; "basscd.dll" never does here.
HPLUGIN BASS_PluginLoad(const char *file, DWORD flags);

// file is a NUL-terminated path in the local 8-bit encoding; mem must be
// FALSE, offset and length 0 (the whole file).
HSTREAM BASS_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags);
HSTREAM BASS_FLAC_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags);
HSTREAM BASS_WMA_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags);
// CD audio tracks are devices here, not files: every file is refused with
// BASS_ERROR_FILEOPEN.
HSTREAM BASS_CD_StreamCreateFile(const char *file, DWORD flags);
BOOL BASS_StreamFree(HSTREAM handle);

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO *info);
// All 64 bits set ((QWORD)-1) on failure.
QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode);
QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode);
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode);
double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos);
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value);
// restart FALSE: a paused channel goes on, a stopped one plays from its
// position, one that played to its end starts again at the beginning.
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelPause(DWORD handle);
BOOL BASS_ChannelStop(DWORD handle);
DWORD BASS_ChannelIsActive(DWORD handle);
