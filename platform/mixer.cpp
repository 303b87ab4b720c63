/*
 * Mixes one music and a set of wave effects into 16-bit stereo, with FluidSynth turning the
 * music's MIDI events into sound. The main thread posts starts and stops to one ring; RenderMix
 * takes them up, changes the voices and returns the serials of played-out starts through a second
 * ring. The main thread changes the voices, the music and the synthesizer only with the device
 * locked, closed or not yet open. OpenMixer comes before LoadInstruments, and a sound is added to
 * the table before a start names its slot.
 */
#include "platform/mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

enum SoundKind : int32_t { SoundFree = 0, SoundOfMidi = 1, SoundOfWave = 2 };

// A slot owns the buffers of the form named by `kind`. The other form is stored with a null
// pointer and zero counts, since FreeMixerSound hands both to their free functions.
struct MixerSound {
  int32_t kind;
  MidiSong song;
  WaveSound wave;
};

enum CommandKind : int32_t { CommandStart, CommandStop, CommandStopPrimary, CommandStopAll };

// `sound` is -1 in the two stops that name no sound, and `serial` counts only in a start.
struct Command {
  int32_t kind;
  int32_t sound;
  uint32_t serial;
  bool primary;
  SoundStart how;
};

// One writer, one reader, no lock: the writer fills a slot before it moves `head` on.
template <typename T, uint32_t N>
struct Ring {
  T items[N];
  // Both are running counts, and a slot is the count modulo N. With N = 256, head 260 and tail 5
  // mean 255 items waiting, so one more fits, in slot 4. The unsigned difference stays right when
  // the counts wrap, because 256 divides 2^32.
  std::atomic<uint32_t> head{0}, tail{0};

  bool Put(const T& item) {
    uint32_t h = head.load(std::memory_order_relaxed);
    // The acquire pairs with the release in Take: a slot counts as free only once the reader has
    // copied it out.
    if (h - tail.load(std::memory_order_acquire) == N) return false;
    items[h % N] = item;
    // The release makes the filled slot visible before the new count; moved ahead of the copy, the
    // reader could take a half-written item.
    head.store(h + 1, std::memory_order_release);
    return true;
  }
  bool Take(T* item) {
    uint32_t t = tail.load(std::memory_order_relaxed);
    if (t == head.load(std::memory_order_acquire)) return false;
    *item = items[t % N];
    tail.store(t + 1, std::memory_order_release);
    return true;
  }
  // Neither side may be using the ring here. ResetVoices calls it before a device is opened or
  // after it is closed.
  void Clear() {
    head.store(0);
    tail.store(0);
  }
};

// `position` counts stereo frames already mixed. The other fields mean nothing while `sound` is
// -1.
struct EffectVoice {
  int32_t sound = -1;  // -1: free
  uint32_t serial;
  int32_t position;
  bool primary;
};

struct Music {
  int32_t sound = -1;  // -1: none
  uint32_t serial;
  MidiPlayback play;
};

// Tells CloseMixer which way SDL's audio was started, as each way has its own call to undo it.
enum DeviceOwner { NoDevice, SystemDevice, DummyDevice };

// The longest run mixed in one step, and so the size of both mix buffers.
constexpr int kBlock = 512;
// The effects stand out over the music, with room for a few at once.
constexpr float kEffectGain = 0.5f;
constexpr double kSynthGain = 0.6;

// Places where the General MIDI soundfont is found, best first.
const char* const soundFontPlaces[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};
constexpr int32_t kSoundFontPlaceCount = sizeof soundFontPlaces / sizeof soundFontPlaces[0];

MixerSound sounds[kMixerSounds];
Ring<Command, 256> commands;
Ring<uint32_t, 256> finished;

// Touched by whoever mixes: the device's thread, or the main thread offline or while
// the device is locked.
EffectVoice voices[kEffectVoices];
Music music;
fluid_settings_t* synthSettings = nullptr;
fluid_synth_t* synth = nullptr;
int64_t framesMixed = 0;
float mixLeft[kBlock], mixRight[kBlock];

// A ring as well: `traceCount` goes on counting past the length, and the newest entry overwrites
// the oldest.
MixerTraceEntry trace[kMixerTraceLength];
int traceCount = 0;

