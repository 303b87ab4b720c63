// Arena tiles for each opponent's stage, the arena frame, and the field items.
#include <cmath>

#include "tools/art_painters.h"

namespace {

// Paints the square stage tiles, the pieces of the arena frame and the field items, all picked by
// cell name in PaintTileCell. A tile name leads to a Theme, whose colours and motif number then
// pass through Tile to the painter for that kind of tile. Spikes, planks, springs and openings
// first lay down the theme's Backdrop and put their own art on top, so they blend with the empty
// tiles around them. Most shapes are built on a scratch image, shaded, outlined and only then
// drawn into the cell, and small highlights follow last so that the outline does not surround
// them.
struct Theme {
  const char* name;
  Col backA, backB;  // backdrop tones
  Col wall;          // block body
  Col mortar;        // joints between blocks
  Col plank;         // jump-through planks
  // Selects the case in Backdrop, and Wall tests it too: 5 gives marble, 1 floorboards, and the
  // rest bricks.
  int pattern;       // backdrop motif
};

// The names must match the second part of the tile names. A row's position also becomes the seed
// of its bricks in PaintTileCell, so reordering the table changes how brick walls look.
const Theme themes[6] = {
    {"guard", Rgb(40, 46, 78), Rgb(50, 58, 94), Rgb(186, 146, 104), Rgb(104, 74, 60), Rgb(164, 110, 64), 0},
    {"doll", Rgb(66, 38, 74), Rgb(82, 48, 90), Rgb(170, 112, 82), Rgb(96, 56, 54), Rgb(204, 150, 96), 1},
    {"history", Rgb(30, 36, 62), Rgb(38, 46, 76), Rgb(128, 136, 170), Rgb(66, 68, 104), Rgb(150, 116, 82), 2},
    {"hider", Rgb(22, 50, 42), Rgb(30, 64, 52), Rgb(104, 132, 92), Rgb(52, 70, 54), Rgb(178, 150, 90), 3},
    {"strong", Rgb(74, 42, 62), Rgb(92, 52, 72), Rgb(168, 98, 72), Rgb(92, 50, 46), Rgb(150, 104, 70), 4},
    {"cloud", Rgb(66, 104, 168), Rgb(80, 122, 186), Rgb(178, 170, 214), Rgb(112, 100, 156), Rgb(220, 196, 150), 5},
};

// Gives a pointer into the table itself, or null for an unknown name. The caller relies on this to
// work out the row number by subtraction.
const Theme* ThemeOf(const std::string& name) {
  for (const Theme& t : themes)
    if (name == t.name) return &t;
  return nullptr;
}

// The stage backdrop, one motif per opponent; every motif tiles seamlessly.
void Backdrop(Image& img, const Theme& t) {
  // The base tone covers the whole tile first, since most motifs set only some of the pixels.
  FillRect(img, 0, 0, 32, 32, t.backA);
  Col b = t.backB, c = Mix(t.backA, t.backB, 0.5);
  switch (t.pattern) {
    case 0:  // dim castle masonry
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Courses are 8 rows high and odd ones shift by half a brick: joints stand at x 15 and
          // 31 in row 0, at 7 and 23 in row 1. The pattern repeats every 16 pixels both ways, so
          // it meets itself at the tile edge.
          int row = y / 8, off = row % 2 ? 8 : 0;
          bool joint = y % 8 == 7 || (x + off) % 16 == 15;
          // Halving x and y before hashing makes the lighter flecks 2 by 2 patches, in about one
          // patch of nine.
          img.Set(x, y, joint ? Darker(t.backA, 0.25) : ((Hash(x / 2, y / 2, 1) % 9) == 0 ? b : t.backA));
        }
      break;
    case 1:  // wallpaper with a diamond lattice and small flowers
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Adding 32 keeps the difference positive, because % of a negative number is negative in
          // C++: x 0 and y 31 give 1, not -15. Without it e would still be 0 on the diagonals, but
          // any other test on it would go astray.
          int d = (x + y) % 16, e = (x - y + 32) % 16;
          if (d == 0 || e == 0) img.Set(x, y, b);
        }
      for (int k = 0; k < 2; ++k) {
        // Both centres, (8, 8) and (24, 24), lie on crossings of the lattice, so the flowers must
        // be drawn after the lines.
        int cx = k ? 24 : 8, cy = k ? 24 : 8;
        img.Set(cx, cy, Rgb(150, 90, 140));
        img.Set(cx - 1, cy, c), img.Set(cx + 1, cy, c), img.Set(cx, cy - 1, c), img.Set(cx, cy + 1, c);
      }
      break;
    case 2:  // shadowed bookshelves
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Rows 15 and 16 make one shelf board, and rows 31 and 0 make the other across the seam
          // of two stacked tiles.
          if (y % 16 == 15 || y % 16 == 0) {
            img.Set(x, y, Darker(t.backA, 0.4));
            continue;
          }
          // Three columns share one spine number, and so one hash, which gives a book the same
          // height and colour across its width.
          int spine = x / 3 + (y / 16) * 5;
          uint32_t h = Hash(spine, y / 16, 2);
          int top = 2 + static_cast<int>(h % 4);
          // The height uses the low two bits of the hash and the colour the bits from 4 up, so the
          // two vary separately. The third column of each book stays dark as a gap.
          if (y % 16 >= top && x % 3 != 2) img.Set(x, y, (h >> 4) % 3 == 0 ? b : Mix(t.backA, Rgb(70, 50, 60), 0.4));
        }
      break;
    case 3:  // bamboo at night
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          int sx = x % 16;
          if (sx >= 5 && sx <= 8) {
            // The nodes are staggered: rows 0 and 24 on the left stalk, row 12 on the right one.
            bool node = (y + (x / 16) * 12) % 24 == 0;
            img.Set(x, y, node ? Darker(b, 0.3) : (sx == 5 ? Lighter(b, 0.1) : b));
          }
        }
      break;
    case 4:  // a dusky sky with streaks of cloud
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // The streak on row 26 runs from x 16 over the edge to x 1, so it joins up only when
          // tiles sit side by side. Moving it means keeping the wrap by 32.
          if ((y == 10 && x % 32 < 20) || (y == 11 && x % 32 > 4 && x % 32 < 14) || (y == 26 && (x + 16) % 32 < 18))
            img.Set(x, y, b);
          if (Hash(x, y, 4) % 97 == 0) img.Set(x, y, Rgb(230, 200, 180));
        }
      break;
    default:  // open sky with soft puffs
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Dividing by doubles matters here, as whole numbers would round the ellipses into
          // blocks. Together the puffs span x 3 to 21 and y 17 to 25, well inside the tile, so no
          // edge cuts them.
          double dx = (x - 10) / 7.0, dy = (y - 22) / 3.0, ex = (x - 16) / 5.0, ey = (y - 20) / 3.0;
          if (dx * dx + dy * dy <= 1 || ex * ex + ey * ey <= 1) img.Set(x, y, b);
          if (Hash(x, y, 5) % 131 == 0) img.Set(x, y, Lighter(t.backB, 0.5));
        }
  }
}

