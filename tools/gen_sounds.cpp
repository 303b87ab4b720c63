// Synthesizes the ten sound effects as RIFF PCM files, 44.1 kHz, 16-bit, mono:
//   gen_sounds <data folder>   writes wave02.dat to wave11.dat
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/data_files.h"

// Each effect function fills a buffer of doubles sample by sample, mixing oscillators or filtered
// noise under envelopes. Finish scales that buffer to a common peak and rounds it to 16-bit, and
// WriteWave puts a header before it and saves it. Oscillator phases, filters and noise sources are
// local to each effect, so the effects can run in any order, but within one effect the samples
// must be computed in sequence.
static const int rate = 44100;
using Samples = std::vector<double>;

// A fixed-seed noise source, so every build writes the same bytes.
struct Noise {
  // Low bits of such a generator repeat quickly, so Next takes bits 8 to 23; 0 maps to -1 and
  // 65535 to 1.
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return ((state >> 8) & 0xFFFF) / 32767.5 - 1.0;
  }
};

static Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * rate), 0.0); }

// Attack-decay envelope: a short linear rise, then an exponential fall reaching silence
// exactly at the end, so no effect starts or stops with a click.
static double Envelope(double t, double length, double attack, double decay) {
  if (t < attack) return t / attack;
  double fall = std::exp(-(t - attack) / decay);
  double tail = std::min(1.0, (length - t) / 0.01);
  return fall * std::max(0.0, tail);
}

// Phase counts whole cycles, not radians, and must not be negative, as fmod keeps the sign.
static double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
static double Triangle(double phase) {
  double p = std::fmod(phase, 1.0);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// One-pole low-pass, for softening square waves and noise.
struct LowPass {
  // The last output y carries over between calls, so each sound needs its own filter, called once
  // per sample. A cutoff of 3000 gives a of about 0.35.
  double y = 0, a;
  LowPass(double cutoff) : a(1 - std::exp(-2 * M_PI * cutoff / rate)) {}
  double operator()(double x) { return y += a * (x - y); }
};

// Two-pole resonant band-pass with a movable centre (state-variable filter).
struct BandPass {
  // q is the damping: a smaller value rings longer and passes a narrower band.
  double low = 0, band = 0, q;
  explicit BandPass(double q_) : q(q_) {}
  double operator()(double x, double centre) {
    // The cap at rate / 6 keeps f at 1 or below, since sin(pi / 6) is 0.5; a larger f could make
    // the loop unstable.
    double f = 2 * std::sin(M_PI * std::min(centre, rate / 6.0) / rate);
    low += f * band;
    double high = x - low - q * band;
    band += f * high;
    return band;
  }
};

static Samples Jump() {
  double len = 0.2;
  Samples s = Silence(len);
  double phase = 0;
  LowPass lp(3000);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 320 + 700 * std::pow(t / len, 0.6);
    // With a moving pitch the phase must be summed step by step; f * t would bend the pitch
    // wrongly.
    phase += f / rate;
    s[i] = lp(0.6 * Square(phase) + 0.4 * std::sin(2 * M_PI * phase)) * Envelope(t, len, 0.004, 0.09);
  }
  return s;
}

static Samples Land() {
  double len = 0.14;
  Samples s = Silence(len);
  Noise n(3);
  LowPass lp(700);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    phase += (110 - 50 * t / len) / rate;
    s[i] = (0.7 * lp(n.Next()) * 2.5 + 0.6 * std::sin(2 * M_PI * phase)) * Envelope(t, len, 0.002, 0.035);
  }
  return s;
}

static Samples Swing() {
  double len = 0.22;
  Samples s = Silence(len);
  Noise n(4);
  BandPass bp(0.5);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // The centre climbs from 700 Hz to 3300 Hz halfway through and sinks back.
    double centre = 700 + 2600 * std::sin(M_PI * t / len);
    double env = std::sin(M_PI * std::min(1.0, t / len));
    s[i] = bp(n.Next(), centre) * env * env;
  }
  return s;
}

static Samples Hit() {
  double len = 0.22;
  Samples s = Silence(len);
  Noise n(5);
  LowPass lp(2500);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // The pitch drops from 275 Hz towards 55 Hz, reaching about 65 Hz at the end.
    phase += (220 * std::exp(-t * 14) + 55) / rate;
    double body = std::sin(2 * M_PI * phase) * Envelope(t, len, 0.002, 0.06);
    double crack = lp(n.Next()) * Envelope(t, len, 0.001, 0.02);
    s[i] = 0.8 * body + 0.9 * crack;
  }
  return s;
}

static Samples Clang() {
  double len = 0.6;
  Samples s = Silence(len);
  // Frequency, level and decay time of each partial. The ratios are not whole numbers, which makes
  // the sound metallic, and higher partials die sooner.
  const double partials[][3] = {{820, 1.0, 0.22}, {1347, 0.7, 0.16}, {2113, 0.5, 0.12}, {2951, 0.35, 0.08},
                                {3870, 0.25, 0.05}};
  Noise n(6);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(2 * M_PI * p[0] * t) * Envelope(t, len, 0.001, p[2]);
    v += 0.4 * n.Next() * Envelope(t, len, 0.0005, 0.004);
    s[i] = v;
  }
  return s;
}

