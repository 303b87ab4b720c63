// Music and sound effects, in the shape of the performance, loader, audio
// path, segment and segment-state objects the game's sound code drives.
// Objects are reference counted; the last Release frees one.
#pragma once
#include <cstdint>

#include "platform/result.h"

typedef int32_t MUSIC_TIME;      // music ticks, 768 to a quarter note
typedef int64_t REFERENCE_TIME;  // 100 ns units
typedef wchar_t WCHAR;

constexpr uint32_t DMUS_SEGF_SECONDARY = 0x80;
constexpr uint32_t DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFFu;
constexpr uint32_t DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
constexpr uint32_t DMUS_APATH_DYNAMIC_STEREO = 8;
constexpr uint32_t DMUS_AUDIOF_ALL = 0x3F;
constexpr uint32_t CLSCTX_INPROC = 0x3;
constexpr uint32_t DMUS_SEG_ALLTRACKS = 0x80000000u;

extern const GUID CLSID_DirectMusicPerformance;
extern const GUID CLSID_DirectMusicLoader;
extern const GUID CLSID_DirectMusicSegment;
extern const GUID IID_IDirectMusicPerformance8;
extern const GUID IID_IDirectMusicLoader8;
extern const GUID IID_IDirectMusicSegment8;
extern const GUID IID_IDirectMusicSegmentState;
extern const GUID IID_IDirectMusicSegmentState8;
extern const GUID GUID_DirectMusicAllTypes;
extern const GUID GUID_StandardMIDIFile;

struct IDirectMusicPerformance8;

// What a sound file held once loaded.
enum SegmentSource : int32_t { SegmentMidi = 1, SegmentWave = 2 };

constexpr int kSegmentPathLength = 512;

struct IDirectMusicSegment8 {
  int32_t refs;
  int32_t source;  // SegmentSource
  char path[kSegmentPathLength];
  MUSIC_TIME startPoint;
  MUSIC_TIME loopStart, loopEnd;
  uint32_t repeats;
  bool standardMidi;
  bool downloaded;
  int32_t mixerHandle;  // the mixer's copy of the sound, -1 for none; heard once downloaded

  uint32_t AddRef();
  uint32_t Release();
  HRESULT SetStartPoint(MUSIC_TIME start);
  HRESULT SetLoopPoints(MUSIC_TIME start, MUSIC_TIME end);
  HRESULT SetRepeats(uint32_t repeats);
  HRESULT SetParam(const GUID& type, uint32_t group, uint32_t index, MUSIC_TIME time, void* data);
  HRESULT Download(IDirectMusicPerformance8* performance);
  HRESULT Unload(IDirectMusicPerformance8* performance);
};

// One start of a segment.
struct IDirectMusicSegmentState8 {
  int32_t refs;
  IDirectMusicSegment8* segment;
  uint32_t serial;  // which start this is, counting from 1

  HRESULT QueryInterface(const GUID& iid, void** out);
  uint32_t AddRef();
  uint32_t Release();
};
typedef IDirectMusicSegmentState8 IDirectMusicSegmentState;

struct IDirectMusicAudioPath {
  int32_t refs;
  uint32_t type;
  uint32_t AddRef();
  uint32_t Release();
};

struct IDirectMusicPerformance8 {
  int32_t refs;
  bool audioReady;

  uint32_t AddRef();
  uint32_t Release();
  HRESULT InitAudio(void* music, void* sound, void* window, uint32_t defaultPathType,
                    uint32_t channels, uint32_t flags, void* params);
  HRESULT GetDefaultAudioPath(IDirectMusicAudioPath** path);
  HRESULT CreateStandardAudioPath(uint32_t type, uint32_t channels, int32_t activate,
                                  IDirectMusicAudioPath** path);
  // Starts a segment: flags 0 makes it the primary segment (in place of the
  // one playing), DMUS_SEGF_SECONDARY plays it on top.
  HRESULT PlaySegmentEx(IDirectMusicSegment8* source, const WCHAR* name, void* transition,
                        uint32_t flags, REFERENCE_TIME startTime,
                        IDirectMusicSegmentState** state, void* from,
                        IDirectMusicAudioPath* audioPath);
  // Stops every playing start of the segment.
  HRESULT StopEx(IDirectMusicSegment8* object, REFERENCE_TIME stopTime, uint32_t flags);
  HRESULT Stop(void* segment, void* state, MUSIC_TIME time, uint32_t flags);
  HRESULT CloseDown();
};

struct IDirectMusicLoader8 {
  int32_t refs;
  char searchDirectory[kSegmentPathLength];

  uint32_t AddRef();
  uint32_t Release();
  HRESULT SetSearchDirectory(const GUID& type, const WCHAR* path, int32_t clear);
  HRESULT LoadObjectFromFile(const GUID& clsid, const GUID& iid, const WCHAR* fileName,
                             void** out);
};

// The working folder in the system's code page: its length without the terminating
// zero, or, when it does not fit in `size` characters, the size it needs; 0 on failure.
uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer);

constexpr uint32_t CP_ACP = 0;
// Text in the system's code page to wide characters. `length` -1: up to and with the
// terminating zero. Returns the characters written, 0 when they do not fit.
int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* text, int32_t length,
                            WCHAR* wide, int32_t size);

HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT CoCreateInstance(const GUID& clsid, void* outer, uint32_t context, const GUID& iid,
                         void** out);

// ---- What a test can see of the performance ----------------------------------

// One start that is still sounding.
struct PlayingSound {
  IDirectMusicSegment8* segment;
  bool secondary;
  uint32_t serial;
};
constexpr int kMaxPlayingSounds = 64;

// The starts still sounding, oldest first; the oldest is dropped when full.
int PlayingSoundCount();
const PlayingSound* PlayingSoundAt(int i);
// How many segment states are alive (not yet released to zero).
int LiveSegmentStates();
// A stand-in segment as the loader would make it, for tests that fill slots by hand.
IDirectMusicSegment8* CreateTestSegment(int32_t source);
