// The body plan shared by every person of the game.
#include <cmath>

#include "tools/art_figure.h"

// The numbers are positional and must follow the order Plan expects. DrawFigureBody adds them to a
// cell origin with y growing downward, so a larger height value sits lower on the body.
Plan TallPlan() { return Plan{16.5, 10.5, 7.5, 19, 28, 33, 37, 46.5, 1.6}; }
Plan ShortPlan() { return Plan{16.5, 9.5, 7.5, 18, 26, 31, 34, 42.5, 1.6}; }
Plan ChibiPlan() { return Plan{16.5, 8.5, 7, 15.5, 21.5, 24, 26.5, 30.5, 1.4}; }

// A field left unset here, or in the other functions that build a Look from scratch, keeps
// whatever Look's own initialisation gives it.
Look PlayerLook() {
  Look l;
  l.hair = Rgb(44, 44, 92);
  l.eyes = Rgb(40, 150, 170);
  l.top = Rgb(58, 112, 210);
  l.trim = pal::offWhite;
  l.skirt = Rgb(44, 46, 96);
  l.legs = Rgb(40, 34, 58);
  l.boots = Rgb(128, 74, 44);
  l.accent = Rgb(226, 50, 62);
  l.hairStyle = HairPonytail;
  l.weapon = WeaponSword;
  return l;
}

Look MistressLook() {
  Look l;
  l.hair = Rgb(246, 156, 196);
  l.eyes = Rgb(150, 60, 170);
  l.top = Rgb(176, 120, 210);
  l.trim = Rgb(255, 226, 150);
  l.skirt = Rgb(110, 60, 150);
  l.legs = Rgb(236, 228, 240);
  l.boots = Rgb(80, 40, 90);
  l.accent = Rgb(255, 214, 90);
  // DrawWeapon reads the grip colour for the sword alone, so looks that carry something else can
  // leave it out.
  l.grip = Rgb(110, 50, 150);
  l.hairStyle = HairLong;
  l.hat = HatBow;
  l.weapon = WeaponSword;
  return l;
}

Look ReporterLook() {
  Look l;
  l.hair = Rgb(36, 30, 40);
  l.eyes = Rgb(200, 50, 50);
  l.top = pal::offWhite;
  l.trim = Rgb(40, 40, 60);
  l.skirt = Rgb(40, 40, 60);
  l.legs = Rgb(236, 230, 230);
  l.boots = Rgb(150, 40, 40);
  l.accent = Rgb(200, 40, 50);
  l.hairStyle = HairBob;
  l.hat = HatCap;
  l.weapon = WeaponNotepad;
  return l;
}

// The helmet suppresses the bow of the ponytail, because DrawFigureBody ties it only when the hat
// is HatNone. The tail itself is still drawn.
Look GuardLook() {
  Look l;
  l.hair = Rgb(190, 86, 44);
  l.eyes = Rgb(60, 120, 70);
  l.top = Rgb(176, 44, 56);
  l.trim = Rgb(226, 176, 70);
  l.skirt = Rgb(176, 44, 56);
  l.legs = Rgb(70, 62, 86);
  l.boots = Rgb(140, 146, 170);
  l.accent = Rgb(240, 60, 60);
  l.hairStyle = HairPonytail;
  l.hat = HatHelmet;
  l.dress = DressTrousers;
  l.weapon = WeaponSpear;
  return l;
}

Look DollUserLook() {
  Look l;
  l.hair = Rgb(214, 206, 236);
  l.eyes = Rgb(70, 100, 200);
  l.top = Rgb(104, 64, 160);
  l.trim = pal::offWhite;
  l.skirt = Rgb(104, 64, 160);
  l.legs = Rgb(60, 40, 80);
  l.boots = Rgb(60, 30, 50);
  l.accent = Rgb(220, 40, 80);
  l.hairStyle = HairLong;
  l.hat = HatBow;
  l.weapon = WeaponPuppetBar;
  return l;
}

