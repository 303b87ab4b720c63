#include "draw/title_screen.h"

#include "draw/backdrop.h"
#include "draw/digits.h"
#include "draw/pictures.h"
#include "draw/text_lines.h"
#include "draw/title_ranking.h"
#include "flow/clock.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "flow/texts.h"
#include "host/input.h"

enum TitleItem : int32_t {
  ItemStart = 0,
  ItemKeys = 1,
  ItemJoystick = 2,
  ItemScreenMode = 3,
};

constexpr int32_t kTile = 32;
constexpr int32_t kMenuItemSpacing = 36;
constexpr int kConfiguredKeys = 8;
constexpr int kConfiguredButtons = 4;
// A panel whose item is merely selected is dimmed; in use it is at full strength.
constexpr double kDimmed = 0.7;

static double PanelStrength(bool inUse) { return inUse ? 1.0 : kDimmed; }

static void DrawPanelTiles() {
  for (int i = 0; i < 14; ++i) {
    for (int j = 0; j < 3; ++j) {
      DrawPicture(320, 344, kTile, kTile, 96 + kTile * i, 72 + kTile * j, kOpaque);
    }
  }
}

static void DrawFrameAndLogo(D3DCOLOR fade) {
  DrawPicture(280, 392, 48, 200, 48, 24, fade);
  DrawPicture(280, 600, 224, 48, 96, 24, fade);
  DrawPicture(280, 600, 224, 48, 320, 24, fade);
  DrawPicture(280, 656, 224, 48, 96, 168, fade);
  DrawPicture(280, 656, 224, 48, 320, 168, fade);
  DrawPicture(336, 392, 48, 200, 544, 24, fade);
  DrawPicture(0, 872, 448, 112, 96, 56, fade);
  DrawPicture(448, 904, 104, 80, 512, 104, fade);
}

// The entry being captured blinks: left out while the blink clock is in its
// first half, so the player sees which key is asked for.
static bool CaptureHides(int32_t capturePos, int entry) {
  return capturePos == entry + 1 && blinkPhase <= 0.5;
}

// The lower label row names the four buttons; keys and joystick share it.
static void DrawButtonLabels(D3DCOLOR colour) { DrawPicture(732, 836, 256, 24, 348, 380, colour); }

static double ButtonGlyphX(int button) { return 380 + 64 * button; }

static void DrawKeyPanel() {
  const D3DCOLOR colour = SpriteColour(fadeLevel * PanelStrength(keyConfigPos != 0));
  DrawPicture(600, 836, 124, 24, 468, 320, colour);
  DrawButtonLabels(colour);
  for (int i = 0; i < kConfiguredKeys; ++i) {
    if (CaptureHides(keyConfigPos, i)) continue;
    // The four directions in one row over the labels, the four buttons under them.
    if (i < ActionButton1) DrawKeyGlyph(keyConfig[i], 474 + 32 * i, 346, colour);
    else DrawKeyGlyph(keyConfig[i], ButtonGlyphX(i - ActionButton1), 406, colour);
  }
}

static void DrawJoystickPanel() {
  const D3DCOLOR colour = SpriteColour(fadeLevel * PanelStrength(padConfigPos != 0));
  DrawButtonLabels(colour);
  for (int i = 0; i < kConfiguredButtons; ++i) {
    if (CaptureHides(padConfigPos, i)) continue;
    DrawPadGlyph(padConfig[i], ButtonGlyphX(i), 406, colour);
  }
}

// Full strength once toggled, while the restart note shows.
static void DrawScreenModePanel() {
  const D3DCOLOR colour = SpriteColour(fadeLevel * PanelStrength(restartNotice != 0));
  if (fullscreenSetting == 1) DrawPicture(460, 832, 140, 28, 468, 332, colour);
  else DrawPicture(356, 832, 104, 28, 484, 332, colour);
}

static void DrawSubPanel() {
  switch (titleCursor) {
    case ItemKeys: DrawKeyPanel(); break;
    case ItemJoystick: DrawJoystickPanel(); break;
    case ItemScreenMode: DrawScreenModePanel(); break;
    default: break;
  }
}

void DrawTitleScreen() {
  const D3DCOLOR fade = SpriteColour(fadeLevel);
  DrawBackdrop();
  DrawPanelTiles();
  DrawFrameAndLogo(fade);
  DrawPicture(840, 400, 180, 180, 320, 200, fade);
  DrawPicture(728, 340, kTile, kTile, 280, 204 + kMenuItemSpacing * titleCursor, fade);
  DrawSubPanel();
  DrawPicture(840, 372, 88, 28, 72, 200, fade);
  DrawRanking();
}

// Half-transparent strips under the version and the disclaimer.
void DrawTitleStrips() {
  const D3DCOLOR colour = SpriteColour(0x80);
  for (int i = 0; i < 6; ++i) DrawPicture(840, 28, kTile, kTile, 448 + kTile * i, 0, colour);
  for (int i = 0; i < 16; ++i) DrawPicture(840, 28, kTile, kTile, 64 + kTile * i, 432, colour);
}

void DrawTitleTexts() {
  DrawFixedText(versionText, 450, 8);
  DrawFixedText(disclaimerText, 64, 440);
  if (restartNotice == 1) DrawFixedText(restartNoteText, 430, 370);
}
