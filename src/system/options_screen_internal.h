// The options screen's control tables, shared by its loader, its drawing
// and its pointer handling. All of it is read and written under RenderLock
// (the pointer handling runs on the main thread, which owns the tables).
#pragma once

#include <array>
#include <cstdint>

#include "state/pictures.h"

namespace tsumugi {

// One control: the screen rectangle (top-down), two sheet positions, the
// kind bits and a value. Both rectangle edges count.
struct OptionsControl {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t litX = 0;
  int32_t litY = 0;
  int32_t hoverX = 0;
  int32_t hoverY = 0;
  uint32_t kind = 0;
  int32_t value = 0;

  bool Contains(int px, int py) const {
    return x <= px && px <= x + w && y <= py && py <= y + h;
  }
};

// OptionsControlKind bits.
inline constexpr uint32_t OptionsKindClick = 0x1;
inline constexpr uint32_t OptionsKindLevel = 0x2;
inline constexpr uint32_t OptionsKindShadow = 0x4;
inline constexpr uint32_t OptionsKindHighlight = 0x8;          // of the hover record
inline constexpr uint32_t OptionsKindOverlayHighlight = 0x18;  // the same, from the overlay
inline constexpr uint32_t OptionsKindFontRank0 = 0x10;         // 0x10 << rank, ranks 0-3
inline constexpr uint32_t OptionsKindFontFlag0 = 0x100;
inline constexpr uint32_t OptionsKindFontFlag1 = 0x200;
inline constexpr uint32_t OptionsKindSkip0 = 0x400;
inline constexpr uint32_t OptionsKindSkip1 = 0x800;
inline constexpr uint32_t OptionsKindAutoRank0 = 0x1000;  // 0x1000 << rank, ranks 0-2
inline constexpr uint32_t OptionsKindAutoWait = 0x8000;
inline constexpr uint32_t OptionsKindMusic = 0x10000;
inline constexpr uint32_t OptionsKindEffects = 0x20000;
inline constexpr uint32_t OptionsKindVoice = 0x100000;
inline constexpr uint32_t OptionsKindVoiceEx = 0x800000;
inline constexpr uint32_t OptionsKindEffectFlag = 0x1000000;
inline constexpr uint32_t OptionsKindMovieMenu = 0x2000000;
inline constexpr uint32_t OptionsKindWindowed = 0x4000000;
inline constexpr uint32_t OptionsKindFullScreen = 0x8000000;
inline constexpr uint32_t OptionsKindTitle = 0x10000000;
inline constexpr uint32_t OptionsKindExit = 0x20000000;
inline constexpr uint32_t OptionsKindReturnBit = 0x40000000;
inline constexpr uint32_t OptionsKindReturn = 0x40000001;
inline constexpr uint32_t OptionsKindReset = 0x80000001;
// Size rows: the scaled wide full screen and the plain one.
inline constexpr uint32_t OptionsSizeWide = 0x10;
inline constexpr uint32_t OptionsSizePlain = 0x20;

// Rows of the main table.
inline constexpr int kOptionsRows = 256;
inline constexpr int kOptionsPlacedRows = 240;  // 0-239, placed by the definition
inline constexpr int kOptionsClickRows = 200;   // rows a click acts on
inline constexpr int OptionsRowHelp = 230;
inline constexpr int OptionsRowDefault = 240;
inline constexpr int OptionsRowSample = 241;
inline constexpr int OptionsRowVoiceParts = 242;  // value: VoicePanelSelection
inline constexpr int OptionsRowVoiceBase = 243;
inline constexpr int OptionsRowVoiceRoll = 244;
inline constexpr int OptionsRowColourR = 250;  // 250-253: R, G, B, A
inline constexpr int OptionsRowColourA = 253;
inline constexpr int OptionsRowHover = 254;

inline constexpr int kOptionsVoiceSelectRows = 21;  // characters 0-19, 20 all voices
inline constexpr int kOptionsAllVoices = 20;
inline constexpr int kOptionsVoiceVolumeRows = 10;
inline constexpr int kOptionsSizeRows = 2;
inline constexpr int kOptionsPopUps = 256;
inline constexpr int kOptionsOverlayWidth = 800;
inline constexpr int kOptionsOverlayHeight = 600;

using OptionsTable = std::array<OptionsControl, kOptionsRows>;
extern OptionsTable OptionsControls;
extern std::array<OptionsControl, kOptionsSizeRows> OptionsSizeRows;
extern std::array<OptionsControl, kOptionsPopUps> OptionsPopUps;
extern std::array<OptionsControl, kOptionsPopUps> OptionsSubPopUps;
extern std::array<OptionsControl, kOptionsVoiceSelectRows> OptionsVoiceSelect;
extern std::array<OptionsControl, kOptionsVoiceVolumeRows> OptionsVoiceVolumeRows;
// Which pop-ups the definition placed (a record of zeros is still a pop-up).
extern std::array<bool, kOptionsPopUps> OptionsPopUpDefined;
extern std::array<bool, kOptionsPopUps> OptionsSubPopUpDefined;

extern int32_t SeSampleEntry;
extern std::array<int32_t, kOptionsVoiceSelectRows> SampleVoiceTable;

// The size rows' hover: its rectangle and picture, shown or not, and the
// hovered size row (-1 none).
struct OptionsSizeHoverRecord {
  OptionsControl picture;
  bool shown = false;
  int32_t row = -1;
};
extern OptionsSizeHoverRecord OptionsSizeHover;

// 0 none; 1 music; 2 effects; 3 + c voice c; 250-253 a colour slider.
extern int32_t OptionsDragLock;
inline constexpr int32_t OptionsDragMusic = 1;
inline constexpr int32_t OptionsDragEffects = 2;
inline constexpr int32_t OptionsDragVoice = 3;
// The colour slider last clicked (250-253); -1 or 0 none.
extern int32_t OptionsPressedColourRow;

// The voice panel's pictures: colour and mask, 800x600, bottom-up.
extern PictureBuffer OptionsOverlay;
extern PictureBuffer OptionsOverlayMask;

inline OptionsControl& OptionsHoverRecord() { return OptionsControls[OptionsRowHover]; }
inline int32_t& VoicePanelSelection() { return OptionsControls[OptionsRowVoiceParts].value; }
inline bool IsDefined(const OptionsControl& row) { return row.kind != 0; }

// The piece of the screen a definition rectangle keeps.
void ClipToScreen(OptionsControl& row);

// The kit of the screen's settings changes, also used by the click and the
// hover: the voice-channel level a sample plays at, the music's level
// applied when a track plays (and the screen did not come from a movie).
void ApplyMusicLevel();
void PlayVoiceSample(int c);
void PlayEffectSample();
// Whether the message on display when the screen opened has voice c.
bool ShownMessageHasVoice(int c);

// Colour slider `row` (250-253) and its user WindowColor component at
// `value`, held to 0-255.
void SetColourSlider(int row, int value);
// The sliders' values from the user WindowColor again.
void ReadColourSliders();

// The window-mode switches; both under RenderLock.
void EnterWindowedMode();
void EnterFullScreenMode();

}  // namespace tsumugi