// A solid block: four bricks with mortar, lit from the top left.
void Bricks(Image& img, Col wall, Col mortar, uint32_t seed) {
  // The mortar is simply the fill left showing: each brick takes 14 of its 16 pixels, with a
  // one-pixel margin on every side.
  FillRect(img, 0, 0, 32, 32, mortar);
  Ramp r = MakeRamp(wall);
  for (int band = 0; band < 2; ++band) {
    int y0 = band * 16;
    int off = band ? 8 : 0;
    // Starting at -1 supplies the half brick at the left of the shifted band. There k = -1 covers
    // columns -7 to 6 and k = 1 columns 25 to 38, two halves that meet across the seam.
    for (int k = -1; k < 2; ++k) {
      int x0 = k * 16 + off;
      Image l(32, 32);
      // The ink here only marks the shape; PaintShaded takes the colours from the ramp. The other
      // painters use the same trick.
      FillRect(l, x0 + 1, y0 + 1, 14, 14, pal::ink);
      // The tint goes from 0 to 0.16 in steps of 0.04. Adding 5 to k keeps the hash input
      // positive.
      Col tint = Mix(wall, Rgb(120, 100, 90), (Hash(k + 5, band, seed) % 5) * 0.04);
      PaintShaded(img, l, MakeRamp(tint));
    }
  }
  for (int i = 0; i < 10; ++i) {
    uint32_t h = Hash(i, seed, 77);
    int x = static_cast<int>(h % 30) + 1, y = static_cast<int>((h >> 8) % 30) + 1;
    // A chip is set only where the red value equals that of the plain wall's base tone, which
    // keeps chips off the mortar. Positions run from 1 to 30, clear of the border.
    if (img.Get(x, y).r == r.base.r) img.Set(x, y, Darker(wall, 0.15));
  }
}

