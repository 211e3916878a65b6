// The message and name commands: set a message and reveal it character by
// character, extend it, erase it, place the text and the name, and show or
// hide the speaker's name window.
#pragma once

#include <cstdint>

#include "script/script_command.h"
#include "state/layers.h"

namespace tsumugi {

// SetMessage shows no more characters than this.
inline constexpr int kMaxMessageCharacters = 78;
// An appended message holds at most this many bytes.
inline constexpr int kMaxJoinedMessageBytes = 199;

StepResult CommandSetMessage(const ScriptCommandArgs& args);
StepResult CommandAddMessage(const ScriptCommandArgs& args);
StepResult CommandEraseMessage(const ScriptCommandArgs& args);
StepResult CommandSetFontPosition(const ScriptCommandArgs& args);
StepResult CommandSetNamePosition(const ScriptCommandArgs& args);
StepResult CommandSetNameWindow(const ScriptCommandArgs& args);
StepResult CommandEraseNameWindow(const ScriptCommandArgs& args);
StepResult CommandLoadNameTemplate(const ScriptCommandArgs& args);
// The name-plate switch of the system commands: the plate archive's name,
// then EnableNamePlate (i0 on, i1 w, i2 h, i3 x, i4 y).
StepResult CommandSetNameSystem(const ScriptCommandArgs& args);

// The colour TextSheet (its 880 x 160 pixels, not the spare bytes) filled
// with B, G, R in every pixel.
void FillTextColourSheet(uint8_t b, uint8_t g, uint8_t r);

// The speaker's cell of the name sheet for the name layer of the screen
// size: column index mod 5, row index div 5. An index below 0 is no speaker
// (0); without name plates an index past the sheet's last whole cell is cut
// to that cell.
int32_t ClipSpeakerIndex(int32_t index);

// The name layer's source cell for `index` in cells of its own width and
// height (column index mod 5, row index div 5), kept inside the NameSheet.
void PlaceSpeakerCell(LayerRecord& name, int32_t index);

}  // namespace tsumugi
