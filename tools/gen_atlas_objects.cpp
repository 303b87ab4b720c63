// Stage objects, roaming hazards, the rain, the companion spirit, debris, the boulder
// and the history opponent's wave.
#include <cmath>

#include "tools/art_figure.h"
#include "tools/art_painters.h"

namespace {

// Paints the picture for one named atlas cell and blends it into the caller's image.
// PaintObjectCell picks a painter from the cell's name, hands it a scratch image of the cell's
// size, mirrors the result for left-facing names and draws it out. A typical painter layers shaded
// shapes back to front on its own canvas, runs Outline, adds small details over the ink and then
// draws the canvas into the scratch image. No picture state carries over between calls, and the
// surface noise comes from the repeatable Hash, so the same name gives the same picture again.
void Eye(Image& img, int x, int y, int w, int h, Col iris) {
  FillRect(img, x, y, w, h, pal::offWhite);
  FillRect(img, x + w / 2, y + 1, std::max(1, w / 2), std::max(1, h - 1), iris);
  img.Set(x + w / 2, y + 1, pal::ink);
}

// Shapes go in back to front: the feet and the horn come first so that the round body overlaps
// their inner ends, and the paler belly goes over the body.
void Walker(Image& img) {
  Image w(32, 32);
  Ramp body = MakeRamp(Rgb(222, 112, 72));
  ShadedEllipse(w, 11, 30, 3.5, 2, MakeRamp(Rgb(120, 60, 50)));
  ShadedEllipse(w, 21, 30, 3.5, 2, MakeRamp(Rgb(120, 60, 50)));
  ShadedPoly(w, {{9, 12}, {11, 3}, {14, 10}}, MakeRamp(Rgb(250, 230, 190)));
  ShadedEllipse(w, 16, 19, 10, 10, body);
  ShadedEllipse(w, 17, 23, 6, 4.5, MakeRamp(Rgb(250, 210, 170)));
  Outline(w);
  // The eye covers columns 16 to 21, right of centre, so the figure looks right. The left cell is
  // this same picture mirrored by PaintObjectCell.
  Eye(w, 16, 13, 6, 6, Rgb(60, 40, 90));
  w.Set(22, 24, pal::ink), w.Set(23, 24, pal::ink), w.Set(21, 23, pal::offWhite);
  Draw(img, w, 0, 0);
}

void Rock(Image& img) {
  Image r(16, 16);
  ShadedPoly(r, {{2, 6}, {6, 2}, {11, 2}, {14, 6}, {14, 11}, {10, 14}, {4, 14}, {1, 10}}, MakeRamp(Rgb(140, 130, 130)));
  // These speckles can go in before Outline because it inks only pixels whose alpha is below 128,
  // and these already lie on solid stone.
  r.Set(9, 8, Rgb(100, 92, 96)), r.Set(10, 9, Rgb(100, 92, 96)), r.Set(5, 10, Rgb(100, 92, 96));
  Outline(r);
  Draw(img, r, 0, 0);
}

void Orb(Image& img, int frame, bool leftSurface) {
  Image o(24, 24);
  // One frame turns the spikes by pi/16, and the eight spikes sit pi/4 apart, so frame 4 would
  // look the same as frame 0. The sign reverses the roll for the left surface, which a mirrored
  // picture would also do to the eye.
  double spin = (leftSurface ? -1 : 1) * frame * M_PI / 16;
  Ramp spike = Ramp{Rgb(255, 240, 200), Rgb(230, 180, 90), Rgb(160, 100, 50)};
  for (int k = 0; k < 8; ++k) {
    double a = spin + k * M_PI / 4;
    Pt tip{12 + 11 * std::cos(a), 12 + 11 * std::sin(a)};
    // The spike's two base points lie at radius 6, 0.35 radians to either side of the tip's angle.
    // That is inside the body's radius of 7, so the body painted next hides the joins.
    Pt s1{12 + 6 * std::cos(a + 0.35), 12 + 6 * std::sin(a + 0.35)}, s2{12 + 6 * std::cos(a - 0.35), 12 + 6 * std::sin(a - 0.35)};
    ShadedPoly(o, {s1, tip, s2}, spike);
  }
  ShadedEllipse(o, 12, 12, 7, 7, MakeRamp(Rgb(170, 60, 150)));
  Outline(o);
  // The eye is placed at a fixed spot after the spikes, so it stays upright while they turn.
  Eye(o, 10, 9, 4, 5, Rgb(230, 40, 60));
  Draw(img, o, 0, 0);
}

void GuardShot(Image& img) {
  Image s(20, 20);
  // The glow has alpha 110 and is not outlined; Outline would count it as empty and put ink over
  // it. The core then replaces the middle, leaving the glow visible between radius 6.5 and 9.5.
  FillEllipse(s, 10, 10, 9.5, 9.5, Col{255, 120, 100, 110});
  ShadedEllipse(s, 10, 10, 6.5, 6.5, Ramp{Rgb(255, 240, 210), Rgb(255, 110, 90), Rgb(190, 30, 60)});
  FillEllipse(s, 9, 9, 2.8, 2.8, Rgb(255, 246, 220));
  Draw(img, s, 0, 0);
}

// Draws a full 32 by 32 figure with both garments in one colour and shrinks it to 24 by 24. armsUp
// switches the legs to the airborne pose and lifts both hands from about row 20 to row 14.
void SmallDoll(Image& img, Col dress, bool armsUp) {
  Image d(24, 24);
  Look l = DollUserLook();
  l.top = dress;
  l.skirt = dress;
  l.hair = Rgb(250, 220, 120);
  l.hat = HatNone;
  l.hairStyle = HairBob;
  l.weapon = WeaponNone;
  l.accent = Rgb(250, 240, 240);
  Pose p;
  p.legs = armsUp ? LegsAir : LegsWalkA;
  p.handFront = armsUp ? Pt{21, 14} : Pt{21, 20};
  p.handBack = armsUp ? Pt{10, 14} : Pt{11, 21};
  // The shrink samples source pixel x * 4 / 3 in integer arithmetic: 0, 1, 2, 3 read 0, 1, 2, 4,
  // so every fourth source row and column is dropped.
  Image big(32, 32);
  DrawFigureBody(big, l, ChibiPlan(), p, 0, 0);
  Image small(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) small.Set(x, y, big.Get(x * 4 / 3, y * 4 / 3));
  // Inking after the shrink keeps the outline one pixel wide; inked earlier, parts of it would
  // fall in the dropped rows and columns.
  Outline(small);
  Draw(img, small, 0, 0);
}

void HangingDoll(Image& img) {
  // The two-pixel string goes straight into the target, so it gets no ink. It runs down to row 44,
  // past the top of the doll's area at row 40, and the doll drawn later covers it wherever it is
  // opaque.
  VLine(img, 12, 0, 44, Rgb(230, 230, 250));
  VLine(img, 13, 0, 44, Rgb(170, 170, 200));
  Image d(24, 64);
  Look l = DollUserLook();
  l.top = Rgb(60, 90, 170);
  l.skirt = Rgb(60, 90, 170);
  l.hair = Rgb(60, 40, 40);
  l.hat = HatNone;
  l.hairStyle = HairLong;
  l.weapon = WeaponNone;
  Pose p;
  p.legs = LegsAir;
  p.face = FaceShout;
  p.handFront = {23, 14};
  p.handBack = {9, 14};
  Image big(32, 32);
  DrawFigureBody(big, l, ChibiPlan(), p, 0, 0);
  // The shrunken figure fills rows 40 to 63, the bottom 24 rows of the 64-row canvas, using the
  // same 4/3 sampling as SmallDoll.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) d.Set(x, 40 + y, big.Get(x * 4 / 3, y * 4 / 3));
  Outline(d);
  Draw(img, d, 0, 0);
}

void StrawDoll(Image& img) {
  Image s(24, 24);
  Ramp straw = Ramp{Rgb(250, 236, 170), Rgb(214, 184, 100), Rgb(150, 116, 60)};
  ShadedEllipse(s, 12, 6, 4.5, 4.5, straw);
  ShadedRect(s, 9, 9, 6, 10, straw);
  ShadedPoly(s, {{9, 18}, {15, 18}, {17, 23}, {7, 23}}, straw);
  ShadedRect(s, 2, 11, 20, 3, straw);
  // Two staggered columns of dark flecks suggest woven straw. They come before the red bands,
  // because the fleck at column 13, row 17 would otherwise break the lower band.
  for (int y = 10; y < 23; y += 2) s.Set(11, y, Darker(straw.base, 0.3)), s.Set(13, y + 1, Darker(straw.base, 0.3));
  HLine(s, 9, 14, 9, pal::red);
  HLine(s, 9, 14, 17, pal::red);
  Outline(s);
  s.Set(11, 5, pal::ink), s.Set(14, 5, pal::ink);
  Draw(img, s, 0, 0);
}

// A corner cannon; the top-left one aims down and right, the others are its mirrors.
void Turret(Image& img, bool right, bool bottom) {
  Image t(24, 24);
  // The barrel is painted before the dome so that the dome covers its inner end at (11, 11).
  ShadedCapsule(t, 11, 11, 20, 20, 3.4, MakeRamp(Rgb(80, 80, 100)));
  ShadedEllipse(t, 20.5, 20.5, 3, 3, MakeRamp(Rgb(60, 60, 80)));
  ShadedEllipse(t, 10, 10, 8, 8, MakeRamp(Rgb(120, 130, 160)));
  ShadedEllipse(t, 9, 9, 3, 3, MakeRamp(pal::gold));
  Outline(t);
  // These pixels darken the muzzle at the barrel's far end. They are set before the flip, so they
  // move with the barrel: for a right-hand turret column 21 becomes 23 - 21 = 2.
  t.Set(21, 21, pal::ink), t.Set(20, 21, pal::ink), t.Set(21, 20, pal::ink);
  Image m(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) m.Set(right ? 23 - x : x, bottom ? 23 - y : y, t.Get(x, y));
  Draw(img, m, 0, 0);
}

void Cannonball(Image& img) {
  Image c(16, 16);
  ShadedEllipse(c, 8, 8, 6, 6, Ramp{Rgb(150, 150, 170), Rgb(70, 70, 90), Rgb(36, 30, 50)});
  Outline(c);
  // The highlight sits at the upper left, the side that PaintShaded lights as well.
  c.Set(6, 5, pal::offWhite), c.Set(5, 6, Rgb(200, 200, 220));
  Draw(img, c, 0, 0);
}

void MisfortuneOrb(Image& img) {
  Image o(16, 16);
  ShadedEllipse(o, 8, 8, 6, 6, Ramp{Rgb(200, 140, 230), Rgb(110, 50, 150), Rgb(50, 20, 80)});
  // Angles grow clockwise on screen because y points down, so 0 to pi gives the lower half of the
  // ring.
  FillRing(o, 8, 8, 2, 3.5, 0, M_PI, Rgb(40, 10, 60));
  Outline(o);
  o.Set(6, 5, Rgb(240, 210, 255));
  Draw(img, o, 0, 0);
}

void MisfortuneGod(Image& img, int frame) {
  Image g(32, 32);
  // The sine repeats after eight frames, the same time the ribbons need for a full turn at pi/4 a
  // frame, so both motions loop together. The bob stays within 1.2 pixels of rest.
  double bob = std::sin(frame * M_PI / 4) * 1.2;
  // Ribbons of misfortune wheeling around her.
  for (int k = 0; k < 3; ++k) {
    // The three ribbons are spaced a third of a turn apart. Their path is 12 wide and 7 high, a
    // flattened circle that reads as seen at a slant.
    double a = frame * M_PI / 4 + k * 2 * M_PI / 3;
    Pt p{16 + 12 * std::cos(a), 17 + bob + 7 * std::sin(a)};
    ShadedCapsule(g, p.x, p.y, 16 + 8 * std::cos(a + 0.6), 17 + bob + 5 * std::sin(a + 0.6), 1.4, MakeRamp(Rgb(200, 60, 110)));
  }
  // The robe and head are painted after all three ribbons, so a ribbon shows only where it reaches
  // past the figure.
  ShadedPoly(g, {{16, 6 + bob}, {25, 29 + bob}, {7, 29 + bob}}, MakeRamp(Rgb(86, 50, 130)));
  Look l;
  l.hair = Rgb(60, 100, 80);
  l.eyes = Rgb(200, 40, 90);
  l.hairStyle = HairLong;
  l.hat = HatBow;
  l.accent = Rgb(200, 60, 110);
  DrawHead(g, l, 15, 10 + bob, 6, FaceCalm);
  Outline(g);
  Draw(img, g, 0, 0);
}

// A ball of storm wind falling down and to the left: a swirl at the head, streaks of
// wind trailing up to the right.
void StormShot(Image& img) {
  Image s(40, 40);
  Ramp wind = Ramp{Rgb(240, 246, 255), Rgb(150, 176, 230), Rgb(70, 90, 160)};
  for (int k = 0; k < 3; ++k) {
    double off = (k - 1) * 7;
    // The streaks are offset by -7, 0 and 7 scaled by 0.7, and the middle one is thicker: radius
    // 2.2 against 1.8. For k = 0 the streak runs from (11.1, 19.1) to (29.1, 1.1). All three lower
    // ends lie inside the ball's radius of 10, so the ball covers them.
    ShadedCapsule(s, 16 + off * 0.7, 24 + off * 0.7, 34 + off * 0.7 - k, 6 + off * 0.7 + k, 2.2 - 0.4 * std::abs(k - 1), wind);
  }
  ShadedEllipse(s, 14, 26, 10, 10, wind);
  Outline(s);
  // The swirl.
  for (int t = 0; t < 60; ++t) {
    // A spiral of 60 dots: the radius grows from 1.2 to about 8.9, still inside the ball, over a
    // little more than two and a half turns. In each run of 12 dots, 8 are dark and 4 are pale.
    double a = t * 0.28, r = 1.2 + t * 0.13;
    int x = static_cast<int>(14 + r * std::cos(a)), y = static_cast<int>(26 + r * std::sin(a));
    s.Set(x, y, t % 12 < 8 ? Rgb(40, 60, 130) : pal::offWhite);
  }
  Draw(img, s, 0, 0);
}

// A fist of cloud flying to the right.
Image CloudFist() {
  Image f(56, 56);
  Ramp cloud = Ramp{Rgb(252, 250, 255), Rgb(212, 208, 236), Rgb(140, 130, 190)};
  // The arm's puffs and rectangle are merged into one mask before shading. Shading them one by one
  // would put light and dark rims along their overlaps.
  Image arm(56, 56);
  FillEllipse(arm, 10, 30, 9, 8, pal::ink);
  FillEllipse(arm, 20, 26, 9, 9, pal::ink);
  FillRect(arm, 8, 22, 20, 16, pal::ink);
  PaintShaded(f, arm, cloud);
  Ramp fistR = Ramp{Rgb(255, 250, 255), Rgb(226, 220, 246), Rgb(150, 140, 200)};
  // Unlike the arm, the fist, knuckles and thumb are shaded separately, so their rims stay visible
  // and divide the fingers.
  ShadedEllipse(f, 38, 28, 14, 14, fistR);
  // Knuckles facing forward, thumb below.
  for (int k = 0; k < 4; ++k) ShadedEllipse(f, 48, 18 + 6 * k, 4, 3.2, fistR);
  ShadedEllipse(f, 36, 38, 6, 3.5, fistR);
  Outline(f);
  // The creases fall at rows 21, 27 and 33, halfway between the knuckle centres at 18, 24, 30 and
  // 36.
  for (int k = 0; k < 3; ++k) HLine(f, 44, 49, 21 + 6 * k, Darker(fistR.base, 0.3));
  // These wind lines come after Outline so that they do not get an ink border of their own.
  for (int k = 0; k < 3; ++k) HLine(f, 0, 4, 20 + 8 * k, Rgb(200, 200, 240));
  return f;
}

// Turns the right-pointing fist a quarter turn clockwise by sending (x, y) to (55 - y, x): the top
// knuckle at (48, 18) lands at (37, 48), near the bottom. The mirrored version is flipped after
// the turn, so it still points down.
Image SmashFist(bool mirror) {
  Image f = CloudFist();
  Image r(56, 56);
  // Turned to point straight down.
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 56; ++x) r.Set(55 - y, x, f.Get(x, y));
  return mirror ? Mirrored(r) : r;
}

