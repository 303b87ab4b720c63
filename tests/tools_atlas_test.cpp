// The generated texture atlas: its size, its cells and the determinism of its generator.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <set>
#include <string>

#include "tools/atlas_cells.h"
#include "tests/support/scratch_folder.h"
#include "tools/data_files.h"

namespace {

// A decoded picture, four bytes per pixel, row after row without padding. At width 1024, pixel (3,
// 2) starts at byte (2 * 1024 + 3) * 4 = 8204. Neither accessor checks its coordinates, so callers
// must stay inside the picture.
struct Atlas {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Opaque white counts as background. A see-through pixel is not background by this test, which
  // is why the opacity test looks at alpha as well.
  bool Key(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
  }
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

bool Decode(const std::string& path, Atlas& out) {
  png_image img;
  std::memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  // A failure here leaves out as it was, with no pixels.
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // Asking for RGBA makes libpng convert whatever the file holds. It must be set before
  // PNG_IMAGE_SIZE, which computes the buffer size from the format.
  img.format = PNG_FORMAT_RGBA;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// The name must match in full; null when no cell has it.
const AtlasCell* FindCell(const std::string& name) {
  for (int i = 0; i < atlasCellCount; ++i)
    if (name == atlasCells[i].name) return &atlasCells[i];
  return nullptr;
}

// All four numbers must agree, so a larger cell that merely contains the rectangle is not a match.
const AtlasCell* CellAt(int x, int y, int w, int h) {
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    if (c.x == x && c.y == y && c.w == w && c.h == h) return &c;
  }
  return nullptr;
}

// The picture is decoded once for the whole suite and shared. Each test asserts decoded before
// touching pixels, because after a failed decode the buffer may be empty.
class AtlasFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { decoded = Decode(GameDataDir() + "/bitmap.png", atlas); }
  static Atlas atlas;
  static bool decoded;
};
Atlas AtlasFile::atlas;
bool AtlasFile::decoded = false;

TEST_F(AtlasFile, DecodesAtItsFullSize) {
  ASSERT_TRUE(decoded) << "cannot decode " << GameDataDir() << "/bitmap.png";
  EXPECT_EQ(atlas.w, 1024);
  EXPECT_EQ(atlas.h, 1024);
}

TEST_F(AtlasFile, EveryCellLiesInsideAndIsDrawn) {
  ASSERT_TRUE(decoded);
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    SCOPED_TRACE(c.name);
    // These are assertions rather than expectations because the pixel loop below indexes the
    // buffer with no range check of its own.
    ASSERT_GT(c.w, 0);
    ASSERT_GT(c.h, 0);
    ASSERT_GE(c.x, 0);
    ASSERT_GE(c.y, 0);
    ASSERT_LE(c.x + c.w, 1024);
    ASSERT_LE(c.y + c.h, 1024);
    int drawn = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) drawn += !atlas.Key(x, y);
    // One pixel other than opaque white is enough to count the cell as drawn.
    EXPECT_GT(drawn, 0);
  }
}

// The arena is drawn tile by tile with nothing underneath, so a see-through texel in a
// tile or a frame piece would show the clear colour through the arena.
TEST_F(AtlasFile, TilesAndFrameAreOpaqueThroughout) {
  ASSERT_TRUE(decoded);
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    std::string name = c.name;
    // rfind with position 0 can match at the very start only, so this tests for a prefix.
    if (name.rfind("tile.", 0) != 0 && name.rfind("frame.", 0) != 0) continue;
    SCOPED_TRACE(name);
    // A hole is either the white background colour or a pixel whose alpha is below 255.
    int holes = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) holes += atlas.Key(x, y) || atlas.Alpha(x, y) != 255;
    EXPECT_EQ(holes, 0);
  }
}

