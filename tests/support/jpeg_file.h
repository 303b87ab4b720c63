// JPEG pictures written for the loader to read back.
#pragma once
#include <cstdint>

// Writes 0xAARRGGBB pixels as an RGB JPEG file, baseline or progressive; false when
// the file cannot be made.
bool SaveJpeg(const char* path, int32_t width, int32_t height, const uint32_t* pixels,
              int quality, bool progressive);