void Wall(Image& img, const Theme& t, uint32_t seed) {
  if (t.pattern == 5) {  // marble slabs in the sky arena
    Ramp r = MakeRamp(t.wall);
    ShadedRect(img, 0, 0, 32, 32, r);
    // The mortar row splits the face into two slabs, and the veins below are placed so that
    // neither crosses it.
    FillRect(img, 0, 15, 32, 1, t.mortar);
    Line(img, 4, 4, 12, 10, Darker(t.wall, 0.15));
    Line(img, 18, 20, 28, 27, Darker(t.wall, 0.15));
    return;
  }
  if (t.pattern == 1) {  // wooden floorboards in the dollhouse
    for (int b = 0; b < 4; ++b) {
      Image l(32, 32);
      FillRect(l, 0, b * 8, 32, 8, pal::ink);
      PaintShaded(img, l, MakeRamp(Mix(t.wall, Rgb(120, 70, 50), (b % 2) * 0.15)));
      // The nails land at x 7, 18, 29 and 12 and the board ends at 20, 1, 14 and 27, so
      // neighbouring boards never line up. The final + 2 keeps nails between 2 and 29.
      int nail = (b * 11 + 5) % 28 + 2;
      img.Set(nail, b * 8 + 3, Darker(t.wall, 0.5));
      VLine(img, (b * 13 + 20) % 32, b * 8 + 1, b * 8 + 6, t.mortar);
    }
    return;
  }
  Bricks(img, t.wall, t.mortar, seed);
}

void Spikes(Image& img, const Theme& t) {
  Backdrop(img, t);
  Ramp steel = Ramp{Rgb(236, 240, 246), Rgb(176, 186, 204), Rgb(96, 102, 132)};
  Image spikes(32, 32);
  for (int k = 0; k < 4; ++k) {
    double x0 = k * 8;
    Image l(32, 32);
    // Each spike fills an 8-px column, with its point at row 7 and its foot at row 29, which the
    // base bar from row 27 then covers.
    FillPoly(l, {{x0 + 0.5, 29}, {x0 + 4, 7}, {x0 + 7.5, 29}}, pal::ink);
    PaintShaded(spikes, l, steel);
    // The red tips are set after the shading, which would otherwise paint over them, but before
    // the outline.
    spikes.Set(static_cast<int>(x0) + 3, 8, pal::red);
    spikes.Set(static_cast<int>(x0) + 4, 8, pal::red);
    spikes.Set(static_cast<int>(x0) + 3, 9, Rgb(240, 110, 110));
  }
  ShadedRect(spikes, 0, 27, 32, 5, MakeRamp(Rgb(90, 80, 100)));
  Outline(spikes);
  Draw(img, spikes, 0, 0);
  for (int x = 0; x < 32; x += 8) img.Set(x + 4, 29, Rgb(210, 200, 120));
}

