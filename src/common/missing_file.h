// The one report of a data file that cannot be opened: QuitFlag is set, a box
// "エラーコード[0x........]" with the caption "ファイルが存在しません。" is shown, and the
// reader returns failure; the loop then ends and the program shuts down in
// order.
#pragma once

#include <cstdint>

namespace tsumugi {

enum MissingFileCode : uint32_t {
  MissingPictureArchive = 0x18568700,      // Data00.pkd, Data07.pkd
  MissingSpriteArchive = 0x18569501,       // data01.pkd, data05.pkd as sprites, data08.pkd
  MissingRawFrameArchive = 0x18947805,     // data05.pkd as raw frames
  MissingNamePlateArchive = 0x28569509,    // the name-plate archive
  MissingScriptArchive = 0x18579502,       // data02.pkd / data03.pkd listed with a size
  MissingScriptArchiveEmpty = 0x08579502,  // data02.pkd / data03.pkd listed with size 0
  MissingDefinitionArchive = 0x17854606,   // data06.pkd
  MissingBgmArchive = 0x18576503,          // data05.pkd as music
  MissingSeArchive = 0x18546504,           // data04.pkd
  MissingVoiceArchiveA = 0x18525410,       // Snd\data00.pkd
  MissingVoiceArchiveB = 0x18505420,       // Snd\data01.pkd
  MissingVoiceArchiveC = 0x18512230,       // Snd\data02.pkd and every snd\data%.2d.pkd
};

// Sets QuitFlag and shows the box (over the main window when it exists);
// always returns false so that readers can `return MissingFileError(code);`.
bool MissingFileError(uint32_t code);

// The same report from a reader whose caller holds RenderLock: QuitFlag is
// set at once, the box waits for ShowDeferredMissingFileErrors on the main
// thread. A code already waiting is not queued again, so a burst of loads
// from one archive shows one box. Always returns false.
bool DeferMissingFileError(uint32_t code);
// MissingFileError when `deferred` is false, else DeferMissingFileError.
bool ReportMissingFile(uint32_t code, bool deferred);
// Shows the waiting boxes, oldest first (main thread, RenderLock not held).
void ShowDeferredMissingFileErrors();

}  // namespace tsumugi
