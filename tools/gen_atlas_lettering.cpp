// Digits, key glyphs, HUD labels and plates, the title screen, balloons, banners and
// the pause menu.
#include <cmath>

#include "tools/art_painters.h"

namespace {

// Paints the lettering and interface cells of the atlas, choosing the painter from the cell's
// dotted name in PaintLetteringCell. The painters share a pattern: a part is drawn on a clear
// scratch image, shaded or recoloured, ringed with ink, and then laid over the cell. The scratch
// image matters because outlining and gradients act on whatever is solid in the image they are
// given, so a part drawn straight into the cell would take its neighbours along. Later layers
// cover earlier ones, so the drawing order is part of each picture. FancyText, Plaque and TextTop
// are the common pieces beneath the plates, menus and headings.
const Col cream = Rgb(255, 244, 210);
const Col goldTop = Rgb(255, 238, 150);
const Col goldBottom = Rgb(232, 130, 40);

// Recolours the solid pixels of a layer with a vertical gradient, keeping their alpha.
void Gradient(Image& layer, int y0, int y1, Col top, Col bottom) {
  for (int y = 0; y < layer.h; ++y)
    for (int x = 0; x < layer.w; ++x) {
      Col c = layer.Get(x, y);
      if (c.a == 0) continue;
      // Rows above y0 take the top colour and rows below y1 the bottom one. An empty or reversed
      // range gives t = 0, the top colour throughout, and avoids dividing by zero.
      double t = y1 > y0 ? std::max(0.0, std::min(1.0, (y - y0) / static_cast<double>(y1 - y0))) : 0;
      Col g = Mix(top, bottom, t);
      // Keeping the layer's own alpha preserves the soft edges of the text.
      layer.Set(x, y, Col{g.r, g.g, g.b, c.a});
    }
}

// Text in the Japanese font with a gradient fill over an ink ring.
void FancyText(Image& img, const std::string& text, int x, int y, int size, Col top, Col bottom, int ring,
               bool bold = false) {
  Image fill(img.w, img.h);
  DrawText(fill, text, x, y, size, pal::offWhite, 0, pal::ink, bold);
  int th = TextHeight(size);
  // The blend runs over the middle three fifths of the text box, since glyphs seldom fill it: a
  // height of 24 at y = 0 blends from row 4 to row 19.
  Gradient(fill, y + th / 5, y + th * 4 / 5, top, bottom);
  Image ringImg(img.w, img.h);
  // The ring goes on its own layer below the fill, so the gradient never touches the ink.
  if (ring > 0) DrawText(ringImg, text, x, y, size, pal::ink, ring, pal::ink, bold);
  Draw(img, ringImg, 0, 0);
  Draw(img, fill, 0, 0);
}

void FancyTextCentred(Image& img, const std::string& text, int cx, int y, int size, Col top, Col bottom, int ring,
                      bool bold = false) {
  // The width is measured with the same size and weight that are drawn; otherwise the text would
  // sit off centre.
  FancyText(img, text, cx - TextWidth(text, size, bold) / 2, y, size, top, bottom, ring, bold);
}

// Gives the top row that centres text in a box: a text height of 16 in a box of 20 gives 2. Text
// taller than the box gives a negative row and sticks out at both ends.
int TextTop(int boxHeight, int size) { return (boxHeight - TextHeight(size)) / 2; }

// A rounded plaque with a lit top edge and a dark rim.
void Plaque(Image& img, int x, int y, int w, int h, Col body, int radius = 4) {
  // Two crossed rectangles and four corner discs make up the rounded silhouette.
  Image shape(img.w, img.h);
  FillRect(shape, x + radius, y, w - 2 * radius, h, pal::ink);
  FillRect(shape, x, y + radius, w, h - 2 * radius, pal::ink);
  for (int k = 0; k < 4; ++k) {
    // k % 2 chooses right over left and k / 2 chooses bottom over top, so k = 2 is the bottom left
    // corner.
    double cx = k % 2 ? x + w - radius : x + radius, cy = k / 2 ? y + h - radius : y + radius;
    FillEllipse(shape, cx, cy, radius, radius, pal::ink);
  }
  // Keeps the pixels whose four neighbours are all solid, which is the shape less a one-pixel rim.
  // Pixels outside the image count as clear, so a plaque flush with the cell's edge still gets its
  // rim.
  Image inner(img.w, img.h);
  for (int j = 0; j < img.h; ++j)
    for (int i = 0; i < img.w; ++i)
      if (shape.Solid(i, j) && shape.Solid(i - 1, j) && shape.Solid(i + 1, j) && shape.Solid(i, j - 1) &&
          shape.Solid(i, j + 1))
        inner.Set(i, j, pal::ink);
  // The full shape goes down in ink first; the smaller body drawn over it leaves the rim showing.
  PaintFlat(img, shape, pal::ink);
  Image body2(img.w, img.h);
  for (int j = 0; j < img.h; ++j)
    for (int i = 0; i < img.w; ++i)
      if (inner.Solid(i, j)) {
        double t = (j - y) / static_cast<double>(h);
        body2.Set(i, j, Mix(Lighter(body, 0.25), Darker(body, 0.25), t));
      }
  Draw(img, body2, 0, 0);
  // Row y + 1 is the first one inside the rim, and the span stops short of the rounded corners.
  for (int i = x + radius; i < x + w - radius; ++i) img.Set(i, y + 1, Lighter(body, 0.55));
}

// ---- digits and keys ----

void SmallDigit(Image& img, int d) {
  Image g(12, 16);
  if (d == 10) {  // the attempt display's mark for attempts past twenty: a star
    std::vector<Pt> star;
    for (int k = 0; k < 10; ++k) {
      // Ten points 36 degrees apart, alternating between radius 5.6 and 2.4, starting straight up
      // at (6, 2.9).
      double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 2.4 : 5.6;
      star.push_back({6 + r * std::cos(a), 8.5 + r * std::sin(a)});
    }
    ShadedPoly(g, star, Ramp{Rgb(255, 250, 190), pal::gold, Rgb(200, 120, 40)});
  } else {
    // At scale 1 the 6 x 10 digit fills rows 3 to 12, the range of the gradient below, and leaves
    // room around it for the outline.
    BigDigit(g, d, 3, 3, 1, cream);
    Gradient(g, 3, 12, Rgb(255, 252, 236), Rgb(250, 210, 120));
  }
  Outline(g, pal::ink, true);
  Draw(img, g, 0, 0);
}

void LargeDigit(Image& img, int d, bool hidden) {
  Image g(16, 24);
  // Scale 2 makes the digit 12 x 20, covering rows 2 to 21; the gradients use the same rows, so
  // moving the digit means changing them too.
  BigDigit(g, d, 2, 2, 2, cream);
  if (hidden) Gradient(g, 2, 21, Rgb(255, 220, 250), Rgb(220, 90, 200));
  else Gradient(g, 2, 21, Rgb(255, 253, 240), Rgb(150, 214, 255));
  Outline(g, pal::ink, true);
  Draw(img, g, 0, 0);
}

void KeyCap(Image& img, const std::string& key) {
  Image cap(16, 28);
  Ramp top = Ramp{Rgb(255, 252, 240), Rgb(234, 226, 208), Rgb(200, 190, 170)};
  // The front face is painted first, and the top face then covers their shared row 22.
  ShadedRect(cap, 1, 22, 14, 5, MakeRamp(Rgb(150, 140, 130)));
  ShadedRect(cap, 1, 1, 14, 22, top);
  Outline(cap);
  cap.Set(0, 0, clear), cap.Set(15, 0, clear), cap.Set(0, 27, clear), cap.Set(15, 27, clear);
  // Inking the corner pixels of the body makes the cap look rounded.
  cap.Set(1, 1, pal::ink), cap.Set(14, 1, pal::ink), cap.Set(1, 26, pal::ink), cap.Set(14, 26, pal::ink);
  Col letter = Rgb(44, 36, 70);
  if (key.size() == 1) {
    // A single character at scale 2 is 10 x 14 pixels, so from (3, 5) it ends at column 12 and row
    // 18, within the top face.
    PixelText(cap, key, 3, 5, 2, letter);
  } else if (key == "unknown") {
    PixelText(cap, "?", 3, 5, 2, Rgb(150, 60, 60));
  } else {
    std::vector<Pt> arrow;
    // Left and right are mirror images about x = 8, up and down about y = 12: the tip at 2.5
    // becomes 13.5, and 3.5 becomes 20.5. Change them in pairs.
    if (key == "left") arrow = {{2.5, 12}, {8, 5.5}, {8, 9.5}, {13.5, 9.5}, {13.5, 14.5}, {8, 14.5}, {8, 18.5}};
    if (key == "right") arrow = {{13.5, 12}, {8, 5.5}, {8, 9.5}, {2.5, 9.5}, {2.5, 14.5}, {8, 14.5}, {8, 18.5}};
    if (key == "up") arrow = {{8, 3.5}, {13.5, 10}, {10.5, 10}, {10.5, 20}, {5.5, 20}, {5.5, 10}, {2.5, 10}};
    if (key == "down") arrow = {{8, 20.5}, {13.5, 14}, {10.5, 14}, {10.5, 4}, {5.5, 4}, {5.5, 14}, {2.5, 14}};
    FillPoly(cap, arrow, letter);
  }
  Draw(img, cap, 0, 0);
}

// ---- HUD ----

void Label(Image& img, const std::string& text, int size) {
  DrawTextCentred(img, text, img.w / 2, TextTop(img.h, size), size, cream, 1, pal::ink);
}

// The cell field is compared with the whole atlas cell name, so it must match exactly.
struct PlateStyle {
  const char* cell;
  const char* name;
  Col body;
};
const PlateStyle plates[] = {
    {"plate.player.normal", "剣士 ネリカ", Rgb(54, 86, 168)},   {"plate.player.hidden", "主 ユズリハ", Rgb(128, 70, 150)},
    {"plate.guard", "門番 ガルデ", Rgb(150, 70, 50)},          {"plate.doll", "人形遣い リラ", Rgb(110, 60, 140)},
    {"plate.history", "書の番人 フミカ", Rgb(50, 90, 150)},     {"plate.hider", "隠れ身 シノブ", Rgb(50, 110, 80)},
    {"plate.strong", "剛力 カンナ", Rgb(170, 90, 40)},          {"plate.cloud", "雲拳 ソラネ", Rgb(90, 120, 180)},
};

void NamePlate(Image& img, const PlateStyle& s) {
  if (StartsWith(s.cell, "plate.player.")) {
    // Closed at the ranking's cut, with a small end tab that fills the HUD's
    // 188 px like the opponents' plates.
    Plaque(img, 0, 0, rankingPlateWidth, 20, s.body, 5);
    const int tabX = rankingPlateWidth + 2;
    // The tab starts two pixels after the main plaque and takes what is left of the 188, so it
    // follows any change of rankingPlateWidth.
    Plaque(img, tabX, 3, 188 - tabX, 14, s.body, 3);
  } else {
    Plaque(img, 0, 0, 188, 20, s.body, 5);
  }
  // A gold stud at the left like a badge, then the name.
  Image stud(188, 20);
  // On its own layer the stud gets its own ring; outlining the plate instead would ring the
  // plaque.
  ShadedEllipse(stud, 10, 10, 5, 5, MakeRamp(pal::gold));
  Outline(stud);
  Draw(img, stud, 0, 0);
  // The text starts at x = 20, clear of the stud, whose disc ends at 15 and is ringed beyond that.
  DrawText(img, s.name, 20, TextTop(20, 14), 14, cream, 1, pal::ink);
}

void HeartRow(Image& img, Col heart) {
  for (int k = 0; k < 3; ++k) {
    Image h(20, 20);
    // The two discs and the triangle are joined into one silhouette before shading, because the
    // light and dark tones follow the edges of the layer and would otherwise show seams inside the
    // heart.
    Image shape(20, 20);
    FillEllipse(shape, 6.5, 7.5, 4.5, 4.5, pal::ink);
    FillEllipse(shape, 13.5, 7.5, 4.5, 4.5, pal::ink);
    FillPoly(shape, {{2.2, 9}, {17.8, 9}, {10, 17.5}}, pal::ink);
    PaintShaded(h, shape, MakeRamp(heart));
    Outline(h);
    // The glint is set after the outline and shading so that neither can cover it.
    h.Set(5, 5, pal::offWhite), h.Set(6, 5, pal::offWhite), h.Set(5, 6, pal::offWhite);
    Draw(img, h, 20 * k, 0);
  }
}

void ShieldRow(Image& img) {
  for (int k = 0; k < 3; ++k) {
    Image s(20, 20);
    ShadedPoly(s, {{3, 3}, {17, 3}, {17, 10}, {10, 18}, {3, 10}}, MakeRamp(Rgb(150, 160, 190)));
    // The gold cross is flat colour laid over the shaded shield, inside its silhouette, so the
    // outline still follows the shield alone.
    FillPoly(s, {{8.5, 5}, {11.5, 5}, {11.5, 14}, {8.5, 14}}, pal::gold);
    FillPoly(s, {{5, 7.5}, {15, 7.5}, {15, 10}, {5, 10}}, pal::gold);
    Outline(s);
    Draw(img, s, 20 * k, 0);
  }
}

void Warning(Image& img, bool right) {
  Image w(24, 24);
  ShadedPoly(w, {{12, 2}, {22.5, 21}, {1.5, 21}}, Ramp{Rgb(255, 246, 150), Rgb(250, 206, 40), Rgb(210, 130, 20)});
  FillRect(w, 11, 8, 2, 7, pal::ink);
  FillRect(w, 11, 17, 2, 2, pal::ink);
  Outline(w);
  Draw(img, w, 0, 0);
  // A small chevron on the outer side points the way the hazard may come from.
  int bx = right ? 19 : 1;
  for (int k = 0; k < 3; ++k) {
    // The right chevron steps through x = 19, 20, 21 and the left one through 3, 2, 1. The upper
    // and lower arms close in on row 5 from rows 2 and 8, so the point faces outward.
    int x = bx + (right ? k : 2 - k);
    img.Set(x, 2 + k, pal::red);
    img.Set(x, 8 - k, pal::red);
  }
}

// ---- title ----

void TitleBackdrop(Image& img) {
  Col a = Rgb(70, 100, 132), b = Rgb(78, 110, 144), c = Rgb(92, 126, 160);
  FillRect(img, 0, 0, 32, 32, a);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Steps from the centre counted along rows and columns give a diamond. Its rim at distance
      // 15 reaches rows 1 and 31, leaving row 0 plain, so repeated tiles keep a one-pixel gap
      // between diamonds.
      int d = std::abs(x - 16) + std::abs(y - 16);
      if (d < 15) img.Set(x, y, b);
      if (d == 15) img.Set(x, y, c);
    }
  img.Set(16, 16, c), img.Set(0, 0, c);
}

