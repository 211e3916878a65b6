#include "script/message_record.h"

namespace tsumugi {

MessageHistoryZone MessageHistory;
uint8_t NameTemplateLoaded = 0;

}  // namespace tsumugi