bool isOpen = false;
bool offline = false;
// The places looked at, best first: the usual ones unless a test gives its own.
const char* const* soundFontList = soundFontPlaces;
int32_t soundFontCount = kSoundFontPlaceCount;
const char* soundFontOnly[1] = {nullptr};
// Every place was tried since the mixer opened and none gave instruments.
bool soundFontsTried = false;
SDL_AudioDeviceID device = 0;
DeviceOwner deviceOwner = NoDevice;

// SDL keeps the callback from running while its device is locked. Without a device no other thread
// mixes, so there is nothing to lock.
void LockOutput() {
  if (device != 0) SDL_LockAudioDevice(device);
}
void UnlockOutput() {
  if (device != 0) SDL_UnlockAudioDevice(device);
}

// Receives the messages of the music's playback. `context` is no address but the sound's index
// cast to a pointer, and the trace is written before the synthesizer is looked at, so offline runs
// record messages without a soundfont too.
void SendToSynth(void* context, uint8_t status, uint8_t d1, uint8_t d2) {
  if (offline) {
    MixerTraceEntry& e = trace[traceCount % kMixerTraceLength];
    e = MixerTraceEntry{framesMixed, static_cast<int32_t>(reinterpret_cast<intptr_t>(context)), music.play.tick,
                        status, d1, d2};
    traceCount += 1;
  }
  if (synth == nullptr) return;
  int ch = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, ch, d1); break;
    case 0x90: fluid_synth_noteon(synth, ch, d1, d2); break;
    case 0xA0: fluid_synth_key_pressure(synth, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, ch, d1); break;
    // The bend is 14 bits wide with the low seven first: d1 = 0 and d2 = 64 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth, ch, d1 | (d2 << 7)); break;
    default: break;
  }
}

// A stop puts no serial in `finished`; whoever asked for it has to forget the start itself.
void StopMusic() {
  if (music.sound >= 0) StopMidiPlayback(&music.play);
  music.sound = -1;
}

// A negative `sound` matches every voice; `primaryOnly` then narrows the choice to voices started
// as primary.
void StopVoicesWhere(int32_t sound, bool primaryOnly) {
  for (EffectVoice& v : voices) {
    if (v.sound < 0) continue;
    if ((sound < 0 || v.sound == sound) && (!primaryOnly || v.primary)) v.sound = -1;
  }
}

void StopPrimary() {
  StopMusic();
  StopVoicesWhere(-1, true);
}

void StartVoice(const Command& c) {
  // A full set of voices gives way to its oldest start.
  EffectVoice* slot = nullptr;
  // The first free voice ends the search, so serials are compared among busy voices only. With
  // serials 7, 5 and 9 in a full set, 5 gives way.
  for (EffectVoice& v : voices) {
    if (v.sound < 0) {
      slot = &v;
      break;
    }
    if (slot == nullptr || v.serial < slot->serial) slot = &v;
  }
  // The start that is cut off is reported as finished, or the requester would keep it listed as
  // playing.
  if (slot->sound >= 0) finished.Put(slot->serial);
  *slot = EffectVoice{c.sound, c.serial, 0, c.primary};
}

void Apply(const Command& c) {
  switch (c.kind) {
    case CommandStart: {
      const MixerSound& s = sounds[c.sound];
      // This comes before the kind is looked at, so a primary wave silences the music and a
      // primary music silences a primary wave.
      if (c.primary) StopPrimary();
      if (s.kind == SoundOfWave) {
        StartVoice(c);
      } else if (s.kind == SoundOfMidi && c.primary) {
        music.sound = c.sound;
        music.serial = c.serial;
        // The playback gets a pointer to the song in the table, not a copy, so the slot has to
        // stay filled while the music runs.
        StartMidiPlayback(&music.play, &s.song, c.how.start, c.how.loopStart, c.how.loopEnd, c.how.repeats,
                          SendToSynth, reinterpret_cast<void*>(static_cast<intptr_t>(c.sound)));
      } else {
        finished.Put(c.serial);  // nothing here to play it with
      }
      break;
    }
    case CommandStop:
      if (music.sound == c.sound) StopMusic();
      StopVoicesWhere(c.sound, false);
      break;
    case CommandStopPrimary: StopPrimary(); break;
    case CommandStopAll:
      StopMusic();
      StopVoicesWhere(-1, false);
      break;
    default: break;
  }
}