void TitlePanel(Image& img) {
  FillRect(img, 0, 0, 32, 32, Rgb(236, 222, 186));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The noise depends only on the position and a fixed seed, so the texture is the same on
      // every run.
      uint32_t h = Hash(x, y, 21);
      if (h % 7 == 0) img.Set(x, y, Rgb(228, 212, 174));
      // Tested last, so on rows 3, 11, 19 and 27 this tone can replace the speckle above.
      if (y % 8 == 3 && h % 3 == 0) img.Set(x, y, Rgb(230, 216, 180));
    }
}

// The whole title frame as one picture; its four cells are pieces of it. The top and
// bottom pieces are drawn twice side by side, so their motif repeats every 32 pixels.
Image TitleFrame() {
  Image f(544, 200);
  Col wood = Rgb(120, 66, 44);
  Ramp woodR = MakeRamp(wood);
  // All four bars share one layer, so the shading treats them as a single frame and leaves no seam
  // where they cross at the corners.
  Image band(544, 200);
  FillRect(band, 22, 22, 500, 26, pal::ink);
  FillRect(band, 22, 144, 500, 26, pal::ink);
  FillRect(band, 22, 22, 26, 148, pal::ink);
  FillRect(band, 496, 22, 26, 148, pal::ink);
  PaintShaded(f, band, woodR);
  for (int i = 22; i < 522; ++i)
    for (int j = 22; j < 170; ++j) {
      if (!band.Solid(i, j)) continue;
      bool onEdge = !band.Solid(i - 1, j) || !band.Solid(i + 1, j) || !band.Solid(i, j - 1) || !band.Solid(i, j + 1);
      // Edge pixels keep the light and dark tones from the shading; only the interior gets the
      // slanting grain.
      if (onEdge) continue;
      if ((i + 2 * j) % 9 == 0) f.Set(i, j, Darker(wood, 0.15));
    }
  // Light gold along the top and left with dark gold along the bottom and right makes the line
  // look raised.
  auto goldRing = [&](int x0, int y0, int x1, int y1) {
    for (int i = x0; i <= x1; ++i) f.Set(i, y0, pal::gold), f.Set(i, y1, Darker(pal::gold, 0.3));
    for (int j = y0; j <= y1; ++j) f.Set(x0, j, pal::gold), f.Set(x1, j, Darker(pal::gold, 0.3));
  };
  // The outer line runs 3 pixels inside the frame's outer edge, and the next one 2 pixels from the
  // opening.
  goldRing(25, 25, 518, 166);
  goldRing(45, 45, 498, 146);
  auto stud = [&](int x, int y) {
    Image s(544, 200);
    ShadedEllipse(s, x + 0.5, y + 0.5, 3, 3, MakeRamp(pal::gold));
    Outline(s);
    Draw(f, s, 0, 0);
  };
  // Studs along the top and bottom bands, every 32 pixels, and down the sides.
  for (int x = 64; x < 496; x += 32) stud(x, 35), stud(x, 157);
  for (int y = 72; y < 144; y += 24) stud(35, y), stud(509, y);
  // Corner medallions with a red stone, kept inside the side pieces: the top and bottom
  // pieces are drawn twice and must not carry a cut medallion into the middle.
  for (int k = 0; k < 4; ++k) {
    // With radius 12.5 the left medallions end at 46.5 before their outline, and the side piece is
    // cut at 48; there is hardly room for a larger one.
    double cx = k % 2 ? 510 : 34, cy = k / 2 ? 157 : 35;
    Image m(544, 200);
    ShadedEllipse(m, cx, cy, 12.5, 12.5, Ramp{Rgb(255, 240, 160), pal::gold, Rgb(170, 100, 30)});
    FillEllipse(m, cx, cy, 8, 8, Rgb(200, 130, 40));
    ShadedEllipse(m, cx, cy, 5.5, 5.5, Ramp{Rgb(255, 150, 150), pal::red, Rgb(120, 20, 40)});
    Outline(m);
    Draw(f, m, 0, 0);
    f.Set(static_cast<int>(cx) - 2, static_cast<int>(cy) - 3, pal::offWhite);
  }
  Outline(f);
  return f;
}