void JumpThrough(Image& img, const Theme& t) {
  Backdrop(img, t);
  Image p(32, 32);
  ShadedRect(p, 0, 1, 32, 6, MakeRamp(t.plank));
  for (int x = 3; x < 32; x += 10) p.Set(x, 3, Darker(t.plank, 0.45));
  // Brackets under the plank.
  ShadedPoly(p, {{3, 7}, {9, 7}, {4, 13}}, MakeRamp(Darker(t.plank, 0.2)));
  ShadedPoly(p, {{23, 7}, {29, 7}, {28, 13}}, MakeRamp(Darker(t.plank, 0.2)));
  Outline(p);
  Draw(img, p, 0, 0);
  // The plank begins at row 1, which leaves row 0 free for this unbroken top edge.
  HLine(img, 0, 31, 0, pal::ink);
}

void Breakable(Image& img, const Theme& t) {
  Col body = Mix(t.wall, Rgb(210, 180, 140), 0.25);
  Ramp r = MakeRamp(body);
  // The dark fill shows only as a one-pixel frame round the 30 by 30 face.
  FillRect(img, 0, 0, 32, 32, Darker(body, 0.5));
  ShadedRect(img, 1, 1, 30, 30, r);
  Col crack = Darker(body, 0.6);
  // The segments share end points, such as (12, 9) and (20, 12), so they read as one branching
  // crack. Move a shared point in every segment that uses it.
  Line(img, 6, 1, 12, 9, crack);
  Line(img, 12, 9, 9, 16, crack);
  Line(img, 12, 9, 20, 12, crack);
  Line(img, 20, 12, 26, 6, crack);
  Line(img, 20, 12, 22, 21, crack);
  Line(img, 22, 21, 15, 27, crack);
  Line(img, 22, 21, 30, 25, crack);
  Line(img, 9, 16, 3, 22, crack);
  // These two repeat dark segments one pixel right and down, as a lit lip that gives the crack
  // depth.
  Line(img, 13, 10, 21, 13, Lighter(body, 0.4));
  Line(img, 10, 17, 4, 23, Lighter(body, 0.3));
  // Rivets at the corners mark it as a different block from the walls.
  for (int k = 0; k < 4; ++k) {
    // The low bit of k picks the column and the high bit the row, giving (4, 4), (27, 4), (4, 27)
    // and (27, 27).
    int x = k % 2 ? 27 : 4, y = k / 2 ? 27 : 4;
    img.Set(x, y, Darker(body, 0.4));
    img.Set(x - 1, y - 1, Lighter(body, 0.5));
  }
}

void Spring(Image& img, const Theme& t) {
  Backdrop(img, t);
  Image s(32, 32);
  ShadedRect(s, 4, 27, 24, 5, MakeRamp(Rgb(96, 96, 120)));
  Ramp coil = Ramp{Rgb(250, 236, 170), Rgb(214, 186, 84), Rgb(140, 104, 50)};
  for (int k = 0; k < 4; ++k) {
    // The coils rise from y 24 to 12 in steps of 4, each slanting up by 2 to the right, and the
    // top one ends just under the pad at rows 6 to 10.
    int y = 24 - k * 4;
    ShadedCapsule(s, 8, y + 2, 24, y, 1.3, coil);
  }
  Image pad(32, 32);
  ShadedRect(pad, 3, 6, 26, 5, Ramp{Rgb(255, 150, 140), Rgb(222, 56, 64), Rgb(140, 30, 54)});
  Draw(s, pad, 0, 0);
  Outline(s);
  Draw(img, s, 0, 0);
  // Little up-arrows on the pad.
  img.Set(10, 7, pal::offWhite), img.Set(9, 8, pal::offWhite), img.Set(11, 8, pal::offWhite);
  img.Set(22, 7, pal::offWhite), img.Set(21, 8, pal::offWhite), img.Set(23, 8, pal::offWhite);
}

