// The generated musics: standard MIDI files that reach their loop ends, whose loops
// start on a downbeat and end with every note released, and the same bytes every run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tools/data_files.h"

namespace {

// Parses the generated music files into note spans and checks them against fixed loop points in
// ticks. ParseMidi pairs note-ons with their releases, and the tests read the resulting spans only
// after asserting that parsing finished. The last test runs the generator twice and compares the
// files byte for byte.
struct NoteSpan {
  long on, off;
  int channel, pitch;
};

struct Midi {
  bool parsed = false;
  int format = -1, tracks = 0, division = 0;
  long lastTick = 0;  // the latest end of track
  int tempoEvents = 0;
  std::vector<NoteSpan> notes;
  int unmatched = 0;  // note-ons never released
};

// Takes seven bits from each byte, high group first, until a byte has its top bit clear: 0x81 0x48
// gives 1 * 128 + 72 = 200. It stops after four bytes or at the end of the track.
uint32_t ReadVarLen(const std::vector<uint8_t>& b, size_t& at, size_t end) {
  uint32_t v = 0;
  for (int i = 0; i < 4 && at < end; ++i) {
    uint8_t c = b[at++];
    v = (v << 7) | (c & 0x7F);
    if (!(c & 0x80)) return v;
  }
  return v;
}

// A failed check returns early with parsed still false, so fields filled before that point must
// not be relied on.
Midi ParseMidi(const std::vector<uint8_t>& b) {
  Midi m;
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || ReadBe32(b, 4) != 6) return m;
  m.format = ReadBe16(b, 8);
  m.tracks = ReadBe16(b, 10);
  m.division = ReadBe16(b, 12);
  size_t at = 14;
  for (int t = 0; t < m.tracks; ++t) {
    if (at + 8 > b.size() || std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") return m;
    size_t end = at + 8 + ReadBe32(b, at + 4);
    if (end > b.size()) return m;
    at += 8;
    long tick = 0;
    uint8_t status = 0;
    bool ended = false;
    std::map<int, long> open;  // channel * 128 + pitch -> start
    while (at < end && !ended) {
      tick += ReadVarLen(b, at, end);
      uint8_t c = b[at];
      // A byte without its top bit set is already data: the previous status stays in force and the
      // byte is left to be read as d1.
      if (c & 0x80) status = c, ++at;
      if (status == 0xFF) {
        uint8_t type = b[at++];
        uint32_t len = ReadVarLen(b, at, end);
        if (type == 0x51) ++m.tempoEvents;
        if (type == 0x2F) ended = true, m.lastTick = std::max(m.lastTick, tick);
        at += len;
      } else if (status == 0xF0 || status == 0xF7) {
        at += ReadVarLen(b, at, end);
      } else {
        int kind = status & 0xF0, channel = status & 0x0F;
        // Program change and channel pressure carry one data byte; reading two would shift every
        // later event.
        int d1 = b[at++], d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b[at++];
        int key = channel * 128 + d1;
        if (kind == 0x90 && d2 > 0) {
          // A second note-on for a sounding key replaces the first start, so the first note counts
          // as never released.
          if (open.count(key)) ++m.unmatched;
          open[key] = tick;
        } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
          auto it = open.find(key);
          if (it != open.end()) m.notes.push_back({it->second, tick, channel, d1}), open.erase(it);
        }
      }
    }
    // The end-of-track event must fall exactly at the track's declared length.
    if (!ended || at != end) return m;
    m.unmatched += static_cast<int>(open.size());
  }
  m.parsed = true;
  return m;
}

struct Case {
  const char* file;
  // All three are in ticks.
  long start, loopStart, loopEnd;
};
const Case musics[] = {{"music0.dat", 500, 0, 203000}, {"music1.dat", 1000, 2700, 144050}};

TEST(MusicFiles, ParseAsFormatOneWithTheirTicks) {
  for (const Case& c : musics) {
    SCOPED_TRACE(c.file);
    Midi m = ParseMidi(ReadWholeFile(GameDataDir() + "/" + c.file));
    ASSERT_TRUE(m.parsed);
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.division, 768);
    EXPECT_GE(m.tracks, 4) << "a tempo track and several instruments";
    EXPECT_GE(m.tempoEvents, 1);
    EXPECT_GE(m.lastTick, c.loopEnd);
    EXPECT_GT(m.notes.size(), 500u);
    EXPECT_EQ(m.unmatched, 0);
  }
}

// The loop seam: something starts right on the loop start, nothing sounds across the loop
// end, and the part heard from the start point before the loop has notes of its own.
TEST(MusicFiles, LoopsJoinOnAPhraseStart) {
  for (const Case& c : musics) {
    SCOPED_TRACE(c.file);
    Midi m = ParseMidi(ReadWholeFile(GameDataDir() + "/" + c.file));
    ASSERT_TRUE(m.parsed);
    int onDownbeat = 0, acrossEnd = 0, inLeadIn = 0;
    for (const NoteSpan& n : m.notes) {
      onDownbeat += n.on == c.loopStart;
      // A release exactly on the loop end is allowed, but a note starting there is not.
      acrossEnd += n.off > c.loopEnd || n.on >= c.loopEnd;
      inLeadIn += n.on >= c.start && n.on < c.loopStart;
    }
    EXPECT_GE(onDownbeat, 3);
    EXPECT_EQ(acrossEnd, 0);
    // music0 starts at 500, past its loop start of 0, so it has no lead-in; music1 has one from
    // 1000 to 2700.
    if (c.loopStart > c.start) {
      EXPECT_GT(inLeadIn, 0);
    }
  }
}

TEST(MusicGenerator, WritesTheSameBytesEveryTime) {
  std::string one = TemporaryFolder(), two = TemporaryFolder();
  ASSERT_TRUE(RunGenerator(GEN_MUSIC_EXE, {one}));
  ASSERT_TRUE(RunGenerator(GEN_MUSIC_EXE, {two}));
  for (const Case& c : musics) {
    std::vector<uint8_t> a = ReadWholeFile(one + "/" + c.file);
    // A missing file reads as empty, and two missing files would compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadWholeFile(two + "/" + c.file)) << c.file;
  }
}

}  // namespace