void DarknessCloud(Image& img) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The distance is taken from the pixel's centre to the middle of the cell. It selects an
      // opaque core up to 8.5, then two fainter bands; pixels beyond 12 are left untouched.
      double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
      if (d <= 8.5) img.Set(x, y, Rgb(10, 6, 22));
      else if (d <= 10.5) img.Set(x, y, Col{10, 6, 22, 210});
      else if (d <= 12) img.Set(x, y, Col{14, 8, 30, 120});
    }
}

void DarknessBody(Image& img) {
  Image b(32, 32);
  Look l;
  l.hair = Rgb(240, 220, 140);
  l.eyes = Rgb(230, 40, 40);
  l.hairStyle = HairBob;
  l.hat = HatBow;
  l.accent = Rgb(200, 40, 50);
  l.top = Rgb(40, 30, 50);
  ShadedPoly(b, {{18, 13}, {27, 28}, {9, 28}}, MakeRamp(Rgb(40, 30, 50)));
  ShadedCapsule(b, 10, 16, 27, 16, 1.6, MakeRamp(Rgb(40, 30, 50)));
  DrawHead(b, l, 18, 9, 6, FaceCalm);
  Outline(b);
  Draw(img, Crop(b, 0, 0, 32, 32), 0, 0);
  // The erasing uses Set because Draw goes through Blend, which ignores a fully transparent source
  // pixel and so could not remove anything.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 4; ++x) img.Set(x, y, clear);
}

