// Renders one frame of a chosen game state with no display and writes it as
// a PNG, to see what a state looks like:
//
//   render_frame [--scene title|prologue|encounter|match|pause|ending|N]
//                [--opponent 0-5] [--match 0-5] [--mode normal|hidden]
//                [--attempt 1-21] [--frames N] [--atlas PATH]
//                [--out frame.png]
//
// The scene is entered as the game enters it at the end of a fade, through
// its entry set-up (a pause is the match entered, then paused with button 4
// for one frame); then the given number of frames run with no input at
// 16 ms each before the frame is drawn, at full strength. The atlas is
// game/bitmap.png below the working folder, else the one in the source tree;
// with neither a plain grid stands in. The settings and save files are
// never read nor written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "draw/frame.h"
#include "flow/clock.h"
#include "flow/game.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/graphics.h"
#include "host/input.h"
#include "host/window.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "platform/files.h"
#include "platform/offscreen.h"
#include "platform/timer.h"

namespace {

const char kSourceAtlas[] = RENDER_FRAME_ATLAS;

struct Options {
  int32_t scene = SceneMatch;
  int32_t opponent = -1;  // -1: whatever the drawn order puts at the match position
  int32_t match = 0;
  int32_t mode = ModeNormal;
  int32_t attempt = 1;
  int32_t frames = 0;
  std::string atlas;  // empty: game/bitmap.png here, else the source tree's
  std::string out = "frame.png";
};

// Each scene with the scene the game comes to it from, which its entry
// set-up reads.
struct SceneName {
  const char* name;
  int32_t scene;
  int32_t from;
};
const SceneName sceneNames[] = {
    {"title", SceneTitle, ScenePause},       {"prologue", ScenePrologue, SceneTitle},
    {"encounter", SceneEncounter, ScenePrologue}, {"match", SceneMatch, SceneEncounter},
    {"pause", ScenePause, SceneMatch},       {"ending", SceneEnding, SceneMatch},
};

bool ParseScene(const char* text, int32_t* scene) {
  for (const SceneName& s : sceneNames) {
    if (std::strcmp(text, s.name) == 0) {
      *scene = s.scene;
      return true;
    }
  }
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') return false;
  *scene = static_cast<int32_t>(n);
  return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const char* key = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (std::strcmp(key, "--scene") == 0) {
      if (!ParseScene(value, &o->scene)) return false;
    } else if (std::strcmp(key, "--opponent") == 0) {
      o->opponent = std::atoi(value);
      if (o->opponent < 0 || o->opponent >= kOpponentCount) return false;
    } else if (std::strcmp(key, "--match") == 0) {
      o->match = std::atoi(value);
      if (o->match < 0 || o->match >= kOpponentCount) return false;
    } else if (std::strcmp(key, "--mode") == 0) {
      if (std::strcmp(value, "normal") == 0) o->mode = ModeNormal;
      else if (std::strcmp(value, "hidden") == 0) o->mode = ModeHidden;
      else return false;
    } else if (std::strcmp(key, "--attempt") == 0) {
      o->attempt = std::atoi(value);
      if (o->attempt < 1 || o->attempt > 21) return false;
    } else if (std::strcmp(key, "--frames") == 0) {
      o->frames = std::atoi(value);
      if (o->frames < 0) return false;
    } else if (std::strcmp(key, "--atlas") == 0) {
      o->atlas = value;
    } else if (std::strcmp(key, "--out") == 0) {
      o->out = value;
    } else {
      return false;
    }
  }
  return true;
}

// Moves the opponent to the match position, keeping the order a permutation.
void PlaceOpponent(int32_t match, int32_t which) {
  for (int32_t i = 0; i < kOpponentCount; ++i) {
    if (matchOrder[i] == which) {
      matchOrder[i] = matchOrder[match];
      matchOrder[match] = which;
      return;
    }
  }
}

// The scene the game comes to this one from; a match after the first
// attempt is a retry, entered from the match itself.
int32_t SceneBefore(int32_t scene, int32_t attempt) {
  if (scene == SceneMatch && attempt > 1) return SceneMatch;
  for (const SceneName& s : sceneNames) {
    if (s.scene == scene) return s.from;
  }
  return scene;
}

void RunFrame(uint32_t* tick) {
  *tick += 16;
  SetManualTick(true, *tick);
  UpdateFrame();
}

void SetState(const Options& o) {
  InitGame();
  windowActive = 1;
  playMode = o.mode;
  matchIndex = o.match;
  if (o.opponent >= 0) PlaceOpponent(o.match, o.opponent);
  ResetRound();

  // As the fade-out's end does it: the entry set-up, then the switch.
  const int32_t entered = o.scene == ScenePause ? SceneMatch : o.scene;
  currentScene = SceneBefore(entered, o.attempt);
  // A retry's entry counts the attempt up to the one asked for.
  if (entered == SceneMatch) matchAttempt = o.attempt - 1;
  EnterScene(entered);
  currentScene = entered;
  nextScene = entered;
  fadeState = FadeNone;
  fadeLevel = 255.0;

  uint32_t tick = 1000;
  SetManualTick(true, tick);
  lastTick = tick;
  frameDt = 0.016;
  if (o.scene == ScenePause) {
    heldButton4 = 1;
    RunFrame(&tick);
    heldButton4 = 0;
  }
  for (int32_t i = 0; i < o.frames; ++i) RunFrame(&tick);
}

}  // namespace

int main(int argc, char** argv) {
  // The frames are played without a player: an ending run to its end, among
  // others, must not record a result in the files of the folder it runs in.
  SwitchSavingOff();
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: render_frame [--scene title|prologue|encounter|match|pause|ending|N]\n"
                 "                    [--opponent 0-5] [--match 0-5] [--mode normal|hidden]\n"
                 "                    [--attempt 1-21] [--frames N] [--atlas PATH] [--out PATH]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);

  if (o.atlas.empty()) o.atlas = ReadableFileAt("game/bitmap.png") ? "game/bitmap.png" : kSourceAtlas;
  const bool haveAtlas = ReadableFileAt(o.atlas.c_str());
  if (!haveAtlas) {
    std::fprintf(stderr, "render_frame: no atlas at %s; drawing with a plain grid instead\n",
                 o.atlas.c_str());
  }
  OffscreenGraphics g{};
  HRESULT hr = CreateOffscreenGraphics(haveAtlas ? o.atlas.c_str() : nullptr, &g);
  if (FAILED(hr)) {
    std::fprintf(stderr, "render_frame: the graphics did not start (%s, code 0x%08X)\n",
                 haveAtlas ? o.atlas.c_str() : "the plain grid", static_cast<unsigned>(hr));
    return 1;
  }
  UseGraphics(g);

  SetState(o);
  CaptureFrames(true);
  ClearGraphicsRecord();
  DrawFrame();
  hr = SaveCapturedFrame(o.out.c_str());
  std::printf("scene %d, match %d (opponent %d), mode %d, attempt %d, %d frames: "
              "%d pictures, %d text lines -> %s\n",
              currentScene, matchIndex, opponentId, playMode, matchAttempt, o.frames,
              graphicsCounts.spriteDraws, graphicsCounts.textDraws, o.out.c_str());

  ForgetGraphics();
  ReleaseOffscreenGraphics(&g);
  if (FAILED(hr)) {
    std::fprintf(stderr, "render_frame: could not write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
