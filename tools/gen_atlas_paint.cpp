// Pixel painting for the atlas generator.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "tools/art_paint.h"

// Supplies the drawing tools for the atlas painters: colour mixing, filled and shaded shapes,
// outlines, image transforms, two bitmap fonts, real text and a noise hash. Shapes test pixel
// centres; the shaded ones first fill a scratch mask, and PaintShaded then colours its rim, while
// Draw blends finished images together. Real text depends on OpenTextFont having found a font
// path. FontOf then opens one handle per size and keeps it in a shared table until CloseTextFont.
// Colour results are rounded and clamped to a byte.
static uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::max(0.0, std::min(255.0, std::round(v)))); }

// Moves each channel, alpha included, from a at t = 0 to b at t = 1. Going from 222 to 40 with t =
// 0.35 gives 158.3, stored as 158. A t outside that range extrapolates until the clamp stops it.
Col Mix(Col a, Col b, double t) {
  return Col{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
             Clamp8(a.a + (b.a - a.a) * t)};
}

// Shadows lean toward violet, lights toward warm yellow, as painted pixel art does.
Col Darker(Col c, double f) {
  Col d = Mix(c, Rgb(40, 24, 72), f);
  // Mix has blended alpha too, so the original value is put back; a translucent colour stays as
  // translucent as it was.
  d.a = c.a;
  return d;
}
Col Lighter(Col c, double f) {
  Col l = Mix(c, Rgb(255, 250, 222), f);
  l.a = c.a;
  return l;
}
// The cast keeps the low eight bits, so values outside 0 to 255 wrap round instead of being
// clamped.
Col WithAlpha(Col c, int a) {
  c.a = static_cast<uint8_t>(a);
  return c;
}
// Builds the light, base and dark tones that PaintShaded picks from, each moved 35 percent away
// from the base.
Ramp MakeRamp(Col base) { return Ramp{Lighter(base, 0.35), base, Darker(base, 0.35)}; }

void Image::Blend(int x, int y, Col c) {
  if (!Inside(x, y) || c.a == 0) return;
  Col& d = px[static_cast<size_t>(y * w + x)];
  // An opaque source or an empty target needs no mixing. The source is stored with its own alpha,
  // so translucent art drawn on an empty cell stays translucent.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  double sa = c.a / 255.0, da = d.a / 255.0;
  // Combined coverage of source over target. Both alphas are above zero here, so the division by
  // oa is defined. A source of 200 with alpha 110 over an opaque 100 gives about 143.
  double oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t s, uint8_t t) { return Clamp8((s * sa + t * da * (1 - sa)) / oa); };
  d = Col{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)};
}

void FillRect(Image& img, int x, int y, int w, int h, Col c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) img.Set(i, j, c);
}

// A pixel is filled when its centre lies in the ellipse: centre 8 and radius 6 cover columns 2 to
// 13. A zero or negative radius draws nothing, which also avoids the division.
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Col c) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.Set(x, y, c);
    }
}

void FillPoly(Image& img, const std::vector<Pt>& pts, Col c) {
  // Fewer than three points enclose no area, and the check also protects the read of pts[0] below.
  if (pts.size() < 3) return;
  double minY = pts[0].y, maxY = pts[0].y;
  for (const Pt& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    // Each row is cut at the height of its pixel centres. The edges crossing that line are
    // collected, sorted by x and filled in pairs, so the points may run in either direction and
    // self-overlapping areas alternate between filled and empty.
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      Pt a = pts[i], b = pts[(i + 1) % pts.size()];
      // One end of the edge is included and the other is not, so a corner lying exactly on the
      // line counts once where the outline passes through it. Level edges never qualify, which
      // keeps b.y - a.y from being zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) img.Set(x, y, c);
  }
}

void FillCapsule(Image& img, double x0, double y0, double x1, double y1, double r, Col c) {
  int minX = static_cast<int>(std::floor(std::min(x0, x1) - r)), maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r));
  int minY = static_cast<int>(std::floor(std::min(y0, y1) - r)), maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r));
  // len2 is the squared length of the centre line, which lets the projection below work without a
  // square root.
  double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // t is the nearest point along the centre line, held to 0 to 1 so that the ends come out
      // round. When both ends coincide the length is zero, and t = 0 turns the shape into a plain
      // circle.
      double t = len2 > 0 ? std::max(0.0, std::min(1.0, (px * vx + py * vy) / len2)) : 0;
      double dx = px - t * vx, dy = py - t * vy;
      if (dx * dx + dy * dy <= r * r) img.Set(x, y, c);
    }
}

