/*
 * Offers DirectMusic's performance, loader and segment objects on top of the mixer. The loader
 * reads a file into a mixer sound and wraps it in a segment; once downloaded, the segment is
 * started by PlaySegmentEx, which posts a request carrying a fresh serial. The `playing` list
 * holds the main thread's view of those starts and is trimmed by the serials the mixer hands back.
 * Objects live in static storage and are counted by `refs`, so a released slot is used again. The
 * working folder, text conversion and COM entry points are here too.
 */
#include "platform/music.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/midi_file.h"
#include "platform/mixer.h"

// These serve as keys: they are compared whole, and no code here looks at their parts.
const GUID CLSID_DirectMusicPerformance = {0xD2AC2881, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const GUID CLSID_DirectMusicLoader = {0xD2AC2892, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const GUID CLSID_DirectMusicSegment = {0xD2AC2882, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const GUID IID_IDirectMusicPerformance8 = {0x679C4137, 0xC62E, 0x4147, {0xB2, 0xB4, 0x9D, 0x56, 0x9A, 0xCB, 0x25, 0x4C}};
const GUID IID_IDirectMusicLoader8 = {0x19E7C08C, 0x0A44, 0x4E6A, {0xA1, 0x16, 0x59, 0x5A, 0x7C, 0xD5, 0xDE, 0x8C}};
const GUID IID_IDirectMusicSegment8 = {0xC6784488, 0x41A3, 0x418F, {0xAA, 0x15, 0xB3, 0x50, 0x93, 0xBA, 0x42, 0xD4}};
const GUID IID_IDirectMusicSegmentState = {0xA3AFDCC7, 0xD3EE, 0x11D1, {0xBC, 0x8D, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEB}};
const GUID IID_IDirectMusicSegmentState8 = {0xA50E4730, 0x0AE4, 0x48A7, {0x98, 0x39, 0xBC, 0x04, 0xBF, 0xE0, 0x77, 0x72}};
const GUID GUID_DirectMusicAllTypes = {0xD2AC2893, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const GUID GUID_StandardMIDIFile = {0x06621075, 0xE92E, 0x11D1, {0xA8, 0xC5, 0x00, 0xC0, 0x4F, 0xA3, 0x72, 0x6E}};

// ---- Fixed pools: a slot is free while its reference count is 0 ------------

constexpr int kSegmentPool = 32;
// Each start takes a state, and a caller that asks for it holds the slot until its Release. With
// the pool used up, PlaySegmentEx fails with E_OUTOFMEMORY.
constexpr int kStatePool = 256;
constexpr int kPathPool = 8;

static IDirectMusicSegment8 segmentPool[kSegmentPool];
static IDirectMusicSegmentState8 statePool[kStatePool];
static IDirectMusicAudioPath pathPool[kPathPool];
static IDirectMusicPerformance8 thePerformance;
static IDirectMusicLoader8 theLoader;

// Kept without gaps and oldest first. The entries point to segments without counting as
// references.
static PlayingSound playing[kMaxPlayingSounds];
static int playingCount = 0;
// The number that ties a state, its entry in `playing` and the mixer's start together.
static uint32_t nextSerial = 1;

// Hands out a slot set back to its defaults with one reference, the caller's; nullptr when the
// pool is full.
static IDirectMusicSegment8* NewSegment() {
  for (auto& s : segmentPool) {
    if (s.refs == 0) {
      s = IDirectMusicSegment8{};
      s.refs = 1;
      // 0 is a valid place in the mixer's table, so having no sound needs -1.
      s.mixerHandle = -1;
      return &s;
    }
  }
  return nullptr;
}

static IDirectMusicSegmentState8* NewState() {
  for (auto& s : statePool) {
    if (s.refs == 0) {
      s = IDirectMusicSegmentState8{};
      s.refs = 1;
      return &s;
    }
  }
  return nullptr;
}

// Closes the gap and keeps the order. Loops that drop entries run downwards for this reason:
// dropping 1 of 0, 1, 2 moves the last entry to 1, and a loop going up would skip it.
static void DropPlaying(int i) {
  for (int j = i; j + 1 < playingCount; ++j) playing[j] = playing[j + 1];
  playingCount -= 1;
}

// Effects and musics that have played out leave the list of starts.
static void CollectFinished() {
  // Fetched in batches of 32 until none is left. A serial whose entry was dropped earlier matches
  // nothing and is passed over.
  uint32_t done[32];
  int n;
  while ((n = TakeFinishedSounds(done, 32)) > 0) {
    for (int k = 0; k < n; ++k) {
      for (int i = playingCount - 1; i >= 0; --i) {
        if (playing[i].serial == done[k]) DropPlaying(i);
      }
    }
  }
}

// A segment can be heard only after Download and with a sound in the mixer; PlaySegmentEx accepts
// the others too, but sends no start for them.
static bool Audible(const IDirectMusicSegment8* segment) {
  return segment->downloaded && segment->mixerHandle >= 0;
}

// ---- Segments ---------------------------------------------------------------

uint32_t IDirectMusicSegment8::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirectMusicSegment8::Release() {
  // A release too many must not take the count below 0, because a slot is free at exactly 0.
  if (refs <= 0) return 0;
  refs -= 1;
  if (refs == 0) {
    // The slot may be handed out again at once, so no entry may go on pointing to it.
    for (int i = playingCount - 1; i >= 0; --i) {
      if (playing[i].segment == this) DropPlaying(i);
    }
    // Also stops the sound if it is playing. A handle of -1 is ignored there.
    FreeMixerSound(mixerHandle);
    mixerHandle = -1;
  }
  return static_cast<uint32_t>(refs);
}

HRESULT IDirectMusicSegment8::SetStartPoint(MUSIC_TIME start) {
  if (start < 0) return E_FAIL;
  startPoint = start;
  return S_OK;
}


HRESULT IDirectMusicSegment8::SetLoopPoints(MUSIC_TIME start, MUSIC_TIME end) {
  // An end of 0 stands for the song's end and passes with any start from 0 up: (768, 0) is
  // accepted, (768, 384) is refused. An end equal to the start passes as well.
  if (platformFaults.loopPoints || start < 0 || (end != 0 && end < start)) return E_FAIL;
  loopStart = start;
  loopEnd = end;
  return S_OK;
}

HRESULT IDirectMusicSegment8::SetRepeats(uint32_t count) {
  if (platformFaults.repeats) return E_FAIL;
  repeats = count;
  return S_OK;
}

HRESULT IDirectMusicSegment8::SetParam(const GUID& type, uint32_t, uint32_t, MUSIC_TIME, void*) {
  if (type == GUID_StandardMIDIFile) {
    standardMidi = true;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT IDirectMusicSegment8::Download(IDirectMusicPerformance8* performance) {
  if (performance == nullptr) return E_POINTER;
  downloaded = true;
  // Without a soundfont the music still runs, unheard.
  if (source == SegmentMidi && mixerHandle >= 0) LoadInstruments();
  return S_OK;
}

HRESULT IDirectMusicSegment8::Unload(IDirectMusicPerformance8* performance) {
  if (performance == nullptr) return E_POINTER;
  downloaded = false;
  if (mixerHandle >= 0) QueueSoundStop(mixerHandle);
  return S_OK;
}

// ---- Segment states ---------------------------------------------------------

HRESULT IDirectMusicSegmentState8::QueryInterface(const GUID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  // Both ids lead to the same object, so asking for either one just adds a reference.
  if (iid != IID_IDirectMusicSegmentState8 && iid != IID_IDirectMusicSegmentState) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *out = this;
  return S_OK;
}

uint32_t IDirectMusicSegmentState8::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirectMusicSegmentState8::Release() {
  if (refs <= 0) return 0;
  refs -= 1;
  // Letting go of a state does not stop its sound; the slot merely forgets the segment and becomes
  // free.
  if (refs == 0) segment = nullptr;
  return static_cast<uint32_t>(refs);
}

// ---- Audio paths ------------------------------------------------------------

uint32_t IDirectMusicAudioPath::AddRef() { return static_cast<uint32_t>(++refs); }
uint32_t IDirectMusicAudioPath::Release() {
  if (refs > 0) refs -= 1;
  return static_cast<uint32_t>(refs);
}

// A path carries a type and a reference count and nothing else; PlaySegmentEx pays no heed to the
// path it is given.
static IDirectMusicAudioPath* NewPath(uint32_t type) {
  for (auto& p : pathPool) {
    if (p.refs == 0) {
      p.refs = 1;
      p.type = type;
      return &p;
    }
  }
  return nullptr;
}

// ---- The performance --------------------------------------------------------

uint32_t IDirectMusicPerformance8::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirectMusicPerformance8::Release() {
  if (refs > 0) refs -= 1;
  // Reached again by a release at 0, which does no harm since CloseMixer returns at once when the
  // mixer is closed.
  if (refs == 0) {
    audioReady = false;
    playingCount = 0;
    CloseMixer();
  }
  return static_cast<uint32_t>(refs);
}

HRESULT IDirectMusicPerformance8::InitAudio(void*, void*, void*, uint32_t, uint32_t, uint32_t,
                                            void*) {
  if (platformFaults.initAudio) return E_FAIL;
  // Gives no result: without a sound device the mixer is still open, and the game runs on in
  // silence.
  OpenMixer();
  audioReady = true;
  return S_OK;
}

HRESULT IDirectMusicPerformance8::GetDefaultAudioPath(IDirectMusicAudioPath** path) {
  if (path == nullptr) return E_POINTER;
  *path = nullptr;
  // Paths are handed out only between InitAudio and CloseDown or the last Release.
  if (!audioReady || platformFaults.defaultAudioPath) return E_FAIL;
  *path = NewPath(DMUS_APATH_SHARED_STEREOPLUSREVERB);
  return *path ? S_OK : E_OUTOFMEMORY;
}

HRESULT IDirectMusicPerformance8::CreateStandardAudioPath(uint32_t type, uint32_t, int32_t,
                                                          IDirectMusicAudioPath** path) {
  if (path == nullptr) return E_POINTER;
  *path = nullptr;
  if (!audioReady) return E_FAIL;
  *path = NewPath(type);
  return *path ? S_OK : E_OUTOFMEMORY;
}

HRESULT IDirectMusicPerformance8::PlaySegmentEx(IDirectMusicSegment8* source, const WCHAR*, void*,
                                                uint32_t flags, REFERENCE_TIME, IDirectMusicSegmentState** state,
                                                void*, IDirectMusicAudioPath*) {
  if (source == nullptr || source->refs <= 0) return E_POINTER;
  if (platformFaults.playSegment) return E_FAIL;
  // Done first so that starts already played out do not use up room in the list.
  CollectFinished();
  IDirectMusicSegmentState8* made = NewState();
  if (made == nullptr) return E_OUTOFMEMORY;
  // The state adds no reference to the segment; the caller has to keep the segment alive.
  made->segment = source;
  made->serial = nextSerial;

  bool secondary = (flags & DMUS_SEGF_SECONDARY) != 0;
  bool queued;
  if (Audible(source)) {
    // The points and repeats are copied here, so setting them on the segment later changes the
    // next start and not the one running.
    SoundStart how{source->startPoint, source->loopStart, source->loopEnd, source->repeats};
    queued = QueueSoundStart(source->mixerHandle, made->serial, !secondary, how);
  } else {
    // An inaudible primary still silences the primary before it, as an audible one would. An
    // inaudible secondary has nothing to ask of the mixer.
    queued = secondary || QueuePrimaryStop();
  }
  // With the request queue full nothing has changed yet: the state goes back to the pool, and the
  // list and the next serial stay as they were.
  if (!queued) {
    made->Release();
    return E_FAIL;
  }
  nextSerial += 1;
  if (!secondary) {
    // A new primary segment takes the place of the one playing.
    for (int i = playingCount - 1; i >= 0; --i) {
      if (!playing[i].secondary) DropPlaying(i);
    }
  }
  // The list gives up its oldest entry to make room. No stop is sent, so that sound may go on in
  // the mixer.
  if (playingCount == kMaxPlayingSounds) DropPlaying(0);
  playing[playingCount++] = PlayingSound{source, secondary, made->serial};

  // The state's one reference passes to a caller that asked for it; otherwise it is released here,
  // or each start would use up a slot.
  if (state != nullptr) {
    *state = made;
  } else {
    made->Release();
  }
  return S_OK;
}

HRESULT IDirectMusicPerformance8::StopEx(IDirectMusicSegment8* object, REFERENCE_TIME, uint32_t) {
  if (object == nullptr) return E_POINTER;
  // The entries are dropped here because the mixer reports no serial for a sound that is stopped.
  for (int i = playingCount - 1; i >= 0; --i) {
    if (playing[i].segment == object) DropPlaying(i);
  }
  if (object->mixerHandle >= 0) QueueSoundStop(object->mixerHandle);
  return S_OK;
}

HRESULT IDirectMusicPerformance8::Stop(void*, void*, MUSIC_TIME, uint32_t) {
  playingCount = 0;
  QueueStopAll();
  return S_OK;
}

// Closes the output whatever the reference count is. The segments keep their mixer sounds, so they
// can be played after another InitAudio.
HRESULT IDirectMusicPerformance8::CloseDown() {
  playingCount = 0;
  audioReady = false;
  CloseMixer();
  return S_OK;
}

// ---- The loader -------------------------------------------------------------

uint32_t IDirectMusicLoader8::AddRef() { return static_cast<uint32_t>(++refs); }
uint32_t IDirectMusicLoader8::Release() {
  if (refs > 0) refs -= 1;
  return static_cast<uint32_t>(refs);
}

// Wide text to UTF-8; false when it does not fit.
static bool ToUtf8(const WCHAR* in, char* out, int size) {
  int n = 0;
  for (; *in != 0; ++in) {
    uint32_t c = static_cast<uint32_t>(*in);
    char buf[4];
    int len;
    if (c < 0x80) {
      buf[0] = static_cast<char>(c);
      len = 1;
    } else if (c < 0x800) {
      // The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3 A9.
      buf[0] = static_cast<char>(0xC0 | (c >> 6));
      buf[1] = static_cast<char>(0x80 | (c & 0x3F));
      len = 2;
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      buf[0] = static_cast<char>(0xE0 | (c >> 12));
      buf[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buf[2] = static_cast<char>(0x80 | (c & 0x3F));
      len = 3;
    } else {
      buf[0] = static_cast<char>(0xF0 | (c >> 18));
      buf[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      buf[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buf[3] = static_cast<char>(0x80 | (c & 0x3F));
      len = 4;
    }
    // Equality fails too, as one byte is kept for the ending zero: a size of 4 takes three ASCII
    // letters.
    if (n + len >= size) return false;
    std::memcpy(out + n, buf, len);
    n += len;
  }
  out[n] = 0;
  return true;
}

// Reads a MIDI or RIFF PCM file whole and hands it to the mixer; -1 when it is
// neither, is damaged, is no regular file (a pipe, a device, a folder), or the
// mixer has no room.
static int32_t ReadSoundFile(const char* path, int32_t* source) {
  constexpr long kLargestSoundFile = 64L << 20;
  std::FILE* f = OpenRegularFile(path);
  if (f == nullptr) return -1;
  // Stays -1 when the seek fails, and the range check below then refuses the file.
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  // Four bytes are the least that the signature comparisons read; the upper limit is 64 MiB and
  // bounds the allocation.
  if (size < 4 || size > kLargestSoundFile || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return -1;
  }
  uint8_t* bytes = new uint8_t[size];
  bool whole = std::fread(bytes, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  std::fclose(f);
  int32_t sound = -1;
  if (whole && std::memcmp(bytes, "MThd", 4) == 0) {
    MidiSong song;
    if (ReadMidiFile(bytes, static_cast<size_t>(size), &song)) {
      sound = AddMidiSound(song);
      // The mixer's table was full, so the song is still owned here and has to be freed.
      if (sound < 0) FreeMidiSong(&song);
      *source = SegmentMidi;
    }
  } else if (whole && std::memcmp(bytes, "RIFF", 4) == 0) {
    WaveSound wave;
    if (ReadWaveFile(bytes, static_cast<size_t>(size), &wave)) {
      sound = AddWaveSound(wave);
      if (sound < 0) FreeWaveSound(&wave);
      *source = SegmentWave;
    }
  }
  delete[] bytes;
  return sound;
}

HRESULT IDirectMusicLoader8::SetSearchDirectory(const GUID&, const WCHAR* path, int32_t) {
  if (path == nullptr) return E_POINTER;
  if (!ToUtf8(path, searchDirectory, kSegmentPathLength)) return E_FAIL;
  return S_OK;
}

HRESULT IDirectMusicLoader8::LoadObjectFromFile(const GUID& clsid, const GUID& iid,
                                                const WCHAR* fileName, void** out) {
  if (out == nullptr || fileName == nullptr) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_DirectMusicSegment || iid != IID_IDirectMusicSegment8) return E_NOINTERFACE;
  char name[kSegmentPathLength];
  if (!ToUtf8(fileName, name, kSegmentPathLength)) return E_FAIL;
  char full[kSegmentPathLength];
  // An absolute name, or any name while no search folder is set, is used as it stands. Otherwise
  // the two are joined: `bgm` and `a.mid` give `bgm/a.mid`.
  if (name[0] == '/' || searchDirectory[0] == 0) {
    std::snprintf(full, sizeof full, "%s", name);
  } else {
    int n = std::snprintf(full, sizeof full, "%s/%s", searchDirectory, name);
    // snprintf returns the length it needed, so a path cut short is caught here and not opened as
    // some other file.
    if (n < 0 || n >= static_cast<int>(sizeof full)) return E_FAIL;
  }
  int32_t source = 0;
  int32_t sound = ReadSoundFile(full, &source);
  if (sound < 0) return E_FAIL;
  IDirectMusicSegment8* seg = NewSegment();
  if (seg == nullptr) {
    // No segment took the sound over, so its place in the mixer is given back.
    FreeMixerSound(sound);
    return E_OUTOFMEMORY;
  }
  seg->source = source;
  seg->mixerHandle = sound;
  std::snprintf(seg->path, sizeof seg->path, "%s", full);
  *out = seg;
  return S_OK;
}

// ---- Text and the working folder --------------------------------------------

uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer) {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return 0;
  size_t length = std::strlen(cwd);
  // A buffer too small yields the size needed with the ending zero, a success the length without
  // it: for `/home`, size 5 returns 6 and size 6 returns 5.
  if (buffer == nullptr || length + 1 > size) return static_cast<uint32_t>(length + 1);
  std::memcpy(buffer, cwd, length + 1);
  return static_cast<uint32_t>(length);
}

// The system's code page here is UTF-8; a byte that starts no valid sequence stands
// for itself.
int32_t MultiByteToWideChar(uint32_t, uint32_t, const char* text, int32_t length, WCHAR* wide,
                            int32_t size) {
  if (text == nullptr || wide == nullptr) return 0;
  const uint8_t* in = reinterpret_cast<const uint8_t*>(text);
  // A negative length means the text ends at its zero byte; `end` is then null and the bound
  // checks are skipped.
  const uint8_t* end = length < 0 ? nullptr : in + length;
  int32_t n = 0;
  for (;;) {
    if (end != nullptr && in >= end) break;
    uint32_t c = *in;
    // The lead byte tells how many bytes follow. Bytes from 0x80 to 0xBF cannot lead and get 0, so
    // they stand alone.
    int more = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0xF8) more = 0;
    uint32_t code = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
    int k = 1;
    for (; k <= more; ++k) {
      // The ending zero is no continuation byte either, so a sequence cut off by it stops here and
      // the reading does not run past the text.
      if ((end != nullptr && in + k >= end) || (in[k] & 0xC0) != 0x80) break;
      // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (in[k] & 0x3F);
    }
    if (k <= more) {
      // A broken sequence gives its first byte alone, and the next one is read afresh: C3 41
      // becomes 00C3 0041.
      code = c;
      k = 1;
    }
    if (n >= size) return 0;
    wide[n++] = static_cast<WCHAR>(code);
    in += k;
    // For zero-ended text the zero is stored and counted, so `ab` returns 3. With a length of 2 it
    // returns 2 and writes no zero.
    if (c == 0 && end == nullptr) return n;
  }
  return n;
}

// ---- COM --------------------------------------------------------------------

HRESULT CoInitialize(void*) { return S_OK; }
void CoUninitialize() {}

HRESULT CoCreateInstance(const GUID& clsid, void*, uint32_t, const GUID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (clsid == CLSID_DirectMusicPerformance && iid == IID_IDirectMusicPerformance8) {
    // There is one performance, so a second request fails until the first is fully released. The
    // assignment after this clears what the last use left behind.
    if (platformFaults.createPerformance || thePerformance.refs > 0) return E_FAIL;
    thePerformance = IDirectMusicPerformance8{};
    thePerformance.refs = 1;
    *out = &thePerformance;
    return S_OK;
  }
  if (clsid == CLSID_DirectMusicLoader && iid == IID_IDirectMusicLoader8) {
    if (platformFaults.createLoader || theLoader.refs > 0) return E_FAIL;
    theLoader = IDirectMusicLoader8{};
    theLoader.refs = 1;
    *out = &theLoader;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// ---- For tests --------------------------------------------------------------

int PlayingSoundCount() {
  // Takes in the mixer's reports first, so sounds that have played out are not counted.
  CollectFinished();
  return playingCount;
}

// The pointer goes into the list itself, where the next drop may move another entry into its
// place.
const PlayingSound* PlayingSoundAt(int i) {
  if (i < 0 || i >= playingCount) return nullptr;
  return &playing[i];
}

int LiveSegmentStates() {
  int n = 0;
  for (auto& s : statePool) {
    if (s.refs > 0) n += 1;
  }
  return n;
}

// The segment has no mixer sound, so playing it goes through the list and the states without a
// start reaching the mixer.
IDirectMusicSegment8* CreateTestSegment(int32_t source) {
  IDirectMusicSegment8* seg = NewSegment();
  if (seg != nullptr) seg->source = source;
  return seg;
}