// The group stands at its encounter mark with only its left part on screen:
// nothing of it may lie in the part past the screen's edge.
TEST_F(AtlasFile, GroupShowsWholeAtItsMark) {
  ASSERT_TRUE(decoded);
  const AtlasCell* group = FindCell("scene.group");
  ASSERT_NE(group, nullptr);
  // Counts drawn pixels from column groupShownWidth to the cell's right edge, the part that would
  // be cut off.
  int cut = 0;
  for (int y = group->y; y < group->y + group->h; ++y)
    for (int x = group->x + groupShownWidth; x < group->x + group->w; ++x) cut += !atlas.Key(x, y);
  EXPECT_EQ(cut, 0);
  // One column, eight pixels inside the visible edge, must hold something. Without this a blank or
  // much narrower group would pass the check above.
  int shown = 0;
  for (int y = group->y; y < group->y + group->h; ++y)
    shown += !atlas.Key(group->x + groupShownWidth - 8, y);
  EXPECT_GT(shown, 0) << "the last figure stands near the edge";
}

// The commentary balloon stands at (216, 392), 332 x 76, beside the reporter at
// (548, 424), over the HUD's time label and its three time digits: every texel
// of either balloon above those is opaque, so nothing of them peeks out.
TEST_F(AtlasFile, CommentaryBalloonsHideTheTimeBelowThem) {
  ASSERT_TRUE(decoded);
  constexpr int kBalloonX = 548 - 332, kBalloonY = 424 - 32;
  struct Covered {
    const char* what;
    int x, y, w, h;  // on the screen
  };
  const Covered covered[] = {
      {"time label", 300, 424, 40, 16},
      {"time digits", 296, 444, 3 * 16, 24},
  };
  const char* balloons[] = {"balloon.reporter", "balloon.mistress"};
  for (const char* name : balloons) {
    const AtlasCell* cell = FindCell(name);
    ASSERT_NE(cell, nullptr) << name;
    for (const Covered& c : covered) {
      int shown = 0, firstX = -1, firstY = -1;
      for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
          const int ax = cell->x + x - kBalloonX, ay = cell->y + y - kBalloonY;
          ASSERT_LT(x - kBalloonX, cell->w);
          ASSERT_LT(y - kBalloonY, cell->h);
          if (!atlas.Key(ax, ay) && atlas.Alpha(ax, ay) == 255) continue;
          if (shown++ == 0) firstX = x, firstY = y;
        }
      EXPECT_EQ(shown, 0) << name << " over the " << c.what << ", first at (" << firstX << ", "
                          << firstY << ")";
    }
  }
}

// Every ranking place ends in its outline where the ranking cuts it, as it
// begins: the fixed rows and the best entries cut from the player's plates.
TEST_F(AtlasFile, RankingPlacesAreClosedAtTheirCut) {
  ASSERT_TRUE(decoded);
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    // Ranking cells of another height are not places and are skipped.
    if (std::string(c.name).rfind("title.ranking.", 0) != 0 || c.h != 20) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.w, rankingPlateWidth);
    // Compares the leftmost and rightmost pixel in the middle eight rows, 6 to 13 of 20. The right
    // one must be drawn and both must be equal, so the left one is drawn too.
    for (int y = c.y + 6; y < c.y + 14; ++y) {
      const uint8_t* left = &atlas.rgba[(static_cast<size_t>(y) * atlas.w + c.x) * 4];
      const uint8_t* right = &atlas.rgba[(static_cast<size_t>(y) * atlas.w + c.x + c.w - 1) * 4];
      EXPECT_FALSE(atlas.Key(c.x + c.w - 1, y)) << y;
      EXPECT_EQ(std::memcmp(left, right, 4), 0) << y;
    }
  }
}

// FindCell returns the first cell of a name, so a second one with the same name could not be
// reached through it.
TEST(AtlasTable, NamesAreUnique) {
  std::set<std::string> names;
  for (int i = 0; i < atlasCellCount; ++i) EXPECT_TRUE(names.insert(atlasCells[i].name).second) << atlasCells[i].name;
}