// Empties the queue in the order of posting, so a start followed by its stop is silent if both
// arrive before the same mix.
void TakeCommands() {
  Command c;
  while (commands.Take(&c)) Apply(c);
}

void MixEffects(int32_t n) {
  // Brings 16-bit samples to the synthesizer's range of about -1 to 1 and applies the gain: 16384
  // becomes 0.25.
  constexpr float scale = kEffectGain / 32768.0f;
  for (EffectVoice& v : voices) {
    if (v.sound < 0) continue;
    const WaveSound& w = sounds[v.sound].wave;
    // What is left of the wave may be shorter than the block. With 1000 frames, position 900 and n
    // = 512, 100 frames are added and the voice ends; the rest of the block keeps the music alone.
    int32_t count = w.count - v.position;
    if (count > n) count = n;
    const int16_t* src = w.frames + 2 * static_cast<size_t>(v.position);
    for (int32_t i = 0; i < count; ++i) {
      mixLeft[i] += src[2 * i] * scale;
      mixRight[i] += src[2 * i + 1] * scale;
    }
    v.position += count;
    if (v.position >= w.count) {
      finished.Put(v.serial);
      v.sound = -1;
    }
  }
}

// The sum of music and effects can pass full scale, so it is clamped before the cast: 1.2 would be
// 39320 and becomes 32767. Fractions are cut towards zero.
int16_t ToSample(float v) {
  float s = v * 32767.0f;
  if (s > 32767.0f) return 32767;
  if (s < -32768.0f) return -32768;
  return static_cast<int16_t>(s);
}

// A frame is four bytes, two channels of 16 bits, so 4096 bytes ask for 1024 frames.
void DeviceCallback(void*, Uint8* stream, int bytes) {
  RenderMix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = DeviceCallback;
  // With no changes allowed, SDL converts for the hardware and the callback sees exactly the
  // format asked for. The device starts paused; OpenMixer sets it going.
  return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

void OpenSomeDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    device = OpenDevice();
    if (device != 0) {
      deviceOwner = SystemDevice;
      return;
    }
    // The subsystem is shut down again so that the dummy driver can be started in its place.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // No sound card: the dummy device keeps the music running in time, unheard.
  if (SDL_AudioInit("dummy") == 0) {
    device = OpenDevice();
    if (device != 0) {
      deviceOwner = DummyDevice;
      return;
    }
    SDL_AudioQuit();
  }
}

void ResetVoices() {
  for (EffectVoice& v : voices) v.sound = -1;
  music.sound = -1;
  commands.Clear();
  finished.Clear();
}

// Without a usable soundfont the game goes on with silent musics, and says so once.
bool toldNoSoundFont = false;
void TellNoSoundFont() {
  if (toldNoSoundFont) return;
  toldNoSoundFont = true;
  std::fprintf(stderr, "No usable General MIDI soundfont found; the music will not play. "
                       "Install the Debian package timgm6mb-soundfont.\n");
}

// The synthesizer's own reports stay off the player's terminal, its errors too:
// a soundfont it cannot load is told by TellNoSoundFont alone.
void QuietSynthLog() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
}

// A damaged soundfont also passes through the synthesizer's other loaders, whose
// library warns on standard error past the synthesizer's log functions; standard
// error goes nowhere while a soundfont loads.
bool LoadSoundFontQuietly(fluid_synth_t* into, const char* path) {
  // Text already waiting belongs on the real standard error, so it goes out before the switch.
  std::fflush(stderr);
  const int kept = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // When any of these steps fails the soundfont is still loaded, just with standard error left as
  // it was.
  const bool muted = kept >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
  const bool loaded = fluid_synth_sfload(into, path, 1) != FLUID_FAILED;
  // Warnings still buffered must leave while the descriptor points nowhere; after the restore they
  // would show.
  std::fflush(stderr);
  if (muted) dup2(kept, STDERR_FILENO);
  if (nowhere >= 0) close(nowhere);
  if (kept >= 0) close(kept);
  return loaded;
}

