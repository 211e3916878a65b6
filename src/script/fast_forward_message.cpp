// Messages and names under the fast-forward: every glyph shown at once and
// the message record filled as a click would find it.
#include <algorithm>
#include <cstring>
#include <span>

#include "common/render_lock.h"
#include "screen/text_render.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "script/fast_forward_internal.h"
#include "script/message_record.h"
#include "script/strings.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"

namespace tsumugi::fast_forward {
namespace {

// Record 0 emptied but for the speaker and the voice; no sound effect.
void ClearRecordForMessage() {
  MessageRecord& record = MessageHistory.records[0];
  const MessageRecord kept = record;
  std::memset(&record, 0, sizeof record);
  record.speaker = kept.speaker;
  record.voice = kept.voice;
  record.voiceCharacter = kept.voiceCharacter;
  record.voicePan = kept.voicePan;
}

// The text drawn into the glyph sheet; `rendered` takes the copy the
// rasteriser drew (its full-width space rewrite included).
int DrawText(const char* text, bool measured, char (&rendered)[512]) {
  if (!measured) return message::RenderMessageText(text, rendered);
  std::memset(rendered, 0, sizeof rendered);
  std::memcpy(rendered, text, strnlen(text, sizeof rendered - 1));
  const int count = RenderTextToSheetMeasured(std::span<char>(rendered, sizeof rendered),
                                              TextSheetGlyphs, 1, 1);
  return std::min(count, kMaxMessageCharacters);
}

FastForwardResult SetMessage(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  const uint8_t r = static_cast<uint8_t>(args.i[0]);
  const uint8_t g = static_cast<uint8_t>(args.i[1]);
  const uint8_t b = static_cast<uint8_t>(args.i[2]);
  FillTextColourSheet(b, g, r);
  ClearRecordForMessage();
  message::PlaceClickIcon();
  MessageRecord& record = MessageHistory.records[0];
  const bool measured = args.i[3] != 0;
  record.layoutFlag = measured ? 1 : 0;
  std::memset(TextWaitPoints, 0, sizeof TextWaitPoints);

  char rendered[512];
  // A text without glyphs shows nothing; nobody is asked about it.
  const int count = std::max(DrawText(args.s[0], measured, rendered), 0);
  LayerRecord& text = LayerTable[LayerMessageText];
  text.height = count;
  text.speed = count;
  text.imageId = 0;
  text.alpha = 255;
  text.srcX = 1;
  text.srcY = 0;
  text.width = 0;
  text.state = LayerStateShown;

  CopyString512(record.text, rendered);
  record.colour[0] = b;
  record.colour[1] = g;
  record.colour[2] = r;
  BuildRevealText(record.text);
  return FastForwardDone;
}

FastForwardResult AddMessage(const ScriptCommandArgs& args) {
  const FastForwardResult result = AsInterpreter("AddMessage", args, FastForwardIgnored);
  RenderLockGuard lock(RenderLock);
  // Every glyph at once: the transition stepper ends this reveal next step.
  LayerRecord& text = LayerTable[LayerMessageText];
  text.srcX = 1;
  text.speed = text.height;
  text.width = 0;
  return result;
}

FastForwardResult EraseMessage(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerMessageText].state = 0;
  LayerTable[LayerMessageText].alpha = 0;
  return FastForwardDone;
}

FastForwardResult SetNameWindow(const ScriptCommandArgs& args) {
  // The interpreter's placement, at once.
  ScriptCommandArgs atOnce = args;
  atOnce.i[1] = 0;
  return AsInterpreter("SetNameWindow", atOnce, FastForwardDone);
}

FastForwardResult EraseNameWindow(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerNameWindow].state = 0;
  LayerTable[LayerNameWindow].imageId = 0;
  MessageHistory.records[0].speaker = 0;
  return FastForwardDone;
}

constexpr FastForwardRow kRows[] = {
    {"SetNameWindow", SetNameWindow},
    {"EraseNameWindow", EraseNameWindow},
    {"SetMessage", SetMessage},
    {"AddMessage", AddMessage},
    {"SetFontPosition", nullptr, FastForwardIgnored},
    {"SetNamePosition", nullptr, FastForwardIgnored},
    {"EraseMessage", EraseMessage},
};

}  // namespace

std::span<const FastForwardRow> MessageRows() { return kRows; }

}  // namespace tsumugi::fast_forward
