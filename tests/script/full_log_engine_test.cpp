// The full-screen backlog on the running engine: which modes open it, the
// four-entry ring as the arrows scroll, where it stops, the voice icons, the
// right click back to the mode it came from, and its frame.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/render_lock.h"
#include "kit/sound.h"
#include "platform/mixer.h"
#include "script/full_log.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// The two points lie inside the scroll arrows. Record 1 is the newest message and higher numbers
// are older, so a click on the older arrow raises bottomRecord by one and a click on the newer
// arrow lowers it.
constexpr int kOlderX = 760, kOlderY = 40;
constexpr int kNewerX = 760, kNewerY = 540;
// The voice icon of the entry k places above the bottom one.
constexpr int kIconX = 720;
// Neighbouring entries are 146 pixels apart and k counts upwards, so k = 0, 1, 2, 3 give y = 460,
// 314, 168, 22.
int IconY(int k) { return 460 - 146 * k; }

constexpr kit::Bgr kSheetMark{10, 200, 30};

// StartGame has to come before FillHistory: the story it runs shows a message of its own, and
// FillHistory then replaces every record from 1 on with known contents. Tests change GameMode and
// ClickWaitCount directly to reach screens the short story never shows.
class FullLogTest : public EngineHarness {
 protected:
  // A story that sets the backlog up on sprite 1 and waits at a message.
  void StartGame(bool wide = true,
                 const std::string& story =
                     "%SetFullLogMode(1);%SetMessage(255,255,255,0,0,\"う\");%MoveAll(1);") {
    game.title = kit::UniqueTitle("full-log");
    game.wide = wide;
    game.systemScripts = {"%LoadAdvScript(0);"};
    game.storyScripts = {story};
    kit::Picture sheet(800, 600, {}, 0);
    kit::FillRect(sheet, 96, 96, 16, 16, kSheetMark);
    // Sprite 1 is the sheet that %SetFullLogMode(1) names. Sprite 2 is one flat colour, used when
    // the last test sets the backlog up a second time.
    game.sprites = {kit::Picture(8, 8), sheet, kit::Picture(800, 600, {1, 2, 3})};
    // Voice characters 0 and 1, voices 0-15.
    std::vector<kit::OggSound> voices;
    // FillHistory gives even records voice 10 + r % 6, which is 10, 12 or 14, so sixteen entries
    // cover every index it can produce.
    for (int v = 0; v < 16; ++v)
      voices.push_back(kit::MakeOggSound(kit::SineTone(440.0, 0.2, kMixRate / 50, 1), 1));
    for (const char* path : {"snd/data00.pkd", "snd/data01.pkd"})
      ASSERT_TRUE(kit::WriteFile(folder.File(path), kit::BuildOggSoundArchive(voices)));
    // A replay starts music entry 0 when no track is current.
    const std::vector<kit::OggSound> music = {
        kit::MakeOggSound(kit::SineTone(100.0, 0.1, kMixRate / 50, 2), 2)};
    ASSERT_TRUE(kit::WriteFile(folder.File("data05.pkd"), kit::BuildOggSoundArchive(music)));
    ASSERT_TRUE(Start().running);
    UserSettings.FontRank = 0;  // the whole text at once
    // The limit of 100 turns makes a story that never reaches its wait fail at the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 100 && !(ClickWaitCount > 0 && ScriptRunning == 0); ++i) Turns(1);
    ASSERT_EQ(ClickWaitCount, 1);
    GameMode = ModeText;  // the story sets no mode of its own
    platform.AdvanceMs(100);  // past the click guard
  }
  // Records 1..n hold text; record r's speaker is r; the even ones have a
  // voice (character 0 for multiples of 4, else 1), the odd ones none.
  static void FillHistory(int n) {
    // Record 0 is left alone, since the backlog starts at record 1. For example, record 2 gets
    // voice 12 of character 1, record 4 gets voice 14 of character 0, and record 3 gets voice 0,
    // which means no voice.
    for (int r = 1; r < kHistoryRecords; ++r) {
      MessageRecord& record = MessageHistory.records[r];
      // Clearing comes before the skip, so records above n end up empty even when an earlier call
      // had filled them.
      std::memset(&record, 0, sizeof record);
      if (r > n) continue;
      std::strcpy(record.text, "\x82\xa0");  // あ
      record.speaker = r;
      record.voice = r % 2 == 0 ? 10 + r % 6 : 0;
      record.voiceCharacter = r % 4 == 0 ? 0 : 1;
      record.colour[0] = 200;
    }
  }
  // ringStart is the slot of the bottom entry and k counts upwards from it, wrapping round the
  // four slots: with ringStart 2 and k = 3 the slot is 5 % 4 = 1.
  static int32_t SpeakerAbove(int k) {
    return FullLogState.entries[(FullLogState.ringStart + k) % kFullLogEntries].speaker;
  }
};