// Takes no theme, so ice looks the same on every stage.
void Ice(Image& img) {
  Ramp r = Ramp{Rgb(236, 250, 255), Rgb(150, 214, 240), Rgb(76, 140, 200)};
  FillRect(img, 0, 0, 32, 32, Rgb(60, 110, 176));
  ShadedRect(img, 1, 1, 30, 30, r);
  // i + j is a multiple of 19 along diagonals, which leaves a single pixel in the corner and long
  // streaks at 19 and 38. Stopping i at 26 ends them short of the right edge.
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j)
      if ((i + j) % 19 == 0 && i < 26) img.Set(i + 2, j + 1, Rgb(206, 240, 252));
  Line(img, 5, 4, 13, 4, pal::offWhite);
  Line(img, 5, 5, 8, 5, pal::offWhite);
  Line(img, 22, 20, 27, 15, Rgb(214, 244, 255));
  img.Set(25, 6, pal::offWhite), img.Set(24, 7, pal::offWhite), img.Set(26, 7, pal::offWhite), img.Set(25, 8, pal::offWhite);
}

void Opening(Image& img, const Theme& t) {
  Backdrop(img, t);
  Image posts(32, 32);
  ShadedRect(posts, 0, 0, 5, 32, MakeRamp(t.wall));
  ShadedRect(posts, 27, 0, 5, 32, MakeRamp(t.wall));
  ShadedRect(posts, 0, 0, 32, 3, MakeRamp(Darker(t.wall, 0.2)));
  Draw(img, posts, 0, 0);
  // The shadow columns 5 and 26 touch the inner sides of the posts and start at row 3, right under
  // the lintel.
  for (int y = 3; y < 32; ++y) {
    img.Set(5, y, Darker(t.backA, 0.5));
    img.Set(26, y, Darker(t.backA, 0.5));
  }
  // Chevrons showing the way through.
  for (int k = 0; k < 2; ++k) {
    // The chevrons peak at rows 11 and 20, and each is symmetrical about the middle between
    // columns 15 and 16.
    int y = 12 + k * 9;
    Line(img, 11, y + 3, 15, y - 1, Lighter(t.backB, 0.4));
    Line(img, 16, y - 1, 20, y + 3, Lighter(t.backB, 0.4));
  }
}

// The index matters only to walls, as their seed. Any kind not named here comes out as ice instead
// of failing.
void Tile(Image& img, const Theme& t, const std::string& kind, int index) {
  if (kind == "empty") Backdrop(img, t);
  else if (kind == "opening") Opening(img, t);
  else if (kind == "spikes") Spikes(img, t);
  else if (kind == "jumpthrough") JumpThrough(img, t);
  else if (kind == "wall") Wall(img, t, static_cast<uint32_t>(index));
  else if (kind == "breakable") Breakable(img, t);
  else if (kind == "spring") Spring(img, t);
  else Ice(img);
}

// ---- arena frame ----

const Col frameStone = Rgb(58, 52, 82);
const Col frameTrim = Rgb(218, 172, 74);

void FrameStone(Image& img, int x, int y, int w, int h) {
  FillRect(img, x, y, w, h, frameStone);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      // The hash depends only on the pixel position, so every piece carries the same speckle and
      // repeated builds give the same picture.
      uint32_t hsh = Hash(i, j, 11);
      if (hsh % 11 == 0) img.Set(i, j, Lighter(frameStone, 0.08));
      else if (hsh % 13 == 0) img.Set(i, j, Darker(frameStone, 0.15));
    }
}

