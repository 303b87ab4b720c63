// What a player's frames cost on the software renderer, offscreen at
// 640 x 480: played frames (update, draw and present) of each opponent's
// busy match, the title with the ranking scrolling, a cut-scene page
// revealing and the pause. Per scene the median and 95th percentile of a
// frame and the heap allocations per frame; then the process's peak
// resident memory. Targets: at most 1 ms median, no allocation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "flow/settings.h"
#include "flow/texts.h"
#include "host/graphics.h"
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

bool StartGraphics(OffscreenGraphics* graphics) {
  std::string atlas = "game/bitmap.png";
  if (std::FILE* f = std::fopen(atlas.c_str(), "rb")) {
    std::fclose(f);
  } else {
    atlas = "/tmp/draw_bench_atlas.png";
    WriteStandInAtlas(atlas.c_str());
    std::printf("(no game/bitmap.png here: a stand-in atlas)\n");
  }
  if (FAILED(CreateOffscreenGraphics(atlas.c_str(), graphics))) return false;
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

void RunScene(const char* name, PlayedScene scene, int32_t opponent) {
  StartPlayedScene(scene, opponent);
  for (int i = 0; i < 2 * PlayedSceneFrames(scene); ++i) PlayFrame(i);
  StartPlayedScene(scene, opponent);
  const long before = allocationCount;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    PlayFrame(i);
    const auto t1 = std::chrono::steady_clock::now();
    frameMs[i] = std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  const long allocations = allocationCount - before;
  std::sort(frameMs, frameMs + kMeasuredFrames);
  std::printf("%-22s %9.3f %9.3f %12.2f\n", name, frameMs[kMeasuredFrames / 2],
              frameMs[kMeasuredFrames * 95 / 100],
              static_cast<double>(allocations) / kMeasuredFrames);
}

}  // namespace

int main() {
  SwitchSavingOff();  // played frames must not write the player's files
  OffscreenGraphics graphics{};
  if (!StartGraphics(&graphics)) {
    std::printf("graphics did not start\n");
    return 1;
  }
  StartGameAtTick(90000);
  static const char* const matches[] = {"match door guard", "match doll user",
                                        "match history",    "match hider",
                                        "match strong",     "match cloud fist"};
  std::printf("%d played frames per scene\n", kMeasuredFrames);
  std::printf("%-22s %9s %9s %12s\n", "scene", "median ms", "p95 ms", "allocs/frame");
  for (int32_t opp = 0; opp < 6; ++opp) RunScene(matches[opp], PlayedMatch, opp);
  RunScene("title, ranking", PlayedTitle, 0);
  RunScene("cut-scene page", PlayedCutscene, 0);
  RunScene("pause", PlayedPause, 0);
  std::printf("peak resident memory: %.1f MB\n", PeakResidentKb() / 1024.0);
  SetManualTick(false, 0);
  ForgetGraphics();
  ReleaseOffscreenGraphics(&graphics);
  return 0;
}