void Frost(Image& img) {
  Image f(32, 32);
  Ramp crystal = Ramp{Rgb(250, 255, 255), Rgb(170, 226, 250), Rgb(90, 150, 220)};
  for (int k = 0; k < 6; ++k) {
    // The offset of pi/6 puts crystals at 30, 90, 150 degrees and so on, which leaves one pointing
    // straight up and one straight down. Their bases at radius 5 are hidden by the ball of radius
    // 8.5.
    double a = k * M_PI / 3 + M_PI / 6;
    ShadedPoly(f, {{16 + 5 * std::cos(a + 0.4), 16 + 5 * std::sin(a + 0.4)}, {16 + 14 * std::cos(a), 16 + 14 * std::sin(a)},
                   {16 + 5 * std::cos(a - 0.4), 16 + 5 * std::sin(a - 0.4)}},
               crystal);
  }
  ShadedEllipse(f, 16, 16, 8.5, 8.5, Ramp{Rgb(255, 255, 255), Rgb(226, 244, 255), Rgb(150, 190, 236)});
  Outline(f);
  // Eyes, mouth and cheek all sit right of centre, which gives the round body a direction to face.
  f.Set(18, 14, pal::ink), f.Set(18, 15, pal::ink), f.Set(21, 14, pal::ink), f.Set(21, 15, pal::ink);
  f.Set(19, 18, Rgb(90, 130, 200)), f.Set(20, 18, Rgb(90, 130, 200));
  f.Set(22, 17, Rgb(250, 170, 200));
  Draw(img, f, 0, 0);
}