void FrameCell(Image& img, const std::string& piece) {
  FrameStone(img, 0, 0, 32, 32);
  Col tl = Lighter(frameTrim, 0.3), dk = Darker(frameTrim, 0.4);
  auto trimH = [&](int y) {
    HLine(img, 0, 31, y, pal::ink);
    HLine(img, 0, 31, y + 1, tl);
    HLine(img, 0, 31, y + 2, frameTrim);
    HLine(img, 0, 31, y + 3, dk);
  };
  auto trimV = [&](int x) {
    VLine(img, x, 0, 31, pal::ink);
    VLine(img, x + 1, 0, 31, tl);
    VLine(img, x + 2, 0, 31, frameTrim);
    VLine(img, x + 3, 0, 31, dk);
  };
  // The trim sits on the side facing the arena: rows 27 to 30 for the top edge, rows 1 to 4 for
  // the bottom one. The colour order stays ink, light, gold, dark in both, so the light keeps
  // coming from the top left.
  if (piece == "edge.top") trimH(27);
  else if (piece == "edge.bottom") trimH(1);
  else if (piece == "edge.left") trimV(27);
  else if (piece == "edge.right") trimV(1);
  else if (piece == "ground") {
    FillRect(img, 0, 0, 32, 32, Rgb(36, 30, 52));
    // Since 7 and 16 have no common factor, any 16 columns in a row hit each of the rows 8 to 23
    // once: x 0, 1, 2, 3 give 8, 15, 22, 13. It looks scattered yet repeats evenly.
    for (int x = 0; x < 32; ++x) img.Set(x, (x * 7) % 16 + 8, Rgb(44, 38, 62));
    HLine(img, 0, 31, 0, Rgb(50, 44, 72));
  } else {
    bool right = piece == "corner.tr" || piece == "corner.br";
    bool bottom = piece == "corner.bl" || piece == "corner.br";
    int tx = right ? 1 : 27, ty = bottom ? 1 : 27;
    // Trim turning the corner, with a gold stud where the lines meet.
    for (int k = 0; k < 4; ++k) {
      Col c = k == 0 ? pal::ink : k == 1 ? tl : k == 2 ? frameTrim : dk;
      int y = ty + k, x = tx + k;
      if (bottom) HLine(img, right ? 0 : tx, right ? tx + 3 : 31, y, c);
      else HLine(img, right ? 0 : tx, right ? tx + 3 : 31, y, c);
      if (right) VLine(img, x, bottom ? ty : 0, bottom ? 31 : ty + 3, c);
      else VLine(img, x, bottom ? ty : 0, bottom ? 31 : ty + 3, c);
    }
    // 10 and 21 mirror each other in a 32-px cell, so the stud sits alike in all four corners.
    double cx = right ? 10 : 21, cy = bottom ? 10 : 21;
    Image stud(32, 32);
    ShadedEllipse(stud, cx + 0.5, cy + 0.5, 4, 4, MakeRamp(frameTrim));
    Outline(stud);
    Draw(img, stud, 0, 0);
  }
}

// ---- field items ----

void DoorPicture(Image& img, bool open) {
  Image d(32, 48);
  Ramp stone = MakeRamp(Rgb(150, 140, 160));
  ShadedPoly(d, {{1, 47}, {1, 12}, {6, 4}, {16, 1}, {26, 4}, {31, 12}, {31, 47}}, stone);
  if (open) {
    Image in(32, 48);
    // The same outline is used for the locked door below; keep the two equal or the doorway jumps
    // when it opens.
    FillPoly(in, {{6, 47}, {6, 14}, {10, 8}, {16, 6}, {22, 8}, {26, 14}, {26, 47}}, pal::ink);
    PaintShaded(d, in, Ramp{Rgb(255, 252, 214), Rgb(255, 236, 150), Rgb(246, 196, 92)});
    // The door leaf swung inward, seen edge-on at the left.
    ShadedRect(d, 6, 14, 4, 33, MakeRamp(Rgb(150, 92, 52)));
    // y goes 18, 24, 30, 36, 42, and the test on 12 puts the glints by turns at x 19 and 13.
    for (int y = 18; y < 46; y += 6) d.Set(16 + (y % 12 ? 3 : -3), y, Rgb(255, 255, 236));
  } else {
    Image in(32, 48);
    FillPoly(in, {{6, 47}, {6, 14}, {10, 8}, {16, 6}, {22, 8}, {26, 14}, {26, 47}}, pal::ink);
    PaintShaded(d, in, MakeRamp(Rgb(150, 92, 52)));
    for (int x = 11; x < 26; x += 5) VLine(d, x, 9, 46, Rgb(110, 64, 40));
    ShadedRect(d, 6, 18, 20, 3, MakeRamp(Rgb(90, 90, 110)));
    ShadedRect(d, 6, 36, 20, 3, MakeRamp(Rgb(90, 90, 110)));
    Image lock(32, 48);
    // The arc from -M_PI to 0 is the upper half of the ring, as y grows downwards. Its centre is
    // on row 26, where the lock body starts, so the shackle rises out of it.
    FillRing(lock, 16, 26, 2.5, 4.5, -M_PI, 0, pal::ink);
    PaintShaded(d, lock, MakeRamp(Rgb(170, 176, 196)));
    ShadedRect(d, 11, 26, 11, 9, MakeRamp(pal::gold));
    d.Set(16, 29, pal::ink), d.Set(16, 30, pal::ink), d.Set(16, 31, pal::ink), d.Set(15, 29, pal::ink);
  }
  Outline(d);
  Draw(img, d, 0, 0);
}