TEST_F(FullLogTest, NotSetUpItOpensNothing) {
  StartGame(true, "%MoveAll(1);");
  FillHistory(3);
  EXPECT_FALSE(IsFullLogMode());
  // The result is true although nothing opens, so callers cannot take it as a sign that the mode
  // changed.
  EXPECT_TRUE(OpenFullLog());
  EXPECT_EQ(GameMode, ModeText);
}

// result is what OpenFullLog returns and opens is whether the mode changes. The two differ for a
// text that is still being revealed, where the call returns true but the mode stays.
struct OpenCase {
  const char* name;
  int32_t mode;
  int32_t clickWait;
  bool result;
  bool opens;
};

TEST_F(FullLogTest, OpensOnlyFromTheWaitingScreens) {
  StartGame();
  FillHistory(3);
  const OpenCase cases[] = {
      {"a waiting text", ModeText, 1, true, true},
      {"a text still revealed", ModeText, 0, true, false},
      {"a waiting free text", ModeTextFree, 2, true, true},
      {"a free text still revealed", ModeTextFree, 0, true, false},
      {"the history view", ModeHistoryView, 0, true, true},
      {"a two-option choice", ModeChoice2, 0, true, true},
      {"a three-option choice", ModeChoice3, 0, true, true},
      {"the choice window", ModeChoiceWindow, 0, true, true},
      {"the custom choice", ModeCustomSelect, 0, true, true},
      {"a four-option choice", ModeChoice4, 0, false, false},
      {"a panel", ModeButtonPanel, 1, false, false},
      {"a menu", ModeMenu, 0, false, false},
      {"the backlog itself", ModeFullLog, 0, false, false},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    ClickWaitCount = c.clickWait;
    // No mode is -1, so a case that must not open shows that savedMode was left untouched rather
    // than still holding the mode of the case before.
    FullLogState.savedMode = -1;
    EXPECT_EQ(OpenFullLog(), c.result);
    EXPECT_EQ(GameMode, c.opens ? ModeFullLog : c.mode);
    EXPECT_EQ(FullLogState.savedMode, c.opens ? c.mode : -1);
  }
}

TEST_F(FullLogTest, TheWheelOpensAndScrollsAndTheRightClickGoesBack) {
  StartGame();
  FillHistory(6);
  Wheel(120);
  ASSERT_EQ(GameMode, ModeFullLog);
  EXPECT_EQ(FullLogState.bottomRecord, 1);
  for (int k = 0; k < kFullLogEntries; ++k) EXPECT_EQ(SpeakerAbove(k), 1 + k);
  // The same wheel movement that opened the backlog scrolls it once it is open. Six records leave
  // room for this step, as bottom record 2 needs records 2 to 5.
  Wheel(120);
  EXPECT_EQ(FullLogState.bottomRecord, 2) << "the wheel is the older arrow";
  Wheel(-120);
  EXPECT_EQ(FullLogState.bottomRecord, 2) << "nothing scrolls newer but the arrow";
  LeftClickAt(kNewerX, kNewerY);
  EXPECT_EQ(FullLogState.bottomRecord, 1);
  RightClickAt(400, 300);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ClickWaitCount, 1) << "the wait goes on";
}

// Each case opens at bottom record 1, clicks the older arrow olderFirst times, then makes the one
// click under test.
struct LimitCase {
  const char* name;
  int records;  // records 1..n hold text
  int olderFirst;
  bool olderArrow;  // else the newer one
  int32_t bottomAfter;
};

