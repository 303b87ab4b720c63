// The text font: Shift-JIS lines drawn black from the rectangle's corner,
// glyph by glyph from one glyph texture, looking as the face renders the
// line, cut at the rectangle's edges unless asked not to, and measured
// without drawing.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/texts.h"
#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/font_glyphs.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/allocation_count.h"
#include "tests/support/graphics_fixture.h"

namespace {

// "テスト表示" in Shift-JIS.
const char kJapanese[] = "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6";
constexpr uint32_t kBlue = 0xFF0000FFu;

struct Box {
  int32_t left, top, right, bottom;  // of the dark pixels; right/bottom exclusive
  int count;
};

Box DarkBox() {
  Box b{kFrameWidth, kFrameHeight, 0, 0, 0};
  for (int32_t y = 0; y < kFrameHeight; ++y) {
    for (int32_t x = 0; x < kFrameWidth; ++x) {
      const uint32_t p = CapturedPixel(x, y);
      if (((p >> 16) & 0xFF) >= 96 || ((p >> 8) & 0xFF) >= 96 || (p & 0xFF) >= 96) continue;
      b.count += 1;
      if (x < b.left) b.left = x;
      if (y < b.top) b.top = y;
      if (x + 1 > b.right) b.right = x + 1;
      if (y + 1 > b.bottom) b.bottom = y + 1;
    }
  }
  return b;
}

std::string Converted(const char* to, const char* from, const std::string& text) {
  iconv_t cd = iconv_open(to, from);
  char out[1024];
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = out;
  size_t dstLeft = sizeof out;
  iconv(cd, &in, &inLeft, &dst, &dstLeft);
  iconv_close(cd);
  return std::string(out, dst);
}

std::vector<uint32_t> CapturedCopy() {
  const uint32_t* f = CapturedFrame();
  return f != nullptr ? std::vector<uint32_t>(f, f + kFrameWidth * kFrameHeight)
                      : std::vector<uint32_t>();
}

class Font : public GraphicsTest {
 protected:
  int32_t Draw(const char* text, RECT rect, DWORD format) {
    BeginTestFrame();
    const int32_t h = textFont->DrawTextA(sprite, text, -1, &rect, format, 0xFF000000u);
    EndTestFrame();
    return h;
  }
  RECT Measured(const char* text, RECT rect) {
    textFont->DrawTextA(sprite, text, -1, &rect, DT_CALCRECT, 0xFF000000u);
    return rect;
  }
  TTF_Font* Face() const { return static_cast<TTF_Font*>(textFont->face); }
};

TEST_F(Font, ShiftJisLineIsDrawnBlackFromTheCorner) {
  const int32_t h = Draw(kJapanese, RECT{200, 100, 520, 132}, 0);
  EXPECT_GT(h, 0);
  EXPECT_LE(h, 16 + 1);
  const Box b = DarkBox();
  ASSERT_GT(b.count, 40);
  EXPECT_GE(b.left, 200);
  EXPECT_LT(b.left, 204);
  EXPECT_GE(b.top, 100);
  EXPECT_LT(b.top, 106);
  EXPECT_LE(b.bottom, 117);
  // Five wide characters of a 16-pixel face.
  EXPECT_GT(b.right - b.left, 60);
  EXPECT_LT(b.right - b.left, 90);
  EXPECT_EQ(CapturedPixel(300, 200), kBlue);
}

// Every pixel of the line drawn from the glyph texture against the face's own
// rendering of the whole UTF-8 line: the blue ground darkened by its coverage,
// and the width and height it measures.
TEST_F(Font, LineLooksAsTheFaceRendersIt) {
  const char* lines[] = {
      "Ver 1.01（2010/03/05 Web）",
      "（注）ヴァルンホルトはゾルテアの作品を元とした二次同人ゲームです。",
      "隠れ上手の妖怪が入場…のはずですが",
      "jAVA To, Ty; W.V. \"(g)\" [1/7]",
      "ﾃｽﾄ ｹﾞｰﾑ表示",
  };
  constexpr int32_t x0 = 8, y0 = 100;
  for (const char* utf8 : lines) {
    const std::string sjis = Converted("CP932", "UTF-8", utf8);
    SDL_Surface* face = TTF_RenderUTF8_Blended(Face(), utf8, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(face, nullptr);
    ASSERT_LE(x0 + face->w, kFrameWidth) << utf8;
    const RECT measured = Measured(sjis.c_str(), RECT{x0, y0, x0, y0});
    EXPECT_EQ(measured.right - measured.left, face->w) << utf8;
    EXPECT_EQ(measured.bottom - measured.top, face->h) << utf8;
    EXPECT_EQ(Draw(sjis.c_str(), RECT{x0, y0, x0 + 320, y0 + 32}, DT_NOCLIP), face->h) << utf8;
    int worst = 0, dark = 0;
    for (int32_t y = 0; y < face->h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(face->pixels) +
                                                             y * face->pitch);
      for (int32_t x = 0; x < face->w; ++x) {
        const int coverage = static_cast<int>(row[x] >> 24);
        const uint32_t p = CapturedPixel(x0 + x, y0 + y);
        const int off = std::abs(static_cast<int>(p & 0xFF) - (255 - coverage));
        if (off > worst) worst = off;
        if (coverage > 128) dark += 1;
        EXPECT_EQ(p & 0xFFFF00u, 0u);
      }
    }
    EXPECT_LE(worst, 2) << utf8;
    EXPECT_GT(dark, 10) << utf8;
    // Nothing beside the line's own box.
    RECT outside{x0 + face->w, y0 - 4, x0 + face->w + 40, y0 + face->h + 4};
    for (int32_t y = outside.top; y < outside.bottom; ++y) {
      for (int32_t x = outside.left; x < outside.right && x < kFrameWidth; ++x) {
        EXPECT_EQ(CapturedPixel(x, y), kBlue) << utf8 << " " << x << "," << y;
      }
    }
    SDL_FreeSurface(face);
  }
}

TEST_F(Font, LineIsCutAtTheRectangleUnlessNotClipped) {
  struct Case {
    RECT rect;
    DWORD format;
    int32_t maxRight, maxBottom;
  };
  const Case cases[] = {
      {{100, 100, 130, 132}, 0, 130, 132},
      {{100, 100, 130, 132}, DT_NOCLIP, 200, 132},
      {{100, 100, 500, 108}, 0, 500, 108},
  };
  for (const Case& c : cases) {
    Draw(kJapanese, c.rect, c.format);
    const Box b = DarkBox();
    ASSERT_GT(b.count, 0);
    EXPECT_LE(b.right, c.maxRight) << c.format;
    EXPECT_LE(b.bottom, c.maxBottom) << c.format;
    if (c.format == DT_NOCLIP) {
      EXPECT_GT(b.right, 150);
    }
  }
}

// A glyph partly outside the rectangle shows up to the edge, exactly as the
// unclipped line there; a revealed line relies on it.
TEST_F(Font, GlyphsAreCutAtTheEdgeNotDropped) {
  const RECT whole{100, 100, 420, 132};
  Draw(kJapanese, whole, DT_NOCLIP);
  const std::vector<uint32_t> unclipped = CapturedCopy();
  ASSERT_FALSE(unclipped.empty());
  const RECT cuts[] = {{100, 100, 123, 132}, {100, 100, 107, 132}, {100, 100, 420, 108},
                       {100, 100, 141, 111}};
  for (const RECT& cut : cuts) {
    Draw(kJapanese, cut, 0);
    int shown = 0;
    for (int32_t y = 90; y < 140; ++y) {
      for (int32_t x = 90; x < 200; ++x) {
        const bool inside = x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom;
        const uint32_t want = inside ? unclipped[y * kFrameWidth + x] : kBlue;
        ASSERT_EQ(CapturedPixel(x, y), want) << cut.right << "," << cut.bottom << " at " << x
                                             << "," << y;
        if (inside && want != kBlue) shown += 1;
      }
    }
    EXPECT_GT(shown, 0) << cut.right;
  }
}

TEST_F(Font, EmptyRectangleShowsNothing) {
  const RECT rects[] = {{100, 100, 100, 132}, {100, 100, 50, 132}, {100, 100, 300, 100}};
  for (const RECT& r : rects) {
    Draw(kJapanese, r, 0);
    EXPECT_EQ(DarkBox().count, 0) << r.left << " " << r.right;
  }
}

// The measure a caller keeps a line inside the screen with: nothing drawn,
// nothing recorded, nothing allocated.
TEST_F(Font, CalcRectMeasuresWithoutDrawing) {
  const char utf8[] = "ボス連合（怪しい奴）";
  const std::string line = Converted("CP932", "UTF-8", utf8);
  RECT r{40, 300, 41, 301};
  BeginTestFrame();
  const long before = allocationCount;
  const int32_t h = textFont->DrawTextA(sprite, line.c_str(), -1, &r, DT_CALCRECT, 0xFF000000u);
  const long allocated = allocationCount - before;
  EndTestFrame();
  EXPECT_EQ(allocated, 0);
  int w = 0, faceHeight = 0;
  TTF_SizeUTF8(Face(), utf8, &w, &faceHeight);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right, 40 + w);
  EXPECT_EQ(r.bottom, 300 + h);
  EXPECT_EQ(h, faceHeight);
  EXPECT_EQ(DarkBox().count, 0);
  EXPECT_EQ(graphicsCounts.textDraws, 0);
  EXPECT_EQ(RecordedTextDrawCount(), 0);
  // The line drawn lies within what it measured, its closing bracket's
  // spacing aside.
  Draw(line.c_str(), RECT{40, 300, 640, 332}, 0);
  const Box b = DarkBox();
  EXPECT_GE(b.left, r.left);
  EXPECT_LE(b.right, r.right);
  EXPECT_GT(b.right, r.right - 8);
  EXPECT_LE(b.bottom, r.bottom);
  // The empty line is no width and one line high.
  RECT empty{10, 10, 20, 20};
  const int32_t emptyHeight = textFont->DrawTextA(sprite, "", -1, &empty, DT_CALCRECT, 0xFF000000u);
  EXPECT_EQ(emptyHeight, TTF_FontHeight(Face()));
  EXPECT_EQ(empty.right, 10);
  EXPECT_EQ(empty.bottom, 10 + emptyHeight);
}