void TitleFramePiece(Image& img, const std::string& piece) {
  // Every piece is cut from the same full picture, so the joins line up; the frame is painted anew
  // for each call.
  Image f = TitleFrame();
  if (piece == "left") Draw(img, Crop(f, 0, 0, 48, 200), 0, 0);
  else if (piece == "right") Draw(img, Crop(f, 496, 0, 48, 200), 0, 0);
  else if (piece == "top") Draw(img, Crop(f, 48, 0, 224, 48), 0, 0);
  else Draw(img, Crop(f, 48, 144, 224, 48), 0, 0);
}

void TitleLogo(Image& img) {
  const std::string caption = "ヴァルンホルト";
  int size = 60;
  int w = TextWidth(caption, size, true);
  int x = (448 - w) / 2, y = 6;
  // A long blade behind the caption.
  Image sword(448, 112);
  ShadedPoly(sword, {{30, 70}, {400, 66}, {428, 70}, {400, 74}}, Ramp{Rgb(250, 252, 255), pal::steel, Rgb(110, 120, 150)});
  ShadedRect(sword, 14, 62, 6, 16, MakeRamp(pal::gold));
  ShadedRect(sword, 2, 67, 12, 6, MakeRamp(Rgb(110, 50, 60)));
  Outline(sword);
  Draw(img, sword, 0, 0);
  Image shadowLayer(448, 112);
  // The shadow's fill and ring share one colour, and its ring is as wide as the caption's, so it
  // matches the caption's full outline, shifted by 4 pixels.
  DrawText(shadowLayer, caption, x + 4, y + 4, size, Rgb(60, 30, 60), 3, Rgb(60, 30, 60), true);
  // Alpha is reduced after the text and ring are merged, so their overlap does not come out darker
  // than the rest.
  for (Col& c : shadowLayer.px)
    if (c.a) c.a = static_cast<uint8_t>(c.a * 0.6);
  Draw(img, shadowLayer, 0, 0);
  FancyText(img, caption, x, y, size, Rgb(255, 246, 190), Rgb(236, 110, 40), 3, true);
  FancyTextCentred(img, "― 剣士ネリカ 六番勝負 ―", 224, 84, 18, Rgb(250, 250, 255), Rgb(180, 210, 255), 2);
}

