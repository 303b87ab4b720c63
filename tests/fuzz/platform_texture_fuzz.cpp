// The atlas loader, PNG and JPEG, as the graphics set-up calls it: any file loads
// or is refused, and a loaded texture has all its texels within the device's limit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/d3dx9.h"
#include "platform/offscreen.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scratch_folder.h"

namespace {

IDirect3DDevice9* device = nullptr;
std::string picturePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseOffscreenVideo();
  const std::string folder = TemporaryFolder();
  const std::string atlas = folder + "/atlas.png";
  Expect(SUCCEEDED(WriteStandInAtlas(atlas.c_str())), "stand-in atlas cannot be written");
  static OffscreenGraphics graphics{};
  Expect(SUCCEEDED(CreateOffscreenGraphics(atlas.c_str(), &graphics)), "no offscreen device");
  // Text is not drawn here; the font goes, and fontconfig with it.
  graphics.font->Release();
  graphics.font = nullptr;
  device = graphics.device;
  picturePath = folder + "/picture";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(picturePath.c_str(), "wb");
  Expect(file != nullptr, "scratch picture cannot be written");
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  IDirect3DTexture9* texture = nullptr;
  const HRESULT hr = D3DXCreateTextureFromFileExA(
      device, picturePath.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0xFFFFFFFFu, nullptr, nullptr, &texture);
  if (FAILED(hr)) {
    Expect(texture == nullptr, "a refused picture left a texture");
    return 0;
  }
  Expect(texture != nullptr, "a loaded picture gave no texture");
  Expect(texture->width >= 1 && texture->width <= kMaxTextureSize && texture->height >= 1 &&
             texture->height <= kMaxTextureSize,
         "texture size outside the device's limit");
  // Every texel is read, so one outside the picture shows under the sanitizer.
  uint32_t all = 0;
  const int64_t count = static_cast<int64_t>(texture->width) * texture->height;
  for (int64_t i = 0; i < count; ++i) all |= texture->texels[i];
  KeepValue(all);
  texture->Release();
  return 0;
}