// Draws the part of a ring between radii r0 and r1, both included, from angle a0 to a1. Angles
// grow clockwise on screen because y points down.
void FillRing(Image& img, double cx, double cy, double r0, double r1, double a0, double a1, Col c) {
  int x0 = static_cast<int>(std::floor(cx - r1)), x1 = static_cast<int>(std::ceil(cx + r1));
  int y0 = static_cast<int>(std::floor(cy - r1)), y1 = static_cast<int>(std::ceil(cy + r1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d < r0 || d > r1) continue;
      // atan2 returns -pi to pi, so the loops shift the angle into the full turn that starts at
      // a0. For an arc from 0 to pi, a pixel straight above has -pi/2, becomes 3pi/2 and is left
      // out.
      double a = std::atan2(dy, dx);
      while (a < a0) a += 2 * M_PI;
      while (a > a0 + 2 * M_PI) a -= 2 * M_PI;
      if (a <= a1) img.Set(x, y, c);
    }
}

void Line(Image& img, int x0, int y0, int x1, int y1, Col c) {
  // Bresenham's integer line. dy is kept negative so that a single error term can decide both the
  // x step and the y step; when both tests pass, the line moves diagonally.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    img.Set(x0, y0, c);
    // The test comes after the pixel is set, so both end points are painted and a line of zero
    // length still gives one pixel.
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}
// Both ends are included, so 0 to 4 paints five pixels; x0 greater than x1 paints none. VLine
// follows the same rule.
void HLine(Image& img, int x0, int x1, int y, Col c) {
  for (int x = x0; x <= x1; ++x) img.Set(x, y, c);
}
void VLine(Image& img, int x, int y0, int y1, Col c) {
  for (int y = y0; y <= y1; ++y) img.Set(x, y, c);
}

// Colours a mask with three tones and writes the result at an offset. The mask's own colours are
// ignored; only whether a pixel is solid counts.
void PaintShaded(Image& dst, const Image& layer, const Ramp& ramp, int dx, int dy) {
  for (int y = 0; y < layer.h; ++y)
    for (int x = 0; x < layer.w; ++x) {
      if (!layer.Solid(x, y)) continue;
      Col c = ramp.base;
      if (!layer.Solid(x, y + 1) || !layer.Solid(x + 1, y)) c = ramp.dark;
      // The light test runs second and wins where both apply. A strip one pixel wide therefore
      // comes out all light, and the corners at lower left and upper right are light as well.
      if (!layer.Solid(x, y - 1) || !layer.Solid(x - 1, y)) c = ramp.light;
      dst.Set(x + dx, y + dy, c);
    }
}
// Stamps the mask's shape in a single colour, without the rim that PaintShaded adds.
void PaintFlat(Image& dst, const Image& layer, Col c, int dx, int dy) {
  for (int y = 0; y < layer.h; ++y)
    for (int x = 0; x < layer.w; ++x)
      if (layer.Solid(x, y)) dst.Set(x + dx, y + dy, c);
}

void ShadedEllipse(Image& img, double cx, double cy, double rx, double ry, const Ramp& ramp) {
  // The separate layer lets PaintShaded see this shape's edges alone; shaded in place,
  // neighbouring art would count as part of it. The ink fill is just a marker and does not reach
  // img. The other Shaded functions work the same way.
  Image l(img.w, img.h);
  FillEllipse(l, cx, cy, rx, ry, pal::ink);
  PaintShaded(img, l, ramp);
}
void ShadedRect(Image& img, int x, int y, int w, int h, const Ramp& ramp) {
  Image l(img.w, img.h);
  FillRect(l, x, y, w, h, pal::ink);
  PaintShaded(img, l, ramp);
}
void ShadedPoly(Image& img, const std::vector<Pt>& pts, const Ramp& ramp) {
  Image l(img.w, img.h);
  FillPoly(l, pts, pal::ink);
  PaintShaded(img, l, ramp);
}
void ShadedCapsule(Image& img, double x0, double y0, double x1, double y1, double r, const Ramp& ramp) {
  Image l(img.w, img.h);
  FillCapsule(l, x0, y0, x1, y1, r, pal::ink);
  PaintShaded(img, l, ramp);
}