void TitleCrest(Image& img) {
  Image c(104, 80);
  ShadedEllipse(c, 52, 40, 37, 37, Ramp{Rgb(255, 240, 160), pal::gold, Rgb(170, 100, 30)});
  ShadedEllipse(c, 52, 40, 31, 31, Ramp{Rgb(120, 150, 230), Rgb(50, 70, 160), Rgb(24, 30, 90)});
  // Crossed swords.
  Ramp blade = Ramp{Rgb(250, 252, 255), pal::steel, Rgb(110, 120, 150)};
  ShadedCapsule(c, 32, 62, 72, 14, 2.2, blade);
  ShadedCapsule(c, 72, 62, 32, 14, 2.2, blade);
  ShadedCapsule(c, 27, 56, 39, 66, 2, MakeRamp(pal::gold));
  ShadedCapsule(c, 77, 56, 65, 66, 2, MakeRamp(pal::gold));
  std::vector<Pt> star;
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 4 : 9;
    star.push_back({52 + r * std::cos(a), 38 + r * std::sin(a)});
  }
  ShadedPoly(c, star, Ramp{Rgb(255, 255, 210), Rgb(255, 220, 90), Rgb(220, 150, 40)});
  // A ribbon across the foot of the crest.
  Ramp ribbon = MakeRamp(pal::red);
  // The darker ribbon ends go down first; the middle part starts at x = 18 and covers their inner
  // edges up to 22, which makes them look folded behind.
  ShadedPoly(c, {{6, 60}, {22, 58}, {22, 70}, {6, 72}, {11, 66}}, MakeRamp(Darker(pal::red, 0.3)));
  ShadedPoly(c, {{98, 60}, {82, 58}, {82, 70}, {98, 72}, {93, 66}}, MakeRamp(Darker(pal::red, 0.3)));
  ShadedPoly(c, {{18, 56}, {52, 62}, {86, 56}, {86, 68}, {52, 74}, {18, 68}}, ribbon);
  // One outline at the end rings the whole crest, so the swords and ribbon get no ink where they
  // lie over the disc.
  Outline(c);
  Draw(img, c, 0, 0);
}

