// Walkers patrol their floor, rock droppers let a rock fall now and then,
// orbs crawl round the blocks.
#include <cmath>

#include "flow/clock.h"
#include "match/object_kinds.h"
#include "match/rules.h"

static bool SolidAt(double x, double y) { return TileAtPoint(x, y) >= TileJumpThrough; }
static bool WallAt(double x, double y) { return TileAtPoint(x, y) >= TileWall; }

// The top or left edge of the cell holding v, in pixels.
static double CellEdge(double v) { return kTileSize * std::trunc(v / kTileSize); }

void UpdateWalker(Actor& o) {
  double dt = frameDt;
  if (o.state == 1) {
    // turns at the end of its floor and at any block at its mid-height
    if (o.facing == FacingRight) {
      double step = o.vx * dt;
      if (!SolidAt(o.x + 0.5 * o.w + step, o.y + 1.5 * o.h) ||
          SolidAt(o.x + 0.75 * o.w + step, o.y + 0.5 * o.h)) {
        o.facing = FacingLeft;
      } else {
        o.x += step;
      }
    } else if (o.facing == FacingLeft) {
      double step = o.vx * dt;
      if (!SolidAt(o.x + 0.5 * o.w - step, o.y + 1.5 * o.h) ||
          SolidAt(o.x + 0.25 * o.w - step, o.y + 0.5 * o.h)) {
        o.facing = FacingRight;
      } else {
        o.x -= step;
      }
    }
    if (!SolidAt(o.x, o.y + o.h) && !SolidAt(o.x + o.w, o.y + o.h)) {
      o.state = 2;
      o.vy = 200;
    }
  } else if (o.state == 2) {
    o.y += o.vy * dt;
    // lands on anything, spikes and openings too
    if (TileAtPoint(o.x, o.y + o.h) != TileEmpty || TileAtPoint(o.x + o.w, o.y + o.h) != TileEmpty) {
      o.state = 1;
      o.vy = 0;
      o.y = CellEdge(o.y);
    }
  }
}

void UpdateRockDropper(Actor& o) {
  double dt = frameDt;
  if (o.timer < 1.5) {
    o.timer += dt;
    if (o.timer >= 1.5) {
      o.timer = 1.5;
      o.x2 = o.x + 8;
      o.y2 = o.y + 24;
      o.vy = 50;
    }
  } else if (o.timer == 1.5) {
    o.y2 += o.vy * dt;
    o.vy += 100 * dt;
    if (o.vy > 200) o.vy = 200;
    // gone once its centre reaches anything solid
    if (SolidAt(o.x2 + 8, o.y2 + 8)) o.timer = 0;
  }
}

// The orb's turn at a wall ahead (inner corner) and at the end of its
// surface (outer corner), for its two crawling sides.
static int32_t TurnAtWall(int32_t facing, bool rightHand) {
  switch (facing) {
    case FacingRight: return rightHand ? FacingUp : FacingDown;
    case FacingLeft: return rightHand ? FacingDown : FacingUp;
    case FacingDown: return rightHand ? FacingRight : FacingLeft;
    default: return rightHand ? FacingLeft : FacingRight;
  }
}

static int32_t TurnAtSurfaceEnd(int32_t facing, bool rightHand) {
  return TurnAtWall(facing, !rightHand);
}

// The surface ends where the cell beside the trailing edge is a wall now
// and none after the step.
static bool SurfaceEnds(double x0, double y0, double x1, double y1) {
  return WallAt(x0, y0) && !WallAt(x1, y1);
}

// 24 px wide, it runs 8 px in from the cell edges: a snap puts it flush
// with an edge or 8 px in.
void UpdateOrb(Actor& o) {
  double dt = frameDt;
  bool rightHand = o.timer != 2.0;
  double sx = o.vx * dt;
  double sy = o.vy * dt;
  switch (o.facing) {
    case FacingRight: {
      if (WallAt(o.x + o.w + sx, o.y + o.h / 2)) {
        o.x = CellEdge(o.x) + 8;
        o.facing = TurnAtWall(o.facing, rightHand);
        return;
      }
      double py = rightHand ? o.y + o.h + 4 : o.y - 4;
      if (SurfaceEnds(o.x, py, o.x + sx, py)) {
        o.x = CellEdge(o.x + 16);
        o.facing = TurnAtSurfaceEnd(o.facing, rightHand);
        return;
      }
      o.x += sx;
      return;
    }
    case FacingLeft: {
      if (WallAt(o.x - sx, o.y + o.h / 2)) {
        o.x = CellEdge(o.x);
        o.facing = TurnAtWall(o.facing, rightHand);
        return;
      }
      double py = rightHand ? o.y - 4 : o.y + o.h + 4;
      if (SurfaceEnds(o.x + o.w, py, o.x + o.w - sx, py)) {
        o.x = CellEdge(o.x + 16) + 8;
        o.facing = TurnAtSurfaceEnd(o.facing, rightHand);
        return;
      }
      o.x -= sx;
      return;
    }
    case FacingDown: {
      if (WallAt(o.x + o.w / 2, o.y + o.h + sy)) {
        o.y = CellEdge(o.y) + 8;
        o.facing = TurnAtWall(o.facing, rightHand);
        return;
      }
      double px = rightHand ? o.x - 4 : o.x + o.w + 4;
      if (SurfaceEnds(px, o.y, px, o.y + sy)) {
        o.y = CellEdge(o.y + 16);
        o.facing = TurnAtSurfaceEnd(o.facing, rightHand);
        return;
      }
      o.y += sy;
      return;
    }
    case FacingUp: {
      if (WallAt(o.x + o.w / 2, o.y - sy)) {
        o.y = CellEdge(o.y);
        o.facing = TurnAtWall(o.facing, rightHand);
        return;
      }
      double px = rightHand ? o.x + o.w + 4 : o.x - 4;
      if (SurfaceEnds(px, o.y + o.h, px, o.y + o.h - sy)) {
        o.y = CellEdge(o.y + 16) + 8;
        o.facing = TurnAtSurfaceEnd(o.facing, rightHand);
        return;
      }
      o.y -= sy;
      return;
    }
    default: return;
  }
}
