// What a player's frames cost on the software renderer, offscreen:
// played frames (update, draw and present) of each opponent's busy match,
// the title with the ranking scrolling, a cut-scene page revealing and the
// pause, once on a 640 x 480 screen and once on a screen showing the
// picture at 1280 x 960, as in full screen on a large display. Per scene and
// screen the median and 95th percentile of a frame and the heap
// allocations per frame; then the process's peak resident memory.
// Given a word, plays only the scenes whose name holds it ("pause", "match").
// Targets: at 640 x 480 at most 1 ms median; at 1280 x 960 at most 2 ms
// median and at most 1 ms above the same scene at 640 x 480; no allocation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "flow/settings.h"
#include "flow/texts.h"
#include "host/graphics.h"
#include "platform/files.h"
#include "platform/offscreen.h"
#include "platform/timer.h"
#include "tests/support/allocation_count.h"
#include "tests/support/game_start.h"
#include "tests/support/played_scenes.h"

namespace {

// Each scene played through twice to warm up (every text and picture shown
// once), then measured over 2160 frames: three rounds, or nine title scrolls.
constexpr int kMeasuredFrames = 2160;

double frameMs[kMeasuredFrames];

struct Screen {
  const char* name;
  int32_t width, height;
};
const Screen screens[] = {{"640 x 480", 640, 480}, {"1280 x 960", 1280, 960}};
constexpr int kScreens = sizeof screens / sizeof screens[0];

struct Scene {
  const char* name;
  PlayedScene scene;
  int32_t opponent;
};
const Scene scenes[] = {
    {"match door guard", PlayedMatch, 0}, {"match doll user", PlayedMatch, 1},
    {"match history", PlayedMatch, 2},    {"match hider", PlayedMatch, 3},
    {"match strong", PlayedMatch, 4},     {"match cloud fist", PlayedMatch, 5},
    {"title, ranking", PlayedTitle, 0},   {"cut-scene page", PlayedCutscene, 0},
    {"pause", PlayedPause, 0},
};
constexpr int kScenes = sizeof scenes / sizeof scenes[0];

struct Figures {
  double medianMs, p95Ms, allocationsPerFrame;
};
Figures figures[kScreens][kScenes];

// The scenes asked for on the command line, by a part of their name; all
// of them when none is asked for.
const char* chosenName = nullptr;
bool Chosen(const Scene& s) { return chosenName == nullptr || std::strstr(s.name, chosenName) != nullptr; }

bool StartGraphics(const Screen& screen, OffscreenGraphics* graphics) {
  const char* atlas = "game/bitmap.png";
  if (!ReadableFileAt(atlas)) {
    atlas = nullptr;
    if (&screen == &screens[0]) std::printf("(no game/bitmap.png here: a stand-in atlas)\n");
  }
  if (FAILED(CreateOffscreenGraphics(atlas, graphics, screen.width, screen.height))) {
    return false;
  }
  UseGraphics(*graphics);
  return true;
}

// Kilobytes of the process's peak resident memory, from /proc.
long PeakResidentKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(f);
  return kb;
}

Figures RunScene(const Scene& s) {
  StartPlayedScene(s.scene, s.opponent);
  for (int i = 0; i < 2 * PlayedSceneFrames(s.scene); ++i) PlayFrame(i);
  StartPlayedScene(s.scene, s.opponent);
  const long before = allocationCount;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    PlayFrame(i);
    const auto t1 = std::chrono::steady_clock::now();
    frameMs[i] = std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  const long allocations = allocationCount - before;
  std::sort(frameMs, frameMs + kMeasuredFrames);
  return Figures{frameMs[kMeasuredFrames / 2], frameMs[kMeasuredFrames * 95 / 100],
                 static_cast<double>(allocations) / kMeasuredFrames};
}

// Every scene on one screen, with the graphics made for that screen.
bool RunScreen(int screen) {
  OffscreenGraphics graphics{};
  if (!StartGraphics(screens[screen], &graphics)) return false;
  for (int i = 0; i < kScenes; ++i) {
    if (Chosen(scenes[i])) figures[screen][i] = RunScene(scenes[i]);
  }
  ForgetGraphics();
  ReleaseOffscreenGraphics(&graphics);
  return true;
}

void PrintTable() {
  std::printf("%d played frames per scene and screen\n", kMeasuredFrames);
  std::printf("%-18s", "");
  for (const Screen& screen : screens) std::printf(" | %-30s", screen.name);
  std::printf("\n%-18s", "scene");
  for (int k = 0; k < kScreens; ++k) std::printf(" | %9s %9s %10s", "median ms", "p95 ms", "allocs/fr");
  std::printf("\n");
  for (int i = 0; i < kScenes; ++i) {
    if (!Chosen(scenes[i])) continue;
    std::printf("%-18s", scenes[i].name);
    for (int k = 0; k < kScreens; ++k) {
      const Figures& f = figures[k][i];
      std::printf(" | %9.3f %9.3f %10.2f", f.medianMs, f.p95Ms, f.allocationsPerFrame);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) chosenName = argv[1];
  SwitchSavingOff();  // played frames must not write the player's files
  StartGameAtTick(90000);
  for (int k = 0; k < kScreens; ++k) {
    if (!RunScreen(k)) {
      std::printf("graphics did not start at %s\n", screens[k].name);
      return 1;
    }
  }
  PrintTable();
  std::printf("peak resident memory: %.1f MB\n", PeakResidentKb() / 1024.0);
  SetManualTick(false, 0);
  return 0;
}