void TitleMenu(Image& img) {
  const char* items[5] = {"ゲーム開始", "キーボード設定", "ジョイパッド設定", "画面モード", "終了"};
  for (int k = 0; k < 5; ++k) {
    // Lines are centred on rows 20, 56, 92, 128 and 164, a pitch of 36, whatever the font's
    // height.
    int y = 36 * k + 20 - TextHeight(20) / 2;
    FancyText(img, items[k], 6, y, 20, Rgb(255, 255, 240), Rgb(255, 214, 130), 2);
  }
}

void Cursor(Image& img) {
  Image c(32, 32);
  Ramp blade = Ramp{Rgb(250, 252, 255), pal::steel, Rgb(110, 120, 150)};
  ShadedPoly(c, {{11, 14}, {26, 14}, {31, 16}, {26, 18}, {11, 18}}, blade);
  ShadedRect(c, 8, 9, 3, 14, MakeRamp(pal::gold));
  ShadedRect(c, 2, 14, 6, 4, MakeRamp(Rgb(120, 50, 60)));
  ShadedEllipse(c, 2, 16, 2, 2, MakeRamp(pal::gold));
  Outline(c);
  Draw(img, c, 0, 0);
  // The highlight and sparkle come after the outline, directly on the cell, and so get no ink
  // ring.
  HLine(img, 12, 25, 15, pal::offWhite);
  img.Set(27, 7, Rgb(255, 250, 200)), img.Set(26, 8, Rgb(255, 250, 200)), img.Set(28, 8, Rgb(255, 250, 200)),
      img.Set(27, 9, Rgb(255, 250, 200));
}