// Starts from a copy of DollUserLook, so the hair style, bow, dress and puppet bar follow any
// change made there. Only the values assigned below differ.
Look DecoyLook() {
  Look l = DollUserLook();
  l.skin = Rgb(222, 176, 126);
  l.hair = Rgb(160, 108, 70);
  l.top = Rgb(140, 110, 150);
  l.skirt = Rgb(140, 110, 150);
  l.trim = Rgb(230, 214, 190);
  l.accent = Rgb(170, 120, 90);
  // Button eyes replace the iris drawing in DrawHead, so the copied eye colour has no effect. The
  // hurt and dizzy faces still take priority over them.
  l.buttonEyes = true;
  return l;
}

// With DressRobe the front leg and its boot are not drawn. The back leg is, but it comes before
// the robe, which covers it down to one pixel above the foot line.
Look HistoryLook() {
  Look l;
  l.hair = Rgb(196, 214, 236);
  l.eyes = Rgb(190, 60, 90);
  l.top = Rgb(48, 72, 160);
  l.trim = Rgb(236, 214, 150);
  l.skirt = Rgb(48, 72, 160);
  l.legs = Rgb(40, 40, 90);
  l.boots = Rgb(60, 40, 80);
  l.accent = Rgb(210, 40, 60);
  l.hairStyle = HairLong;
  l.hat = HatTall;
  l.dress = DressRobe;
  l.weapon = WeaponBook;
  return l;
}

Look HiderLook() {
  Look l;
  l.hair = Rgb(56, 96, 70);
  l.eyes = Rgb(230, 170, 40);
  l.top = Rgb(70, 92, 84);
  l.trim = Rgb(200, 60, 60);
  l.skirt = Rgb(52, 70, 66);
  l.legs = Rgb(44, 54, 54);
  l.boots = Rgb(40, 40, 44);
  l.accent = Rgb(220, 60, 60);
  l.hairStyle = HairBob;
  // The hood is painted in two parts by DrawHead, a disc behind the hair and a ring over the
  // fringe, both in the top colour.
  l.hat = HatHood;
  l.dress = DressTrousers;
  return l;
}

Look StrongLook() {
  Look l;
  l.skin = Rgb(236, 186, 146);
  l.hair = Rgb(240, 140, 50);
  l.eyes = Rgb(200, 50, 30);
  l.top = Rgb(170, 52, 42);
  l.trim = pal::offWhite;
  l.skirt = Rgb(90, 60, 60);
  l.legs = Rgb(90, 60, 60);
  l.boots = Rgb(70, 44, 40);
  l.accent = Rgb(240, 220, 120);
  l.hairStyle = HairWild;
  l.hat = HatHorn;
  l.dress = DressTrousers;
  // Widens both arms: with a limb radius of 1.6 the arm radius becomes 2.4 instead of 1.5.
  l.strongArms = true;
  return l;
}

Look CloudLook() {
  Look l;
  l.hair = Rgb(120, 170, 230);
  l.eyes = Rgb(60, 80, 170);
  l.top = Rgb(54, 60, 120);
  l.trim = pal::offWhite;
  l.skirt = Rgb(54, 60, 120);
  l.legs = Rgb(54, 60, 120);
  l.boots = Rgb(54, 60, 120);
  l.accent = Rgb(240, 200, 80);
  l.hairStyle = HairBob;
  l.hat = HatVeil;
  l.dress = DressRobe;
  // A floating figure gets a cloud in place of both legs, so the legs and boots colours above do
  // not show, and its robe ends 6 pixels above the foot line.
  l.floats = true;
  return l;
}