// From bottom record 1, 58 older clicks reach 59 and the next one has no effect. With five records
// one click shows 2 to 5, and another would need the empty record 6, so the view stays at 2. With
// two records even the first click is refused.
TEST_F(FullLogTest, TheArrowsStopAtTheEnds) {
  StartGame();
  const LimitCase cases[] = {
      {"older at record 59", 64, 58, true, 59},
      {"older below 59", 64, 57, true, 59},
      {"older at an empty record", 5, 1, true, 2},
      {"older with fewer than four", 2, 0, true, 1},
      {"newer at record 1", 8, 0, false, 1},
      {"newer above 1", 8, 3, false, 3},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    FillHistory(c.records);
    // The case before left the backlog open, and it does not open from its own mode, so the
    // waiting text is put back first.
    GameMode = ModeText;
    ClickWaitCount = 1;
    ASSERT_TRUE(OpenFullLog());
    for (int i = 0; i < c.olderFirst; ++i) ClickFullLog(kOlderX, kOlderY);
    ClickFullLog(c.olderArrow ? kOlderX : kNewerX, c.olderArrow ? kOlderY : kNewerY);
    EXPECT_EQ(FullLogState.bottomRecord, c.bottomAfter);
    for (int k = 0; k < kFullLogEntries; ++k) {
      const int32_t record = c.bottomAfter + k;
      // A place above the last filled record must show speaker 0: with two records, places 2 and 3
      // are empty.
      EXPECT_EQ(SpeakerAbove(k), record <= c.records ? record : 0) << k;
    }
  }
}

TEST_F(FullLogTest, TheRingAfterOlderOlderNewer) {
  StartGame();
  FillHistory(10);
  ASSERT_TRUE(OpenFullLog());
  struct Step {
    bool older;
    int32_t bottom;
    int32_t ringStart;
  };
  // Record r sits in slot (r - 1) % 4 throughout. The first older click moves ringStart from 0 to
  // 1 and puts record 5 into slot 0, where record 1 was; the newer click at the end has to bring
  // record 2 back into slot 1.
  const Step steps[] = {{true, 2, 1}, {true, 3, 2}, {false, 2, 1}};
  for (const Step& s : steps) {
    ClickFullLog(s.older ? kOlderX : kNewerX, s.older ? kOlderY : kNewerY);
    EXPECT_EQ(FullLogState.bottomRecord, s.bottom);
    EXPECT_EQ(FullLogState.ringStart, s.ringStart);
    for (int k = 0; k < kFullLogEntries; ++k) {
      const FullLogEntry& entry = FullLogState.entries[(s.ringStart + k) % kFullLogEntries];
      const MessageRecord& record = MessageHistory.records[s.bottom + k];
      EXPECT_EQ(entry.speaker, record.speaker) << k;
      EXPECT_EQ(entry.voice, record.voice) << k;
      EXPECT_EQ(entry.voiceCharacter, record.voiceCharacter) << k;
      EXPECT_EQ(entry.glyphCount, 1) << k;
      EXPECT_EQ(entry.colourSheet[0], 200) << k;
    }
  }
}

TEST_F(FullLogTest, AVoiceIconReplaysItsEntrysVoice) {
  StartGame();
  FillHistory(10);
  UserSettings.VoiceOn[0] = UserSettings.VoiceOn[1] = 1;
  Wheel(120);
  ASSERT_EQ(GameMode, ModeFullLog);
  Wheel(120);  // records 2-5: voices on 2 and 4
  ASSERT_EQ(FullLogState.bottomRecord, 2);
  for (int k = 0; k < kFullLogEntries; ++k) {
    SCOPED_TRACE(k);
    const MessageRecord& record = MessageHistory.records[2 + k];
    // Both values are reset for each icon, so a silent entry cannot pass or fail on what the entry
    // before it played.
    LastVoiceIndex = -1;
    LastVoiceKeyCharacter = -1;
    // Through the events, as a player clicks: each click where the pointer
    // was moved last, not where the click before it was.
    LeftClickAt(kIconX, IconY(k));
    EXPECT_EQ(LastVoiceIndex, record.voice != 0 ? record.voice : -1);
    EXPECT_EQ(LastVoiceKeyCharacter, record.voice != 0 ? record.voiceCharacter : -1);
    EXPECT_EQ(FullLogState.bottomRecord, 2);
  }
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(GameMode, ModeFullLog);
}