void Tab(Image& img, int x, int y, int w, int h) { Plaque(img, x, y, w, h, Rgb(60, 50, 96), 4); }

void KeysUpper(Image& img) {
  Tab(img, 0, 0, 124, 24);
  // One pointer above each of the four direction slots.
  const int centres[4] = {14, 46, 78, 110};
  for (int k = 0; k < 4; ++k) {
    double cx = centres[k], cy = 12;
    std::vector<Pt> t;
    // The order is left, right, up, down, and each triangle is built around its own centre. The
    // separate image per triangle lets it be outlined without ringing the tab.
    if (k == 0) t = {{cx - 5, cy}, {cx + 4, cy - 6}, {cx + 4, cy + 6}};
    if (k == 1) t = {{cx + 5, cy}, {cx - 4, cy - 6}, {cx - 4, cy + 6}};
    if (k == 2) t = {{cx, cy - 6}, {cx + 6, cy + 4}, {cx - 6, cy + 4}};
    if (k == 3) t = {{cx, cy + 6}, {cx + 6, cy - 4}, {cx - 6, cy - 4}};
    Image tri(124, 24);
    ShadedPoly(tri, t, Ramp{Rgb(255, 250, 210), Rgb(250, 214, 110), Rgb(200, 140, 50)});
    Outline(tri);
    Draw(img, tri, 0, 0);
  }
}

void KeysLower(Image& img) {
  const char* labels[4] = {"ジャンプ", "攻撃", "精霊", "ポーズ"};
  for (int k = 0; k < 4; ++k) {
    // Centres 64 apart with tabs 58 wide leave gaps of 6: the first tab covers 11 to 68 and the
    // second starts at 75.
    int cx = 40 + 64 * k;
    Tab(img, cx - 29, 0, 58, 24);
    DrawTextCentred(img, labels[k], cx, TextTop(24, 12), 12, cream, 1, pal::ink);
  }
}

void ModePicture(Image& img, const std::string& text) {
  Tab(img, 0, 0, img.w, img.h);
  FancyTextCentred(img, text, img.w / 2, TextTop(img.h, 17), 17, Rgb(255, 255, 240), Rgb(180, 230, 255), 1);
}

const char* rankingNames[10] = {"カサネ", "トウカ", "ミオ", "ヒバナ", "アサギ", "コトネ", "シズク", "ナギ", "ツバメ", "ハヤテ"};

void RankingRow(Image& img, int i) {
  // The first three ranks have a colour each and the others share one. The index also picks the
  // name, so it must stay within 0 to 9.
  Col body = i == 0 ? Rgb(190, 150, 60) : i == 1 ? Rgb(150, 156, 176) : i == 2 ? Rgb(170, 110, 70) : Rgb(70, 84, 130);
  Plaque(img, 0, 1, 172, 18, body, 4);
  DrawText(img, rankingNames[i], 10, TextTop(20, 13), 13, cream, 1, pal::ink);
  // A dotted line of 22 pixels, every fourth one from x = 80 to 164, drawn over the plaque.
  for (int x = 80; x < 166; x += 4) img.Set(x, 13, Lighter(body, 0.5));
}

void RankingHeading(Image& img) {
  FancyTextCentred(img, "ランキング", 44, TextTop(28, 17), 17, Rgb(255, 250, 200), Rgb(240, 150, 50), 2);
}

void TitleStrip(Image& img) {
  FillRect(img, 0, 0, 32, 32, pal::paper);
  // Both lines span the full width, so copies set side by side join without a break.
  HLine(img, 0, 31, 1, Rgb(220, 206, 170));
  HLine(img, 0, 31, 30, Rgb(220, 206, 170));
}

// ---- balloons ----

