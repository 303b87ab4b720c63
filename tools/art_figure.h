// The people of the game drawn from parts: one body plan, many looks and poses.
#pragma once
#include "tools/art_paint.h"

enum HairStyle { HairPonytail, HairLong, HairBob, HairTwin, HairWild };
enum Headgear { HatNone, HatTall, HatHelmet, HatHood, HatHorn, HatVeil, HatBow, HatCap };
enum Dress { DressSkirt, DressRobe, DressTrousers };
enum Weapon { WeaponNone, WeaponSword, WeaponSpear, WeaponBook, WeaponPuppetBar, WeaponNotepad };

struct Look {
  Col skin = pal::skin;
  Col hair;
  Col eyes;
  Col top;      // jacket or bodice
  Col trim;     // collar, cuffs, apron
  Col skirt;
  Col legs;
  Col boots;
  Col accent;   // ribbon, plume, scarf
  Col grip = Rgb(150, 40, 50);
  HairStyle hairStyle = HairBob;
  Headgear hat = HatNone;
  Dress dress = DressSkirt;
  Weapon weapon = WeaponNone;
  bool strongArms = false;
  bool buttonEyes = false;  // the doll user's wooden decoys
  bool floats = false;      // rides a small cloud instead of standing
};

// Heights of the body plan, from the top of its box; a box is 32 wide.
struct Plan {
  double headX, headY, headR;
  double shoulderY, waistY, hipY, hemY, footY;
  double limb;  // arm and leg thickness (radius)
};
Plan TallPlan();   // 48 high: the match figures
Plan ShortPlan();  // 44 high
Plan ChibiPlan();  // 32 high: the cut-scene figures

enum Legs { LegsStand, LegsWalkA, LegsWalkB, LegsAir, LegsCrouch, LegsSprawl, LegsRun };
enum Face { FaceCalm, FaceDetermined, FaceHurt, FaceDizzy, FaceShout };

struct Pose {
  Legs legs = LegsStand;
  Face face = FaceCalm;
  Pt handFront{21, 27};  // in box coordinates, before the crouch drop
  Pt handBack{12, 28};
  double weaponAngle = 60;  // degrees, 0 = forward, 90 = down
  double weaponLength = 14;
  double lean = 0;          // upper body shift forward, px
  double drop = 0;          // upper body lowered (crouch), px
  bool hairUp = false;      // hair lifted by a jump
  // A sword trail: an arc between two angles around the front shoulder; none when equal.
  double trailFrom = 0, trailTo = 0;
};

// Draws the figure facing right with its box's top-left corner at (ox, oy), outlined.
void DrawFigure(Image& img, const Look& look, const Plan& plan, const Pose& pose, double ox, double oy);
// The same without the outline and trail, for pictures that are turned before outlining.
void DrawFigureBody(Image& img, const Look& look, const Plan& plan, const Pose& pose, double ox, double oy);
// A head alone, centre (cx, cy), radius r, facing right.
void DrawHead(Image& img, const Look& look, double cx, double cy, double r, Face face);

// The looks of the cast.
Look PlayerLook();
Look MistressLook();
Look ReporterLook();
Look GuardLook();
Look DollUserLook();
Look DecoyLook();
Look HistoryLook();
Look HiderLook();
Look StrongLook();
Look CloudLook();