void Outline(Image& img, Col ink, bool corners) {
  // Neighbours are read from an untouched copy. Reading img itself would count fresh ink as art,
  // and the outline would spread across the image as the loops advance.
  Image src = img;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Alpha 128 separates art from empty space. Fainter pixels can be overwritten with ink, and
      // stronger ones are never changed, so the outline grows outward and needs a free pixel
      // around the art.
      if (src.Get(x, y).a >= 128) continue;
      bool near = src.Get(x - 1, y).a >= 128 || src.Get(x + 1, y).a >= 128 || src.Get(x, y - 1).a >= 128 ||
                  src.Get(x, y + 1).a >= 128;
      // With corners set, diagonal neighbours count too, which closes the steps of a slanted edge
      // and makes the outline look heavier.
      if (!near && corners)
        near = src.Get(x - 1, y - 1).a >= 128 || src.Get(x + 1, y - 1).a >= 128 || src.Get(x - 1, y + 1).a >= 128 ||
               src.Get(x + 1, y + 1).a >= 128;
      if (near) img.Set(x, y, ink);
    }
}

Image Mirrored(const Image& img) {
  Image m(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) m.Set(img.w - 1 - x, y, img.Get(x, y));
  return m;
}

// Turns the picture about its centre, clockwise for positive a. The canvas keeps its size, so
// parts that turn past its border are cut off.
Image Rotated(const Image& img, double a) {
  Image r(img.w, img.h);
  double cx = img.w / 2.0, cy = img.h / 2.0, c = std::cos(a), s = std::sin(a);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // The mapping runs backwards, from target pixel to source pixel. Every target pixel then
      // gets one sample; mapping forwards would leave holes. No colours are blended, so edges stay
      // hard.
      double sx = c * dx + s * dy + cx, sy = -s * dx + c * dy + cy;
      r.Set(x, y, img.Get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return r;
}

// Enlarges by a whole factor: integer division makes each source pixel an f by f block. f must be
// at least 1.
Image Scaled(const Image& img, int f) {
  Image s(img.w * f, img.h * f);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) s.Set(x, y, img.Get(x / f, y / f));
  return s;
}

void Draw(Image& dst, const Image& src, int x, int y) {
  // Blend skips transparent source pixels and those that fall outside dst, so src may hang over
  // any edge.
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) dst.Blend(x + i, y + j, src.Get(i, j));
}

// Copies pixels with Set instead of blending, so alpha is carried over as it is.
Image Crop(const Image& src, int sx, int sy, int w, int h) {
  Image c(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) c.Set(i, j, src.Get(sx + i, sy + j));
  return c;
}

// Builds an image from text rows, with the key giving a colour for each character. The width is
// that of the longest row, and shorter rows simply end early. Dots, spaces and characters not in
// the key set no pixel.
Image FromRows(const std::vector<std::string>& rows, const std::vector<KeyCol>& key) {
  int w = 0;
  for (const std::string& r : rows) w = std::max(w, static_cast<int>(r.size()));
  Image img(w, static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char ch = rows[y][x];
      if (ch == '.' || ch == ' ') continue;
      for (const KeyCol& k : key)
        if (k.ch == ch) img.Set(static_cast<int>(x), static_cast<int>(y), k.col);
    }
  return img;
}

// ---- pixel font ----

struct Glyph5 {
  char ch;
  const char* rows[7];
};

// Holds digits, capitals and a few signs. Lowercase letters have no entry, so PixelText shows them
// as gaps.
static const Glyph5 glyphs5[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

static const Glyph5* FindGlyph(char ch) {
  for (const Glyph5& g : glyphs5)
    if (g.ch == ch) return &g;
  return nullptr;
}

// Each character takes five cells plus spacing, and the spacing after the last one is taken off:
// three characters at scale 2 with spacing 2 give 3 * 12 - 2 = 34.
int PixelTextWidth(const std::string& text, int scale, int spacing) {
  if (text.empty()) return 0;
  return static_cast<int>(text.size()) * (5 * scale + spacing) - spacing;
}

void PixelText(Image& img, const std::string& text, int x, int y, int scale, Col c, int spacing) {
  for (char ch : text) {
    const Glyph5* g = FindGlyph(ch);
    if (g)
      for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
          if (g->rows[r][k] == '#') FillRect(img, x + k * scale, y + r * scale, scale, scale, c);
    // The position moves on even when no glyph was found, so the drawn text keeps the width that
    // PixelTextWidth reports.
    x += 5 * scale + spacing;
  }
}

// Digits with a heavier stroke for the score and time displays.
static const char* bigDigits[10][10] = {
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "....##", "##..##", ".####."},
    {"..###.", ".##...", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", ".##..."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "...##.", ".###.."},
};

// Draws one digit from a grid six wide and ten high. d indexes the table without a check and must
// be 0 to 9.
void BigDigit(Image& img, int d, int x, int y, int scale, Col c) {
  for (int r = 0; r < 10; ++r)
    for (int k = 0; k < 6; ++k)
      if (bigDigits[d][r][k] == '#') FillRect(img, x + k * scale, y + r * scale, scale, scale, c);
}

// ---- the Japanese font ----

static std::string fontPath;
// Opened fonts by size. The table owns the handles until CloseTextFont, so callers must not close
// what FontOf returns.
static std::map<int, TTF_Font*> fonts;

// Finds the font file and stores its path; the font itself is opened later, at the first use of a
// size. Returns false if SDL_ttf does not start or no path was found.
bool OpenTextFont() {
  if (TTF_Init() != 0) return false;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:lang=ja"));
  // Fontconfig expects both substitution steps before matching. The match is the nearest installed
  // font, so a different family can come back when the named one is not there.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The returned string belongs to match, so it is copied into fontPath before the pattern is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) fontPath = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return !fontPath.empty();
}

void CloseTextFont() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit. Clearing the table
  // keeps FontOf from handing out closed handles.
  for (auto& f : fonts) TTF_CloseFont(f.second);
  fonts.clear();
  TTF_Quit();
}