void Insect(Image& img) {
  Image i(32, 32);
  // The wings are translucent and go on the outer canvas, while the body gets a canvas of its own.
  // Outline therefore runs round the body alone and leaves the wings without a hard edge.
  Col wing{220, 240, 255, 190};
  FillEllipse(i, 12, 9, 7, 4, wing);
  FillEllipse(i, 17, 8, 6, 3.5, wing);
  Image body(32, 32);
  ShadedEllipse(body, 9, 18, 7, 5, Ramp{Rgb(255, 250, 170), Rgb(240, 210, 60), Rgb(170, 120, 30)});
  for (int x = 5; x < 14; x += 3) VLine(body, x, 14, 22, Rgb(50, 40, 40));
  ShadedEllipse(body, 18, 17, 4, 4, MakeRamp(Rgb(60, 50, 60)));
  ShadedEllipse(body, 24, 16, 5, 4.5, MakeRamp(Rgb(80, 70, 90)));
  ShadedPoly(body, {{3, 18}, {-1, 20}, {3, 21}}, MakeRamp(Rgb(60, 50, 60)));
  Outline(body);
  Draw(i, body, 0, 0);
  Eye(i, 25, 13, 4, 4, Rgb(220, 40, 40));
  Line(i, 26, 12, 30, 6, pal::ink);
  for (int k = 0; k < 3; ++k) Line(i, 16 + 3 * k, 21, 14 + 3 * k, 26, pal::ink);
  // Speed lines behind it.
  HLine(i, 0, 3, 12, Rgb(230, 240, 255));
  HLine(i, 0, 2, 24, Rgb(230, 240, 255));
  Draw(img, i, 0, 0);
}