TEST_F(Font, CountLimitsTheBytesDrawn) {
  RECT r{10, 10, 330, 42};
  BeginTestFrame();
  textFont->DrawTextA(sprite, kJapanese, 4, &r, 0, 0xFF000000u);
  EndTestFrame();
  EXPECT_EQ(RecordedTextDraw(0).text, std::string(kJapanese, 4));
  const Box b = DarkBox();
  EXPECT_LT(b.right - b.left, 40);
}

TEST_F(Font, BytesOutsideShiftJisDoNotStopTheLine) {
  const char broken[] = "A\x85\x40" "B\x83";
  EXPECT_GT(Draw(broken, RECT{10, 10, 330, 42}, 0), 0);
  EXPECT_GT(DarkBox().count, 0);
  // Each bad byte is one '?'; the byte after it starts afresh.
  RECT marked = Measured("A?@B?", RECT{0, 0, 0, 0});
  RECT r = Measured(broken, RECT{0, 0, 0, 0});
  EXPECT_EQ(r.right, marked.right);
}

// A line of any length is laid out the same way: its start looks as the
// short line does, however long it runs.
TEST_F(Font, LongLineDrawsAsItsStart) {
  std::string line;
  while (line.size() < 600) line += kJapanese;
  Draw(kJapanese, RECT{0, 0, 640, 32}, 0);
  const std::vector<uint32_t> start = CapturedCopy();
  Draw(line.c_str(), RECT{0, 0, 60, 32}, 0);
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 60; ++x) {
      ASSERT_EQ(CapturedPixel(x, y), start[y * kFrameWidth + x]) << x << "," << y;
    }
  }
  const RECT longMeasure = Measured(line.c_str(), RECT{0, 0, 0, 0});
  const RECT shortMeasure = Measured(kJapanese, RECT{0, 0, 0, 0});
  const int32_t repeats = static_cast<int32_t>(line.size() / std::strlen(kJapanese));
  EXPECT_GT(longMeasure.right, (repeats - 1) * shortMeasure.right);
  EXPECT_LE(longMeasure.right, repeats * shortMeasure.right);
}

