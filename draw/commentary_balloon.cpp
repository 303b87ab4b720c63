#include "draw/commentary_balloon.h"

#include <cstdint>

#include "draw/pictures.h"
#include "draw/text_lines.h"
#include "flow/commentary.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "match/state.h"

// The mistress answers once the reporter has had her say.
constexpr double kMistressBalloonFrom = 1.25;

// Who speaks when: a line shows strictly inside its window, uncovered from
// the window's start.
struct CommentLine {
  const char* const* texts;
  double from, until;
  double below;  // px below the first line
};

static const CommentLine kCommentLines[] = {
    {commentLine1, 0.0, 1.2, 0},   // reporter
    {commentLine2, 0.6, 1.2, 24},  // reporter
    {commentLine3, 1.3, 2.5, 0},   // mistress
    {commentLine4, 1.9, 2.5, 24},  // mistress
};

// The hidden mode has no commentators, whatever event is up.
static bool CommentaryOnScreen() {
  return playMode == ModeNormal && commentShown == 1 && commentEvent >= 0 &&
         commentEvent < kCommentEvents;
}

void DrawCommentaryBalloon() {
  if (!CommentaryOnScreen()) return;
  const int32_t top = commentTimer < kMistressBalloonFrom ? 864 : 940;
  DrawPicture(604, top, 332, 76, reporter.x - 332, reporter.y - 32, SpriteColour(fadeLevel));
}

void DrawCommentaryLines() {
  if (!CommentaryOnScreen()) return;
  const double t = commentTimer;
  for (const CommentLine& line : kCommentLines) {
    // The first line opens with the event itself, at 0.
    const bool open = (line.from == 0.0 || line.from < t) && t < line.until;
    if (!open) continue;
    DrawSpokenLine(line.texts[commentEvent], reporter.x - 322, reporter.y - 20 + line.below,
                   t - line.from);
  }
}