// A speech balloon: a rounded body with a tail that ends at (tipX, tipY).
void Balloon(Image& img, int bodyW, int bodyH, Col fill, std::vector<Pt> tail) {
  Image shape(img.w, img.h);
  int r = 12;
  FillRect(shape, 1 + r, 1, bodyW - 2 - 2 * r, bodyH - 2, pal::ink);
  FillRect(shape, 1, 1 + r, bodyW - 2, bodyH - 2 - 2 * r, pal::ink);
  for (int k = 0; k < 4; ++k) {
    double cx = k % 2 ? bodyW - 1 - r : 1 + r, cy = k / 2 ? bodyH - 1 - r : 1 + r;
    FillEllipse(shape, cx, cy, r, r, pal::ink);
  }
  // The tail joins the silhouette before the ring is made, so no ink line separates it from the
  // body.
  FillPoly(shape, tail, pal::ink);
  // Two outline passes on a copy thicken the ink to two pixels while shape keeps its size. Filling
  // shape over the copy then leaves just the ring.
  Image ring = shape;
  Outline(ring);
  Outline(ring);
  PaintFlat(img, ring, pal::ink);
  PaintFlat(img, shape, fill);
  // A soft shade along the bottom of the body.
  for (int x = 0; x < img.w; ++x)
    for (int y = img.h - 1; y > 0; --y)
      if (shape.Solid(x, y) && !shape.Solid(x, y + 1) && y < bodyH) {
        // Scanning upward, this is the column's lowest body pixel with nothing beneath it. The y <
        // bodyH test keeps the shade off the part of the tail that hangs below the body.
        img.Set(x, y, Darker(fill, 0.12));
        img.Set(x, y - 1, Darker(fill, 0.06));
        break;
      }
}

// ---- banners ----

void Ribbon(Image& img, Col body) {
  int w = img.w, h = img.h;
  Image r(w, h);
  ShadedPoly(r, {{0, 4}, {10, 4}, {10, h - 4.0}, {0, h - 4.0}, {5, h / 2.0}}, MakeRamp(Darker(body, 0.3)));
  // The .0 terms turn the int expressions into double, as braces do not allow narrowing an int
  // variable to double.
  ShadedPoly(r, {{w + 0.0, 4}, {w - 10.0, 4}, {w - 10.0, h - 4.0}, {w + 0.0, h - 4.0}, {w - 5.0, h / 2.0}},
             MakeRamp(Darker(body, 0.3)));
  // The main strip starts at x = 7 and overlaps the 10-pixel tails, which therefore have to be
  // painted first.
  ShadedRect(r, 7, 1, w - 14, h - 3, MakeRamp(body));
  Outline(r);
  Draw(img, r, 0, 0);
  HLine(img, 8, w - 9, 3, Lighter(body, 0.5));
  HLine(img, 8, w - 9, h - 5, Darker(body, 0.4));
}

void BannerText(Image& img, const std::string& text, Col top, Col bottom) {
  Image t(img.w, img.h);
  int w = PixelTextWidth(text, 3, 3);
  // The 7-row font at scale 3 is 21 rows high. In a 32-row cell it starts at row 5, which is what
  // the fixed gradient range of 5 to 26 below relies on.
  PixelText(t, text, (img.w - w) / 2, (img.h - 21) / 2, 3, pal::offWhite, 3);
  Gradient(t, 5, 26, top, bottom);
  Outline(t, pal::ink, true);
  Draw(img, t, 0, 0);
}

void MatchGlyph(Image& img, int n) {
  Image g(32, 32);
  ShadedEllipse(g, 16, 16, 15, 15, MakeRamp(Rgb(180, 40, 60)));
  Outline(g);
  Draw(img, g, 0, 0);
  Image d(32, 32);
  // At scale 2 the digit is 12 x 20, so starting at (10, 6) centres it on the disc's middle, (16,
  // 16).
  BigDigit(d, n, 10, 6, 2, pal::offWhite);
  Gradient(d, 6, 26, goldTop, goldBottom);
  Outline(d, pal::ink, true);
  Draw(img, d, 0, 0);
}

// ---- pause ----

void DimTile(Image& img) {
  FillRect(img, 0, 0, 32, 32, Rgb(16, 12, 36));
  // The diagonal wraps from row 31 to row 0 at k = 16 and leaves at row 15, where the next tile
  // picks it up at row 16, so the stripes run on across tiles.
  for (int k = 0; k < 32; ++k) img.Set(k, (k + 16) % 32, Rgb(26, 20, 52));
}

void MenuWord(Image& img, const std::string& text, int size) {
  FancyTextCentred(img, text, img.w / 2, TextTop(img.h, size), size, Rgb(255, 255, 240), Rgb(255, 214, 130), 2);
}

void PauseTitle(Image& img) {
  // The plaque spans 136 x 36 from (4, 2), so its middle is (72, 20), the point the text is
  // centred on.
  Plaque(img, 4, 2, 136, 36, Rgb(80, 60, 130), 8);
  FancyTextCentred(img, "ポーズ", 72, TextTop(40, 26), 26, Rgb(255, 255, 230), Rgb(170, 220, 255), 2);
}

void Mark(Image& img) {
  Image m(16, 16);
  ShadedPoly(m, {{2, 3}, {14, 3}, {8, 13}}, Ramp{Rgb(255, 240, 170), Rgb(250, 190, 40), Rgb(200, 110, 30)});
  Outline(m);
  Draw(img, m, 0, 0);
}

}  // namespace