TEST_F(FullLogTest, TheRightClickReturnsToExactlyTheSavedMode) {
  StartGame();
  FillHistory(4);
  for (int32_t mode : {ModeText, ModeHistoryView, ModeChoice2, ModeChoiceWindow, ModeCustomSelect}) {
    SCOPED_TRACE(mode);
    GameMode = mode;
    // ModeText opens the backlog only while a click is awaited, so the count is set for every mode
    // in the list.
    ClickWaitCount = 1;
    ASSERT_TRUE(OpenFullLog());
    ASSERT_EQ(GameMode, ModeFullLog);
    RightClickAt(100, 100);
    EXPECT_EQ(GameMode, mode);
  }
}

// One masked blend at alpha 255 with a full mask.
uint8_t Over(uint8_t d, uint8_t s) {
  // Rounds down for both signs, so brightening falls one short and darkening lands exactly: from 0
  // to 200 gives 51000 / 256 = 199, while from 200 to 100 gives 100.
  const auto step = [](int from, int to) {
    const int product = (to - from) * 255;
    return from + (product >= 0 ? product / 256 : -((-product + 255) / 256));
  };
  // The blend runs twice, the second time towards the result of the first. Over(0, 200) is
  // therefore 198, and Over(200, 100) is 100.
  return static_cast<uint8_t>(step(d, step(d, s)));
}

// y counts from the top of the screen but the buffer stores its bottom row first, three bytes per
// pixel in blue, green, red order.
kit::Bgr FramePixel(int x, int y) {
  const size_t at = (static_cast<size_t>(ScreenHeight - 1 - y) * ScreenWidth + x) * 3;
  return {FrameBuffer[at], FrameBuffer[at + 1], FrameBuffer[at + 2]};
}
kit::Bgr SnapshotPixel(int x, int y) {
  const size_t at = (static_cast<size_t>(ScreenHeight - 1 - y) * ScreenWidth + x) * 3;
  const std::vector<uint8_t>& s = FullLogState.snapshot;
  return {s[at], s[at + 1], s[at + 2]};
}
kit::Bgr OverPixel(kit::Bgr d, kit::Bgr s) { return {Over(d.b, s.b), Over(d.g, s.g), Over(d.r, s.r)}; }

// A rectangle of a screen-sized sheet in one colour, its mask full.
void PaintSheet(std::vector<uint8_t>& sheet, std::vector<uint8_t>& mask, int x, int y, int w, int h,
                kit::Bgr colour) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const size_t at = (static_cast<size_t>(ScreenHeight - 1 - row) * ScreenWidth + col) * 3;
      sheet[at] = colour.b;
      sheet[at + 1] = colour.g;
      sheet[at + 2] = colour.r;
      std::memset(&mask[at], 255, 3);
    }
  }
}