void Bucket(Image& img) {
  Image b(32, 32);
  Look l;
  l.hair = Rgb(60, 150, 100);
  l.eyes = Rgb(40, 90, 60);
  l.hairStyle = HairTwin;
  l.accent = Rgb(240, 230, 200);
  DrawHead(b, l, 16, 11, 6.5, FaceCalm);
  Ramp wood = MakeRamp(Rgb(176, 120, 70));
  // The wood is painted over the head, so everything of the head below the rim at row 14 is hidden
  // and the character seems to sit inside.
  ShadedPoly(b, {{5, 14}, {27, 14}, {25, 30}, {7, 30}}, wood);
  ShadedRect(b, 5, 17, 22, 2, MakeRamp(Rgb(110, 110, 130)));
  ShadedRect(b, 6, 25, 20, 2, MakeRamp(Rgb(110, 110, 130)));
  // The stave lines at columns 10, 15 and 20 span rows 19 to 24, exactly the gap between the two
  // hoops.
  for (int x = 10; x < 25; x += 5) VLine(b, x, 19, 24, Rgb(140, 90, 50));
  Outline(b);
  Draw(img, b, 0, 0);
}

void Umbrella(Image& img, int frame) {
  // Both tables have six entries and are indexed by frame without a check, so frame must be 0 to
  // 5. Negative bob lifts the figure: at frame 2 the tip, at row 3 when at rest, reaches row 0.
  const double bob[6] = {0, -2, -3, -2, 0, 1};
  const double tilt[6] = {0, 0.06, 0.1, 0.06, 0, -0.06};
  Image u(56, 56);
  double dy = bob[frame];
  Ramp paper = Ramp{Rgb(220, 170, 240), Rgb(150, 80, 190), Rgb(80, 40, 120)};
  ShadedPoly(u, {{28, 3 + dy}, {52, 26 + dy}, {46, 30 + dy}, {40, 27 + dy}, {34, 31 + dy}, {28, 27 + dy}, {22, 31 + dy},
                 {16, 27 + dy}, {10, 30 + dy}, {4, 26 + dy}},
             paper);
  for (int k = -2; k <= 2; ++k) Line(u, 28, static_cast<int>(4 + dy), 28 + 11 * k, static_cast<int>(27 + dy), Darker(paper.base, 0.3));
  ShadedCapsule(u, 28, 28 + dy, 28, 46 + dy, 1.6, MakeRamp(Rgb(170, 120, 70)));
  ShadedRect(u, 22, static_cast<int>(47 + dy), 12, 3, MakeRamp(Rgb(150, 100, 60)));
  ShadedRect(u, 24, static_cast<int>(50 + dy), 3, 3, MakeRamp(Rgb(110, 70, 50)));
  ShadedRect(u, 30, static_cast<int>(50 + dy), 3, 3, MakeRamp(Rgb(110, 70, 50)));
  // The tongue wags with the frames.
  double tongue = frame % 2 ? 3 : -1;
  ShadedPoly(u, {{30, 22 + dy}, {36, 22 + dy}, {36 + tongue, 30 + dy}, {32, 28 + dy}}, MakeRamp(Rgb(240, 90, 110)));
  Outline(u);
  Eye(u, 24, static_cast<int>(12 + dy), 7, 6, Rgb(230, 190, 40));
  // Tilting comes last so that ink, eye and tongue turn together about the canvas centre. Positive
  // angles lean clockwise on screen.
  Image t = Rotated(u, tilt[frame]);
  Draw(img, t, 0, 0);
}

