// Pictures from PNG and JPEG files, and PNG files from pixels.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/d3dx9.h"
#include "platform/files.h"
#include "platform/graphics_internal.h"
#include "platform/offscreen.h"

// The array has width * height words, row after row without padding, and comes from new[]. A
// decoder fills the record only when it succeeds, so after a failure there is nothing to free.
struct DecodedPicture {
  int32_t width, height;
  uint32_t* texels;  // 0xAARRGGBB
};

// Run on the header's size before any pixel memory is allocated. A side of exactly kMaxTextureSize
// still passes.
static bool TooLarge(uint32_t w, uint32_t h) {
  return w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxTextureSize) ||
         h > static_cast<uint32_t>(kMaxTextureSize);
}

static HRESULT DecodePng(std::FILE* file, DecodedPicture* out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, which is enough to know the size and still choose the output format.
  if (!png_image_begin_read_from_stdio(&image, file)) return D3DXERR_INVALIDDATA;
  if (TooLarge(image.width, image.height)) {
    png_image_free(&image);
    return D3DERR_NOTAVAILABLE;
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  uint32_t* texels = new uint32_t[static_cast<size_t>(image.width) * image.height];
  // The row stride of 0 means tightly packed rows, matching the array's size. No background colour
  // is needed because the format keeps alpha.
  if (!png_image_finish_read(&image, nullptr, texels, 0, nullptr)) {
    png_image_free(&image);
    delete[] texels;
    return D3DXERR_INVALIDDATA;
  }
  out->width = static_cast<int32_t>(image.width);
  out->height = static_cast<int32_t>(image.height);
  out->texels = texels;
  return S_OK;
}

// libjpeg reports errors by calling back; a jump leaves the decoder. Its
// warnings (a file cut short among them) count as failures too, or a
// truncated file would load with a grey bottom.
struct JpegRead {
  // Must stay the first member: JpegFail casts libjpeg's pointer to it back to the whole JpegRead.
  jpeg_error_mgr err;
  std::jmp_buf jump;
  uint32_t* texels;
  unsigned char* row;
};

static void JpegFail(j_common_ptr info) {
  // libjpeg requires that error_exit never returns; the jump lands in DecodeJpeg's setjmp branch,
  // which cleans up.
  std::longjmp(reinterpret_cast<JpegRead*>(info->err)->jump, 1);
}

static void JpegMessage(j_common_ptr info, int level) {
  // Warnings come with level -1; levels from 0 up are trace messages and are dropped.
  if (level < 0) JpegFail(info);
}

static HRESULT DecodeJpeg(std::FILE* file, DecodedPicture* out) {
  jpeg_decompress_struct info;
  JpegRead read;
  read.texels = nullptr;
  read.row = nullptr;
  // Fills in every default handler, so the two replacements have to follow it.
  info.err = jpeg_std_error(&read.err);
  read.err.error_exit = JpegFail;
  read.err.emit_message = JpegMessage;
  if (setjmp(read.jump) != 0) {
    jpeg_destroy_decompress(&info);
    delete[] read.texels;
    delete[] read.row;
    return D3DXERR_INVALIDDATA;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (TooLarge(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return D3DERR_NOTAVAILABLE;
  }
  // Has to sit between reading the header, which sets a default, and starting the decoder.
  // Greyscale files then also give three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const uint32_t w = info.output_width, h = info.output_height;
  read.texels = new uint32_t[static_cast<size_t>(w) * h];
  read.row = new unsigned char[static_cast<size_t>(w) * 3];
  while (info.output_scanline < h) {
    // Taken before the read, which advances output_scanline.
    uint32_t y = info.output_scanline;
    JSAMPROW rows[1] = {read.row};
    jpeg_read_scanlines(&info, rows, 1);
    for (uint32_t x = 0; x < w; ++x) {
      const unsigned char* p = read.row + 3 * x;
      // JPEG has no alpha, so every pixel is opaque: bytes 0x12, 0x34, 0x56 become 0xFF123456.
      read.texels[y * w + x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  delete[] read.row;
  out->width = static_cast<int32_t>(w);
  out->height = static_cast<int32_t>(h);
  out->texels = read.texels;
  return S_OK;
}

// A pipe, a device or a folder in the picture's place reads as a missing file.
static HRESULT DecodePicture(const char* path, DecodedPicture* out) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return E_FAIL;
  unsigned char magic[8] = {};
  size_t got = std::fread(magic, 1, sizeof magic, file);
  static const unsigned char pngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Stays the result when neither signature matches, whatever the file's extension says.
  HRESULT hr = D3DXERR_INVALIDDATA;
  if (got == sizeof magic && std::memcmp(magic, pngMagic, sizeof magic) == 0) {
    // The decoder expects to read the signature itself, so the file goes back to its start.
    std::rewind(file);
    hr = DecodePng(file, out);
  } else if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
    std::rewind(file);
    hr = DecodeJpeg(file, out);
  }
  std::fclose(file);
  return hr;
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path, UINT, UINT, UINT,
                                     DWORD, D3DFORMAT, D3DPOOL pool, DWORD, DWORD,
                                     D3DCOLOR colorKey, D3DXIMAGE_INFO*, PALETTEENTRY*,
                                     IDirect3DTexture9** texture) {
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (device == nullptr || path == nullptr) return D3DERR_INVALIDCALL;
  DecodedPicture picture{};
  HRESULT hr = DecodePicture(path, &picture);
  if (FAILED(hr)) return hr;
  // A key of 0 turns keying off. The match covers alpha too: key 0xFFFFFFFF clears opaque white,
  // but a 0xFEFFFFFF pixel stays.
  if (colorKey != 0) {
    const size_t n = static_cast<size_t>(picture.width) * picture.height;
    for (size_t i = 0; i < n; ++i) {
      if (picture.texels[i] == colorKey) picture.texels[i] = 0;
    }
  }
  IDirect3DTexture9* made = new IDirect3DTexture9{};
  // This one reference is the caller's; the texture in turn holds a reference on its device.
  made->refs = 1;
  made->device = device;
  device->AddRef();
  made->width = picture.width;
  made->height = picture.height;
  // The decoded array passes to the texture here, so it is not deleted in this function.
  made->texels = picture.texels;
  made->pool = pool;
  // Every pool but the managed one counts as a blocker on the device.
  if (pool != D3DPOOL_MANAGED) device->resetBlockers += 1;
  for (int use = 0; use < kTextureCopies; ++use) UploadedTexture(made, TextureUse(use));
  *texture = made;
  return S_OK;
}

// Takes 0xAARRGGBB words, top row first and without padding, the same layout the decoders produce.
HRESULT SavePng(const char* path, int32_t width, int32_t height, const uint32_t* pixels) {
  if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0) return E_FAIL;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_write_to_file(&image, path, 0, pixels, 0, nullptr)) return E_FAIL;
  return S_OK;
}
