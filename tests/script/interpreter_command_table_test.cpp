// The one table of command names: every name as the scripts spell it
// reaches its own entry and handler, and "corrected" spellings reach none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "script/command_table.h"
#include "script/commands_background.h"
#include "script/commands_character.h"
#include "script/commands_choice.h"
#include "script/commands_flow.h"
#include "script/commands_menu.h"
#include "script/commands_message.h"
#include "script/commands_mode.h"
#include "script/commands_object.h"
#include "script/commands_sound.h"
#include "script/commands_system.h"
#include "script/commands_variables.h"
#include "script/commands_window.h"

namespace tsumugi {
namespace {

using F = CommandFamily;

// Each row states the answer the lookup must give, kept apart from the real table. Adding,
// renaming or moving a command therefore takes a change in both places, and a slip in one of them
// shows up as a failure here.
struct ExpectedCommand {
  // Compared byte for byte, including letter case, underscores and plus signs. SetSelect,
  // SetSelect++, SetSelectEx and SetSelectEx+ are four separate commands, and the plus signs
  // appear as Plus in the names of their handlers.
  const char* name;
  // For the Movie and MovieScript rows the handlers are all null, so the family is the only thing
  // besides the name that a row can get wrong.
  CommandFamily family;
  // A null handler still requires an entry in the table. The comparison is exact, so once a movie
  // command gets a handler its row here must name it, or the test fails on a null that is no
  // longer true.
  ScriptCommandHandler handler;  // nullptr: the family is not built yet
};

// Written out from the scripts' command list, misspellings and all.
constexpr ExpectedCommand kExpected[] = {
    {"SetBackGround", F::Background, &CommandSetBackGround},
    {"EraseBackGround", F::Background, &CommandEraseBackGround},
    {"ChangeBackGround", F::Background, &CommandChangeBackGround},
    {"EffectBackGround", F::Background, &CommandEffectBackGround},
    {"SetBGRandam", F::Background, &CommandSetBGRandam},
    {"EffectBGRandam", F::Background, &CommandEffectBGRandam},
    {"ScreenBackGround", F::Background, &CommandScreenBackGround},
    {"ScreenMaskBackGround", F::Background, &CommandScreenMaskBackGround},
    {"ScreenMaskBackGroundEx", F::Background, &CommandScreenMaskBackGroundEx},
    {"ScreenBackGroundRnd", F::Background, &CommandScreenBackGroundRnd},
    {"ScreenMaskBackGroundRnd", F::Background, &CommandScreenMaskBackGroundRnd},
    {"StopScreen", F::Background, &CommandStopScreen},
    {"EraseScreen", F::Background, &CommandEraseScreen},
    {"ScrollBackGround", F::Background, &CommandScrollBackGround},
    {"FadeOUT", F::Background, &CommandFadeOUT},
    {"FadeIN", F::Background, &CommandFadeIN},
    {"EffectFadeOut", F::Background, &CommandEffectFadeOut},
    {"EffectFadeIn", F::Background, &CommandEffectFadeIn},
    {"SetCharactor", F::Character, &CommandSetCharactor},
    {"EraseCharactor", F::Character, &CommandEraseCharactor},
    {"EraseCharaAll", F::Character, &CommandEraseCharaAll},
    {"ChangeCharactor", F::Character, &CommandChangeCharactor},
    {"SetCharactorLst", F::Character, &CommandSetCharactorLst},
    {"ChangeCharactorLst", F::Character, &CommandChangeCharactorLst},
    {"SetCharEffect", F::Character, &CommandSetCharEffect},
    {"EraseCharEffect", F::Character, &CommandEraseCharEffect},
    {"SetCharactorEx", F::Character, &CommandSetCharactorEx},
    {"SetCharaPartsEx", F::Character, &CommandSetCharaPartsEx},
    {"ChangeCharactorEx", F::Character, &CommandChangeCharactorEx},
    {"ChangeCharaPartsEx", F::Character, &CommandChangeCharaPartsEx},
    {"ShowCharactor", F::Character, &CommandShowCharactor},
    {"ShowCharactorALL", F::Character, &CommandShowCharactorALL},
    {"ShowCharactorChange", F::Character, &CommandShowCharactorChange},
    {"ShowCharactorParts", F::Character, &CommandShowCharactorParts},
    {"EraseCharactorEx", F::Character, &CommandEraseCharactorEx},
    {"EraseCharaAllEx", F::Character, &CommandEraseCharaAllEx},
    {"SetBuffer", F::Character, &CommandSetBuffer},
    {"SetNameWindow", F::Message, &CommandSetNameWindow},
    {"EraseNameWindow", F::Message, &CommandEraseNameWindow},
    {"LoadNameTemplate", F::Message, &CommandLoadNameTemplate},
    {"SetMessage", F::Message, &CommandSetMessage},
    {"AddMessage", F::Message, &CommandAddMessage},
    {"SetFontPosition", F::Message, &CommandSetFontPosition},
    {"SetNamePosition", F::Message, &CommandSetNamePosition},
    {"EraseMessage", F::Message, &CommandEraseMessage},
    {"SetWindow", F::MessageWindow, &CommandSetWindow},
    {"HideMessageWindow", F::MessageWindow, &CommandHideMessageWindow},
    {"ShowMessageWindow", F::MessageWindow, &CommandShowMessageWindow},
    {"SetWindowParts", F::MessageWindow, &CommandSetWindowParts},
    {"SetWindowColor", F::MessageWindow, &CommandSetWindowColor},
    {"SetWindowOption", F::MessageWindow, &CommandSetWindowOption},
    {"SetWindowEx", F::MessageWindow, &CommandSetWindowEx},
    {"ChangeWindow", F::MessageWindow, &CommandChangeWindow},
    {"EraseWindowOption", F::MessageWindow, &CommandEraseWindowOption},
    {"EraseWindow", F::MessageWindow, &CommandEraseWindow},
    {"EraseMessageWindow", F::MessageWindow, &CommandEraseMessageWindow},
    {"SetSelect", F::Choice, &CommandSetSelect},
    {"SetSelect++", F::Choice, &CommandSetSelectPlusPlus},
    {"SetSelectEx", F::Choice, &CommandSetSelectEx},
    {"SetSelectExM", F::Choice, &CommandSetSelectExM},
    {"SetSelectCst", F::Choice, &CommandSetSelectCst},
    {"SetSelectSingle", F::Choice, &CommandSetSelectSingle},
    {"SetSelectTM", F::Choice, &CommandSetSelectTM},
    {"SetSelectEx+", F::Choice, &CommandSetSelectExPlus},
    {"SetFreeParts", F::ObjectParts, &CommandSetFreeParts},
    {"EraseFreeParts", F::ObjectParts, &CommandEraseFreeParts},
    {"SetObjParts", F::ObjectParts, &CommandSetObjParts},
    {"SetObjPartsLst", F::ObjectParts, &CommandSetObjPartsLst},
    {"EraseObjParts", F::ObjectParts, &CommandEraseObjParts},
    {"MoveObjParts", F::ObjectParts, &CommandMoveObjParts},
    {"SetEffect", F::ObjectParts, &CommandSetEffect},
    {"SetWait", F::ObjectParts, &CommandSetWait},
    {"LoadAnimeFile", F::ObjectParts, &CommandLoadAnimeFile},
    {"LoadAnimeBuffer", F::ObjectParts, &CommandLoadAnimeBuffer},
    {"StartAnime", F::ObjectParts, &CommandStartAnime},
    {"StopAnime", F::ObjectParts, &CommandStopAnime},
    {"Anime_Setup", F::ObjectParts, &CommandAnime_Setup},
    {"Anime_Srart", F::ObjectParts, &CommandAnime_Srart},
    {"Anime_Wait", F::ObjectParts, &CommandAnime_Wait},
    {"StartPatrsEffect", F::ObjectParts, &CommandStartPatrsEffect},
    {"StartObjectAnime", F::ObjectParts, &CommandStartObjectAnime},
    {"SetBGM", F::Sound, &CommandSetBGM},
    {"StopBGM", F::Sound, &CommandStopBGM},
    {"SetSE", F::Sound, &CommandSetSE},
    {"StopSE", F::Sound, &CommandStopSE},
    {"SetRandSE", F::Sound, &CommandSetRandSE},
    {"SetCV", F::Sound, &CommandSetCV},
    {"SetCVEx", F::Sound, &CommandSetCVEx},
    {"SetCVRandam", F::Sound, &CommandSetCVRandam},
    {"StopCV", F::Sound, &CommandStopCV},
    {"SetSystemSE", F::Sound, &CommandSetSystemSE},
    {"LoadJpegMovie", F::Movie, nullptr},
    {"CreateJpegData", F::Movie, nullptr},
    {"LoadJpegMovieEx", F::Movie, nullptr},
    {"EndTempMovie", F::Movie, nullptr},
    {"ReleaseJpegData", F::Movie, nullptr},
    {"LoadMovie", F::Movie, nullptr},
    {"StartMovie", F::Movie, nullptr},
    {"LoadMovieEx", F::Movie, nullptr},
    {"StartMovieEx", F::Movie, nullptr},
    {"StopMovie", F::Movie, nullptr},
    {"AltRock", F::Movie, nullptr},
    {"EndMovie", F::Movie, nullptr},
    {"SetBackGroundFromTempMovie", F::Movie, nullptr},
    {"SetBackGroundFromTempMovieEx", F::Movie, nullptr},
    {"WaitEndFrame", F::Movie, nullptr},
    {"SetBackGroundRandMovie", F::Movie, nullptr},
    {"CheckRandMovie", F::Movie, nullptr},
    {"StopTempMovie", F::Movie, nullptr},
    {"ResumeTempMovie", F::Movie, nullptr},
    {"ReleaseTempMovie", F::Movie, nullptr},
    {"StartTempMovie", F::Movie, nullptr},
    {"SaveFakePoint", F::Movie, nullptr},
    {"ReleaseFakePoint", F::Movie, nullptr},
    {"InitializeLine", F::MovieScript, nullptr},
    {"InitializeLineEnd", F::MovieScript, nullptr},
    {"SetScriptState", F::MovieScript, nullptr},
    {"RandScriptState", F::MovieScript, nullptr},
    {"MovieScript_SetSound", F::MovieScript, nullptr},
    {"LineStart", F::MovieScript, nullptr},
    {"MovieScript_StopLine", F::MovieScript, nullptr},
    {"MovieScript_StopALL", F::MovieScript, nullptr},
    {"MovieScript_Randmize", F::MovieScript, nullptr},
    {"MovieScript_SetWait", F::MovieScript, nullptr},
    {"MovieScript_Wait", F::MovieScript, nullptr},
    {"MovieScript_SelectPlay", F::MovieScript, nullptr},
    {"MovieScript_EndLoop", F::MovieScript, nullptr},
    {"MovieScript_SetReturnFrame", F::MovieScript, nullptr},
    {"GetModeFlag", F::Variables, &CommandGetModeFlag},
    {"SetFlag", F::Variables, &CommandSetFlag},
    {"EraseFlag", F::Variables, &CommandEraseFlag},
    {"SetOmake", F::Variables, &CommandSetOmake},
    {"EraseOmake", F::Variables, &CommandEraseOmake},
    {"SetCount", F::Variables, &CommandSetCount},
    {"AddCount", F::Variables, &CommandAddCount},
    {"SumCount", F::Variables, &CommandSumCount},
    {"RandCount", F::Variables, &CommandRandCount},
    {"SubCount", F::Variables, &CommandSubCount},
    {"SetLCount", F::Variables, &CommandSetLCount},
    {"AddLCount", F::Variables, &CommandAddLCount},
    {"SumLCount", F::Variables, &CommandSumLCount},
    {"RandLCount", F::Variables, &CommandRandLCount},
    {"CheckLCount", F::Variables, &CommandCheckLCount},
    {"SubLCount", F::Variables, &CommandSubLCount},
    {"GetLAverage", F::Variables, &CommandGetLAverage},
    {"GetLOmake+", F::Variables, &CommandGetLOmakePlus},
    {"SubCount+", F::Variables, &CommandSubCountPlus},
    {"GetAverage", F::Variables, &CommandGetAverage},
    {"GetOmake+", F::Variables, &CommandGetOmakePlus},
    {"GetFlag", F::Variables, &CommandGetFlag},
    {"CheckFlag", F::Variables, &CommandCheckFlag},
    {"GetOmake", F::Variables, &CommandGetOmake},
    {"GetCount", F::Variables, &CommandGetCount},
    {"CheckCount", F::Variables, &CommandCheckCount},
    {"ComCount", F::Variables, &CommandComCount},
    {"GetMultiFlag", F::Variables, &CommandGetMultiFlag},
    {"LogReset", F::ModeTelopView, &CommandLogReset},
    {"MoveAllEx", F::ModeTelopView, &CommandMoveAllEx},
    {"MoveAllB", F::ModeTelopView, &CommandMoveAllB},
    {"EraseRoll", F::ModeTelopView, &CommandEraseRoll},
    {"SetButton", F::ModeTelopView, &CommandSetButton},
    {"EraseButton", F::ModeTelopView, &CommandEraseButton},
    {"SetMode", F::ModeTelopView, &CommandSetMode},
    {"SetModeEx", F::ModeTelopView, &CommandSetModeEx},
    {"SetCstMenuMode", F::ModeTelopView, &CommandSetCstMenuMode},
    {"SetQldDialog", F::ModeTelopView, &CommandSetQldDialog},
    {"SetTelopMode", F::ModeTelopView, &CommandSetTelopMode},
    {"EndTelopMode", F::ModeTelopView, &CommandEndTelopMode},
    {"SetTelopMessage", F::ModeTelopView, &CommandSetTelopMessage},
    {"EraseTelopMessage", F::ModeTelopView, &CommandEraseTelopMessage},
    {"ViewMode", F::ModeTelopView, &CommandViewMode},
    {"View", F::ModeTelopView, &CommandView},
    {"WriteLogFile", F::ModeTelopView, &CommandWriteLogFile},
    {"SetTitle", F::MenuSystem, &CommandSetTitle},
    {"SetMenu", F::MenuSystem, &CommandSetMenu},
    {"ResetMenu", F::MenuSystem, &CommandResetMenu},
    {"SetRandMenu", F::MenuSystem, &CommandSetRandMenu},
    {"SetOptionSetup", F::MenuSystem, &CommandSetOptionSetup},
    {"SetSaveSysSetup", F::MenuSystem, &CommandSetSaveSysSetup},
    {"CloseSaveMenu", F::MenuSystem, &CommandCloseSaveMenu},
    {"OpenSaveMenu", F::MenuSystem, &CommandOpenSaveMenu},
    {"SetNameSystem", F::MenuSystem, &CommandSetNameSystem},
    {"SetInitialize", F::MenuSystem, &CommandSetInitialize},
    {"OpenFile", F::MenuSystem, &CommandOpenFile},
    {"SetURL", F::MenuSystem, &CommandSetURL},
    {"OpenExplore", F::MenuSystem, &CommandOpenExplore},
    {"SetMenubar", F::MenuSystem, &CommandSetMenubar},
    {"EraseMenubar", F::MenuSystem, &CommandEraseMenubar},
    {"SetChartMode", F::MenuSystem, &CommandSetChartMode},
    {"SetOptionSetting", F::MenuSystem, &CommandSetOptionSetting},
    {"SetCharaMode", F::MenuSystem, &CommandSetCharaMode},
    {"SetFullLogMode", F::MenuSystem, &CommandSetFullLogMode},
    {"AutoSave", F::MenuSystem, &CommandAutoSave},
    {"System_Skip", F::MenuSystem, &CommandSystem_Skip},
    {"System_Lock", F::MenuSystem, &CommandSystem_Lock},
    {"System_UnLock", F::MenuSystem, &CommandSystem_UnLock},
    {"SetSpriteEx", F::MenuSystem, &CommandSetSpriteEx},
    {"CreateFreeSpace", F::MenuSystem, &CommandCreateFreeSpace},
    {"SetupRChart", F::MenuSystem, &CommandSetupRChart},
    {"MoveAll", F::Flow, &CommandMoveAll},
    {"Reset", F::Flow, &CommandReset},
    {"Release", F::Flow, &CommandRelease},
    {"LoadScript", F::Flow, &CommandLoadScript},
    {"SkipScript", F::Flow, &CommandSkipScript},
    {"SetScriptPos", F::Flow, &CommandSetScriptPos},
    {"CallScript", F::Flow, &CommandCallScript},
    {"ReleaseScript", F::Flow, &CommandReleaseScript},
    {"LoadAdvScript", F::Flow, &CommandLoadAdvScript},
    {"LoadSysScript", F::Flow, &CommandLoadSysScript},
    {"ReadScript", F::Flow, &CommandReadScript},
    {"CP_End", F::Flow, &CommandCP_End},
    {"Game_END", F::Flow, &CommandGame_END},
};

// Goes from the expected list to the table, so it finds names that are missing or lead to the
// wrong place. It cannot notice extra names in the table; the next test covers those.
TEST(CommandTableTest, EveryNameReachesItsHandler) {
  for (const ExpectedCommand& expected : kExpected) {
    // Adds the command name to every failure inside the loop, since a mismatch of two handlers
    // would otherwise print only addresses.
    SCOPED_TRACE(expected.name);
    const ScriptCommandEntry* entry = FindScriptCommand(expected.name);
    // This has to be an assertion that leaves the test, because the lines below read through the
    // pointer. The first missing name therefore ends the run, and rows after it stay unchecked
    // until that name is found again.
    ASSERT_NE(entry, nullptr);
    // Guards against a lookup that lands on a neighbour, such as the entry of SetSelectEx when
    // SetSelectExM was asked for.
    EXPECT_EQ(entry->name, expected.name);
    // The family's name is printed for the entry that was found, so a failure can be read without
    // looking up the enum's values.
    EXPECT_EQ(entry->family, expected.family) << CommandFamilyName(entry->family);
    // Compares function addresses, which catches two similar commands with their handlers swapped,
    // such as SetCharactorEx and SetCharaPartsEx. For the movie families both sides are null.
    EXPECT_EQ(entry->handler, expected.handler);
  }
}

// Shows that the two lists are equal without comparing them in order: every table name is
// expected, none occurs twice, and the counts agree. Together these leave no room for a missing or
// an extra name, and the table may keep its entries in whatever order it likes.
TEST(CommandTableTest, HoldsTheseNamesAndNoOthers) {
  // Holding std::string makes the set compare the text of the names; a set of const char* would
  // compare addresses, and equal names could count as different.
  std::set<std::string> expected;
  for (const ExpectedCommand& e : kExpected) expected.insert(e.name);
  // A name written twice in kExpected would shrink the set below the length of the array. The test
  // stops there, because the final count is only meaningful if the expected list is sound.
  ASSERT_EQ(expected.size(), std::size(kExpected));  // the list itself has no repeats
  std::set<std::string> table;
  for (const ScriptCommandEntry& entry : ScriptCommandTable()) {
    // insert reports false in second when the name is already there. This is the only check that
    // sees a repeat: the set keeps one copy, so its size at the end would still match.
    EXPECT_TRUE(table.insert(std::string(entry.name)).second) << "twice: " << entry.name;
    // A stray name must be caught here, not by the count. If the table lost one command and gained
    // an unknown one, both sizes would still be equal.
    EXPECT_TRUE(expected.count(std::string(entry.name))) << "unexpected: " << entry.name;
  }
  // Finds names the table lacks. Without AltRock, for example, every remaining entry would pass
  // the loop and only the size would be one short.
  EXPECT_EQ(table.size(), expected.size());
}

// The lookup must match whole names exactly, with no case folding, trimming, prefix matching or
// repair of spelling. The scripts use the odd spellings, so renaming an entry to a tidier one
// would leave their commands unknown, and the fast-forward passes over an unknown name without
// stopping.
TEST(CommandTableTest, CorrectedSpellingsMarkersAndOtherCasesEqualNone) {
  // Many of these are one step from a real name. FadeOut fails although EffectFadeOut is spelled
  // that way, because the plain command is FadeOUT. GetLOmake fails because only GetLOmake+
  // exists, while GetOmake has both forms. SubCountPlus is how the handler is spelled, and the
  // scripts write SubCount+. The empty string checks that a name of no length matches nothing.
  const char* names[] = {
      // Spellings a tidy-minded editor would "fix".
      "SetCharacter", "EraseCharacter", "ChangeCharacter", "SetCharacterEx", "ShowCharacter",
      "SetBGRandom", "EffectBGRandom", "SetCVRandom", "Anime_Start", "StartPartsEffect",
      "MovieScript_Randomize", "AltLock", "SetBackground", "EraseBackground", "FadeOut",
      "FadeIn", "Game_End", "GameEnd", "CP_END", "SetSelectEx++", "SetSelect+", "GetLOmake",
      "SubCountPlus",
      // Other letter case, stray bytes, pieces of names.
      "setbackground", "SETFLAG", "SetFlag ", " SetFlag", "SetFla", "SetFlagg", "",
      // Markers and the loop end of the movie scripts are not commands.
      "EndSkip", "CP_Start", "MovieScript_EndPlay",
  };
  // Null is how the lookup reports that there is no such command. The check does not leave the
  // loop, so one run lists every name that was wrongly accepted.
  for (const char* name : names) EXPECT_EQ(FindScriptCommand(name), nullptr) << name;
}

}  // namespace
}  // namespace tsumugi