bool PaintLetteringCell(const AtlasCell& cell, Image& out) {
  std::string name = cell.name;
  if (StartsWith(name, "digit.")) {
    // In "digit.small.7" part 1 is the row and part 2 the number. The number must be numeric, as
    // std::stoi throws otherwise; 10 in the small row selects the star.
    int d = std::stoi(NamePart(name, 2));
    std::string row = NamePart(name, 1);
    if (row == "small") SmallDigit(out, d);
    else LargeDigit(out, d, row == "hidden");
    return true;
  }
  // "key.item" is not a key cap. It matches nothing further down either and ends in the final
  // return false.
  if (StartsWith(name, "key.") && name != "key.item") {
    KeyCap(out, name.substr(4));
    return true;
  }
  for (const PlateStyle& p : plates)
    if (name == p.cell) {
      NamePlate(out, p);
      return true;
    }
  if (StartsWith(name, "hp.")) {
    // What follows "hp." picks the row: shields for guard, two heart colours for the player's
    // forms, and orange hearts for any other name.
    std::string who = name.substr(3);
    if (who == "guard") ShieldRow(out);
    else if (who == "player.normal") HeartRow(out, Rgb(230, 50, 70));
    else if (who == "player.hidden") HeartRow(out, Rgb(236, 110, 190));
    else HeartRow(out, Rgb(250, 150, 40));
    return true;
  }
  // Exact names have to come before a prefix that also fits them: "title.ranking.heading" is
  // tested before "title.ranking.", whose branch would hand "heading" to std::stoi and throw.
  if (name == "hud.label.time") Label(out, "タイム", 13);
  else if (name == "hud.label.score") Label(out, "スコア", 13);
  else if (name == "hud.label.attempt") Label(out, "ラウンド", 12);
  else if (name == "hud.label.best") Label(out, "ハイスコア", 13);
  else if (name == "hud.warning.left" || name == "hud.warning.right") Warning(out, name == "hud.warning.right");
  else if (name == "title.backdrop") TitleBackdrop(out);
  else if (name == "title.panel") TitlePanel(out);
  else if (StartsWith(name, "title.frame.")) TitleFramePiece(out, name.substr(12));
  else if (name == "title.logo") TitleLogo(out);
  else if (name == "title.logo.crest") TitleCrest(out);
  else if (name == "title.menu") TitleMenu(out);
  else if (name == "cursor") Cursor(out);
  else if (name == "title.keys.upper") KeysUpper(out);
  else if (name == "title.keys.lower") KeysLower(out);
  else if (name == "title.mode.fullscreen") ModePicture(out, "フルスクリーン");
  else if (name == "title.mode.window") ModePicture(out, "ウィンドウ");
  else if (name == "title.ranking.heading") RankingHeading(out);
  else if (StartsWith(name, "title.ranking.")) RankingRow(out, std::stoi(NamePart(name, 2)));
  else if (name == "title.strip") TitleStrip(out);
  // The cut-scene balloons: the tail at the bottom right points to a speaker right of
  // the balloon, at the bottom left to one left of it.
  else if (name == "balloon.right") Balloon(out, 328, 62, pal::offWhite, {{286, 56}, {318, 75}, {304, 52}});
  else if (name == "balloon.left") Balloon(out, 328, 62, Rgb(255, 240, 246), {{42, 56}, {10, 75}, {24, 52}});
  // The commentary balloons point right, at the booth: the reporter sits in its left
  // half, the mistress in its right half, lower down. Their bodies reach the cell's
  // last row, as they stand over the time digits: nothing of these shows below them.
  else if (name == "balloon.reporter") Balloon(out, 320, 75, pal::offWhite, {{312, 26}, {331, 44}, {312, 42}});
  else if (name == "balloon.mistress") Balloon(out, 320, 75, Rgb(255, 236, 244), {{312, 44}, {331, 66}, {312, 60}});
  else if (name == "banner.intro") {
    // The ribbon must be painted before the text, which is laid over it.
    Ribbon(out, Rgb(60, 90, 170));
    BannerText(out, "MATCH", goldTop, goldBottom);
  } else if (StartsWith(name, "banner.match.")) MatchGlyph(out, std::stoi(NamePart(name, 2)));
  else if (name == "banner.clear") {
    Ribbon(out, Rgb(200, 60, 70));
    BannerText(out, "MATCH CLEAR!", goldTop, goldBottom);
  } else if (name == "banner.lost") {
    Ribbon(out, Rgb(70, 64, 90));
    BannerText(out, "LOST", Rgb(220, 230, 255), Rgb(130, 150, 210));
  } else if (name == "pause.dim") DimTile(out);
  else if (name == "pause.title") PauseTitle(out);
  else if (name == "pause.resume") MenuWord(out, "つづける", 20);
  else if (name == "pause.totitle") MenuWord(out, "タイトルへ", 20);
  else if (name == "pause.mark") Mark(out);
  else return false;
  // Reached only when a branch of the chain above has painted the cell.
  return true;
}