namespace {

// Steps d pixels from a in a direction given in degrees. Since y grows downward, 0 points right,
// 90 down and -90 up; a negative d steps backwards, which DrawWeapon uses for the pommel and the
// spear butt.
Pt Along(Pt a, double deg, double d) {
  double r = deg * M_PI / 180;
  return Pt{a.x + std::cos(r) * d, a.y + std::sin(r) * d};
}

void Limb(Image& img, Pt a, Pt b, double r, const Ramp& ramp) { ShadedCapsule(img, a.x, a.y, b.x, b.y, r, ramp); }

// Draws whatever the look holds, placed from the hand. Only the sword and the spear use angle and
// length; the book, puppet bar and notepad stay upright at fixed offsets. A weapon value matched
// by no branch draws nothing.
void DrawWeapon(Image& img, const Look& look, Pt hand, double angle, double length) {
  if (look.weapon == WeaponSword) {
    Ramp blade = Ramp{Rgb(250, 252, 255), pal::steel, Rgb(110, 122, 156)};
    // All distances are measured along the blade from the hand. At angle 0, hand (10, 20) and
    // length 14, the pommel is at x 6.8, the guard at 11.8, the tip at 24 and the point at 26, so
    // the sword reaches 2 pixels past length.
    Pt pommel = Along(hand, angle, -3.2), guard = Along(hand, angle, 1.8), base = Along(hand, angle, 2.4);
    Pt tip = Along(hand, angle, length);
    Limb(img, pommel, guard, 1.0, MakeRamp(look.grip));
    Pt side1 = Along(base, angle + 90, 1.4), side2 = Along(base, angle - 90, 1.4);
    Pt near1 = Along(tip, angle + 90, 0.9), near2 = Along(tip, angle - 90, 0.9);
    Pt point = Along(tip, angle, 2.0);
    ShadedPoly(img, {side1, near1, point, near2, side2}, blade);
    // The guard is drawn after the blade so that it covers the joint between blade and grip.
    Pt g1 = Along(guard, angle + 90, 3.0), g2 = Along(guard, angle - 90, 3.0);
    Limb(img, g1, g2, 0.9, MakeRamp(pal::gold));
    // The bright edge of the blade.
    Pt e0 = Along(Along(base, angle - 90, 0.5), angle, 1), e1 = Along(Along(tip, angle - 90, 0.3), angle, 0);
    Line(img, static_cast<int>(e0.x), static_cast<int>(e0.y), static_cast<int>(e1.x), static_cast<int>(e1.y), pal::offWhite);
  } else if (look.weapon == WeaponSpear) {
    // The shaft runs from 8 pixels behind the hand to length in front of it, and the head adds 5
    // more. A length of 14 therefore covers 27 pixels in all.
    Pt butt = Along(hand, angle, -8), head = Along(hand, angle, length);
    Limb(img, butt, head, 0.9, MakeRamp(Rgb(130, 84, 50)));
    Pt tip = Along(head, angle, 5);
    ShadedPoly(img, {Along(head, angle + 90, 2), tip, Along(head, angle - 90, 2), Along(head, angle, -1)},
               Ramp{Rgb(250, 252, 255), pal::steel, Rgb(110, 122, 156)});
    Limb(img, Along(head, angle + 90, 1.5), Along(head, angle - 90, 1.5), 0.8, MakeRamp(look.accent));
  } else if (look.weapon == WeaponBook) {
    ShadedRect(img, static_cast<int>(hand.x) - 2, static_cast<int>(hand.y) - 5, 7, 9, MakeRamp(Rgb(150, 50, 60)));
    VLine(img, static_cast<int>(hand.x) + 4, static_cast<int>(hand.y) - 4, static_cast<int>(hand.y) + 2, pal::paper);
    img.Set(static_cast<int>(hand.x) + 1, static_cast<int>(hand.y) - 2, pal::gold);
  } else if (look.weapon == WeaponPuppetBar) {
    Pt a = Pt{hand.x - 4, hand.y - 3}, b = Pt{hand.x + 5, hand.y - 3};
    Limb(img, a, b, 0.8, MakeRamp(Rgb(170, 120, 70)));
    Limb(img, Pt{hand.x, hand.y - 6}, Pt{hand.x, hand.y}, 0.8, MakeRamp(Rgb(170, 120, 70)));
    // One string hangs from each end of the bar, down to 8 pixels below the hand.
    for (double sx : {a.x, b.x}) VLine(img, static_cast<int>(sx), static_cast<int>(hand.y) - 2, static_cast<int>(hand.y) + 8, Rgb(230, 230, 250));
  } else if (look.weapon == WeaponNotepad) {
    ShadedRect(img, static_cast<int>(hand.x) - 1, static_cast<int>(hand.y) - 5, 5, 6, MakeRamp(pal::paper));
    HLine(img, static_cast<int>(hand.x), static_cast<int>(hand.x) + 2, static_cast<int>(hand.y) - 3, Rgb(120, 120, 160));
  }
}

}  // namespace