// A drop falling down and to the right: round in front, drawn out to a point behind.
void Raindrop(Image& img, bool red) {
  Col c = red ? Rgb(236, 50, 60) : Rgb(130, 190, 250);
  Col l = red ? Rgb(255, 170, 170) : Rgb(220, 240, 255);
  Ramp r = Ramp{l, c, Darker(c, 0.3)};
  Image d(16, 16);
  // The round front and the pointed tail share one mask, so the light and dark rims follow the
  // whole drop instead of crossing where the two shapes meet.
  Image shape(16, 16);
  FillEllipse(shape, 9.5, 9.5, 3.8, 3.8, pal::ink);
  FillPoly(shape, {{2.5, 2.5}, {12, 7.2}, {7.2, 12}}, pal::ink);
  PaintShaded(d, shape, r);
  Outline(d);
  d.Set(8, 8, pal::offWhite);
  Draw(img, d, 0, 0);
}

// The companion spirit: a wisp whose tail trails behind its motion.
void Spirit(Image& img, bool mistress, int motion) {
  Image s(16, 16);
  Ramp body = mistress ? Ramp{Rgb(255, 236, 250), Rgb(250, 170, 220), Rgb(200, 100, 170)}
                       : Ramp{Rgb(250, 255, 255), Rgb(180, 236, 250), Rgb(90, 170, 220)};
  // These are the positions for level flight, motion 1. Rising puts the tail below the head and
  // falling puts it above, so the tail lags behind the movement.
  Pt head{9, 8}, tail{2, 8};
  if (motion == 0) head = {9, 6}, tail = {5, 14};
  if (motion == 2) head = {9, 10}, tail = {5, 2};
  // The tail is drawn just to the midpoint between its tip and the head, which already lies within
  // the head's radius of 4.5 in all three motions.
  ShadedCapsule(s, tail.x, tail.y, (tail.x + head.x) / 2, (tail.y + head.y) / 2, 1.4, body);
  ShadedEllipse(s, head.x, head.y, 4.5, 4.5, body);
  Outline(s);
  s.Set(static_cast<int>(head.x) + 1, static_cast<int>(head.y) - 1, pal::ink);
  s.Set(static_cast<int>(head.x) + 3, static_cast<int>(head.y) - 1, pal::ink);
  s.Set(static_cast<int>(head.x) + 2, static_cast<int>(head.y) + 1, Rgb(240, 120, 150));
  Draw(img, s, 0, 0);
}

