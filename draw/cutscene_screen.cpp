#include "draw/cutscene_screen.h"

#include "draw/backdrop.h"
#include "draw/blink.h"
#include "draw/pictures.h"
#include "flow/scene.h"
#include "match/state.h"

constexpr int32_t kFigureSize = 32;
constexpr int32_t kFacingColumns = 96;  // three cells a facing: standing, walking 1, walking 2

// The player's and the mistress's rows hold the same six cells.
static void DrawWalkingFigure(const Actor& figure, int32_t atlasTop, D3DCOLOR colour) {
  if (figure.state == FigureHidden) return;
  const int32_t frame = figure.state == FigureWalk ? WalkFrame() : 0;
  const int32_t left = figure.facing == FacingLeft ? 1 : 0;
  DrawPicture(464 + kFigureSize * frame + kFacingColumns * left, atlasTop, kFigureSize,
              kFigureSize, figure.x, figure.y, colour);
}

void DrawCutsceneScreen() {
  const D3DCOLOR fade = SpriteColour(fadeLevel);
  DrawBackdrop();
  DrawWalkingFigure(player, 64, fade);
  DrawWalkingFigure(mistress, 160, fade);
  // The opponents stand together as one picture.
  if (opponent.state != FigureHidden) {
    DrawPicture(856, 632, 164, 40, opponent.x + 12, opponent.y - 8, fade);
  }
  if (reporter.state != FigureHidden) {
    DrawPicture(852, 676, kFigureSize, kFigureSize, reporter.x, reporter.y, fade);
  }
}
