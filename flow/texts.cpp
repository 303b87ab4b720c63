#include "flow/texts.h"

#include "match/state.h"

const char* versionText = "";
const char* disclaimerText = "";
const char* restartNoteText = "";
const char* prologueLine1[kProloguePages];
const char* prologueLine2[kProloguePages];
const char* encounterLine1[kEncounterPages];
const char* encounterLine2[kEncounterPages];
const char* endingLine1[kEndingPages];
const char* endingLine2[kEndingPages];
const char* commentLine1[kCommentEvents];
const char* commentLine2[kCommentEvents];
const char* commentLine3[kCommentEvents];
const char* commentLine4[kCommentEvents];

static void FillEmpty(const char** table, int count) {
  for (int i = 0; i < count; ++i) table[i] = "";
}

// Until the lines are written every entry is an empty line.
void InitTexts() {
  FillEmpty(prologueLine1, kProloguePages);
  FillEmpty(prologueLine2, kProloguePages);
  FillEmpty(encounterLine1, kEncounterPages);
  FillEmpty(encounterLine2, kEncounterPages);
  FillEmpty(endingLine1, kEndingPages);
  FillEmpty(endingLine2, kEndingPages);
  FillEmpty(commentLine1, kCommentEvents);
  FillEmpty(commentLine2, kCommentEvents);
  FillEmpty(commentLine3, kCommentEvents);
  FillEmpty(commentLine4, kCommentEvents);
  for (int i = 0; i < kCommentEventCount; ++i) commentUnseen[i] = 1;
}
