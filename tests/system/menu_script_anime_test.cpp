// The animation keywords: frame lists of the animation slots and layer
// animations by channel, roll and select animations in the storage they
// share with the window layout, the linked number displays and the title
// animations.
#include <gtest/gtest.h>

#include <vector>

#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

// The second argument of RunText is the channel, and channel 2 writes to AnimeSlot[2]. The last
// argument of each keyword picks the frame: 31 is accepted, and 32 is passed over without failing
// the script.
TEST_F(MenuScriptTest, FrameKeywordsFillTheChannelsAnimationSlot) {
  // SetFrame gives the source 1,2, the size 3 by 4 and the position 5,6. Its seventh argument, 7,
  // appears in no field checked: the delay of 50 and picture 40 come from the SetFile that
  // follows.
  EXPECT_TRUE(RunText("%SetFrame(1,2,3,4,5,6,7,31);%SetFile(40,50,31);%SetFile(8,9,0);"
                      "%SetFrame(1,2,3,4,5,6,7,32);%SetFile(1,1,32);$",
                      2));
  const AnimeSlotFrame& f = AnimeSlot[2].frames[31];
  EXPECT_EQ(std::vector<int32_t>({f.x, f.y, f.srcX, f.srcY, f.width, f.height, f.delay, f.unused,
                                  f.picture}),
            std::vector<int32_t>({5, 6, 1, 2, 3, 4, 50, 0, 40}));
  // SetFile works on a frame that no SetFrame has touched: SetFile(8,9,0) alone gives picture 8
  // and delay 9.
  EXPECT_EQ(AnimeSlot[2].frames[0].delay, 9);
  EXPECT_EQ(AnimeSlot[2].frames[0].picture, 8);
  for (int slot : {0, 1, 3, 4}) EXPECT_EQ(AnimeSlot[slot].frames[31].picture, 0) << slot;
  // A channel without a slot writes nowhere.
  EXPECT_TRUE(RunText("%SetFrame(1,2,3,4,5,6,7,0);%SetFile(1,2,0);$", 5));
  // Still 8 from the first run, not the 1 that the script on channel 5 carries.
  EXPECT_EQ(AnimeSlot[2].frames[0].picture, 8);
}

