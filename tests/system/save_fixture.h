// A game for the save files: the screen buffers of an 800x600 (or 640x480)
// screen, a story archive whose script 300 holds a message and a choice,
// small background and sprite archives, and a sample of every saved field
// (kit::SaveFields) that can be put into the live records and looked for
// there after a load.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/archive.h"
#include "kit/picture.h"
#include "kit/save.h"
#include "kit/script_archive.h"
#include "kit/scripted_glyphs.h"
#include "platform/files.h"
#include "screen/buffers.h"
#include "screen/chara_mode.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "script/scenario_archive.h"
#include "state/animations.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "support/save_fingerprint.h"
#include "support/temp_game_folder.h"
#include "system/save_files.h"

namespace tsumugi::test {

// Gives the save tests a game state without a running engine. UseScreen sets up the screen,
// glyphs, pictures and scripts; Sample then makes a set of field values for one scene. A round
// trip puts them into the global records with Live, saves, overwrites the records with Scramble,
// loads and compares, so a value merely left over cannot pass for a loaded one. Live needs the
// story installed, because it turns the saved jump offset into an archive position.
inline constexpr int kSaveScript = 300;
// Commands 1-6 of story script 300.
inline const std::string kSaveScriptText =
    "%SetFlag(60);%SetFlag(61);%SetNameWindow(7,0);%SetMessage(255,255,255,0,0,\"こんにちは\");"
    "%MoveAll(1,0);%SetSelect(\"はい\",\"いいえ\",\"たぶん\");#%SetFlag(50);#%SetFlag(51);#"
    "%SetFlag(52);";

// The scene decides the game mode, the command counter and the voice in Sample. Text has voice 21
// attached, Choice has voice 33 not attached, and Hidden has none.
enum class SaveScene { Text, Choice, Hidden };

class SaveFileTest : public HeadlessTest {
 protected:
  explicit SaveFileTest(bool wide = true) { UseScreen(wide); }
  ~SaveFileTest() override { FreeTextFont(); }

  // The size comes first because WritePictures makes pictures as large as the screen. The call
  // replaces the buffers, glyphs, pictures and scripts together, so a test may use it again to
  // change the size.
  void UseScreen(bool wide) {
    ScreenWidth = wide ? 800 : 640;
    ScreenHeight = wide ? 600 : 480;
    AllocateScreenBuffers();
    SetTextLayoutMetrics(wide);
    // The glyph cell follows the screen: 24 pixels at 800x600, 20 at 640x480. Scripted glyphs keep
    // the text independent of the installed fonts.
    const int side = wide ? 24 : 20;
    UseTextGlyphSource(
        std::make_unique<kit::ScriptedGlyphSource>(side, kit::BlockGlyph(side, side, side, 16)));
    // A global, so a quit left by an earlier test would otherwise carry over.
    QuitFlag = 0;
    EXPECT_TRUE(MakeGameDirectory("data"));
    WritePictures();
    InstallStory();
  }

  // Story scripts 0-299 end the game; 300 is the sample script.
  static void InstallStory() {
    // 300 copies fill the indexes 0-299, which makes the script pushed next number 300, the last
    // of the archive.
    std::vector<std::string> scripts(kSaveScript, "%Game_END(0);");
    scripts.push_back(kSaveScriptText);
    ASSERT_TRUE(InstallScriptArchive(true, kit::BuildScriptArchiveUtf8(scripts)));
    ASSERT_TRUE(InstallScriptArchive(false, kit::BuildScriptArchiveUtf8({"%Game_END(0);"})));
  }
  // The position of script n in the text of the story archive; n must be one of the installed
  // scripts, 0-300.
  static size_t StoryScriptStart(int n) { return StoryArchive.scriptStarts[static_cast<size_t>(n)]; }

  // Backgrounds 0-4 (picture n a plain colour 10n) and sprites 0-3.
  void WritePictures() {
    // The first colour value tells which picture was loaded: background 3 has 30, sprite 2 has
    // 102.
    std::vector<kit::Bytes> backgrounds;
    for (int n = 0; n < 5; ++n)
      backgrounds.push_back(kit::EncodeRle24(kit::Picture(
          ScreenWidth, ScreenHeight, {static_cast<uint8_t>(10 * n), 1, 2})));
    ASSERT_TRUE(kit::WriteFile(folder.File("Data00.pkd"),
                               kit::BuildArchive(backgrounds, kit::OffsetBase::AfterIndex)));
    std::vector<kit::Bytes> sprites;
    for (int n = 0; n < 4; ++n)
      sprites.push_back(kit::EncodeRle32(kit::Picture(
          ScreenWidth, ScreenHeight, {static_cast<uint8_t>(100 + n), 3, 4}, 200)));
    // Offsets count from the start of the file here, but from the end of the index in the
    // background archive.
    ASSERT_TRUE(kit::WriteFile(folder.File("data01.pkd"),
                               kit::BuildArchive(sprites, kit::OffsetBase::FileStart)));
  }