// Paints back to front: rear hair, skull, face, fringe, eyes and mouth, then headgear. Each layer
// covers part of the one before, so moving a step changes what stays visible. The head looks
// right, which is why the back hair lies at smaller x and the face is shifted to larger x.
void DrawHead(Image& img, const Look& look, double cx, double cy, double r, Face face) {
  // Offsets below are written for a head radius of 7.5, where s is 1. A radius of 7 gives about
  // 0.93 and shrinks the features with the head, though the eyes and mouth keep whole pixel sizes.
  double s = r / 7.5;
  Ramp hair = MakeRamp(look.hair);
  Ramp skin = Ramp{Lighter(look.skin, 0.3), look.skin, Darker(look.skin, 0.2)};
  // Hair behind the head.
  if (look.hairStyle == HairLong)
    ShadedPoly(img, {{cx - 7 * s, cy - 2 * s}, {cx + 2 * s, cy - 2 * s}, {cx + 1 * s, cy + 15 * s}, {cx - 9 * s, cy + 16 * s}}, hair);
  if (look.hairStyle == HairTwin) {
    ShadedCapsule(img, cx - 7 * s, cy - 3 * s, cx - 10 * s, cy + 10 * s, 2.4 * s, hair);
  }
  if (look.hairStyle == HairWild)
    for (int k = 0; k < 5; ++k) {
      // The five spikes start at 135 degrees and step by 39.6 up to about 293. With y downward
      // that fans them from the lower back of the head, round behind it, to just past the crown,
      // leaving the face free.
      double a = M_PI * (0.75 + k * 0.22);
      ShadedPoly(img, {{cx + 3 * s * std::cos(a), cy + 3 * s * std::sin(a)}, {cx + 11 * s * std::cos(a), cy + 11 * s * std::sin(a)},
                       {cx + 5 * s * std::cos(a + 0.5), cy + 5 * s * std::sin(a + 0.5)}},
                 hair);
    }
  if (look.hat == HatHood) ShadedEllipse(img, cx - 0.5 * s, cy - 0.5 * s, 8.5 * s, 8.5 * s, MakeRamp(look.top));
  if (look.hat == HatVeil)
    ShadedPoly(img, {{cx - 8 * s, cy - 5 * s}, {cx + 5 * s, cy - 7 * s}, {cx + 3 * s, cy + 6 * s}, {cx - 9 * s, cy + 12 * s}}, MakeRamp(look.trim));
  ShadedEllipse(img, cx - 0.8 * s, cy - 0.5 * s, r, r * 0.98, hair);
  // Face toward the right.
  ShadedEllipse(img, cx + 1.6 * s, cy + 1.6 * s, 5.6 * s, 5.4 * s, skin);
  // Fringe over the forehead with a few strands.
  Image fringe(img.w, img.h);
  FillEllipse(fringe, cx + 0.4 * s, cy - 3.2 * s, 7.2 * s, 3.8 * s, pal::ink);
  FillPoly(fringe, {{cx + 1 * s, cy - 1 * s}, {cx + 3 * s, cy + 2.2 * s}, {cx + 4 * s, cy - 1 * s}}, pal::ink);
  FillPoly(fringe, {{cx + 4.5 * s, cy - 1.5 * s}, {cx + 7.2 * s, cy + 1.8 * s}, {cx + 7.4 * s, cy - 1.5 * s}}, pal::ink);
  FillPoly(fringe, {{cx - 3 * s, cy - 1 * s}, {cx - 1.5 * s, cy + 2.5 * s}, {cx + 0.5 * s, cy - 1 * s}}, pal::ink);
  PaintShaded(img, fringe, hair);
  if (look.hat == HatHood) {
    Image hood(img.w, img.h);
    // The arc runs from -189 to 18 degrees, over the top of the head, and leaves the lower front
    // open so the face is not covered. It has to come after the fringe to lie over its edge.
    FillRing(hood, cx - 0.5 * s, cy - 0.5 * s, 6.6 * s, 8.8 * s, -M_PI * 1.05, 0.1 * M_PI, pal::ink);
    PaintShaded(img, hood, MakeRamp(look.top));
  }
  // Eyes: the near one larger, the far one narrower.
  int ey = static_cast<int>(std::floor(cy + 1.2 * s));
  // Flooring gives whole pixel columns. For a head centred at x 16.5 with s = 1, the near eye
  // starts at floor(20.7) = 20 and the far one at floor(16.7) = 16.
  int exNear = static_cast<int>(std::floor(cx + 4.2 * s)), exFar = static_cast<int>(std::floor(cx + 0.2 * s));
  // Eye height counts the dark lid row, so a height of 3 leaves two iris rows, the last one
  // darkened. Heads with a radius of 9 or more get one extra iris row.
  int eh = r >= 9 ? 4 : 3;
  if (face == FaceHurt || face == FaceDizzy) {
    for (int ex : {exFar, exNear}) {
      if (face == FaceHurt) {
        img.Set(ex, ey, pal::ink), img.Set(ex + 1, ey + 1, pal::ink), img.Set(ex, ey + 2, pal::ink);
      } else {
        img.Set(ex, ey, pal::ink), img.Set(ex + 1, ey, pal::ink), img.Set(ex + 1, ey + 1, pal::ink), img.Set(ex, ey + 2, pal::ink),
            img.Set(ex + 1, ey + 2, pal::ink);
      }
    }
  } else if (look.buttonEyes) {
    for (int ex : {exFar, exNear}) img.Set(ex, ey + 1, pal::ink), img.Set(ex + 1, ey + 1, pal::ink), img.Set(ex, ey + 2, pal::ink), img.Set(ex + 1, ey + 2, pal::ink);
  } else {
    for (int k = 0; k < 2; ++k) {
      int ex = k ? exNear : exFar, w = k ? 2 : 1;
      for (int dx = 0; dx < w; ++dx) {
        img.Set(ex + dx, ey, pal::ink);
        for (int dy = 1; dy < eh; ++dy) img.Set(ex + dx, ey + dy, dy == eh - 1 ? Darker(look.eyes, 0.3) : look.eyes);
      }
      // The highlight overwrites the first iris pixel and must follow the loop above. The far eye
      // is one pixel wide, so its whole first iris row turns white.
      img.Set(ex, ey + 1, pal::offWhite);
      // The brow sits one row above the lid, on the right pixel of the near eye and on the single
      // column of the far eye.
      if (face == FaceDetermined) img.Set(ex + (k ? 1 : 0), ey - 1, Darker(look.hair, 0.4));
    }
  }
  int my = static_cast<int>(std::floor(cy + 5 * s)), mx = static_cast<int>(std::floor(cx + 3.6 * s));
  if (face == FaceShout || face == FaceHurt) {
    img.Set(mx, my, Rgb(150, 40, 60)), img.Set(mx + 1, my, Rgb(150, 40, 60)), img.Set(mx, my + 1, Rgb(200, 80, 90));
  } else {
    img.Set(mx, my, Darker(look.skin, 0.45));
  }
  // The cheek blush is placed from the mouth position and is drawn for every face.
  img.Set(mx + 2, my - 1, Mix(look.skin, Rgb(240, 110, 130), 0.45));
  // Headgear over the hair.
  if (look.hat == HatTall) {
    ShadedPoly(img, {{cx - 6 * s, cy - 5 * s}, {cx - 4 * s, cy - 16 * s}, {cx + 5 * s, cy - 17 * s}, {cx + 7 * s, cy - 5 * s}}, MakeRamp(look.top));
    ShadedRect(img, static_cast<int>(cx - 8 * s), static_cast<int>(cy - 6 * s), static_cast<int>(16 * s) + 1, static_cast<int>(2 * s) + 1, MakeRamp(look.top));
    ShadedRect(img, static_cast<int>(cx - 5 * s), static_cast<int>(cy - 9 * s), static_cast<int>(11 * s), static_cast<int>(2 * s) + 1, MakeRamp(look.accent));
  } else if (look.hat == HatHelmet) {
    Image helm(img.w, img.h);
    FillEllipse(helm, cx - 0.5 * s, cy - 2.5 * s, 8 * s, 6.5 * s, pal::ink);
    // Cuts the dome off below the brow by clearing all rows from cy - s downward. The rectangle is
    // as tall as the image, so it reaches the bottom wherever the head sits. The gold strip drawn
    // next covers the cut.
    FillRect(helm, 0, static_cast<int>(cy - 1 * s), img.w, img.h, clear);
    PaintShaded(img, helm, MakeRamp(Rgb(160, 168, 192)));
    ShadedRect(img, static_cast<int>(cx - 8.5 * s), static_cast<int>(cy - 2 * s), static_cast<int>(16 * s), 2, MakeRamp(pal::gold));
    ShadedPoly(img, {{cx - 1 * s, cy - 8 * s}, {cx - 10 * s, cy - 12 * s}, {cx - 9 * s, cy - 6 * s}}, MakeRamp(look.accent));
  } else if (look.hat == HatHorn) {
    ShadedPoly(img, {{cx + 1 * s, cy - 6.5 * s}, {cx + 3.5 * s, cy - 14 * s}, {cx + 4.5 * s, cy - 6 * s}}, Ramp{Rgb(255, 180, 170), Rgb(220, 60, 60), Rgb(140, 30, 50)});
    img.Set(static_cast<int>(cx + 3.5 * s), static_cast<int>(cy - 12 * s), pal::offWhite);
  } else if (look.hat == HatBow) {
    double bx = cx - 2 * s, by = cy - 7.5 * s;
    Ramp bow = MakeRamp(look.accent);
    ShadedPoly(img, {{bx, by}, {bx - 5 * s, by - 3.5 * s}, {bx - 5 * s, by + 2.5 * s}}, bow);
    ShadedPoly(img, {{bx, by}, {bx + 5 * s, by - 3.5 * s}, {bx + 5 * s, by + 2.5 * s}}, bow);
    // The knot goes last to hide the point where the two loops meet.
    ShadedEllipse(img, bx, by, 1.6 * s, 1.6 * s, bow);
  } else if (look.hat == HatCap) {
    ShadedPoly(img, {{cx - 2 * s, cy - 7 * s}, {cx + 3 * s, cy - 11 * s}, {cx + 5 * s, cy - 6 * s}}, MakeRamp(look.accent));
    img.Set(static_cast<int>(cx + 3 * s), static_cast<int>(cy - 11 * s) + 1, pal::offWhite);
  } else if (look.hat == HatVeil) {
    Image band(img.w, img.h);
    FillRing(band, cx - 0.8 * s, cy - 0.5 * s, 6.4 * s, 8.4 * s, -M_PI * 1.1, -0.05 * M_PI, pal::ink);
    PaintShaded(img, band, MakeRamp(look.trim));
    img.Set(static_cast<int>(cx - 1 * s), static_cast<int>(cy - 7.5 * s), look.accent);
  }
}

