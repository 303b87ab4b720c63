// The commentary of a match: the balloon beside the reporter and its four
// lines, the reporter's two and then the mistress's two.
#pragma once

// The reporter's balloon, then from 1.25 units on the mistress's.
void DrawCommentaryBalloon();
// Each line inside its window of the commentary timer.
void DrawCommentaryLines();