// The four pieces of a broken block, one quarter each, flying apart.
void Debris(Image& img, int piece) {
  Image d(32, 32);
  Ramp r = MakeRamp(Rgb(172, 170, 136));
  // The order is top left, top right, bottom left, bottom right. piece indexes the table directly
  // and must be 0 to 3. The coordinates place each piece in its own quarter of the 32 by 32 cell.
  static const std::vector<Pt> shapes[4] = {
      {{1, 1}, {15, 1}, {16, 7}, {12, 15}, {4, 16}, {1, 11}},
      {{16, 1}, {31, 1}, {31, 13}, {24, 16}, {18, 12}},
      {{1, 16}, {12, 15}, {16, 22}, {14, 31}, {1, 31}},
      {{18, 13}, {31, 14}, {31, 31}, {15, 31}, {17, 22}},
  };
  ShadedPoly(d, shapes[piece], r);
  Outline(d);
  Draw(img, d, 0, 0);
}

void Boulder(Image& img) {
  Image b(96, 96);
  std::vector<Pt> rim;
  for (int k = 0; k < 24; ++k) {
    // Twenty-four points, 15 degrees apart, get a radius of 42 to 46: the hash gives 0 to 4, and 2
    // is taken off. At 46 from the centre at 48 the rim still leaves room for the ink.
    double a = k * M_PI / 12, rr = 44 + (Hash(k, 3) % 5) - 2.0;
    rim.push_back({48 + rr * std::cos(a), 48 + rr * std::sin(a)});
  }
  // The mask keeps the stone's own edge for later tests. The moss asks whether the pixel three
  // rows up is empty, which limits it to the top three solid pixels of a column, and the hash then
  // leaves out about a third of those.
  Image shape(96, 96);
  FillPoly(shape, rim, pal::ink);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      if (!shape.Solid(x, y)) continue;
      // The light is centred on (34, 34), up and to the left of the middle. With the added 0.2,
      // pixels within 12 of that point get the full light colour, and at a distance of 60 the mix
      // is down to 0.2.
      double lx = (x - 34) / 60.0, ly = (y - 34) / 60.0;
      double light = 1 - std::sqrt(lx * lx + ly * ly);
      Col c = Mix(Rgb(90, 78, 84), Rgb(190, 176, 170), std::max(0.0, std::min(1.0, light + 0.2)));
      // Dividing by 3 gives nine neighbouring pixels the same hash, so the darker mottling comes
      // in 3 by 3 blocks, about one in seven.
      if (Hash(x / 3, y / 3, 9) % 7 == 0) c = Darker(c, 0.12);
      b.Set(x, y, c);
    }
  Col crack = Rgb(70, 60, 70);
  Line(b, 30, 20, 40, 34, crack), Line(b, 40, 34, 36, 50, crack), Line(b, 40, 34, 56, 38, crack);
  Line(b, 62, 60, 72, 70, crack), Line(b, 62, 60, 58, 74, crack);
  Line(b, 20, 60, 30, 64, crack);
  // Moss on the top.
  for (int x = 30; x < 66; ++x)
    for (int y = 4; y < 12; ++y)
      if (shape.Solid(x, y) && !shape.Solid(x, y - 3) && Hash(x, y, 12) % 3) b.Set(x, y, Rgb(110, 150, 80));
  Outline(b);
  Draw(img, b, 0, 0);
}

void Wave(Image& img) {
  for (int y = 0; y < 392; ++y)
    for (int x = 0; x < 64; ++x) {
      // The edge moves by up to 1.5 pixels, so the left bank lies between 0.5 and 3.5. Because x
      // is part of the phase, the two banks do not ripple in step.
      double edge = std::sin((y + x * 3) * 0.12) * 1.5;
      if (x < 2 + edge || x > 61 - edge) continue;
      double stripe = std::sin(x * 0.55 + y * 0.05) * 0.5 + 0.5;
      Col c = Mix(Rgb(40, 90, 190), Rgb(110, 180, 240), stripe * 0.7);
      if ((x * 7 + y * 3) % 41 == 0) c = Rgb(200, 236, 255);
      // Alpha is set after the colour has been chosen, so the stripes and the bright flecks are
      // equally see-through.
      c.a = 220;
      img.Set(x, y, c);
    }
  // The front of the wave: foam at the bottom.
  for (int y = 372; y < 392; ++y)
    for (int x = 0; x < 64; ++x) {
      // The lower foam limit waves between rows 382 and 390. The eight rows above it are filled
      // with foam; higher up the hash keeps roughly one pixel in three, so the foam thins out into
      // the water.
      double foam = 386 + 4 * std::sin(x * 0.5);
      if (y > foam) continue;
      if (y > foam - 8 || Hash(x, y, 8) % 3 == 0) img.Set(x, y, Mix(Rgb(220, 240, 255), pal::offWhite, (y - 372) / 20.0));
    }
}

