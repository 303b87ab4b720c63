// Pixel painting for the atlas generator: images with real alpha, shaded parts,
// outlines, a crisp pixel font and text set in the game's Japanese font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Col {
  uint8_t r, g, b, a;
};

constexpr Col Rgb(int r, int g, int b) {
  return Col{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}
constexpr Col clear = Col{0, 0, 0, 0};

// Three tones of one colour: the lit edge, the body and the shadowed edge.
struct Ramp {
  Col light, base, dark;
};
Ramp MakeRamp(Col base);
Col Mix(Col a, Col b, double t);
Col Darker(Col c, double f);
Col Lighter(Col c, double f);
Col WithAlpha(Col c, int a);

// The shared palette: one ink for every outline, off-white in place of white.
namespace pal {
constexpr Col ink = Rgb(30, 22, 40);
constexpr Col offWhite = Rgb(246, 244, 236);
constexpr Col paper = Rgb(250, 246, 230);
constexpr Col skin = Rgb(252, 214, 184);
constexpr Col steel = Rgb(200, 214, 228);
constexpr Col gold = Rgb(240, 190, 60);
constexpr Col red = Rgb(214, 52, 60);
constexpr Col shadow = Rgb(60, 48, 78);
}  // namespace pal

struct Image {
  int w = 0, h = 0;
  std::vector<Col> px;
  Image() = default;
  Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), clear) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Col Get(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y * w + x)] : clear; }
  bool Solid(int x, int y) const { return Get(x, y).a != 0; }
  void Set(int x, int y, Col c) {
    if (Inside(x, y)) px[static_cast<size_t>(y * w + x)] = c;
  }
  void Blend(int x, int y, Col c);
};

struct Pt {
  double x, y;
};

// Filled shapes; a pixel belongs to a shape when its centre does.
void FillRect(Image& img, int x, int y, int w, int h, Col c);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Col c);
void FillPoly(Image& img, const std::vector<Pt>& pts, Col c);
void FillCapsule(Image& img, double x0, double y0, double x1, double y1, double r, Col c);
void FillRing(Image& img, double cx, double cy, double r0, double r1, double a0, double a1, Col c);
void Line(Image& img, int x0, int y0, int x1, int y1, Col c);
void HLine(Image& img, int x0, int x1, int y, Col c);
void VLine(Image& img, int x, int y0, int y1, Col c);

// Paints the solid pixels of a layer into dst in three tones: lit where the layer
// ends above or to the left, shadowed where it ends below or to the right.
void PaintShaded(Image& dst, const Image& layer, const Ramp& ramp, int dx = 0, int dy = 0);
// Same with a single colour.
void PaintFlat(Image& dst, const Image& layer, Col c, int dx = 0, int dy = 0);
// One shaded shape in a single call.
void ShadedEllipse(Image& img, double cx, double cy, double rx, double ry, const Ramp& ramp);
void ShadedRect(Image& img, int x, int y, int w, int h, const Ramp& ramp);
void ShadedPoly(Image& img, const std::vector<Pt>& pts, const Ramp& ramp);
void ShadedCapsule(Image& img, double x0, double y0, double x1, double y1, double r, const Ramp& ramp);

// Rings the silhouette with the ink (4-neighbour, or 8 with corners).
void Outline(Image& img, Col ink = pal::ink, bool corners = false);
Image Mirrored(const Image& img);
Image Rotated(const Image& img, double radians);
Image Scaled(const Image& img, int factor);
// Alpha-over of src onto dst at (x, y).
void Draw(Image& dst, const Image& src, int x, int y);
// Copies a w x h piece of src at (sx, sy) to a new image.
Image Crop(const Image& src, int sx, int sy, int w, int h);

// Rows of characters to pixels: '.' or ' ' is clear, other characters look up the key.
struct KeyCol {
  char ch;
  Col col;
};
Image FromRows(const std::vector<std::string>& rows, const std::vector<KeyCol>& key);

// The pixel font: 5 x 7 capitals, digits and a few signs, drawn at an integer scale.
int PixelTextWidth(const std::string& text, int scale, int spacing = 1);
void PixelText(Image& img, const std::string& text, int x, int y, int scale, Col c, int spacing = 1);
// Large digits drawn from their own 6 x 10 shapes.
void BigDigit(Image& img, int digit, int x, int y, int scale, Col c);

// The Japanese font found through fontconfig, rendered with SDL2_ttf.
bool OpenTextFont();
void CloseTextFont();
int TextWidth(const std::string& utf8, int size, bool bold = false);
// Draws text with its top-left at (x, y); outline > 0 rings it with outlineCol first.
void DrawText(Image& img, const std::string& utf8, int x, int y, int size, Col c, int outline = 0,
              Col outlineCol = pal::ink, bool bold = false);
void DrawTextCentred(Image& img, const std::string& utf8, int cx, int y, int size, Col c, int outline = 0,
                     Col outlineCol = pal::ink, bool bold = false);
// Height of the glyph box that DrawText fills for a size.
int TextHeight(int size);

// A plain deterministic hash for texture noise.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