// The game's own texts never need a glyph the font did not make with itself.
TEST_F(Font, EveryGameTextIsInTheGlyphTextureFromTheStart) {
  InitTexts();
  std::vector<const char*> texts = {versionText, disclaimerText, restartNoteText};
  struct Table {
    const char** lines;
    int count;
  };
  const Table tables[] = {
      {prologueLine1, kProloguePages}, {prologueLine2, kProloguePages},
      {encounterLine1, kEncounterPages}, {encounterLine2, kEncounterPages},
      {endingLine1, kEndingPages},      {endingLine2, kEndingPages},
      {commentLine1, kCommentEvents},   {commentLine2, kCommentEvents},
      {commentLine3, kCommentEvents},   {commentLine4, kCommentEvents},
  };
  for (const Table& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      if (t.lines[i] != nullptr) texts.push_back(t.lines[i]);
    }
  }
  int characters = 0;
  for (const char* text : texts) {
    Draw(text, RECT{0, 0, 640, 32}, DT_NOCLIP);
    // Each character has a glyph of its own, none stands in as '?'.
    const std::string wide = Converted("WCHAR_T", "CP932", text);
    ASSERT_EQ(wide.size() % sizeof(wchar_t), 0u);
    for (size_t i = 0; i < wide.size(); i += sizeof(wchar_t)) {
      wchar_t c;
      std::memcpy(&c, wide.data() + i, sizeof c);
      const uint16_t slot = textFont->glyphs->slots[static_cast<uint32_t>(c)];
      ASSERT_NE(slot, 0) << text;
      EXPECT_EQ(textFont->glyphs->glyphs[slot - 1].codePoint, static_cast<uint32_t>(c)) << text;
      characters += 1;
    }
  }
  EXPECT_GT(characters, 3000);
  EXPECT_EQ(graphicsCounts.glyphsAdded, 0);
}

