/*
 * Rebuilds name, voice and message state by searching the script text backwards from
 * ScriptPointer, so the pointer has to be in place first. NearestBefore finds each command, and
 * its arguments go into LayerTable and MessageHistory under RenderLock. RestoreMessageAfterLoad
 * overwrites history record 1, so a voice from RestoreVoiceFromLastSetCVEx stays there only when
 * that runs afterwards.
 */
#include "script/restore_scans.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "common/render_lock.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "script/script_scan.h"
#include "script/strings.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

using namespace message;

constexpr int32_t kPositionedNameWidth = 256;

std::optional<ScannedCommand> NearestBefore(size_t pos, std::string_view name) {
  // Plain reads quoted strings, which SetMessage needs, but drops a minus sign: -1 arrives as 1.
  return FindCommandBefore(ScriptArchiveBase(), pos, name, ScanArgs::Plain);
}

// The name layer as a load leaves it: shown but transparent until the next
// SetNameWindow.
void PlaceRestoredName(int32_t speaker) {
  LayerRecord& name = LayerTable[LayerNameWindow];
  const NameCellGeometry cell = DefaultNameCell();
  const LayoutRecord& place = WindowLayoutTable[LayoutNamePosition];
  name.state = LayerStateShown;
  name.alpha = 0;
  name.imageId = speaker;
  // An enabled layout record gives the position, with a fixed width; the height comes from the
  // default cell either way.
  if (place.enabled) {
    name.x = place.x;
    name.y = place.y;
    name.width = kPositionedNameWidth;
  } else {
    name.x = cell.x;
    name.y = cell.y;
    name.width = cell.width;
  }
  name.height = cell.height;
}

void RestoreNames() {
  const std::optional<ScannedCommand> nearest = NearestBefore(ScriptPointer, "SetNameWindow");
  if (!nearest) return;
  const int32_t speaker = ClipSpeakerIndex(nearest->ints[0]);
  PlaceRestoredName(speaker);
  PlaceSpeakerCell(LayerTable[LayerNameWindow], speaker);
  MessageHistory.records[1].speaker = speaker;
  // The search includes its starting byte, so the second one has to start one byte earlier; at
  // offset 0 that would wrap around.
  if (nearest->percent == 0) return;
  const std::optional<ScannedCommand> before =
      NearestBefore(nearest->percent - 1, "SetNameWindow");
  if (!before) return;
  const int32_t earlier = ClipSpeakerIndex(before->ints[0]);
  PlaceRestoredName(earlier);
  PendingHistoryName = {earlier, 1};
}

}  // namespace

void RestoreVoiceFromLastSetCVEx() {
  const std::optional<ScannedCommand> voice = NearestBefore(ScriptPointer, "SetCVEx");
  if (!voice) return;
  RenderLockGuard lock(RenderLock);
  MessageRecord& record = MessageHistory.records[1];
  record.voice = voice->ints[0];
  record.voiceCharacter = voice->ints[1];
  record.voicePan = voice->ints[2];
}

void RestoreMessageAfterLoad() {
  RenderLockGuard lock(RenderLock);
  MessageRecord* records = MessageHistory.records;
  // Records 0-63 move to 1-64; the ranges overlap, which memmove allows. This comes before
  // RestoreNames, which writes the speaker into record 1.
  std::memmove(&records[1], &records[0], sizeof(MessageRecord) * 64);
  RestoreNames();

  const std::optional<ScannedCommand> message = NearestBefore(ScriptPointer, "SetMessage");
  if (!message) return;
  const uint8_t r = static_cast<uint8_t>(message->ints[0]);
  const uint8_t g = static_cast<uint8_t>(message->ints[1]);
  const uint8_t b = static_cast<uint8_t>(message->ints[2]);
  FillTextColourSheet(b, g, r);
  char rendered[512];
  // A negative result counts as 0, which leaves the text layer without height.
  const int count = std::max(RenderMessageText(message->strings[0].c_str(), rendered), 0);
  LayerRecord& text = LayerTable[LayerMessageText];
  text.height = count;
  text.speed = count;
  text.alpha = 255;
  text.imageId = 0;
  text.srcY = 0;
  text.state = LayerStateShown;
  const LayoutRecord& fontPlace = WindowLayoutTable[LayoutFontPosition];
  if (fontPlace.enabled) {
    LayerTable[LayerClickIcon].x = fontPlace.x;
    LayerTable[LayerClickIcon].y = fontPlace.y;
  } else {
    text.x = ScreenWidth == 640 ? 60 : 55;
  }
  CopyString512(records[0].text, rendered);
  // Cleared before the copies below, so that record 1 and the choice's copy carry the same flag.
  records[0].layoutFlag = 0;
  records[1] = records[0];
  ChoiceMessageCopy = records[0];
}

}  // namespace tsumugi