TEST_F(FullLogTest, TheFrameShowsTheSnapshotSheetTextNamesIconsAndHover) {
  StartGame();
  FillHistory(3);  // the top entry stays empty; record 2 alone has a voice
  ASSERT_TRUE(OpenFullLog());
  constexpr kit::Bgr kIcon{40, 50, 60}, kHover{70, 80, 90}, kName{15, 25, 35}, kText{200, 0, 100};
  {
    // The guard covers only this block, so the lock is released before the hover and the drawing
    // below.
    RenderLockGuard lock(RenderLock);
    UserSettings.FontShadow = 0;
    PaintSheet(PartsSheet, PartsSheetMask, 206, 247, 24, 22, kIcon);
    PaintSheet(PartsSheet, PartsSheetMask, 428, 220, 64, 64, kHover);
    // Speaker 2's cell: the second of the first row of names.
    PaintSheet(NameSheet, NameSheetMask, 256, 32, 256, 34, kName);
    WindowLayoutTable[LayoutNamePosition].enabled = 1;
    // The middle entry (record 2): its first glyph cell full, in one colour.
    FullLogEntry& entry = FullLogState.entries[1];
    for (int row = 0; row < TextSheetCell; ++row) {
      for (int col = 0; col < TextSheetCell; ++col) {
        const size_t at = (static_cast<size_t>(row) * kTextSheetWidth + col) * 3;
        std::memset(&entry.glyphSheet[at], 255, 3);
        entry.colourSheet[at] = kText.b;
        entry.colourSheet[at + 1] = kText.g;
        entry.colourSheet[at + 2] = kText.r;
      }
    }
  }
  HoverFullLog(kOlderX, kOlderY);
  Render();
  struct Expect {
    const char* name;
    int x, y;
    bool changed;
    kit::Bgr colour;
  };
  // The bottom entry's text ends at y = 508 and record 2 is one entry higher, so its glyph rows
  // end just above 508 - 146 = 362, the row that must show plain snapshot again.
  const int textTop = 508 - TextGlyphRows - 146;
  const Expect points[] = {
      {"the sheet", 100, 100, true, kSheetMark},
      {"outside the sheet", 300, 20, false, {}},
      {"record 2's voice icon", 715, 452 - 146 + 5, true, kIcon},
      {"no icon for record 1", 715, 452 + 5, false, {}},
      {"record 2's name", 5, 442 - 146 + 5, true, kName},
      {"record 2's first glyph", 12, textTop + 2, true, kText},
      {"left of the glyph", 9, textTop + 2, false, {}},
      {"below the glyph rows", 12, textTop + TextGlyphRows, false, {}},
      {"the hovered older arrow", 740, 25, true, kHover},
  };
  for (const Expect& p : points) {
    SCOPED_TRACE(p.name);
    // Expected colours are worked out from the snapshot beneath each point, so the test does not
    // depend on what the game was showing when the backlog opened.
    const kit::Bgr snap = SnapshotPixel(p.x, p.y);
    EXPECT_EQ(FramePixel(p.x, p.y), p.changed ? OverPixel(snap, p.colour) : snap);
  }
  HoverFullLog(400, 300);
  EXPECT_EQ(FullLogState.hover.state, 0);
  HoverFullLog(kIconX, IconY(1));
  EXPECT_EQ(FullLogState.hover.state, LayerStateShown);
  EXPECT_EQ(FullLogState.hover.y, 451 - 146);
  HoverFullLog(kIconX, IconY(0));
  EXPECT_EQ(FullLogState.hover.state, 0) << "record 1 has no voice";
}

TEST_F(FullLogTest, ANarrowScreenAndHugeSpeakersStayInsideTheBuffers) {
  StartGame(false);
  FillHistory(4);
  const int32_t speakers[] = {1000000, INT32_MAX, INT32_MIN, -7};
  for (int r = 1; r <= 4; ++r) {
    MessageRecord& record = MessageHistory.records[r];
    record.speaker = speakers[r - 1];
    std::memset(record.text, 0, sizeof record.text);
    // The bound keeps the last byte of the text zero, so the record is as long as two-byte
    // characters allow and still terminated.
    for (int i = 0; i + 2 < kMessageTextBytes; i += 2) std::memcpy(record.text + i, "\x82\xa0", 2);
  }
  ASSERT_TRUE(OpenFullLog());
  HoverFullLog(kNewerX, kNewerY);
  Render();
  EXPECT_EQ(FramePixel(300, 20), SnapshotPixel(300, 20));
  EXPECT_GT(FullLogState.entries[0].glyphCount, 26);
  // A second set-up keeps the buffers and takes the new sheet.
  const uint8_t* before = FullLogState.sheetPicture.data();
  EXPECT_TRUE(InitFullLog(2));
  EXPECT_EQ(FullLogState.sheetPicture.data(), before);
  EXPECT_EQ(FullLogState.sheetPicture[0], 1);
  EXPECT_EQ(FullLogState.sheetMask[0], 255);
}

}  // namespace
}  // namespace tsumugi::test