void KeyPicture(Image& img) {
  Image k(32, 32);
  Ramp g = Ramp{Rgb(255, 242, 170), pal::gold, Rgb(170, 110, 40)};
  Image bow(32, 32);
  FillEllipse(bow, 10, 16, 6.5, 6.5, pal::ink);
  // Clearing the middle cuts a real hole in the shape. It has to come before the shading, so that
  // the bow is shaded and outlined as a ring.
  FillEllipse(bow, 10, 16, 2.8, 2.8, clear);
  PaintShaded(k, bow, g);
  ShadedRect(k, 15, 14, 13, 4, g);
  ShadedRect(k, 22, 18, 3, 5, g);
  ShadedRect(k, 26, 18, 2, 4, g);
  Outline(k);
  Draw(img, k, 0, 0);
  img.Set(8, 12, pal::offWhite), img.Set(7, 13, pal::offWhite);
  img.Set(27, 6, pal::offWhite), img.Set(26, 7, pal::offWhite), img.Set(28, 7, pal::offWhite), img.Set(27, 8, pal::offWhite);
}

void GapPicture(Image& img) {
  Image g(32, 48);
  // The three ellipses go from large to small, each covering the middle of the one before, so
  // their order cannot change.
  FillEllipse(g, 16, 26, 11, 20, Rgb(70, 20, 110));
  FillEllipse(g, 16, 26, 8.5, 17, Rgb(120, 40, 170));
  FillEllipse(g, 16, 26, 5.5, 13, Rgb(40, 10, 60));
  for (int k = 0; k < 6; ++k) {
    double a = k * 1.1;
    // The lights follow an ellipse inside the rift: k 0 gives (22, 26) and k 1 gives (18, 38)
    // after the fractions are cut off.
    int x = static_cast<int>(16 + 6 * std::cos(a)), y = static_cast<int>(26 + 14 * std::sin(a));
    g.Set(x, y, Rgb(255, 190, 255));
  }
  // Ribbon ties at both ends of the rift.
  ShadedPoly(g, {{16, 5}, {10, 2}, {11, 8}}, MakeRamp(pal::red));
  ShadedPoly(g, {{16, 5}, {22, 2}, {21, 8}}, MakeRamp(pal::red));
  ShadedPoly(g, {{16, 46}, {10, 47}, {12, 42}}, MakeRamp(pal::red));
  ShadedPoly(g, {{16, 46}, {22, 47}, {20, 42}}, MakeRamp(pal::red));
  Outline(g);
  Draw(img, g, 0, 0);
  img.Set(14, 20, Rgb(255, 230, 120)), img.Set(18, 20, Rgb(255, 230, 120));
}