// Draws one posed figure without outline or weapon trail, which DrawFigure adds. Parts go from far
// to near: back arm, back leg, tail, cloud, skirt, front leg, torso, head, front arm. (ox, oy) is
// the top left of the cell.
void DrawFigureBody(Image& img, const Look& look, const Plan& plan, const Pose& pose, double ox, double oy) {
  double drop = pose.drop, lean = pose.lean;
  // The drop lowers the body while the feet stay at footY, so the legs shorten. With the hip at
  // 33, the foot at 46.5 and a drop of 5, the leg length falls from 13.5 to 8.5. The hem follows
  // by only 0.6 of the drop.
  double sy = oy + plan.shoulderY + drop, wy = oy + plan.waistY + drop, hy = oy + plan.hipY + drop;
  double hemY = oy + plan.hemY + drop * 0.6, fy = oy + plan.footY;
  // Leaning shears the figure: the hips move by 0.6 of lean, while shoulders and head move by all
  // of it. A lean of 5 gives 3 and 5 pixels.
  double cx = ox + 16 + lean * 0.6;
  Ramp top = MakeRamp(look.top), skirt = MakeRamp(look.skirt), legs = MakeRamp(look.legs), boots = MakeRamp(look.boots);
  Ramp skin = Ramp{Lighter(look.skin, 0.3), look.skin, Darker(look.skin, 0.22)};
  Ramp sleeveBack = MakeRamp(Darker(look.top, 0.2));
  double armR = look.strongArms ? plan.limb + 0.8 : plan.limb - 0.1;
  Pt shoulderF{cx + 2.8 + lean * 0.4, sy + 1}, shoulderB{cx - 2.8 + lean * 0.4, sy + 1};
  // Hands are given in cell coordinates and follow the drop but not the lean, so a leaning pose
  // must already include the shift.
  Pt handF{ox + pose.handFront.x, oy + pose.handFront.y + drop}, handB{ox + pose.handBack.x, oy + pose.handBack.y + drop};
  double legR = plan.limb;
  Pt hipF{cx + 1.6, hy}, hipB{cx - 2, hy};

  // Foot positions and knees by leg pose.
  Pt footF{cx + 2.2, fy}, footB{cx - 2.6, fy}, kneeF{0, 0}, kneeB{0, 0};
  bool bentF = false, bentB = false;
  double legLen = fy - hy;
  switch (pose.legs) {
    case LegsWalkA: footF = {cx + 6, fy}, footB = {cx - 6, fy - 0.5}; break;
    case LegsWalkB: footF = {cx - 3, fy - 0.5}, footB = {cx + 4, fy}; break;
    case LegsRun: footF = {cx + 8, fy - 1}, footB = {cx - 8, fy - 2.5}; break;
    case LegsAir:
      kneeF = {cx + 6, hy + legLen * 0.35}, footF = {cx + 3.5, hy + legLen * 0.8}, bentF = true;
      footB = {cx - 4.5, fy - 1.5};
      break;
    case LegsCrouch:
      kneeF = {cx + 7, hy - 1}, footF = {cx + 5, fy}, bentF = true;
      kneeB = {cx + 2, hy + 2}, footB = {cx - 4, fy}, bentB = true;
      break;
    case LegsSprawl:
      kneeF = {cx + 5, hy + legLen * 0.4}, footF = {cx + 8, hy + legLen * 0.75}, bentF = true;
      footB = {cx - 5, fy - 2};
      break;
    default: break;
  }

  // Back arm and back leg first.
  Limb(img, shoulderB, handB, armR, sleeveBack);
  ShadedEllipse(img, handB.x, handB.y, plan.limb * 0.9 + 0.2, plan.limb * 0.9 + 0.2, skin);
  if (!look.floats) {
    if (bentB) Limb(img, hipB, kneeB, legR, MakeRamp(Darker(look.legs, 0.15))), Limb(img, kneeB, footB, legR, MakeRamp(Darker(look.legs, 0.15)));
    else Limb(img, hipB, footB, legR, MakeRamp(Darker(look.legs, 0.15)));
    ShadedEllipse(img, footB.x + 1, footB.y - 0.6, 2.4, 1.7, MakeRamp(Darker(look.boots, 0.15)));
  }
  // The ponytail swings behind.
  if (look.hairStyle == HairPonytail) {
    // The root lies inside the head outline and DrawHead runs later, so the head covers the start
    // of the tail.
    double hx = ox + plan.headX + lean - 6, hyy = oy + plan.headY + drop - 3;
    Ramp hair = MakeRamp(look.hair);
    if (pose.hairUp) ShadedCapsule(img, hx, hyy, hx - 6, hyy - 5, 2.2, hair);
    else {
      ShadedCapsule(img, hx, hyy, hx - 4, hyy + 6, 2.4, hair);
      ShadedCapsule(img, hx - 4, hyy + 6, hx - 5, hyy + 12, 1.7, hair);
    }
  }
  if (look.floats) {
    // The three puffs share one mask, so they are shaded together as one cloud.
    Image cloud(img.w, img.h);
    FillEllipse(cloud, cx - 5, fy - 3, 6, 3.5, pal::ink);
    FillEllipse(cloud, cx + 4, fy - 3.5, 6.5, 4, pal::ink);
    FillEllipse(cloud, cx, fy - 6, 5, 3.5, pal::ink);
    PaintShaded(img, cloud, Ramp{Rgb(252, 252, 255), Rgb(222, 228, 248), Rgb(160, 170, 214)});
  }
  // Skirt or robe, then the torso.
  if (look.dress == DressSkirt)
    ShadedPoly(img, {{cx - 4.5, wy - 1}, {cx + 4.5, wy - 1}, {cx + 7 + lean * 0.2, hemY}, {cx - 7, hemY}}, skirt);
  else if (look.dress == DressRobe)
    ShadedPoly(img, {{cx - 4.5, wy - 1}, {cx + 4.5, wy - 1}, {cx + 7, look.floats ? fy - 6 : fy - 1}, {cx - 7.5, look.floats ? fy - 6 : fy - 1}}, skirt);
  else
    ShadedPoly(img, {{cx - 4.5, wy - 1}, {cx + 4.5, wy - 1}, {cx + 6, hy + 2}, {cx - 6, hy + 2}}, skirt);
  // This comes after the skirt, so the front leg overlaps it. The torso drawn next then covers the
  // waist.
  if (look.dress != DressRobe && !look.floats) {
    if (bentF) Limb(img, hipF, kneeF, legR, legs), Limb(img, kneeF, footF, legR, legs);
    else Limb(img, hipF, footF, legR, legs);
    ShadedEllipse(img, footF.x + 1.2, footF.y - 0.6, 2.6, 1.8, boots);
  }
  ShadedPoly(img, {{cx - 4 + lean * 0.4, sy - 1}, {cx + 4 + lean * 0.4, sy - 1}, {cx + 4.5, wy}, {cx - 4.5, wy}}, top);
  // Collar and belt in the trim colour.
  HLine(img, static_cast<int>(cx - 2 + lean * 0.4), static_cast<int>(cx + 2 + lean * 0.4), static_cast<int>(sy), look.trim);
  HLine(img, static_cast<int>(cx - 4), static_cast<int>(cx + 4), static_cast<int>(wy - 1), Darker(look.trim, 0.1));
  if (look.hairStyle == HairPonytail && look.hat == HatNone) {
    double bx = ox + plan.headX + lean - 6.5, by = oy + plan.headY + drop - 3;
    ShadedPoly(img, {{bx, by}, {bx - 3, by - 3}, {bx - 3, by + 2}}, MakeRamp(look.accent));
    ShadedPoly(img, {{bx, by}, {bx + 2, by - 3.5}, {bx + 2.5, by + 1}}, MakeRamp(look.accent));
  }
  DrawHead(img, look, ox + plan.headX + lean, oy + plan.headY + drop, plan.headR, pose.face);
  // Front arm and the weapon in its hand.
  bool weaponBehind = look.weapon == WeaponSpear;
  if (weaponBehind) DrawWeapon(img, look, handF, pose.weaponAngle, pose.weaponLength);
  Limb(img, shoulderF, handF, armR, top);
  ShadedEllipse(img, handF.x, handF.y, plan.limb + 0.2, plan.limb + 0.2, skin);
  if (!weaponBehind) DrawWeapon(img, look, handF, pose.weaponAngle, pose.weaponLength);
}

