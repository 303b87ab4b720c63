// Every text the game shows: Shift-JIS constants reached through fixed tables.
#pragma once

// UpdatePrologue times eleven pages: steps 1 to 10, then the last one after the walk of step 11. A
// page added here needs a step there too.
constexpr int kProloguePages = 11;
constexpr int kEncounterPages = 5;
constexpr int kEndingPages = 4;
constexpr int kCommentEvents = 100;

extern const char* versionText;
extern const char* disclaimerText;
extern const char* restartNoteText;
extern const char* prologueLine1[kProloguePages];
extern const char* prologueLine2[kProloguePages];
extern const char* encounterLine1[kEncounterPages];
extern const char* encounterLine2[kEncounterPages];
extern const char* endingLine1[kEndingPages];
extern const char* endingLine2[kEndingPages];
extern const char* commentLine1[kCommentEvents];
extern const char* commentLine2[kCommentEvents];
extern const char* commentLine3[kCommentEvents];
extern const char* commentLine4[kCommentEvents];

// The page tables hold null pointers until this has run; InitGame calls it last.
void InitTexts();
