// The player and the mistress in all their poses, the opponents, the cut-scene figures,
// the faces of the pause roster and the commentary booth.
#include <cmath>

#include "tools/art_figure.h"
#include "tools/art_painters.h"

namespace {

// Paints the people of the sprite atlas: PaintFigureCell splits a cell's dotted name into figure,
// facing and pose, and draws the matching picture into the caller's image. The pose helpers fill
// in a Pose, pair it with a Look and a body plan, and return a picture whose frame size depends on
// the pose. Pictures are built facing right, and FacingOut mirrors the finished result for the
// left, so both sides stay identical pixel for pixel. The face cards, the group and the booth are
// instead composed from layers, where the order of drawing decides what covers what.
void FacingOut(Image& out, const Image& right, bool left) { Draw(out, left ? Mirrored(right) : right, 0, 0); }

// A figure drawn, turned by an angle and only then outlined, so the turn keeps a clean ring.
Image TurnedFigure(int w, int h, const Look& look, const Plan& plan, const Pose& pose, double ox, double oy, double angle) {
  Image body(w, h);
  DrawFigureBody(body, look, plan, pose, ox, oy);
  // The angle is in radians: StrongPicture passes M_PI / 2 for a quarter turn, while the -0.35 of
  // the dying pose is about 20 degrees the other way.
  Image turned = Rotated(body, angle);
  Outline(turned);
  return turned;
}

// ---- the player and the mistress in the match ----

Pose StandPose() {
  Pose p;
  p.handFront = {21, 27};
  p.handBack = {12, 28};
  p.weaponAngle = 62;
  p.weaponLength = 13;
  return p;
}

// The pose name sets the frame size as well as the limbs. The offsets given to DrawFigure move the
// same 32 by 48 figure space into each frame with its bottom edge kept on the frame's bottom: 48 +
// 16 = 64 for swings, 48 - 16 = 32 for crouches. Keep that sum when changing a frame size, or the
// feet shift between poses.
Image MatchPose(const Look& look, const std::string& pose) {
  Plan plan = TallPlan();
  if (pose == "stand" || pose == "walk1" || pose == "walk2" || pose == "air") {
    Image img(32, 48);
    Pose p = StandPose();
    // The commas join the assignments into one statement, so the whole chain depends on the if. A
    // semicolon in the middle would apply the rest to every pose in this branch.
    if (pose == "walk1") p.legs = LegsWalkA, p.handFront = {22, 26}, p.handBack = {11, 27}, p.weaponAngle = 52;
    if (pose == "walk2") p.legs = LegsWalkB, p.handFront = {20, 28}, p.handBack = {13, 26}, p.weaponAngle = 70;
    if (pose == "air")
      p.legs = LegsAir, p.hairUp = true, p.handFront = {23, 22}, p.handBack = {9, 21}, p.weaponAngle = -25,
      p.weaponLength = 12;
    DrawFigure(img, look, plan, p, 0, 0);
    return img;
  }
  if (pose == "dying") {
    Pose p;
    p.legs = LegsSprawl;
    p.face = FaceHurt;
    p.handFront = {23, 16};
    p.handBack = {9, 15};
    p.weaponAngle = -70;
    p.weaponLength = 10;
    p.hairUp = true;
    return TurnedFigure(32, 48, look, plan, p, 0, 1, -0.35);
  }
  if (StartsWith(pose, "swing")) {
    Image img(64, 64);
    Pose p;
    p.legs = LegsWalkA;
    p.face = FaceDetermined;
    p.handBack = {11, 26};
    p.weaponLength = 18;
    // The character after "swing" is the frame number, so "swing2" gives 2. Frame 3 and anything
    // unexpected take the default.
    switch (pose[5] - '0') {
      case 0: p.handFront = {14, 8}, p.weaponAngle = -118, p.handBack = {12, 24}; break;
      // In frames 1 to 3 trailTo equals weaponAngle, so the trail ends at the weapon. Each
      // trailFrom lies a little behind the previous frame's angle (-70 against -52, then -15
      // against 0), so successive sweeps overlap. Change the angles together.
      case 1: p.handFront = {21, 8}, p.weaponAngle = -52, p.trailFrom = -150, p.trailTo = -52, p.lean = 1; break;
      case 2: p.handFront = {27, 21}, p.weaponAngle = 0, p.trailFrom = -70, p.trailTo = 0, p.lean = 2; break;
      default: p.handFront = {24, 29}, p.weaponAngle = 58, p.trailFrom = -15, p.trailTo = 58, p.lean = 1; break;
    }
    DrawFigure(img, look, plan, p, 16, 16);
    return img;
  }
  if (pose == "crouch") {
    Image img(40, 32);
    Pose p;
    p.legs = LegsCrouch;
    p.drop = 14;
    p.handFront = {22, 27};
    p.handBack = {12, 28};
    p.weaponAngle = 18;
    p.weaponLength = 12;
    // The 4 centres the 32-px figure in the 40-px frame.
    DrawFigure(img, look, plan, p, 4, -16);
    return img;
  }
  // Crouching swings.
  Image img(56, 32);
  // Reached by any name not matched above, so an unknown pose also ends up as a crouching swing.
  Pose p;
  p.legs = LegsCrouch;
  p.drop = 14;
  p.face = FaceDetermined;
  p.handBack = {12, 28};
  if (pose == "crouchswing0") p.handFront = {24, 24}, p.weaponAngle = -28, p.weaponLength = 19, p.trailFrom = -100, p.trailTo = -28;
  else p.handFront = {27, 28}, p.weaponAngle = 0, p.weaponLength = 23, p.trailFrom = -48, p.trailTo = 0, p.lean = 2;
  // The figure stays at the left edge, which leaves 24 columns in front of it for the reach of the
  // weapon: the second frame holds it at 27 with length 23, ending at 50 of 56.
  DrawFigure(img, look, plan, p, 0, -16);
  return img;
}

// ---- the cut-scene figures ----

Image SceneFigure(const Look& look, const std::string& pose) {
  Image img(32, 32);
  Pose p;
  p.handFront = {20, 21};
  p.handBack = {12, 21};
  p.weaponAngle = 70;
  p.weaponLength = 8;
  // Only the two walking names change anything; "stand" and all other names keep the pose set
  // above.
  if (pose == "walk1") p.legs = LegsWalkA, p.handFront = {21, 20}, p.handBack = {11, 21};
  if (pose == "walk2") p.legs = LegsWalkB, p.handFront = {19, 21}, p.handBack = {13, 20};
  DrawFigure(img, look, ChibiPlan(), p, 0, 0);
  return img;
}

// Works on its own copy of the look, so the mistress keeps her weapon in the match sprites while
// the scenes and the booth show her without one.
Look SceneMistress() {
  Look l = MistressLook();
  l.weapon = WeaponNone;
  return l;
}

// ---- opponents ----

Image GuardPose(const std::string& pose) {
  Image img(32, 48);
  Look look = GuardLook();
  Pose p;
  // Default for the back hand; shoot and leap replace it below, so it has to be set first.
  p.handBack = {11, 28};
  if (pose == "stand") p.handFront = {22, 27}, p.weaponAngle = -82, p.weaponLength = 17;
  if (pose == "charge") p.legs = LegsRun, p.lean = 4, p.face = FaceShout, p.handFront = {19, 27}, p.weaponAngle = 0, p.weaponLength = 6;
  if (pose == "shoot") p.face = FaceDetermined, p.handFront = {24, 21}, p.weaponAngle = -68, p.weaponLength = 12, p.handBack = {10, 26};
  if (pose == "leap") p.legs = LegsAir, p.hairUp = true, p.handFront = {22, 19}, p.weaponAngle = -95, p.weaponLength = 12, p.handBack = {9, 21};
  DrawFigure(img, look, TallPlan(), p, 0, 0);
  if (pose == "shoot") {
    // The glow gets its own layer so that its outline rings the glow alone, and it is drawn last
    // so that it lies over the weapon.
    Image glow(32, 48);
    ShadedEllipse(glow, 28.5, 5.5, 3, 3, Ramp{Rgb(255, 240, 200), Rgb(255, 120, 90), Rgb(200, 40, 60)});
    Outline(glow);
    Draw(img, glow, 0, 0);
  }
  return img;
}

// Shared by the doll user and the decoy, which differ only in the look passed in; a change of pose
// here alters both.
Image DollUserPose(const Look& look, bool throwing) {
  Image img(32, 48);
  Pose p;
  if (throwing) p.face = FaceShout, p.handFront = {26, 18}, p.handBack = {9, 24};
  else p.handFront = {22, 21}, p.handBack = {12, 28};
  DrawFigure(img, look, TallPlan(), p, 0, 0);
  return img;
}

Image HistoryPicture() {
  Image img(32, 56);
  Pose p;
  p.handFront = {23, 27};
  p.handBack = {12, 28};
  // The frame has eight rows more than the usual 48, and the offset of 8 puts them all above the
  // figure.
  DrawFigure(img, HistoryLook(), TallPlan(), p, 0, 8);
  return img;
}

Image HiderPicture() {
  Image img(32, 44);
  Pose p;
  p.face = FaceShout;
  p.handFront = {24, 13};
  p.handBack = {8, 14};
  p.legs = LegsWalkA;
  DrawFigure(img, HiderLook(), ShortPlan(), p, 0, 0);
  // Sweat drops of a hider who has been found.
  img.Set(26, 3, Rgb(150, 210, 255)), img.Set(26, 4, Rgb(150, 210, 255)), img.Set(27, 4, Rgb(90, 150, 230));
  return img;
}

Image StrongPicture(const std::string& pose) {
  Look look = StrongLook();
  if (pose == "fly") {
    Pose p;
    p.hairUp = true;
    p.face = FaceShout;
    p.handFront = {22, 4};
    p.handBack = {12, 30};
    // The body is posed upright on a square canvas, so a quarter turn keeps the same bounds. The
    // crop below then takes columns 2 to 45 and rows 4 to 43 to fit the 44 by 40 frame.
    Image turned = TurnedFigure(48, 48, look, ShortPlan(), p, 8, 3, M_PI / 2);
    Image img(44, 40);
    // A rocket's trail of flame behind her feet.
    Ramp flame = Ramp{Rgb(255, 250, 200), Rgb(255, 180, 60), Rgb(230, 80, 40)};
    Image fire(44, 40);
    ShadedPoly(fire, {{0, 20}, {8, 14}, {12, 20}, {8, 26}}, flame);
    ShadedPoly(fire, {{2, 12}, {9, 15}, {6, 17}}, flame);
    ShadedPoly(fire, {{2, 28}, {9, 25}, {6, 23}}, flame);
    Outline(fire);
    // The flames go down before the figure so that she covers their inner ends.
    Draw(img, fire, 0, 0);
    Draw(img, Crop(turned, 2, 4, 44, 40), 0, 0);
    return img;
  }
  Image img(32, 52);
  Pose p;
  if (pose == "stand") p.handFront = {24, 27}, p.handBack = {9, 28}, p.face = FaceDetermined;
  else p.legs = LegsRun, p.lean = 4, p.face = FaceShout, p.handFront = {30, 24}, p.handBack = {28, 28};
  DrawFigure(img, look, TallPlan(), p, 0, 4);
  return img;
}

Image CloudPicture(bool dizzy) {
  Look look = CloudLook();
  Pose p;
  if (!dizzy) {
    p.face = FaceDetermined;
    p.handFront = {24, 20};
    p.handBack = {11, 27};
    Image img(32, 48);
    DrawFigure(img, look, TallPlan(), p, 0, 0);
    return img;
  }
  p.face = FaceDizzy;
  p.handFront = {22, 31};
  p.handBack = {11, 31};
  Image img = TurnedFigure(32, 48, look, TallPlan(), p, 0, 1, -0.3);
  // Stars circling the dazed head.
  for (int k = 0; k < 3; ++k) {
    // The centres come out at (8, 3), (16, 5) and (24, 3), and each star is a plus of five pixels.
    // They are set after the outline, so they get no ring.
    int x = 8 + 8 * k, y = 3 + (k % 2) * 2;
    img.Set(x, y, Rgb(255, 230, 90)), img.Set(x - 1, y, Rgb(255, 230, 90)), img.Set(x + 1, y, Rgb(255, 230, 90)),
        img.Set(x, y - 1, Rgb(255, 230, 90)), img.Set(x, y + 1, Rgb(255, 230, 90));
  }
  return img;
}

// The last return serves "cloud" and any unknown name alike. CardColour falls back the same way,
// so a new opponent must be added to both.
Look LookOf(const std::string& who) {
  if (who == "guard") return GuardLook();
  if (who == "doll") return DollUserLook();
  if (who == "history") return HistoryLook();
  if (who == "hider") return HiderLook();
  if (who == "strong") return StrongLook();
  return CloudLook();
}

Col CardColour(const std::string& who) {
  if (who == "guard") return Rgb(150, 70, 50);
  if (who == "doll") return Rgb(110, 60, 140);
  if (who == "history") return Rgb(50, 90, 150);
  if (who == "hider") return Rgb(50, 110, 80);
  if (who == "strong") return Rgb(170, 90, 40);
  return Rgb(90, 120, 180);
}

void FaceCard(Image& img, const std::string& who) {
  Look look = LookOf(who);
  Col card = CardColour(who);
  Image c(24, 40);
  ShadedRect(c, 0, 0, 24, 40, MakeRamp(card));
  Draw(img, c, 0, 0);
  for (int y = 2; y < 38; y += 3) HLine(img, 2, 21, y, Lighter(card, 0.08));
  Image bust(24, 40);
  // A larger value sets the head lower in the card: 21 for history, 18 for strong and guard, 16
  // for the rest.
  double headY = who == "history" ? 21 : who == "strong" || who == "guard" ? 18 : 16;
  ShadedEllipse(bust, 12, 38, 10, 7, MakeRamp(look.top));
  // The shoulder ellipse reaches up to row 31 (38 - 7), so the trim on row 32 lies just inside its
  // top as a neckline.
  HLine(bust, 9, 15, 32, look.trim);
  DrawHead(bust, look, 12, headY, 8.5, FaceCalm);
  Outline(bust);
  Draw(img, Crop(bust, 0, 0, 24, 40), 0, 0);
  // The border and the highlight below it come after the bust, so hair or shoulders that touch the
  // edge are cut cleanly by the frame.
  for (int x = 0; x < 24; ++x) img.Set(x, 0, pal::ink), img.Set(x, 39, pal::ink);
  for (int y = 0; y < 40; ++y) img.Set(0, y, pal::ink), img.Set(23, y, pal::ink);
  for (int x = 1; x < 23; ++x) img.Set(x, 1, Lighter(card, 0.5));
}

// The six stand close enough that all of them show at the encounter's mark:
// a figure ends 28 px into its 32-px frame, and the last keeps 5 px clear.
void Group(Image& img) {
  const char* cast[6] = {"guard", "doll", "history", "hider", "strong", "cloud"};
  // Integer division rounds down, so the clear margin can only grow. With a shown width of 100 it
  // would give 67 / 5 = 13: the last figure starts at 65 and ends at 93, inside the limit of 95.
  const int spacing = (groupShownWidth - 5 - 28) / 5;
  // Drawn from the last to the first, so where frames overlap the guard at the left stands in
  // front.
  for (int k = 5; k >= 0; --k) {
    Image f(32, 40);
    Pose p;
    p.handFront = {20, 21};
    p.handBack = {12, 21};
    p.weaponAngle = -80;
    p.weaponLength = 10;
    Look look = LookOf(cast[k]);
    if (look.weapon == WeaponPuppetBar) p.handFront = {21, 17};
    DrawFigure(f, look, ChibiPlan(), p, 0, 8);
    Draw(img, Mirrored(f), spacing * k, 0);
  }
}

void Booth(Image& img) {
  Image b(88, 52);
  Pose p;
  p.handFront = {22, 20};
  p.handBack = {12, 21};
  Image reporter(32, 32), mistress(32, 32);
  DrawFigure(reporter, ReporterLook(), ChibiPlan(), p, 0, 0);
  Look m = SceneMistress();
  DrawFigure(mistress, m, ChibiPlan(), p, 0, 0);
  // Both figures cover rows 2 to 33, and the desk drawn later from row 26 hides their lower part,
  // so they seem to sit behind it.
  Draw(b, Mirrored(reporter), 6, 2);
  Draw(b, Mirrored(mistress), 48, 2);
  // A tea cup beside the mistress, a microphone before the reporter.
  Image props(88, 52);
  ShadedRect(props, 16, 18, 3, 4, MakeRamp(Rgb(60, 60, 70)));
  ShadedEllipse(props, 17.5, 16.5, 2.5, 2.5, MakeRamp(Rgb(120, 120, 140)));
  VLine(props, 17, 21, 27, Rgb(80, 80, 90));
  ShadedRect(props, 44, 22, 5, 5, MakeRamp(pal::offWhite));
  Outline(props);
  // Props go in before the desk, which hides the foot of the microphone stand at rows 26 and 27.
  Draw(b, props, 0, 0);
  Image desk(88, 52);
  ShadedRect(desk, 0, 26, 88, 6, MakeRamp(Rgb(170, 110, 60)));
  ShadedRect(desk, 2, 31, 84, 21, MakeRamp(Rgb(120, 70, 44)));
  Outline(desk);
  Draw(b, Crop(desk, 0, 0, 88, 52), 0, 0);
  Draw(img, b, 0, 0);
  Image sign(88, 52);
  ShadedRect(sign, 22, 35, 44, 13, MakeRamp(Rgb(230, 210, 160)));
  Outline(sign);
  Draw(img, sign, 0, 0);
  // The text is centred on x 44, the middle of the sign, and halfway down its 13 rows. It is drawn
  // last, straight onto the cell, so no outline thickens the strokes.
  DrawTextCentred(img, "実況席", 44, 35 + (13 - TextHeight(11)) / 2, 11, Rgb(90, 40, 30));
}

}  // namespace

