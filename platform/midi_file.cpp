/*
 * Turns the bytes of a MIDI file into one sorted event list. ReadMidiFile checks the header, then
 * hands the bytes of each track to ReadTrack, which appends its events to a shared list and pushes
 * the length out to the latest end. A failed read is remembered in the Reader, so callers can test
 * `ok` after a group of reads. The song is filled in only after the last track, so a failure
 * leaves it empty.
 */
#include "platform/midi_file.h"

#include <algorithm>
#include <vector>

namespace {

struct Reader {
  const uint8_t* at;
  const uint8_t* end;
  bool ok = true;

  // Past the end it gives 0 and clears `ok`, which nothing sets again.
  uint8_t Byte() {
    if (at >= end) {
      ok = false;
      return 0;
    }
    return *at++;
  }
  uint32_t Be(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | Byte();
    return v;
  }
  // At most four bytes of seven bits each.
  uint32_t VarLen() {
    // Bytes 81 48 give (1 << 7) | 0x48 = 200; a fourth byte with its top bit still set fails.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t c = Byte();
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  void Skip(uint32_t n) {
    if (static_cast<size_t>(end - at) < n) {
      ok = false;
      at = end;
    } else {
      at += n;
    }
  }
};

struct Timed {
  MidiEvent event;
  int32_t track;
};

// File ticks to music ticks, rounded down.
int32_t MusicTick(uint64_t fileTick, uint32_t division) {
  // At 480 ticks to the quarter, file tick 100 becomes 100 x 768 / 480 = 160. `division` must not
  // be 0, which ReadMidiFile has ruled out.
  uint64_t t = fileTick * kMusicTicksPerQuarter / division;
  return t > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(t);
}

bool ReadTrack(Reader r, int32_t track, uint32_t division, std::vector<Timed>& out,
               int32_t* length) {
  uint64_t fileTick = 0;
  uint8_t status = 0;
  while (r.ok) {
    // Summed in file ticks and converted afterwards, so rounding does not build up from event to
    // event.
    fileTick += r.VarLen();
    uint8_t c = r.Byte();
    if (!r.ok) return false;
    if (c == 0xFF) {
      uint8_t type = r.Byte();
      uint32_t len = r.VarLen();
      if (type == 0x2F) {
        *length = std::max(*length, MusicTick(fileTick, division));
        return r.ok;
      }
      if (type == 0x51 && len == 3) {
        uint32_t tempo = r.Be(3);
        if (tempo == 0) return false;
        MidiEvent e{MusicTick(fileTick, division), kMidiTempo, 0, 0, tempo};
        out.push_back({e, track});
      } else {
        r.Skip(len);
      }
      continue;
    }
    if (c == 0xF0 || c == 0xF7) {
      r.Skip(r.VarLen());
      status = 0;
      continue;
    }
    // A byte without its top bit is already the first data byte of a message under the last
    // status: after 90 3C 40 and a delta, 3E 40 starts key 3E.
    if (c & 0x80) {
      status = c;
      c = r.Byte();
    } else if (status == 0) {
      return false;  // running status with nothing to run on
    }
    uint8_t kind = status & 0xF0;
    uint8_t d1 = c & 0x7F;
    uint8_t d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : (r.Byte() & 0x7F);
    uint8_t st = status;
    // Only this event's copy changes; `status` stays a note-on for the messages that run on it.
    if (kind == 0x90 && d2 == 0) st = static_cast<uint8_t>(0x80 | (status & 0x0F));
    MidiEvent e{MusicTick(fileTick, division), st, d1, d2, 0};
    out.push_back({e, track});
  }
  return false;
}

}  // namespace

bool ReadMidiFile(const uint8_t* bytes, size_t size, MidiSong* song) {
  *song = MidiSong{nullptr, 0, 0};
  Reader r{bytes, bytes + size};
  if (r.Be(4) != 0x4D546864u) return false;  // "MThd"
  uint32_t headerLength = r.Be(4);
  uint32_t format = r.Be(2);
  uint32_t tracks = r.Be(2);
  uint32_t division = r.Be(2);
  if (!r.ok || headerLength < 6 || format > 1 || (division & 0x8000) || division == 0) return false;
  r.Skip(headerLength - 6);

  std::vector<Timed> timed;
  int32_t length = 0;
  uint32_t found = 0;
  while (found < tracks && r.ok && r.at < r.end) {
    uint32_t tag = r.Be(4);
    uint32_t len = r.Be(4);
    if (!r.ok || static_cast<size_t>(r.end - r.at) < len) return false;
    if (tag == 0x4D54726Bu) {  // "MTrk"
      if (!ReadTrack(Reader{r.at, r.at + len}, static_cast<int32_t>(found), division, timed, &length))
        return false;
      found += 1;
    }
    r.at += len;
  }
  if (found != tracks) return false;

  // Stable, so events of one track at the same tick keep their file order.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
    if (a.event.tick != b.event.tick) return a.event.tick < b.event.tick;
    return a.track < b.track;
  });
  song->count = static_cast<int32_t>(timed.size());
  song->events = song->count > 0 ? new MidiEvent[timed.size()] : nullptr;
  for (size_t i = 0; i < timed.size(); ++i) song->events[i] = timed[i].event;
  song->length = length;
  return true;
}

void FreeMidiSong(MidiSong* song) {
  delete[] song->events;
  *song = MidiSong{nullptr, 0, 0};
}