// Cells may share texels only where one picture is drawn as part of another.
TEST(AtlasTable, CellsOverlapOnlyWhereOnePictureIsPartOfAnother) {
  struct Shared {
    const char* a;
    const char* b;
  };
  // The pairs allowed to overlap; the order of the two names does not matter.
  const Shared shared[] = {
      {"history.wave", "history.wave.cap"},
      {"plate.player.normal", "title.ranking.best.normal"},
      {"plate.player.hidden", "title.ranking.best.hidden"},
      {"darkness.cloud", "darkness.left"},
  };
  for (int i = 0; i < atlasCellCount; ++i)
    for (int j = i + 1; j < atlasCellCount; ++j) {
      const AtlasCell& p = atlasCells[i];
      const AtlasCell& q = atlasCells[j];
      // Cells that only touch do not overlap: one at x 412 of width 12 ends where one at x 424
      // begins, and 424 < 424 is false.
      bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
      if (!overlap) continue;
      bool allowed = false;
      for (const Shared& s : shared)
        allowed |= (std::strcmp(s.a, p.name) == 0 && std::strcmp(s.b, q.name) == 0) ||
                   (std::strcmp(s.a, q.name) == 0 && std::strcmp(s.b, p.name) == 0);
      EXPECT_TRUE(allowed) << p.name << " overlaps " << q.name;
    }
}

// Every glyph the drawing can pick for a configured key or button has its own cell.
TEST(AtlasTable, GlyphRowsHaveACellForEveryValue) {
  // Describes count cells of one size, the k-th at x0 + k * step. The last large digit is thus at
  // 560 + 9 * 16 = 704.
  struct Row {
    const char* what;
    int x0, step, y, w, h, count;
  };
  // The five key rows at y 804 follow one another without a gap: ten cells from 356 end at 516,
  // where the next row starts, and so on up to 1012.
  const Row rows[] = {
      {"small digits and the attempt mark", 412, 12, 360, 12, 16, 11},
      {"large digits", 560, 16, 344, 16, 24, 10},
      {"hidden-mode digits", 768, 16, 344, 16, 24, 10},
      {"digit-row keys, also joystick buttons 0 to 9", 356, 16, 804, 16, 28, 10},
      {"keys Q to P", 516, 16, 804, 16, 28, 10},
      {"keys A to L", 676, 16, 804, 16, 28, 9},
      {"keys Z to M", 820, 16, 804, 16, 28, 7},
      {"arrow keys and the unknown key", 932, 16, 804, 16, 28, 5},
      {"match numbers", 544, 32, 640, 32, 32, 6},
      {"faces", 876, 24, 588, 24, 40, 6},
  };
  for (const Row& r : rows)
    for (int k = 0; k < r.count; ++k) EXPECT_NE(CellAt(r.x0 + k * r.step, r.y, r.w, r.h), nullptr) << r.what << " " << k;
}

// The row test proves that cells exist at the right places; this one ties names to those places.
// Digit 0 comes after 9, at 356 + 9 * 16 = 500, and letters follow the keyboard's order, so P ends
// its row at 660.
TEST(AtlasTable, KeyGlyphsShowTheirKeys) {
  struct Case {
    const char* cell;
    int x;
  };
  const Case cases[] = {{"key.1", 356}, {"key.0", 500}, {"key.Q", 516}, {"key.P", 660}, {"key.A", 676},
                        {"key.L", 804}, {"key.Z", 820}, {"key.M", 916}, {"key.left", 932}, {"key.right", 948},
                        {"key.up", 964}, {"key.down", 980}, {"key.unknown", 996}};
  for (const Case& c : cases) {
    const AtlasCell* cell = FindCell(c.cell);
    // Must stop the test on a missing name, since the cell is dereferenced next.
    ASSERT_NE(cell, nullptr) << c.cell;
    EXPECT_EQ(cell->x, c.x) << c.cell;
    EXPECT_EQ(cell->y, 804) << c.cell;
  }
}

TEST(AtlasGenerator, WritesTheSameBytesEveryTime) {
  std::string dir = TemporaryFolder();
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(RunGenerator(GEN_ATLAS_EXE, {dir + "/a.png"}));
  ASSERT_TRUE(RunGenerator(GEN_ATLAS_EXE, {dir + "/b.png"}));
  std::vector<uint8_t> a = ReadWholeFile(dir + "/a.png"), b = ReadWholeFile(dir + "/b.png");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == ReadWholeFile(GameDataDir() + "/bitmap.png")) << "the build's atlas differs from a fresh one";
}

}  // namespace