void PickupPicture(Image& img, bool large) {
  Image p(24, 24);
  if (!large) {
    Ramp g = Ramp{Rgb(255, 246, 180), pal::gold, Rgb(176, 112, 40)};
    ShadedEllipse(p, 12, 12, 8, 8, g);
    FillEllipse(p, 12, 12, 5, 5, Rgb(226, 160, 50));
    std::vector<Pt> star;
    for (int k = 0; k < 10; ++k) {
      // Ten points, 36 degrees apart from the top, alternate between radius 4.2 and 1.8 to make a
      // five-pointed star. The first is (12, 7.8), an outer one.
      double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 1.8 : 4.2;
      star.push_back({12 + r * std::cos(a), 12 + r * std::sin(a)});
    }
    FillPoly(p, star, Rgb(255, 240, 150));
  } else {
    Ramp gem = Ramp{Rgb(255, 180, 210), Rgb(226, 60, 120), Rgb(130, 20, 80)};
    ShadedPoly(p, {{12, 2}, {21, 9}, {12, 22}, {3, 9}}, gem);
    FillPoly(p, {{12, 2}, {16, 9}, {12, 9}, {8, 9}}, Rgb(255, 150, 190));
    // Row 9 is the widest part of the gem, so this line parts the crown from the two facet lines
    // that run down to its point.
    HLine(p, 4, 20, 9, Rgb(170, 30, 90));
    Line(p, 8, 9, 12, 21, Rgb(190, 40, 100));
    Line(p, 16, 9, 12, 21, Rgb(250, 110, 160));
  }
  Outline(p);
  Draw(img, p, 0, 0);
  img.Set(large ? 8 : 8, large ? 6 : 7, pal::offWhite);
  img.Set(large ? 9 : 9, large ? 6 : 7, pal::offWhite);
}

void LiftPicture(Image& img, bool cloud) {
  if (!cloud) {
    Image l(32, 8);
    ShadedRect(l, 0, 0, 32, 8, MakeRamp(Rgb(150, 150, 176)));
    HLine(l, 1, 30, 2, Rgb(190, 150, 60));
    for (int x = 3; x < 32; x += 8) l.Set(x, 5, Rgb(70, 70, 96));
    // The plank fills its whole frame, leaving no room for an outline outside it, so the ink
    // border is drawn by hand over its outer pixels.
    HLine(l, 0, 31, 0, pal::ink), HLine(l, 0, 31, 7, pal::ink), VLine(l, 0, 0, 7, pal::ink), VLine(l, 31, 0, 7, pal::ink);
    Draw(img, l, 0, 0);
    return;
  }
  Image c(32, 12);
  Ramp r = Ramp{Rgb(250, 250, 255), Rgb(222, 226, 244), Rgb(160, 168, 210)};
  Image shape(32, 12);
  FillEllipse(shape, 9, 7, 8, 4.5, pal::ink);
  FillEllipse(shape, 17, 5.5, 8, 5, pal::ink);
  FillEllipse(shape, 24, 7, 7.5, 4.5, pal::ink);
  FillRect(shape, 2, 7, 28, 4, pal::ink);
  // The ellipses and the bar are joined into one shape before shading, so no seams show between
  // the puffs.
  PaintShaded(c, shape, r);
  Outline(c);
  Draw(img, c, 0, 0);
}

}  // namespace

// Returns false without painting when the name, or the theme in a tile name, is unknown. In
// "tile.history.wall" the theme is row 2 of the table, so its bricks get seed 2.
bool PaintTileCell(const AtlasCell& cell, Image& out) {
  std::string name = cell.name;
  if (StartsWith(name, "tile.")) {
    const Theme* t = ThemeOf(NamePart(name, 1));
    if (!t) return false;
    Tile(out, *t, NamePart(name, 2), static_cast<int>(t - themes));
    return true;
  }
  if (StartsWith(name, "frame.")) {
    // Cutting the six characters of "frame." leaves names such as "edge.top" whole, dot included,
    // as FrameCell compares them.
    FrameCell(out, name.substr(6));
    return true;
  }
  if (name == "door.open" || name == "door.locked") DoorPicture(out, name == "door.open");
  else if (name == "key.item") KeyPicture(out);
  else if (name == "gap.entrance") GapPicture(out);
  else if (name == "pickup.small" || name == "pickup.large") PickupPicture(out, name == "pickup.large");
  else if (name == "lift.plank" || name == "lift.cloud") LiftPicture(out, name == "lift.cloud");
  else return false;
  return true;
}
