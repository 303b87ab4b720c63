// The match commentary's lines, by event.
#pragma once

// Points the four commentary tables at their lines; an event without a line
// gets empty strings.
void InitCommentLines();