// Composes the figure on its own layer, so Outline rings the body alone and ignores what img
// already holds. The trail goes straight onto img before the body, which keeps it behind the
// figure and without an outline.
void DrawFigure(Image& img, const Look& look, const Plan& plan, const Pose& pose, double ox, double oy) {
  Image body(img.w, img.h);
  DrawFigureBody(body, look, plan, pose, ox, oy);
  Outline(body);
  // Equal angles mean that the pose has no trail.
  if (pose.trailFrom != pose.trailTo) {
    // This is the same point as the front shoulder in DrawFigureBody, where lean counts 0.6
    // through cx plus 0.4. Change both together or the arc leaves the arm.
    double sx = ox + 16 + pose.lean + 2.8, sy = oy + plan.shoulderY + pose.drop + 1;
    // Sorting lets a swing go either way: from 60 to -90 gives an arc from -90 to 60 degrees.
    double a0 = std::min(pose.trailFrom, pose.trailTo) * M_PI / 180, a1 = std::max(pose.trailFrom, pose.trailTo) * M_PI / 180;
    // With a weapon length of 14 the reach is 21, so the faint band spans radii 14 to 22 and the
    // brighter one 18 to 22.
    double reach = pose.weaponLength + 7;
    FillRing(img, sx, sy, reach - 7, reach + 1, a0, a1, Col{190, 230, 255, 150});
    FillRing(img, sx, sy, reach - 3, reach + 1, a0, a1, Col{235, 248, 255, 210});
  }
  Draw(img, body, 0, 0);
}
