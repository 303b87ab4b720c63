// The texture loader: PNG and JPEG pictures in their own size, opaque white
// made transparent, and clean failures on files it cannot use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draw/pictures.h"
#include "host/graphics.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/jpeg_file.h"

namespace {

// Each pixel is opaque, its low bits stepping by 7919: pixel 0 is 0xFF000000, pixel 1 is
// 0xFF001EEF. In a 37 by 11 picture the last index, 406, gives 3215114, below 2^24, so no two
// pixels match and none equals the white key.
std::vector<uint32_t> Picture(int32_t w, int32_t h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < p.size(); ++i) p[i] = 0xFF000000u | static_cast<uint32_t>(i * 7919u);
  return p;
}

std::string WritePng(const std::string& dir, const char* name, int32_t w, int32_t h,
                     const std::vector<uint32_t>& pixels) {
  const std::string path = dir + "/" + name;
  // ASSERT macros work only in functions returning void, so a failed save is recorded here and the
  // path is still returned.
  EXPECT_GE(SavePng(path.c_str(), w, h, pixels.data()), 0);
  return path;
}

std::string WriteJpeg(const std::string& dir, const char* name, int32_t w, int32_t h,
                      uint8_t r, uint8_t g, uint8_t b) {
  const std::string path = dir + "/" + name;
  const uint32_t colour = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  // One flat colour leaves JPEG's lossy coding little to distort, so a test can compare texels
  // within a small tolerance.
  const std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, colour);
  EXPECT_TRUE(SaveJpeg(path.c_str(), w, h, pixels.data(), 95, false));
  return path;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // An int keeps EOF apart from a data byte of 0xFF.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

std::string WriteBytes(const std::string& dir, const char* name, const std::vector<uint8_t>& b) {
  const std::string path = dir + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // An empty vector still leaves a file of zero length, since opening with "wb" creates it.
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  return path;
}

class TextureLoader : public GraphicsTest {
 protected:
  // Presets *out to a non-null marker, so a null seen after a failure must have been stored by the
  // loader. The caller's own initial value is overwritten.
  HRESULT Load(const std::string& path, D3DCOLOR key, IDirect3DTexture9** out) {
    *out = reinterpret_cast<IDirect3DTexture9*>(1);
    return D3DXCreateTextureFromFileExA(d3dDevice, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT,
                                        D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                        D3DX_DEFAULT, D3DX_DEFAULT, key, nullptr, nullptr, out);
  }
  std::string dir = TemporaryFolder();
};

TEST_F(TextureLoader, PngKeepsItsSizeAndTexels) {
  // Neither side is a power of two. D3DX_DEFAULT in Direct3D's own D3DX would round them up to 64
  // by 16, while this loader must keep 37 by 11.
  const std::vector<uint32_t> p = Picture(37, 11);
  IDirect3DTexture9* t = nullptr;
  ASSERT_GE(Load(WritePng(dir, "a.png", 37, 11, p), 0xFFFFFFFFu, &t), 0);
  EXPECT_EQ(t->width, 37);
  EXPECT_EQ(t->height, 11);
  for (size_t i = 0; i < p.size(); ++i) ASSERT_EQ(t->texels[i], p[i]) << i;
  t->Release();
}

// The key is compared as a whole ARGB value: one step off in blue, or a different alpha, and the
// texel stays. A match becomes 0, which clears colour as well as alpha.
TEST_F(TextureLoader, OpaqueWhiteBecomesTransparent) {
  std::vector<uint32_t> p = Picture(4, 1);
  p[0] = 0xFFFFFFFFu;  // opaque white
  p[1] = 0xFFFFFFFEu;  // nearly white
  p[2] = 0x80FFFFFFu;  // half-transparent white
  p[3] = 0xFF000000u;
  IDirect3DTexture9* t = nullptr;
  const std::string path = WritePng(dir, "key.png", 4, 1, p);
  ASSERT_GE(Load(path, 0xFFFFFFFFu, &t), 0);
  EXPECT_EQ(t->texels[0], 0u);
  EXPECT_EQ(t->texels[1], 0xFFFFFFFEu);
  EXPECT_EQ(t->texels[2], 0x80FFFFFFu);
  EXPECT_EQ(t->texels[3], 0xFF000000u);
  t->Release();
  // Without a key white stays white.
  ASSERT_GE(Load(path, 0, &t), 0);
  EXPECT_EQ(t->texels[0], 0xFFFFFFFFu);
  t->Release();
}

