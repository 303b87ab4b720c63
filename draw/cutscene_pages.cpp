#include "draw/cutscene_pages.h"

#include <cstdint>

#include "draw/pictures.h"
#include "draw/text_lines.h"
#include "flow/cutscenes.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "match/state.h"

// One screen coordinate: the figure's x or y (0 without a figure) plus an offset.
struct Anchor {
  const Actor* figure;
  double offset;
};

// Both balloons lie at atlas top 708; the tail points to the speaker.
enum BalloonPicture : int32_t {
  BalloonTailRight = 604,
  BalloonTailLeft = 276,
};

struct PageStep {
  int32_t step;
  int32_t page;
  int32_t balloon;
  Anchor balloonX, balloonY;
  double lineLeft, line1Top, line2Top;
  bool linesFollowBalloon;  // lines 14 and 36 px below the balloon's top instead
};

struct CutsceneScript {
  int32_t scene;
  const int32_t* step;
  const double* timer;
  const char* const* line1;
  const char* const* line2;
  const PageStep* pages;
  int pageCount;
};

constexpr Anchor kBalloonLeft = {nullptr, 156};
constexpr Anchor kOverPlayer = {&player, -76};
constexpr Anchor kOverMistress = {&mistress, -76};
constexpr Anchor kOverGroup = {&opponent, -76};

// The player speaks from the right, the mistress from the left.
static const PageStep kPrologueSteps[] = {
    {1, 0, BalloonTailRight, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {2, 1, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
    {3, 2, BalloonTailRight, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {4, 3, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
    {5, 4, BalloonTailRight, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {6, 5, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
    {7, 6, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
    {8, 7, BalloonTailRight, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {9, 8, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
    {10, 9, BalloonTailRight, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {12, 10, BalloonTailLeft, kBalloonLeft, kOverMistress, 166, 258, 280, false},
};

// Here the player stands on the left and the group on the right; the group's
// first shout comes from where it still stands, high in the corner.
static const PageStep kEncounterSteps[] = {
    {1, 0, BalloonTailLeft, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {2, 1, BalloonTailRight, {&opponent, -488}, kOverGroup, 166, 0, 0, true},
    {4, 2, BalloonTailRight, kBalloonLeft, kOverGroup, 166, 258, 280, false},
    {5, 3, BalloonTailLeft, kBalloonLeft, kOverPlayer, 166, 258, 280, false},
    {6, 4, BalloonTailRight, kBalloonLeft, kOverGroup, 166, 258, 280, false},
};

// The mistress speaks beside herself, the reporter from the top right; the
// closing note stands at the top of the screen.
static const PageStep kEndingSteps[] = {
    {0, 0, BalloonTailLeft, {&mistress, 32}, {&mistress, -72}, 172, 258, 282, false},
    {1, 1, BalloonTailRight, {&reporter, -328}, {&reporter, -72}, 302, 20, 44, false},
    {2, 2, BalloonTailLeft, {&mistress, 32}, {&mistress, -72}, 172, 258, 282, false},
    {3, 3, BalloonTailRight, {nullptr, 292}, {nullptr, 8}, 302, 20, 44, false},
};

static const CutsceneScript kScripts[] = {
    {ScenePrologue, &prologueStep, &prologueTimer, prologueLine1, prologueLine2, kPrologueSteps,
     sizeof kPrologueSteps / sizeof kPrologueSteps[0]},
    {SceneEncounter, &encounterStep, &encounterTimer, encounterLine1, encounterLine2,
     kEncounterSteps, sizeof kEncounterSteps / sizeof kEncounterSteps[0]},
    {SceneEnding, &endingStep, &endingTimer, endingLine1, endingLine2, kEndingSteps,
     sizeof kEndingSteps / sizeof kEndingSteps[0]},
};

static const CutsceneScript* CurrentScript() {
  for (const CutsceneScript& script : kScripts) {
    if (script.scene == currentScene) return &script;
  }
  return nullptr;
}

// The steps that walk a figure show no page.
static const PageStep* CurrentPage(const CutsceneScript& script) {
  for (int i = 0; i < script.pageCount; ++i) {
    if (script.pages[i].step == *script.step) return &script.pages[i];
  }
  return nullptr;
}

static double Place(const Anchor& a, bool vertical) {
  if (a.figure == nullptr) return a.offset;
  return (vertical ? a.figure->y : a.figure->x) + a.offset;
}

void DrawCutsceneBalloon() {
  const CutsceneScript* script = CurrentScript();
  if (script == nullptr) return;
  const PageStep* page = CurrentPage(*script);
  if (page == nullptr) return;
  DrawPicture(page->balloon, 708, 328, 76, Place(page->balloonX, false),
              Place(page->balloonY, true), SpriteColour(fadeLevel));
}

// Line 1 from the step's start, line 2 half a unit later; the timer goes back
// to 0 at every step, so each page is uncovered afresh.
void DrawCutsceneLines() {
  const CutsceneScript* script = CurrentScript();
  if (script == nullptr) return;
  const PageStep* page = CurrentPage(*script);
  if (page == nullptr) return;
  double top1 = page->line1Top, top2 = page->line2Top;
  if (page->linesFollowBalloon) {
    top1 = Place(page->balloonY, true) + 14;
    top2 = Place(page->balloonY, true) + 14 + 22;
  }
  const double t = *script->timer;
  if (t > 0) DrawSpokenLine(script->line1[page->page], page->lineLeft, top1, t);
  if (t > 0.5) DrawSpokenLine(script->line2[page->page], page->lineLeft, top2, t - 0.5);
}
