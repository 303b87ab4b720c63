/*
 * Keeps the latest sprite draws and text lines in two fixed rings, where a new record overwrites
 * the oldest once its ring is full. Each running total gives both the next slot to write and the
 * number of records readable.
 */
#include "platform/graphics_record.h"

#include <cstring>

GraphicsCounts graphicsCounts;

static SpriteDrawRecord spriteDraws[kRecordedSpriteDraws];
static int32_t spriteDrawTotal = 0;
static TextDrawRecord textDraws[kRecordedTextDraws];
static int32_t textDrawTotal = 0;

void ClearGraphicsRecord() {
  graphicsCounts = GraphicsCounts{};
  spriteDrawTotal = 0;
  textDrawTotal = 0;
}

int32_t RecordedSpriteDrawCount() {
  return spriteDrawTotal < kRecordedSpriteDraws ? spriteDrawTotal : kRecordedSpriteDraws;
}

const SpriteDrawRecord& RecordedSpriteDraw(int32_t i) {
  const int32_t first = spriteDrawTotal - RecordedSpriteDrawCount();
  return spriteDraws[(first + i) % kRecordedSpriteDraws];
}

int32_t RecordedTextDrawCount() {
  return textDrawTotal < kRecordedTextDraws ? textDrawTotal : kRecordedTextDraws;
}

// After 70 lines the ring of 64 holds the last 64: `first` is 6, so draw 0 is slot 6 and draw 58
// wraps round to slot 0.
const TextDrawRecord& RecordedTextDraw(int32_t i) {
  const int32_t first = textDrawTotal - RecordedTextDrawCount();
  return textDraws[(first + i) % kRecordedTextDraws];
}

void RecordSpriteDraw(const SpriteDrawRecord& draw) {
  spriteDraws[spriteDrawTotal % kRecordedSpriteDraws] = draw;
  spriteDrawTotal += 1;
  // Keeps the index from overflowing over a long run.
  if (spriteDrawTotal == 2 * kRecordedSpriteDraws) spriteDrawTotal = kRecordedSpriteDraws;
}

void RecordTextDraw(const char* text, int32_t length, const RECT& rect, DWORD format,
                    D3DCOLOR colour) {
  TextDrawRecord& r = textDraws[textDrawTotal % kRecordedTextDraws];
  // One byte is left for the terminator: a length of 200 keeps 127.
  const int32_t kept = length < kRecordedTextBytes - 1 ? length : kRecordedTextBytes - 1;
  std::memcpy(r.text, text, kept);
  r.text[kept] = '\0';
  r.rect = rect;
  r.format = format;
  r.colour = colour;
  textDrawTotal += 1;
  // Falling from 128 to 64 changes neither the next slot, 0, nor the count.
  if (textDrawTotal == 2 * kRecordedTextDraws) textDrawTotal = kRecordedTextDraws;
}