TEST_F(TextureLoader, KeyedTexelsShowWhatLiesBelow) {
  BeginTestFrame();
  // The source square starts 8 texels before the white corner on both axes, so the corner lands at
  // (108, 108). Pixel (100, 100) shows picture, while (110, 110) lies 2 texels into the white and
  // must show the blue beneath.
  DrawPicture(kWhiteCorner - 8, kWhiteCorner - 8, 16, 16, 100, 100, kOpaque);
  EndTestFrame();
  EXPECT_NE(CapturedPixel(100, 100), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(110, 110), 0xFF0000FFu);
}

TEST_F(TextureLoader, JpegLoadsOpaque) {
  IDirect3DTexture9* t = nullptr;
  ASSERT_GE(Load(WriteJpeg(dir, "a.jpg", 24, 8, 200, 40, 10), 0xFFFFFFFFu, &t), 0);
  EXPECT_EQ(t->width, 24);
  EXPECT_EQ(t->height, 8);
  // Texels lie row by row without padding, so this is x 5, y 3.
  const uint32_t p = t->texels[3 * 24 + 5];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 6);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 40, 6);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 10, 6);
  t->Release();
}

TEST_F(TextureLoader, LargestAcceptedSize) {
  IDirect3DTexture9* t = nullptr;
  // This is the accepting side of the size limit; UnusableFilesFailCleanly tries the refusing side
  // with sides of 1025.
  ASSERT_GE(Load(TestAtlasPath(), 0xFFFFFFFFu, &t), 0);
  EXPECT_EQ(t->width, kMaxTextureSize);
  EXPECT_EQ(t->height, kMaxTextureSize);
  t->Release();
}

TEST_F(TextureLoader, UnusableFilesFailCleanly) {
  const std::vector<uint8_t> png = ReadFile(WritePng(dir, "good.png", 64, 64, Picture(64, 64)));
  const std::vector<uint8_t> jpg = ReadFile(WriteJpeg(dir, "good.jpg", 64, 64, 1, 2, 3));
  std::vector<uint8_t> flipped = png;
  // XOR with a non-zero value changes each of the 16 bytes, while the file keeps its length and
  // its PNG signature.
  for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) flipped[i] ^= 0x5A;
  std::vector<uint8_t> junk(300);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 31 + 7);
  // The PNG signature is 8 bytes long, so no chunk follows it.
  std::vector<uint8_t> pngHeaderOnly(png.begin(), png.begin() + 8);
  const std::string pipe = dir + "/pipe.png";
  // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
  // loader that simply opened it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::string path;
  };
  // Building this array also writes the files, so they are all in place before the first load. The
  // oversized pictures are otherwise valid, which leaves their size as the reason to refuse them.
  const Case cases[] = {
      {"missing", dir + "/nothing.png"},
      {"empty", WriteBytes(dir, "empty.png", {})},
      {"truncated png", WriteBytes(dir, "cut.png", {png.begin(), png.begin() + png.size() / 2})},
      {"png signature only", WriteBytes(dir, "sig.png", pngHeaderOnly)},
      {"corrupt png", WriteBytes(dir, "flipped.png", flipped)},
      {"not a picture", WriteBytes(dir, "junk.png", junk)},
      {"truncated jpeg", WriteBytes(dir, "cut.jpg", {jpg.begin(), jpg.begin() + jpg.size() / 2})},
      {"jpeg header only", WriteBytes(dir, "head.jpg", {jpg.begin(), jpg.begin() + 3})},
      {"png too wide", WritePng(dir, "wide.png", 1025, 2, Picture(1025, 2))},
      {"png too high", WritePng(dir, "high.png", 2, 1025, Picture(2, 1025))},
      {"jpeg too wide", WriteJpeg(dir, "wide.jpg", 1040, 8, 9, 9, 9)},
      {"folder", dir},
      {"pipe, never waited on", pipe},
      {"device", "/dev/zero"},
  };
  for (const Case& c : cases) {
    IDirect3DTexture9* t = nullptr;
    // EXPECT lets the remaining cases run after a failure, and the label tells which one broke.
    EXPECT_LT(Load(c.path, 0xFFFFFFFFu, &t), 0) << c.what;
    EXPECT_EQ(t, nullptr) << c.what;
  }
}

TEST_F(TextureLoader, ManagedTexturesDoNotHoldBackAReset) {
  IDirect3DTexture9* t = nullptr;
  ASSERT_GE(Load(TestAtlasPath(), 0xFFFFFFFFu, &t), 0);
  // Direct3D 9 refuses a Reset while default-pool resources are held, so the sprite and font let
  // go of theirs first and take them back afterwards. The managed texture stays referenced
  // throughout, which is what the test is about.
  sprite->OnLostDevice();
  textFont->OnLostDevice();
  EXPECT_GE(d3dDevice->Reset(&presentParams), 0);
  sprite->OnResetDevice();
  textFont->OnResetDevice();
  t->Release();
}

}  // namespace
