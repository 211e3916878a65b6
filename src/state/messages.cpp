/*
 * Holds the message state as zero-initialised globals that other code uses directly. The history
 * position also has accessors, which store the number as given, so callers keep it within the 65
 * records.
 */
#include "state/messages.h"

namespace tsumugi {

MessageHistoryZone MessageHistory;
FontPositionRecord FontPosition{};
uint8_t NameTemplateLoaded = 0;
int32_t HistoryPosition = 0;
int32_t TextWaitPoints[kTextWaitPoints];
int32_t TextLineStarts[kTextLineStarts];
uint8_t NamePlateEnabled = 0;
char NamePlateArchiveName[kNamePlateArchiveNameBytes] = {};

void ResetHistoryPosition() { HistoryPosition = 0; }
int32_t GetHistoryPosition() { return HistoryPosition; }
void SetHistoryPosition(int32_t n) { HistoryPosition = n; }

}  // namespace tsumugi
