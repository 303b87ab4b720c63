#include "draw/actor_objects.h"

#include "draw/actor_pictures.h"
#include "draw/blink.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "flow/scene.h"

// A picture the size of the object's own box.
static void DrawBoxed(int32_t left, int32_t top, const Actor& o, D3DCOLOR colour) {
  DrawPicture(left, top, Truncated(o.w), Truncated(o.h), o.x, o.y, colour);
}

static void DrawWalker(const Actor& o) {
  const int32_t left = o.facing == FacingLeft ? 0 : 32;
  const int32_t top = o.hp == HpImmune ? 224 : 192;
  DrawPicture(left, top, 32, 32, o.x, o.y + 1, SpriteColour(objectAlpha(o)));
}

// The dropper itself hides in the ceiling: only its falling rock shows.
static void DrawDroppedRock(const Actor& o) {
  if (o.timer < 1.5) return;
  DrawPicture(260, 196, 16, 16, o.x2, o.y2, SpriteColour(objectAlpha(o)));
}

// Four frames round the blink clock, held still while the round is won or paused.
static int32_t OrbFrame() {
  if (roundClearTime != 0 || currentScene == ScenePause) return 0;
  if (blinkPhase < 0.25) return 0;
  if (blinkPhase < 0.5) return 1;
  if (blinkPhase < 0.75) return 2;
  return 3;
}

static void DrawOrb(const Actor& o) {
  // the left-handed crawlers have their own four frames
  const int32_t left = 68 + 24 * OrbFrame() + (o.timer == 2.0 ? 96 : 0);
  DrawPicture(left, 196, 24, 24, o.x, o.y, SpriteColour(objectAlpha(o)));
}

// A thrown doll fades by its timer once past the arena's right part.
static int32_t DollAlpha(const Actor& o) {
  if (o.blink != 1.0) return objectAlpha(o);
  return Truncated(o.timer);
}

// The string pays out downwards: the lower part of a picture ending at row 276.
static void DrawHangingDoll(const Actor& o) {
  if (o.h == 0) return;
  const int32_t top = Truncated(276 - o.h);
  const int32_t right = Truncated(408 + o.w);
  const int32_t bottom = Truncated(top + o.h);
  if (bottom <= top) return;  // paid out less than a pixel yet
  DrawPicture(408, top, right - 408, bottom - top, o.x, o.y, SpriteColour(objectAlpha(o)));
}

static void DrawStrawDoll(const Actor& o) {
  DrawRotatedSprite(384, 248, Truncated(o.w), Truncated(o.h), o.x + o.w / 2, o.y + o.h / 2,
                    o.angle, SpriteColour(objectAlpha(o)));
}

static void DrawTurret(const Actor& o) {
  const bool right = o.kind == KindTurretTopRight || o.kind == KindTurretBottomRight;
  const bool bottom = o.kind == KindTurretBottomLeft || o.kind == KindTurretBottomRight;
  DrawPicture(560 + (right ? 24 : 0), 224 + (bottom ? 24 : 0), 24, 24, o.x, o.y, kOpaque);
}

void DrawStageObject(const Actor& o) {
  switch (o.kind) {
    case KindWalker: DrawWalker(o); break;
    case KindRockDropper: DrawDroppedRock(o); break;
    case KindOrb: DrawOrb(o); break;
    case KindGuardShot: DrawBoxed(408, 192, o, kOpaque); break;
    case KindDecoyWalkers:
    case KindDecoyJumpers:
      // states 3 and 4 are the throw
      DrawBoxed(o.state == 3 || o.state == 4 ? 352 : 320, 224, o, kOpaque);
      break;
    case KindDollWalker: DrawBoxed(384, 200, o, SpriteColour(DollAlpha(o))); break;
    case KindDollJumper: DrawBoxed(384, 224, o, SpriteColour(DollAlpha(o))); break;
    case KindHangingDoll: DrawHangingDoll(o); break;
    case KindStrawDoll: DrawStrawDoll(o); break;
    case KindTurretTopLeft:
    case KindTurretTopRight:
    case KindTurretBottomLeft:
    case KindTurretBottomRight: DrawTurret(o); break;
    case KindTurretShot: DrawPicture(608, 224, 16, 16, o.x, o.y, kOpaque); break;
    case KindMisfortuneOrb: DrawPicture(880, 192, 16, 16, o.x, o.y, kOpaque); break;
    case KindStormShot: DrawPicture(744, 276, 40, 40, o.x, o.y, SpriteColour(0xB4)); break;
    case KindFist: DrawBoxed(o.facing == FacingRight ? 128 : 184, 280, o, kOpaque); break;
    case KindFistSmash: DrawBoxed(o.state == 1 ? 240 : 296, 280, o, kOpaque); break;
    default: break;
  }
}

void DrawStageObjects() {
  for (int i = kObjectCount - 1; i >= 0; --i) {
    if (objects[i].state != 0) DrawStageObject(objects[i]);
  }
}