static Samples BlockBreak() {
  double len = 0.45;
  Samples s = Silence(len);
  Noise n(7);
  LowPass lp(1800);
  // A first crack, then rubble: short grains at fixed, uneven offsets.
  const double grains[] = {0.0, 0.05, 0.09, 0.12, 0.17, 0.21, 0.26, 0.31};
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (size_t g = 0; g < sizeof(grains) / sizeof(grains[0]); ++g) {
      double dt = t - grains[g];
      // Before its start a grain must add nothing; a negative dt would make the exponential grow
      // above 1.
      if (dt < 0) continue;
      // Later grains weaken from 0.55 for the second to 0.25 for the eighth.
      double level = g == 0 ? 1.0 : 0.6 - 0.05 * g;
      v += level * std::exp(-dt / (g == 0 ? 0.05 : 0.018)) * std::min(1.0, dt / 0.001);
    }
    // The phase is 80t - 30t², so the heard pitch is 80 - 60t: 80 Hz falling to 53 Hz.
    double rumble = std::sin(2 * M_PI * (80 - 30 * t) * t) * Envelope(t, len, 0.002, 0.1);
    s[i] = lp(n.Next()) * v * 2.0 + 0.5 * rumble;
    // The grains do not go through Envelope, so the mix gets its own 20 ms fade.
    s[i] *= std::min(1.0, (len - t) / 0.02);
  }
  return s;
}

static Samples PlayerHit() {
  double len = 0.42;
  Samples s = Silence(len);
  double phase = 0;
  LowPass lp(2200);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = (620 * std::exp(-t * 4.5) + 90) * (1 + 0.06 * std::sin(2 * M_PI * 28 * t));
    phase += f / rate;
    // The phase is left unwrapped, because dropping a whole cycle would shift phase * 1.5 by half
    // a cycle and click.
    s[i] = lp(0.7 * Square(phase) + 0.5 * Triangle(phase * 1.5)) * Envelope(t, len, 0.003, 0.16);
  }
  return s;
}

static Samples Pickup() {
  double len = 0.32;
  Samples s = Silence(len);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    double notes[2][2] = {{0.0, 987.77}, {0.07, 1318.51}};
    for (auto& nt : notes) {
      double dt = t - nt[0];
      if (dt < 0) continue;
      // The second note gets a length shortened by its start, so both end together at 0.32 s.
      double env = Envelope(dt, len - nt[0], 0.002, 0.08);
      v += env * (std::sin(2 * M_PI * nt[1] * dt) + 0.3 * std::sin(4 * M_PI * nt[1] * dt));
    }
    s[i] = v;
  }
  return s;
}

static Samples Gap() {
  double len = 0.6;
  Samples s = Silence(len);
  double phase = 0, mod = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 300 + 500 * std::sin(M_PI * t / len);
    mod += 9.0 / rate;
    phase += f * (1 + 0.15 * std::sin(2 * M_PI * mod)) / rate;
    double env = std::sin(M_PI * t / len);
    s[i] = (std::sin(2 * M_PI * phase) + 0.5 * std::sin(2 * M_PI * phase * 1.5 + 2 * std::sin(2 * M_PI * phase))) *
           env * env;
  }
  return s;
}

static Samples Clear() {
  double len = 1.1;
  Samples s = Silence(len);
  // C5 E5 G5 and a held C6 over a G4 harmony.
  const double notes[][3] = {{0.00, 523.25, 0.12}, {0.10, 659.26, 0.12}, {0.20, 783.99, 0.12},
                             {0.30, 1046.50, 0.8},  {0.30, 783.99, 0.8},  {0.30, 392.00, 0.8}};
  LowPass lp(4000);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (const auto& nt : notes) {
      double dt = t - nt[0];
      if (dt < 0 || dt > nt[2] + 0.3) continue;
      // The length matches the cut-off above, so a note is silent when skipped. Held notes would
      // last 1.1 s but are limited to the 0.8 s left.
      double env = Envelope(dt, std::min(len - nt[0], nt[2] + 0.3), 0.004, nt[2] * 0.6);
      double ph = nt[1] * dt;
      v += env * (0.55 * Square(ph) + 0.45 * Triangle(ph)) * (1 + 0.02 * std::sin(2 * M_PI * 6 * dt));
    }
    s[i] = lp(v);
  }
  return s;
}

// Peak at -2 dBFS and silence at both ends.
static std::vector<int16_t> Finish(Samples s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  // Only relative levels matter inside an effect, as the peak always becomes 0.79; an all-zero
  // buffer gets gain 0 instead of a division by zero.
  double gain = peak > 0 ? 0.79 / peak : 0;
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Ramps the first and last 64 samples, about 1.5 ms; sample 32 is at half level.
    double edge = std::min(1.0, std::min(static_cast<double>(i), static_cast<double>(s.size() - 1 - i)) / 64.0);
    out[i] = static_cast<int16_t>(std::lround(s[i] * gain * edge * 32767));
  }
  return out;
}

static void Put32(std::vector<uint8_t>& b, uint32_t v) {
  // Low byte first whatever the host's byte order: 44100 becomes 44 AC 00 00 in hex.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
static void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four characters without the terminator, hence the trailing space in "fmt ".
static void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

static bool WriteWave(const std::string& path, const std::vector<int16_t>& pcm) {
  std::vector<uint8_t> b;
  uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  PutTag(b, "RIFF");
  // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, rate);
  // Bytes per second, then bytes per sample frame and bits per sample; all three must change
  // together with the sample format.
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (int16_t v : pcm) Put16(b, static_cast<uint16_t>(v));
  return WriteWholeFile(path, b);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  // Position decides the file number: Jump goes to wave02.dat and Clear to wave11.dat, so
  // inserting an effect renumbers those after it.
  Samples (*const effects[])() = {Jump, Land, Swing, Hit, Clang, BlockBreak, PlayerHit, Pickup, Gap, Clear};
  for (int slot = 2; slot <= 11; ++slot) {
    char name[32];
    std::snprintf(name, sizeof(name), "/wave%02d.dat", slot);
    if (!WriteWave(std::string(argv[1]) + name, Finish(effects[slot - 2]()))) {
      std::fprintf(stderr, "cannot write %s%s\n", argv[1], name);
      return 1;
    }
  }
  return 0;
}