void WaveCap(Image& img) {
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 4; ++y) img.Set(x, y, (x + y) % 5 == 0 ? Rgb(170, 220, 250) : Rgb(236, 248, 255));
}

}  // namespace

// Returns false for a name no branch knows, leaving out untouched. Frame and piece numbers are
// read with std::stoi, which throws when that part of the name does not start with a number.
bool PaintObjectCell(const AtlasCell& cell, Image& out) {
  std::string name = cell.name;
  // The dot matters: "fist.left" matches and is mirrored, but "turret.topleft" does not, because
  // Turret does its own flipping.
  bool left = name.find(".left") != std::string::npos;
  Image tmp(cell.w, cell.h);
  if (name == "walker.left" || name == "walker.right") Walker(tmp);
  else if (name == "rock") Rock(tmp);
  else if (StartsWith(name, "orb.")) Orb(tmp, std::stoi(NamePart(name, 2)), NamePart(name, 1) == "left"), left = false;
  else if (name == "guard.shot") GuardShot(tmp);
  else if (name == "doll.walker") SmallDoll(tmp, Rgb(220, 50, 60), false);
  else if (name == "doll.jumper") SmallDoll(tmp, Rgb(60, 170, 80), true);
  else if (name == "doll.hanging") HangingDoll(tmp);
  else if (name == "doll.straw") StrawDoll(tmp);
  else if (StartsWith(name, "turret.") && name != "turret.shot") {
    // The shot was excluded by the condition above, so what remains is a corner name. A name that
    // matches none of the three compared here gives the top-left turret.
    std::string c = NamePart(name, 1);
    Turret(tmp, c == "topright" || c == "bottomright", c == "bottomleft" || c == "bottomright");
  } else if (name == "turret.shot") Cannonball(tmp);
  else if (name == "misfortune.orb") MisfortuneOrb(tmp);
  else if (StartsWith(name, "misfortune.god.")) MisfortuneGod(tmp, std::stoi(NamePart(name, 2)));
  else if (name == "storm.shot") StormShot(tmp);
  else if (name == "fist.right" || name == "fist.left") tmp = CloudFist();
  else if (name == "smash.0" || name == "smash.1") tmp = SmashFist(name == "smash.1");
  else if (name == "darkness.cloud") DarknessCloud(tmp);
  else if (name == "darkness.right" || name == "darkness.left") DarknessBody(tmp);
  else if (name == "frost.right" || name == "frost.left") Frost(tmp);
  else if (name == "insect.right" || name == "insect.left") Insect(tmp);
  else if (name == "bucket.right" || name == "bucket.left") Bucket(tmp);
  else if (StartsWith(name, "umbrella.")) Umbrella(tmp, std::stoi(NamePart(name, 1)));
  else if (name == "rain.plain" || name == "rain.red") Raindrop(tmp, name == "rain.red");
  else if (StartsWith(name, "spirit.")) {
    std::string m = NamePart(name, 3);
    // The name's fourth part selects the motion; anything other than "rising" or "level" is
    // painted as falling.
    Spirit(tmp, NamePart(name, 1) == "mistress", m == "rising" ? 0 : m == "level" ? 1 : 2);
    left = NamePart(name, 2) == "left";
  } else if (StartsWith(name, "debris.")) Debris(tmp, std::stoi(NamePart(name, 1))), left = false;
  else if (name == "boulder") Boulder(tmp);
  else if (name == "history.wave") Wave(tmp);
  else if (name == "history.wave.cap") WaveCap(tmp);
  else return false;
  // Blending leaves out's existing pixels visible wherever the picture is empty. A painter's
  // result larger than out is cut at the edge by Blend.
  Draw(out, left ? Mirrored(tmp) : tmp, 0, 0);
  return true;
}