// Returns true once a cell is painted and false when the name belongs to no figure here, leaving
// the image untouched. For "player.left.walk1" the parts are figure, facing and pose; scene names
// carry a prefix, so each part moves up by one. Any facing other than "left" is painted as right.
bool PaintFigureCell(const AtlasCell& cell, Image& out) {
  std::string name = cell.name;
  std::string who = NamePart(name, 0);
  if (who == "player" || who == "mistress") {
    Look look = who == "player" ? PlayerLook() : MistressLook();
    FacingOut(out, MatchPose(look, NamePart(name, 2)), NamePart(name, 1) == "left");
    return true;
  }
  if (StartsWith(name, "scene.")) {
    std::string figure = NamePart(name, 1);
    if (figure == "group") Group(out);
    else if (figure == "reporter") Draw(out, Mirrored(SceneFigure(ReporterLook(), "stand")), 0, 0);
    else {
      Look look = figure == "player" ? PlayerLook() : SceneMistress();
      FacingOut(out, SceneFigure(look, NamePart(name, 3)), NamePart(name, 2) == "left");
    }
    return true;
  }
  // "guard.shot" shares the prefix but is no pose of the guard, so it is let through to the false
  // at the end.
  if (StartsWith(name, "guard.") && name != "guard.shot") {
    FacingOut(out, GuardPose(NamePart(name, 2)), NamePart(name, 1) == "left");
    return true;
  }
  if (name == "doll.user.stand" || name == "doll.user.throw") {
    Draw(out, DollUserPose(DollUserLook(), name == "doll.user.throw"), 0, 0);
    return true;
  }
  if (name == "decoy.idle" || name == "decoy.throw") {
    Draw(out, DollUserPose(DecoyLook(), name == "decoy.throw"), 0, 0);
    return true;
  }
  if (name == "history.right" || name == "history.left") {
    FacingOut(out, HistoryPicture(), name == "history.left");
    return true;
  }
  if (name == "hider.right" || name == "hider.left") {
    FacingOut(out, HiderPicture(), name == "hider.left");
    return true;
  }
  if (StartsWith(name, "strong.")) {
    FacingOut(out, StrongPicture(NamePart(name, 2)), NamePart(name, 1) == "left");
    return true;
  }
  if (StartsWith(name, "cloud.")) {
    FacingOut(out, CloudPicture(NamePart(name, 2) == "dizzy"), NamePart(name, 1) == "left");
    return true;
  }
  if (StartsWith(name, "face.")) {
    FaceCard(out, NamePart(name, 1));
    return true;
  }
  if (name == "hud.booth") {
    Booth(out);
    return true;
  }
  return false;
}
