// The cost of a frame on the software renderer, and the heap allocations a
// frame makes once every picture and text has been shown once (none wanted).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/frame.h"
#include "draw/pictures.h"
#include "draw/text_lines.h"
#include "flow/scene.h"
#include "host/graphics.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/allocation_count.h"

// ---- The graphics -------------------------------------------------------------

namespace {

OffscreenGraphics graphics{};

bool StartGraphics() {
  if (graphics.device != nullptr) return true;
  std::string atlas = "game/bitmap.png";
  if (std::FILE* f = std::fopen(atlas.c_str(), "rb")) {
    std::fclose(f);
  } else {
    atlas = "/tmp/draw_bench_atlas.png";
    WriteStandInAtlas(atlas.c_str());
  }
  if (FAILED(CreateOffscreenGraphics(atlas.c_str(), &graphics))) return false;
  UseGraphics(graphics);
  return true;
}

// Twelve lines as a busy cut-scene or title frame has them.
const char* const lines[12] = {
    "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6 1",
    "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6 2",
    "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8 3",
    "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8 4",
    "Ver 1.00",
    "\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1 6",
    "\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1 7",
    "\x82\xb3\x82\xb5\x82\xb7\x82\xb9\x82\xbb 8",
    "\x82\xb3\x82\xb5\x82\xb7\x82\xb9\x82\xbb 9",
    "\x82\xbd\x82\xbf\x82\xc2\x82\xc4\x82\xc6 10",
    "\x82\xbd\x82\xbf\x82\xc2\x82\xc4\x82\xc6 11",
    "\x82\xc8\x82\xc9\x82\xca\x82\xcb\x82\xcc 12",
};

// About a thousand pictures: the 20 x 15 tiles of a screen, three layers of
// them, then actors with alpha, seven turned pictures, one scaled one, and
// twelve lines of text.
void DrawBusyFrame(int frame) {
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  if (SUCCEEDED(d3dDevice->BeginScene())) {
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
    for (int layer = 0; layer < 3; ++layer) {
      for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 20; ++col) {
          DrawPicture(32 * ((col + layer) % 8), 32 * layer, 32, 32, 32 * col, 32 * row,
                      layer == 2 ? SpriteColour(0x60) : kOpaque);
        }
      }
    }
    for (int i = 0; i < 92; ++i) {
      const double x = std::fmod(37.0 * i + frame, 608.0), y = std::fmod(53.0 * i, 448.0);
      DrawPicture(256 + 32 * (i % 4), 96, 32, 32, x, y, SpriteColour(i % 3 == 0 ? 0x80 : 255));
    }
    for (int i = 0; i < 7; ++i) {
      DrawRotatedSprite(384, 128, 32, 32, 80 + 70 * i, 240, 0.1 * frame + i, kOpaque);
    }
    DrawScaledSprite(416, 128, 300, 300, 1.0 + 0.01 * (frame % 100), SpriteColour(0x80));
    for (int i = 0; i < 12; ++i) {
      if (i % 3 == 0) DrawFixedText(lines[i], 16, 16 + 36 * i);
      else DrawRevealedLine(lines[i], 16, 16 + 36 * i, 0.4 + 0.001 * (frame % 100));
    }
    sprite->End();
    d3dDevice->EndScene();
  }
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

void ReportAllocations(benchmark::State& state, long before, long frames) {
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocationCount - before) / static_cast<double>(frames) : 0.0;
}

void BM_BusyFrame(benchmark::State& state) {
  if (!StartGraphics()) {
    state.SkipWithError("graphics did not start");
    return;
  }
  for (int i = 0; i < 10; ++i) DrawBusyFrame(i);  // every text shown once
  ClearGraphicsRecord();
  const long before = allocationCount;
  long frames = 0;
  for (auto _ : state) DrawBusyFrame(static_cast<int>(frames++));
  ReportAllocations(state, before, frames);
  state.counters["pictures_per_frame"] =
      static_cast<double>(graphicsCounts.spriteDraws) / static_cast<double>(frames);
  state.counters["texts_per_frame"] =
      static_cast<double>(graphicsCounts.textDraws) / static_cast<double>(frames);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

// DrawFrame itself in each kind of scene, with what the scenes draw so far.
void BM_DrawFrame(benchmark::State& state) {
  if (!StartGraphics()) {
    state.SkipWithError("graphics did not start");
    return;
  }
  currentScene = static_cast<int32_t>(state.range(0));
  for (int i = 0; i < 10; ++i) DrawFrame();
  ClearGraphicsRecord();
  const long before = allocationCount;
  long frames = 0;
  for (auto _ : state) {
    DrawFrame();
    frames += 1;
  }
  ReportAllocations(state, before, frames);
  state.counters["pictures_per_frame"] =
      static_cast<double>(graphicsCounts.spriteDraws) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawFrame)
    ->Arg(SceneTitle)
    ->Arg(ScenePrologue)
    ->Arg(SceneMatch)
    ->Arg(ScenePause)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