TEST_F(MenuScriptTest, AnimeSetFrameFillsTheChannelsLayerAnimation) {
  // Starts off zero so that the reset by Anime_SetFrame can be seen.
  LayerAnimation[1].tickCounter = 9;
  // Frame 127 is accepted. Frame 128 is passed over, so picture 7 lands nowhere in frame 127 and
  // the script still succeeds.
  EXPECT_TRUE(RunText("%Anime_SetFrame(1502,127,4,10,20,30,40,50,60);"
                      "%Anime_SetFrame(7,128,4,1,1,1,1,1,1);$",
                      1));
  EXPECT_EQ(LayerAnimation[1].tickCounter, 0);
  EXPECT_EQ(LayerAnimation[1].ticksPerFrame, 4);
  const LayerAnimationFrame& f = LayerAnimation[1].frames[127];
  EXPECT_EQ(std::vector<int32_t>({f.picture, f.x, f.y, f.srcX, f.srcY, f.width, f.height}),
            std::vector<int32_t>({1502, 10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(LayerAnimation[0].frames[127].picture, 0);
}

struct RollCase {
  const char* name;
  std::string args;  // x, y, w, h, srcX, srcY, frame count
  // The frames from srcX that end at or before 800, at most the frame count and at least 1.
  int32_t framesPerRow;
};

class MenuScriptRollTest : public MenuScriptTest, public ::testing::WithParamInterface<RollCase> {};

// One argument list goes through both keywords, into records 2 and 31, so the two must work out
// the same row length. Only the enabled field, which holds the kind, tells them apart.
TEST_P(MenuScriptRollTest, FramesPerRowFollowTheScreensRightEdge) {
  const RollCase& c = GetParam();
  EXPECT_TRUE(RunText("%RollAnime(6," + c.args + ",2);%SelectAnime(6," + c.args + ",31);$"));
  for (int record : {2, 31}) {
    SCOPED_TRACE(record);
    const LayoutRecord& r = WindowLayoutTable[16 + record];
    // Roll records have no table of their own: record 2 is WindowLayoutTable[18] and record 31 is
    // WindowLayoutTable[47]. A change to the layout table's order or size moves them too.
    EXPECT_EQ(&r, &MenuRollAnime(record));
    EXPECT_EQ(r.enabled, record == 2 ? MenuRollAnimeRoll : MenuRollAnimeSelect);
    EXPECT_EQ(r.w9, c.framesPerRow);
    EXPECT_EQ(r.w10, 6);
  }
}

// From source x 100, (800 - 100) / 100 gives 7 of 12 frames. From 750 the division gives 0, which
// is raised to 1. A width of 0 cannot be divided by, so the count of 3 stands. FarLeft passes
// 2147483648, which is negative as a 32-bit number; its distance to 800 does not fit in 32 bits,
// yet all 1000 frames must count as fitting.
INSTANTIATE_TEST_SUITE_P(
    Rolls, MenuScriptRollTest,
    ::testing::Values(
        // 800 wide: frames of 100 from x 100 fit seven to a row.
        RollCase{"SevenOfTwelveFit", "1,2,100,50,100,0,12", 7},
        RollCase{"AllFit", "1,2,100,50,100,0,7", 7},
        RollCase{"TheLastEndsOnTheEdge", "1,2,100,50,0,0,8", 8},
        RollCase{"OnePastTheEdge", "1,2,100,50,0,0,9", 8},
        // Never zero, so that a frame's row and column can be worked out.
        RollCase{"NotEvenTheFirstFits", "1,2,100,50,750,0,5", 1},
        RollCase{"NoFrames", "1,2,100,50,0,0,0", 1},
        RollCase{"ANegativeCount", "1,2,100,50,0,0,4294967295", 1},
        RollCase{"NoWidth", "1,2,0,50,0,0,3", 3},
        RollCase{"FarLeft", "1,2,1000,50,2147483648,0,1000", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// SetAnimeParts replaces the position and size, 10,20,30,40 becoming 1,2,3,4, and keeps the source
// 50,60 set by RollAnime. From x 50, 25 frames of width 30 would fit, so w9 is held to the count
// of 5. Record 32 is out of range for both keywords.
TEST_F(MenuScriptTest, RollFieldsAndPartsShareTheWindowLayout) {
  EXPECT_TRUE(RunText("%RollAnime(3,10,20,30,40,50,60,5,0);%SetAnimeParts(1,2,3,4,0,0,0,0,0,0);"
                      "%RollAnime(3,10,20,30,40,50,60,5,32);"
                      "%SetAnimeParts(1,2,3,4,0,0,0,0,0,32);$"));
  const LayoutRecord& r = WindowLayoutTable[16];
  EXPECT_EQ(std::vector<int32_t>({r.x, r.y, r.width, r.height, r.srcX, r.srcY, r.hoverSrcX,
                                  r.hoverSrcY, r.enabled, r.w9, r.w10, r.w11}),
            std::vector<int32_t>({1, 2, 3, 4, 50, 60, 0, 0, 1, 5, 3, 5}));
  EXPECT_EQ(WindowLayoutTable[15].enabled, 0);
}

// LinkExtraMenu counts the unlocked entries of one OmakeTable row from a start index over the
// given total, and fills its record only if it finds at least one.
TEST_F(MenuScriptTest, LinkedNumberDisplays) {
  OmakeTable[1][10] = 1;
  OmakeTable[1][12] = 1;
  OmakeTable[1][20] = 1;  // outside the range counted
  OmakeTable[2][1023] = 1;
  EXPECT_TRUE(RunText(
      "%RollLink(0,100,20,30,7,1);"
      "%LinkExtraMenu(2,5,1,10,300,400,50,60,8,16);"
      "%LinkExtraMenu(3,5,1,13,300,400,50,60,8,16);"       // none set: nothing
      "%LinkExtraMenu(4,2000000000,2,1000,300,400,50,60,8,16);"
      "%LinkExtraMenu(5,3,3,0,1,1,1,1,1,1);"               // no such row
      "%LinkPopUp(6,11,12,13,14,15,16);%LinkPopUp(32,1,1,1,1,1,1);$"));
  const auto fields = [](const MenuLinkRecord& l) {
    return std::vector<int32_t>({l.x, l.y, l.w, l.h, l.digitSrcX, l.digitSrcY, l.aux0, l.aux1,
                                 l.kind, l.total, l.reference, l.unlocked});
  };
  EXPECT_EQ(fields(MenuLink[1]), std::vector<int32_t>({100, 0, 20, 30, 0, 0, 0, 0, 2, 0, 7, 0}));
  // Entries 10 to 14 hold two unlocked ones, 10 and 12. The position is the given one less the
  // size: 300 - 8 = 292 and 400 - 16 = 384.
  EXPECT_EQ(fields(MenuLink[2]),
            std::vector<int32_t>({292, 384, 8, 16, 50, 60, 0, 0, 16, 5, 0, 2}));
  EXPECT_EQ(MenuLink[3].kind, 0);
  // The count stops at the end of the row, so from 1000 it finds only entry 1023, while the total
  // keeps the full number given.
  EXPECT_EQ(MenuLink[4].unlocked, 1);
  EXPECT_EQ(MenuLink[4].total, 2000000000);
  EXPECT_EQ(MenuLink[5].kind, 0);
  EXPECT_EQ(fields(MenuLink[6]), std::vector<int32_t>({11, 12, 15, 16, 13, 14, 0, 0, 32, 0, 0, 0}));
}

// Segment 32 and animation 3 are out of range and are passed over. Segment 31 is stored although
// the animation declares only 4 segments, so the segment index is not held to the declared count.
TEST_F(MenuScriptTest, TitleAnimationsAndTheirSegments) {
  // Nonzero counters, so that SetTitleAnime can be seen to restart the animation from its first
  // segment and picture.
  TitleAnime[1].frameCounter = 9;
  TitleAnime[1].segment = 3;
  TitleAnime[1].pictureCounter = 5;
  EXPECT_TRUE(RunText("%SetTitleAnime(1,4,6,30,64,9);"
                      "%ObjectFrame(1,2,3,4,5,6,7,8,20,31,1);%ObjectFrame(1,2,3,4,5,6,7,8,20,32,1);"
                      "%ObjectFrame(1,2,3,4,5,6,7,8,20,0,3);%SetTitleAnime(3,1,1,1,1,1);$"));
  const TitleAnimeRecord& t = TitleAnime[1];
  EXPECT_EQ(std::vector<int32_t>({t.segmentCount, t.pauseLength, t.state, t.frameCounter,
                                  t.segment, t.pictureCount, t.pictureCounter, t.pictureWidth,
                                  t.spare}),
            std::vector<int32_t>({4, 30, TitleAnimePlaying, 0, 0, 6, 0, 64, 9}));
  const TitleAnimeSegment& s = t.segments[31];
  EXPECT_EQ(std::vector<int32_t>({s.length, s.x0, s.y0, s.w, s.h, s.srcX, s.srcY, s.dx, s.dy}),
            std::vector<int32_t>({20, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(TitleAnime[0].state, 0);
  EXPECT_EQ(TitleAnime[2].state, 0);
}

}  // namespace
}  // namespace tsumugi::test
