// The game commands by topic.
#pragma once

#include <cstdint>

#include "state/messages.h"

namespace tsumugi::game_commands {

bool HistoryBack();
bool HistoryForward();
bool OpenOptions();
// The save page (`save`) or the load page.
bool OpenSavePage(bool save);

// Under RenderLock: the text of `record` into the glyph sheet and the text
// layer showing all of it (measured when the record asks for its layout,
// else at most 78 characters).
void ShowRecordText(const MessageRecord& record);

}  // namespace tsumugi::game_commands