// A synthesizer with the first soundfont of the places that loads; nullptr
// when none does. A file the synthesizer cannot load counts as missing.
fluid_synth_t* SynthWithSoundFont(fluid_settings_t* settings) {
  fluid_synth_t* made = nullptr;
  for (int32_t i = 0; i < soundFontCount; ++i) {
    const char* place = soundFontList[i];
    if (place == nullptr || !ReadableFileAt(place)) continue;
    // Made only once a readable file turns up, and kept for the next place when that file does not
    // load.
    if (made == nullptr) made = new_fluid_synth(settings);
    if (made == nullptr) return nullptr;
    if (LoadSoundFontQuietly(made, place)) return made;
  }
  if (made != nullptr) delete_fluid_synth(made);
  return nullptr;
}

}  // namespace

void OpenMixer() {
  if (isOpen) return;
  // The rings are cleared before a device exists, since its callback would be using them.
  ResetVoices();
  isOpen = true;
  framesMixed = 0;
  if (!offline) OpenSomeDevice();
  if (device != 0) SDL_PauseAudioDevice(device, 0);
}

void CloseMixer() {
  if (!isOpen) return;
  // Closing the device comes first: after it no callback runs, and the rings, the voices and the
  // synthesizer can be taken down without a lock.
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  if (deviceOwner == SystemDevice) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (deviceOwner == DummyDevice) SDL_AudioQuit();
  deviceOwner = NoDevice;
  ResetVoices();
  // The synthesizer uses its settings, so it is deleted before them.
  if (synth != nullptr) delete_fluid_synth(synth);
  if (synthSettings != nullptr) delete_fluid_settings(synthSettings);
  synth = nullptr;
  synthSettings = nullptr;
  soundFontsTried = false;
  isOpen = false;
}

bool MixerIsOpen() { return isOpen; }

static int32_t FreeSoundSlot() {
  for (int32_t i = 0; i < kMixerSounds; ++i) {
    if (sounds[i].kind == SoundFree) return i;
  }
  return -1;
}

// Takes over the song's events on success. On -1 they stay the caller's to free. No lock is
// needed, because FreeMixerSound leaves no voice on a free slot.
int32_t AddMidiSound(const MidiSong& song) {
  int32_t i = FreeSoundSlot();
  if (i < 0) return -1;
  sounds[i] = MixerSound{SoundOfMidi, song, WaveSound{nullptr, 0}};
  return i;
}

int32_t AddWaveSound(const WaveSound& wave) {
  int32_t i = FreeSoundSlot();
  if (i < 0) return -1;
  sounds[i] = MixerSound{SoundOfWave, MidiSong{nullptr, 0, 0}, wave};
  return i;
}

void FreeMixerSound(int32_t sound) {
  if (sound < 0 || sound >= kMixerSounds || sounds[sound].kind == SoundFree) return;
  LockOutput();
  // Requests still on their way may name the sound: take them up before it goes.
  TakeCommands();
  if (music.sound == sound) StopMusic();
  StopVoicesWhere(sound, false);
  // Still under the lock and after the stops, as a voice mixing from these buffers would read
  // freed memory.
  FreeMidiSong(&sounds[sound].song);
  FreeWaveSound(&sounds[sound].wave);
  sounds[sound].kind = SoundFree;
  UnlockOutput();
}

bool LoadInstruments() {
  if (!isOpen) return false;
  if (synth != nullptr) return true;
  // Both musics ask; the places are tried once for them.
  if (soundFontsTried) return false;
  soundFontsTried = true;
  QuietSynthLog();
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return false;
  // Must equal the output rate, since the sequencer measures the time between events in output
  // frames.
  fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
  fluid_settings_setnum(settings, "synth.gain", kSynthGain);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* made = SynthWithSoundFont(settings);
  if (made == nullptr) {
    delete_fluid_settings(settings);
    TellNoSoundFont();
    return false;
  }
  // Only the handover is locked. The slow loading is done before it on a synthesizer the mixing
  // thread cannot see, so the sound does not stall.
  LockOutput();
  synth = made;
  synthSettings = settings;
  UnlockOutput();
  return true;
}

static bool Queue(const Command& c) {
  // With no output nobody empties the ring; requests would fill its 256 slots and then be refused,
  // so they are dropped as accepted.
  if (!isOpen || (device == 0 && !offline)) return true;
  return commands.Put(c);
}

