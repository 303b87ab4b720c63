// Writes the texture atlas game/bitmap.png, and optionally an enlarged contact sheet
// with every cell outlined and named for review.
//   gen_atlas <atlas.png> [contact_sheet.png]
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/art_painters.h"

// Builds the atlas by offering each entry of atlasCells to the painters in turn and drawing the
// result at the cell's place. A second pass then looks for cells left blank, and the PNG is
// written only if no cell failed either pass. The font has to be open before painting starts and
// stays open until the contact sheet has been labelled.
static const int atlasSize = 1024;

// For "a.b.c" and index 1, start moves to 2 and end is 3, giving "b". An index past the last part
// gives an empty string.
std::string NamePart(const std::string& name, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = name.find('.', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  size_t end = name.find('.', start);
  return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

bool IsSharedCell(const std::string& name) {
  // The ranking's best entries are the left part of the player's name plates.
  return name == "title.ranking.best.normal" || name == "title.ranking.best.hidden";
}

// Transparent texels become opaque white, the colour the game keys out; a picture's own
// white is nudged off pure white so that it stays visible.
static bool WritePng(const char* path, const Image& img) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a failure by jumping back here, so this branch releases the writer and the file
  // for the calls below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      Col c = img.Get(x, y);
      // Alpha is tested first, so clear texels become exactly 255 and are not nudged. Visible
      // white becomes 254 and keeps its alpha.
      if (c.a == 0) c = Col{255, 255, 255, 255};
      else if (c.r == 255 && c.g == 255 && c.b == 255) c = Col{254, 254, 254, c.a};
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a failure here also counts as a failed write.
  return std::fclose(f) == 0;
}

static bool CellDrawn(const Image& atlas, const AtlasCell& c) {
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x)
      if (atlas.Solid(x, y)) return true;
  return false;
}

// The atlas at three times its size on a checkerboard, each cell ringed and named.
static Image ContactSheet(const Image& atlas) {
  const int s = 3;
  Image sheet(atlas.w * s, atlas.h * s);
  for (int y = 0; y < sheet.h; ++y)
    for (int x = 0; x < sheet.w; ++x) {
      bool dark = ((x / 12) + (y / 12)) % 2 != 0;
      Col bg = dark ? Rgb(200, 200, 206) : Rgb(228, 228, 232);
      Col c = atlas.Get(x / s, y / s);
      sheet.Set(x, y, bg);
      sheet.Blend(x, y, c);
    }
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    Col ring = Rgb(230, 30, 120);
    // The right and bottom edges are inclusive: a cell at x 10, 16 wide, is ringed from 30 to 77.
    int x0 = c.x * s, y0 = c.y * s, x1 = (c.x + c.w) * s - 1, y1 = (c.y + c.h) * s - 1;
    HLine(sheet, x0, x1, y0, ring);
    HLine(sheet, x0, x1, y1, ring);
    VLine(sheet, x0, y0, y1, ring);
    VLine(sheet, x1, y0, y1, ring);
  }
  // Names go on in a second pass so that no later cell's ring cuts through a label.
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    DrawText(sheet, c.name, c.x * s + 2, c.y * s + 1, 9, Rgb(20, 20, 120), 1, Rgb(250, 250, 210));
  }
  return sheet;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s atlas.png [contact_sheet.png]\n", argv[0]);
    return 2;
  }
  if (!OpenTextFont()) {
    std::fprintf(stderr, "no Japanese font found through fontconfig\n");
    return 1;
  }
  Image atlas(atlasSize, atlasSize);
  int missing = 0;
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    Image out(c.w, c.h);
    // The first painter to return true ends the chain. A shared cell counts as done with its image
    // still blank.
    bool done = IsSharedCell(c.name) || PaintTileCell(c, out) || PaintFigureCell(c, out) || PaintObjectCell(c, out) ||
                PaintLetteringCell(c, out);
    if (!done) {
      std::fprintf(stderr, "no painter for cell %s\n", c.name);
      ++missing;
      continue;
    }
    Draw(atlas, out, c.x, c.y);
  }
  // This waits until every cell is drawn, because a shared cell gets its pixels from another
  // cell's picture.
  for (int i = 0; i < atlasCellCount; ++i)
    if (!CellDrawn(atlas, atlasCells[i])) {
      std::fprintf(stderr, "cell %s is empty\n", atlasCells[i].name);
      ++missing;
    }
  // Failures are counted rather than ending the run at once, so one run names all the bad cells.
  if (missing) return 1;
  if (!WritePng(argv[1], atlas)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc > 2 && !WritePng(argv[2], ContactSheet(atlas))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  CloseTextFont();
  return 0;
}