  // The order is that of the ten numbers in a layer record. The value extra fills the three places
  // without a parameter with consecutive numbers, so 7 gives 7, 8 and 9 and a swap between them
  // shows.
  static kit::SaveLayer Layer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image,
                              int32_t state, int32_t extra = 0) {
    return {x, y, extra, extra + 1, w, h, 255, image, state, extra + 2};
  }

  // Every field with a value of its own, for a game standing in `scene` at
  // the command the scene waits on.
  static kit::SaveFields Sample(SaveScene scene) {
    kit::SaveFields f;
    f.gameMode = scene == SaveScene::Text     ? ModeText
                 : scene == SaveScene::Choice ? ModeChoice3
                                              : ModeWindowHidden;
    for (int i = 0; i < 100; ++i) {
      f.flags[i] = i % 3 == 0 ? 1 : 0;
      // Wraps at 256: counter 7 is 7 x 37 + 11 = 270, stored as 14.
      f.counters[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    f.scriptByte = kSaveScript & 0xff;
    // Command 5 is the %MoveAll after the message and command 6 the %SetSelect, counting from 1 in
    // kSaveScriptText.
    f.commandCounter = scene == SaveScene::Choice ? 6 : 5;
    const std::string title = kit::ToCp932("第一章　はじまりの朝（長い題名のテスト用）");
    // The title is 21 double-byte characters, 42 bytes, so it fits with its terminator; a longer
    // one would be cut at 47. The 30-byte prefix below holds the first 15 characters.
    f.title = kit::SaveText<48>(title.substr(0, 47));
    std::memcpy(f.titlePrefix.data(), f.title.data(), 30);
    f.backgroundPicture = 3;
    f.secondBackgroundPicture = 1;
    f.messageWindow = Layer(0, 0, 55, 166, 0, 1, 7);
    f.characterA = Layer(10, 20, 200, 300, 0, 1, 3);
    // Placed against the right edge, at x 400 on the wide screen and 240 on the narrow one, so the
    // screen size must be set before the sample is made.
    f.characterB = Layer(ScreenWidth - 400, 0, 400, ScreenHeight, 2, 1, 4);
    f.modePanel = Layer(100, 200, 64, 32, 12, 0, 230);
    for (int k = 0; k < 8; ++k) {
      f.buttonPictures[k] = 5 + k;
      f.buttonFlags[k] = static_cast<uint8_t>(k % 2);
    }
    for (size_t i = 0; i < f.animeSlots.size(); ++i)
      f.animeSlots[i] = static_cast<uint8_t>(i * 7 + 3);
    // One loop fills both arrays, so menuObjects must be at least as long as menuSlots.
    for (size_t i = 0; i < f.menuSlots.size(); ++i) {
      f.menuSlots[i] = static_cast<int32_t>(3 * i + 1);
      f.menuObjects[i] = static_cast<int32_t>(1000 + i);
    }
    f.speaker = 7;
    f.menuEntry = 9;
    f.messageIndex = 300;
    f.voice = scene == SaveScene::Text ? 21 : scene == SaveScene::Choice ? 33 : 0;
    f.voiceAttached = scene == SaveScene::Text ? 1 : 0;
    // Image and state of layer 16 packed into one number: 10 x 2 + 1 = 21. Live takes them apart
    // with / 2 and % 2.
    f.windowState = 10 * 2 + 1;
    f.scriptNumber = kSaveScript;
    f.tempMovieActive = 1;
    // Element 8 is the jump back as an offset into the script, here 6; element 9 is the return
    // frame.
    f.tempMovie = {kSaveScript, 2, 3, 4, 5, 6, 7, 8, 6, 9};
    const char movie[] = "movie.dat";
    // sizeof counts the terminating zero, so ten bytes go to 48-57.
    std::memcpy(f.jpegBackground.data() + 48, movie, sizeof movie);
    f.jpegBackground[96] = 4;
    for (int i = 0; i < 12; ++i) f.layerAnimationCounters[i] = i + 1;
    // Element 10 is the interval, 40 + 10 = 50.
    for (int i = 0; i < 14; ++i) f.randomSe[i] = 40 + i;
    f.randomSe[11] = 0;  // count
    f.randomSe[13] = 0;  // active
    f.objectPart = Layer(50, 60, 16, 8, 0, 0, 5);
    f.windowGeometry = Layer(0, ScreenHeight - 200, ScreenWidth, 200, 0, 0, 6);
    f.messageText = Layer(55, 88, 12345, 5, 0, 1, 0);
    f.messageText[4] = 12345;  // the reveal start time in the width field
    f.messageText[5] = 5;      // characters
    f.freeParts = Layer(1, 2, 16, 8, 0, 0, 3);
    for (int i = 0; i < 12; ++i) f.rollAnime[i] = 500 + i;
    for (int k = 0; k < 6; ++k) f.charaMode[k] = Layer(k, 2 * k, 8, 16, 0, 0, k);
    for (int i = 0; i < 12; ++i) f.blinkCounters[i] = i + 1;
    // Signed bytes that wrap: entry 46 would be 130 and becomes -126, so negative values are
    // covered too.
    for (int i = 0; i < 192; ++i) f.blinkTables[i] = static_cast<int8_t>(i * 5 - 100);
    // The first, a middle and the last index of a 64-entry table.
    f.blinkPositions = {0, 31, 63};
    f.fontSet = 1;
    f.fontX = 70;
    f.fontY = 400;
    return f;
  }

  // Copies the 40 bytes as they lie in memory, so LayerRecord must stay ten 32-bit fields in the
  // order Layer uses; Get is the reverse.
  static void Put(LayerRecord& r, const kit::SaveLayer& v) { std::memcpy(&r, v.data(), 40); }
  static kit::SaveLayer Get(const LayerRecord& r) {
    kit::SaveLayer v;
    std::memcpy(v.data(), &r, 40);
    return v;
  }

  // The live records as the game would hold them when a save gives `f`.
  static void Live(const kit::SaveFields& f) {
    GameMode = f.gameMode;
    std::memcpy(GameFlags, f.flags.data(), 100);
    std::memcpy(GameCounters, f.counters.data(), 100);
    CurrentScriptNumber = f.scriptNumber;
    CommandCounter = f.commandCounter;
    // Cleared in full first, because the copy covers no more than 48 bytes and an older title
    // could remain behind it.
    std::memset(ScriptTitle, 0, sizeof ScriptTitle);
    std::memcpy(ScriptTitle, f.title.data(), 48);
    LayerTable[LayerBackground].imageId = f.backgroundPicture;
    LayerTable[LayerSecondBackground].imageId = f.secondBackgroundPicture;
    Put(LayerTable[LayerMessageWindow], f.messageWindow);
    Put(LayerTable[LayerCharacterA], f.characterA);
    Put(LayerTable[LayerCharacterB], f.characterB);
    Put(LayerTable[LayerModePanel], f.modePanel);
    for (int k = 0; k < 8; ++k) ScriptButtonTable[k] = {f.buttonPictures[k], f.buttonFlags[k], {}};
    // The sizes of the live tables set the length of these copies, so the sample arrays must be at
    // least as long.
    std::memcpy(AnimeSlot, f.animeSlots.data(), sizeof AnimeSlot);
    std::memcpy(MenuSlot, f.menuSlots.data(), sizeof MenuSlot);
    std::memcpy(MenuObject, f.menuObjects.data(), sizeof MenuObject);
    CurrentBgmTrack = f.bgmTrack;
    // These two layers carry numbers in imageId: the speaker in the name window, the menu entry in
    // the anime sheet.
    LayerTable[LayerNameWindow].imageId = f.speaker;
    LayerTable[LayerAnimeSheet].imageId = f.menuEntry;
    MessageIndex = f.messageIndex;
    const bool choice = f.gameMode >= ModeChoice2 && f.gameMode <= ModeChoice4;
    // With a choice on screen the saved voice belongs to history record 1; in the other modes it
    // is record 0.
    MessageHistory.records[choice ? 1 : 0].voice = f.voice;
    LayerTable[16].imageId = f.windowState / 2;
    LayerTable[16].state = f.windowState % 2;

    TempMovieState.active = f.tempMovieActive;
    const auto& m = f.tempMovie;
    TempMovieState.scriptIndex = m[0];
    TempMovieState.line = m[1];
    TempMovieState.waitCounter = m[2];
    TempMovieState.waitLength = m[3];
    TempMovieState.loopLimit = m[4];
    TempMovieState.loopCounter = m[5];
    TempMovieState.frameInLoop = m[6];
    TempMovieState.framesPerLoop = m[7];
    // The live position counts from the start of the story archive (archive 1), so the start of
    // the script is added to the saved offset.
    TempMovieState.jumpBack = {1, StoryScriptStart(f.scriptNumber) + static_cast<size_t>(m[8])};
    TempMovieState.returnFrame = m[9];
    std::memcpy(JpegBackgroundState, f.jpegBackground.data(), 100);
    for (int n = 0; n < 3; ++n) {
      LayerAnimation[n].tickCounter = f.layerAnimationCounters[4 * n];
      LayerAnimation[n].endCount = f.layerAnimationCounters[4 * n + 1];
      LayerAnimation[n].ticksPerFrame = f.layerAnimationCounters[4 * n + 2];
      LayerAnimation[n].spare = f.layerAnimationCounters[4 * n + 3];
    }
    std::memcpy(&RandomSeState, f.randomSe.data(), sizeof RandomSeState);
    Put(LayerTable[LayerObjectPart], f.objectPart);
    Put(AuxLayerTable[AuxWindowGeometry], f.windowGeometry);
    Put(LayerTable[LayerMessageText], f.messageText);
    Put(AuxLayerTable[AuxFreeParts], f.freeParts);
    // Twelve numbers of 4 bytes, laid over the table from entry 16 on.
    std::memcpy(&WindowLayoutTable[16], f.rollAnime.data(), 48);
    for (int k = 0; k < 6; ++k) Put(LayerTable[LayerCharaMode + k], f.charaMode[k]);
    for (int i = 0; i < 3; ++i) {
      // The sample groups the twelve counters by kind, not by record: record 2 takes elements 2,
      // 5, 8 and 11, which are 3, 6, 9 and 12.
      BlinkState[i].tickCounter = f.blinkCounters[i];
      BlinkState[i].frameCounter = f.blinkCounters[3 + i];
      BlinkState[i].waitCounter = f.blinkCounters[6 + i];
      BlinkState[i].phase = f.blinkCounters[9 + i];
      std::memcpy(BlinkState[i].intervals, f.blinkTables.data() + 64 * i, 64);
      BlinkState[i].position = f.blinkPositions[i];
    }
    FontPosition = {f.fontSet, f.fontX, f.fontY};
  }

  // Something else in every record a load restores.
  static void Scramble() {
    GameMode = 44;
    SavedGameMode = 45;
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(GameCounters, 0xee, sizeof GameCounters);
    CurrentScriptNumber = 1;
    CommandCounter = 77;
    std::memset(ScriptTitle, 'x', sizeof ScriptTitle);
    // Filled with 9, and the auxiliary layers with 8, so a record that was not restored can be
    // told by its numbers.
    for (LayerRecord& r : LayerTable) r = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    for (LayerRecord& r : AuxLayerTable) r = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    std::memset(ScriptButtonTable, 0x5a, sizeof ScriptButtonTable);
    std::memset(AnimeSlot, 0x5b, sizeof AnimeSlot);
    std::memset(MenuSlot, 0x5c, sizeof MenuSlot);
    std::memset(MenuObject, 0x5d, sizeof MenuObject);
    CurrentBgmTrack = 0;
    MessageIndex = 5;
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    TempMovieState = {};
    std::memset(JpegBackgroundState, 0x11, sizeof JpegBackgroundState);
    for (LayerAnimationRecord& a : LayerAnimation) a.tickCounter = a.endCount = a.spare = 99;
    std::memset(&RandomSeState, 0x22, sizeof RandomSeState);
    std::memset(WindowLayoutTable, 0x33, sizeof WindowLayoutTable);
    for (BlinkStateRecord& b : BlinkState) b = {};
    FontPosition = {};
    // Leaves the system archive selected, so a load has to switch back to the story archive before
    // Rest can give story text.
    SelectScriptArchive(0);
  }

  static std::vector<uint8_t> Fingerprint() { return SaveFingerprint(); }

  // The text from ScriptPointer to the end of the current archive.
  static std::string Rest() {
    // ScriptPointer counts from the start of the whole archive. At or past the end the result is
    // empty, which keeps the iterators in range.
    const auto text = ScriptArchiveBase();
    if (ScriptPointer >= text.size()) return {};
    return std::string(text.begin() + static_cast<std::ptrdiff_t>(ScriptPointer), text.end());
  }
  // Expected text is converted to code page 932 so that it can be compared with the bytes Rest
  // returns.
  static std::string Script(const std::string& utf8) { return kit::ToCp932(utf8); }
};

}  // namespace tsumugi::test