bool QueueSoundStart(int32_t sound, uint32_t serial, bool primary, SoundStart how) {
  if (sound < 0 || sound >= kMixerSounds) return false;
  return Queue(Command{CommandStart, sound, serial, primary, how});
}

bool QueueSoundStop(int32_t sound) { return Queue(Command{CommandStop, sound, 0, false, SoundStart{}}); }
bool QueuePrimaryStop() { return Queue(Command{CommandStopPrimary, -1, 0, true, SoundStart{}}); }
bool QueueStopAll() { return Queue(Command{CommandStopAll, -1, 0, false, SoundStart{}}); }

int TakeFinishedSounds(uint32_t* serials, int most) {
  int n = 0;
  while (n < most && finished.Take(&serials[n])) n += 1;
  return n;
}

// Cuts the request into runs that end where the next MIDI event is due, so notes begin on their
// own frame and not at a block's edge. Without music, 600 frames go as 512 and 88.
void RenderMix(int16_t* out, int32_t frames) {
  TakeCommands();
  while (frames > 0) {
    int32_t n = frames < kBlock ? frames : kBlock;
    if (music.sound >= 0) {
      if (SendDueEvents(&music.play)) {
        n = FramesUntilDue(&music.play, n);
      } else {
        // The music ended by itself, so its serial is reported. The run is still mixed, which lets
        // the synthesizer sound out released notes.
        finished.Put(music.serial);
        music.sound = -1;
      }
    }
    if (synth != nullptr) {
      // Overwrites both buffers, which is why only the other branch clears them. The effects are
      // added afterwards.
      fluid_synth_write_float(synth, n, mixLeft, 0, 1, mixRight, 0, 1);
    } else {
      std::memset(mixLeft, 0, sizeof(float) * n);
      std::memset(mixRight, 0, sizeof(float) * n);
    }
    MixEffects(n);
    for (int32_t i = 0; i < n; ++i) {
      out[2 * i] = ToSample(mixLeft[i]);
      out[2 * i + 1] = ToSample(mixRight[i]);
    }
    // Moves on by exactly the frames rendered; another number would set the music's time apart
    // from its sound.
    if (music.sound >= 0) AdvanceMidiPlayback(&music.play, n);
    framesMixed += n;
    out += 2 * n;
    frames -= n;
  }
}

// ---- For tests ----------------------------------------------------------------

void SetOfflineMixing(bool on) { offline = on; }
void SetSoundFontPlaces(const char* const* places, int32_t count) {
  soundFontList = places != nullptr ? places : soundFontPlaces;
  soundFontCount = places != nullptr ? count : kSoundFontPlaceCount;
  // Other places: they are tried, and a missing font there told, afresh.
  soundFontsTried = false;
  toldNoSoundFont = false;
}

void SetSoundFontPath(const char* path) {
  soundFontOnly[0] = path;
  // The count of 1 is ignored when the path is null, as the usual places bring their own.
  SetSoundFontPlaces(path != nullptr ? soundFontOnly : nullptr, 1);
}

int MixerTraceCount() { return traceCount < kMixerTraceLength ? traceCount : kMixerTraceLength; }

// Index 0 is the oldest entry kept. After 8200 messages `first` is 8, so index 0 reads trace[8]
// and index 8191 reads trace[7], the newest.
const MixerTraceEntry* MixerTraceAt(int i) {
  if (i < 0 || i >= MixerTraceCount()) return nullptr;
  int first = traceCount - MixerTraceCount();
  return &trace[(first + i) % kMixerTraceLength];
}

void ClearMixerTrace() { traceCount = 0; }

MusicView MixerMusic() {
  if (music.sound < 0) return MusicView{-1, 0, 0, 0};
  return MusicView{music.sound, music.play.tick, music.play.passes, SoundingNoteCount(&music.play)};
}

int MixerEffectVoices() {
  int n = 0;
  for (const EffectVoice& v : voices) n += v.sound >= 0 ? 1 : 0;
  return n;
}

bool MixerHasInstruments() { return synth != nullptr; }

const char* MixerDriverName() { return device != 0 ? SDL_GetCurrentAudioDriver() : nullptr; }