// Returns the shared handle for a size, opening it on first use. Failure prints the reason and
// ends the program, so callers need no null check.
static TTF_Font* FontOf(int size) {
  auto it = fonts.find(size);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
  if (!f) {
    std::fprintf(stderr, "cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
    std::exit(1);
  }
  TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  fonts[size] = f;
  return f;
}

int TextHeight(int size) { return TTF_FontHeight(FontOf(size)); }

int TextWidth(const std::string& utf8, int size, bool bold) {
  TTF_Font* f = FontOf(size);
  // Bold glyphs can be wider, so the style is set before measuring. The handle is shared, so it is
  // put back to normal afterwards. An outline is not part of the result.
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  return w;
}

static void BlitText(Image& img, const std::string& utf8, int x, int y, int size, Col c, int outline, bool bold) {
  TTF_Font* f = FontOf(size);
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontOutline(f, outline);
  SDL_Color sc{c.r, c.g, c.b, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), sc);
  // Outline and style are reset straight after rendering, ahead of the null check, so an early
  // return cannot leave them on the shared font.
  TTF_SetFontOutline(f, 0);
  TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  if (!s) return;
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which the
  // reads through p rely on.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!conv) return;
  SDL_LockSurface(conv);
  for (int j = 0; j < conv->h; ++j) {
    // Rows are stepped by pitch, since a surface row may be padded beyond four bytes per pixel.
    const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + j * conv->pitch;
    for (int i = 0; i < conv->w; ++i) {
      const uint8_t* p = row + 4 * i;
      // Faint fringes are dropped and the rest snapped toward solid, so the text stays crisp.
      int a = p[3];
      if (a < 60) continue;
      // Coverage of 100 becomes 160, and anything above 170 becomes solid. The text colour's own
      // alpha is not used.
      a = a > 170 ? 255 : std::min(255, a + 60);
      // An outlined rendering is larger by outline on every side, so it is shifted back by that
      // amount to lie evenly round the plain text.
      img.Blend(x + i - outline, y + j - outline, Col{p[0], p[1], p[2], static_cast<uint8_t>(a)});
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

void DrawText(Image& img, const std::string& utf8, int x, int y, int size, Col c, int outline, Col outlineCol, bool bold) {
  // The outline rendering is a thicker copy of the whole text, so it has to go first and the
  // normal text on top of it.
  if (outline > 0) BlitText(img, utf8, x, y, size, outlineCol, outline, bold);
  BlitText(img, utf8, x, y, size, c, 0, bold);
}

void DrawTextCentred(Image& img, const std::string& utf8, int cx, int y, int size, Col c, int outline, Col outlineCol,
                     bool bold) {
  // Centring uses the width of the plain text; an outline spreads equally to both sides and so
  // does not move the middle.
  DrawText(img, utf8, cx - TextWidth(utf8, size, bold) / 2, y, size, c, outline, outlineCol, bold);
}

// Mixes three numbers into one repeatable value, so textures come out the same on each run.
// Unsigned arithmetic wraps by definition, and the different multipliers make the order of the
// arguments matter.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  // The shifts fold high bits into low ones. Callers often take the result modulo a small number,
  // so the low bits need to be well mixed.
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