// A character from outside the game's texts is rendered into spare room on
// first use; when there is none left it shows as '?'.
TEST_F(Font, OtherCharactersTakeSpareRoomThenShowAsMarks) {
  const char kOther[] = "\xe8\x9f";  // 鬱
  Draw(kOther, RECT{100, 100, 420, 132}, 0);
  EXPECT_EQ(graphicsCounts.glyphsAdded, 1);
  const Box b = DarkBox();
  EXPECT_GT(b.count, 20);
  EXPECT_GT(b.right - b.left, 10);
  Draw(kOther, RECT{100, 100, 420, 132}, 0);
  EXPECT_EQ(graphicsCounts.glyphsAdded, 1);

  // Kanji after kanji, more than the texture has room for.
  char c[3] = {0, 0, 0};
  int32_t tried = 0;
  for (int lead = 0x89; lead <= 0x9F; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      c[0] = static_cast<char>(lead);
      c[1] = static_cast<char>(trail);
      Measured(c, RECT{0, 0, 0, 0});
      tried += 1;
    }
  }
  EXPECT_GT(graphicsCounts.glyphsAdded, 1000);
  EXPECT_LT(graphicsCounts.glyphsAdded, tried / 2);
  // The last of them found no room.
  const RECT mark = Measured("?", RECT{0, 0, 0, 0});
  const RECT refused = Measured(c, RECT{0, 0, 0, 0});
  EXPECT_EQ(refused.right, mark.right);
  Draw(c, RECT{100, 100, 420, 132}, 0);
  EXPECT_GT(DarkBox().count, 0);
}

TEST(FontCreation, FailureReportsItsOwnCode) {
  OffscreenGraphics g{};
  ASSERT_GE(CreateOffscreenGraphics(TestAtlasPath().c_str(), &g), 0);
  platformFaults.createFont = true;
  ID3DXFont* font = reinterpret_cast<ID3DXFont*>(1);
  const HRESULT hr = D3DXCreateFontA(g.device, 16, 0, FW_NORMAL, 1, 0, SHIFTJIS_CHARSET,
                                     OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "", &font);
  EXPECT_EQ(hr, D3DXERR_NOFONTFACE);
  EXPECT_NE(hr, E_FAIL);
  EXPECT_EQ(font, nullptr);
  ClearPlatformFaults();
  // The set-up itself passes the font's code on.
  platformFaults.createFont = true;
  OffscreenGraphics h{};
  EXPECT_EQ(CreateOffscreenGraphics(TestAtlasPath().c_str(), &h), D3DXERR_NOFONTFACE);
  EXPECT_EQ(h.device, nullptr);
  ClearPlatformFaults();
  ReleaseOffscreenGraphics(&g);
}

}  // namespace
