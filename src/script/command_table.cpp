/*
 * Maps script command names to their family and handler. The constant table is the one source: a
 * new command needs a row there and nothing else, because the hash index over the names is built
 * from it at the first lookup. FindScriptCommand hashes a name, walks the index from that bucket
 * and returns a pointer to the table row, while ScriptCommandTable gives the same rows in order
 * for callers that want to go through them. Nothing changes after the index is built, so rows can
 * be held for the life of the program.
 */
#include "script/command_table.h"

#include <array>
#include <cstddef>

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

// Marks an entry whose family has no handlers yet.
constexpr ScriptCommandHandler NotBuilt = nullptr;

// MovieScript_EndPlay is not a command: only the loop scan of
// MovieScript_EndLoop looks for it, and the interpreter passes it over like
// any name it does not know.
constexpr ScriptCommandEntry kCommands[] = {
    // Background
    {"SetBackGround", CommandFamily::Background, CommandSetBackGround},
    {"EraseBackGround", CommandFamily::Background, CommandEraseBackGround},
    {"ChangeBackGround", CommandFamily::Background, CommandChangeBackGround},
    {"EffectBackGround", CommandFamily::Background, CommandEffectBackGround},
    {"SetBGRandam", CommandFamily::Background, CommandSetBGRandam},
    {"EffectBGRandam", CommandFamily::Background, CommandEffectBGRandam},
    {"ScreenBackGround", CommandFamily::Background, CommandScreenBackGround},
    {"ScreenMaskBackGround", CommandFamily::Background, CommandScreenMaskBackGround},
    {"ScreenMaskBackGroundEx", CommandFamily::Background, CommandScreenMaskBackGroundEx},
    {"ScreenBackGroundRnd", CommandFamily::Background, CommandScreenBackGroundRnd},
    {"ScreenMaskBackGroundRnd", CommandFamily::Background, CommandScreenMaskBackGroundRnd},
    {"StopScreen", CommandFamily::Background, CommandStopScreen},
    {"EraseScreen", CommandFamily::Background, CommandEraseScreen},
    {"ScrollBackGround", CommandFamily::Background, CommandScrollBackGround},
    {"FadeOUT", CommandFamily::Background, CommandFadeOUT},
    {"FadeIN", CommandFamily::Background, CommandFadeIN},
    {"EffectFadeOut", CommandFamily::Background, CommandEffectFadeOut},
    {"EffectFadeIn", CommandFamily::Background, CommandEffectFadeIn},
    // Character
    {"SetCharactor", CommandFamily::Character, CommandSetCharactor},
    {"EraseCharactor", CommandFamily::Character, CommandEraseCharactor},
    {"EraseCharaAll", CommandFamily::Character, CommandEraseCharaAll},
    {"ChangeCharactor", CommandFamily::Character, CommandChangeCharactor},
    {"SetCharactorLst", CommandFamily::Character, CommandSetCharactorLst},
    {"ChangeCharactorLst", CommandFamily::Character, CommandChangeCharactorLst},
    {"SetCharEffect", CommandFamily::Character, CommandSetCharEffect},
    {"EraseCharEffect", CommandFamily::Character, CommandEraseCharEffect},
    {"SetCharactorEx", CommandFamily::Character, CommandSetCharactorEx},
    {"SetCharaPartsEx", CommandFamily::Character, CommandSetCharaPartsEx},
    {"ChangeCharactorEx", CommandFamily::Character, CommandChangeCharactorEx},
    {"ChangeCharaPartsEx", CommandFamily::Character, CommandChangeCharaPartsEx},
    {"ShowCharactor", CommandFamily::Character, CommandShowCharactor},
    {"ShowCharactorALL", CommandFamily::Character, CommandShowCharactorALL},
    {"ShowCharactorChange", CommandFamily::Character, CommandShowCharactorChange},
    {"ShowCharactorParts", CommandFamily::Character, CommandShowCharactorParts},
    {"EraseCharactorEx", CommandFamily::Character, CommandEraseCharactorEx},
    {"EraseCharaAllEx", CommandFamily::Character, CommandEraseCharaAllEx},
    {"SetBuffer", CommandFamily::Character, CommandSetBuffer},
    // Message
    {"SetNameWindow", CommandFamily::Message, CommandSetNameWindow},
    {"EraseNameWindow", CommandFamily::Message, CommandEraseNameWindow},
    {"LoadNameTemplate", CommandFamily::Message, CommandLoadNameTemplate},
    {"SetMessage", CommandFamily::Message, CommandSetMessage},
    {"AddMessage", CommandFamily::Message, CommandAddMessage},
    {"SetFontPosition", CommandFamily::Message, CommandSetFontPosition},
    {"SetNamePosition", CommandFamily::Message, CommandSetNamePosition},
    {"EraseMessage", CommandFamily::Message, CommandEraseMessage},
    // MessageWindow
    {"SetWindow", CommandFamily::MessageWindow, CommandSetWindow},
    {"HideMessageWindow", CommandFamily::MessageWindow, CommandHideMessageWindow},
    {"ShowMessageWindow", CommandFamily::MessageWindow, CommandShowMessageWindow},
    {"SetWindowParts", CommandFamily::MessageWindow, CommandSetWindowParts},
    {"SetWindowColor", CommandFamily::MessageWindow, CommandSetWindowColor},
    {"SetWindowOption", CommandFamily::MessageWindow, CommandSetWindowOption},
    {"SetWindowEx", CommandFamily::MessageWindow, CommandSetWindowEx},
    {"ChangeWindow", CommandFamily::MessageWindow, CommandChangeWindow},
    {"EraseWindowOption", CommandFamily::MessageWindow, CommandEraseWindowOption},
    {"EraseWindow", CommandFamily::MessageWindow, CommandEraseWindow},
    {"EraseMessageWindow", CommandFamily::MessageWindow, CommandEraseMessageWindow},
    // Choice
    {"SetSelect", CommandFamily::Choice, CommandSetSelect},
    {"SetSelect++", CommandFamily::Choice, CommandSetSelectPlusPlus},
    {"SetSelectEx", CommandFamily::Choice, CommandSetSelectEx},
    {"SetSelectExM", CommandFamily::Choice, CommandSetSelectExM},
    {"SetSelectCst", CommandFamily::Choice, CommandSetSelectCst},
    {"SetSelectSingle", CommandFamily::Choice, CommandSetSelectSingle},
    {"SetSelectTM", CommandFamily::Choice, CommandSetSelectTM},
    {"SetSelectEx+", CommandFamily::Choice, CommandSetSelectExPlus},
    // ObjectParts
    {"SetFreeParts", CommandFamily::ObjectParts, CommandSetFreeParts},
    {"EraseFreeParts", CommandFamily::ObjectParts, CommandEraseFreeParts},
    {"SetObjParts", CommandFamily::ObjectParts, CommandSetObjParts},
    {"SetObjPartsLst", CommandFamily::ObjectParts, CommandSetObjPartsLst},
    {"EraseObjParts", CommandFamily::ObjectParts, CommandEraseObjParts},
    {"MoveObjParts", CommandFamily::ObjectParts, CommandMoveObjParts},
    {"SetEffect", CommandFamily::ObjectParts, CommandSetEffect},
    {"SetWait", CommandFamily::ObjectParts, CommandSetWait},
    {"LoadAnimeFile", CommandFamily::ObjectParts, CommandLoadAnimeFile},
    {"LoadAnimeBuffer", CommandFamily::ObjectParts, CommandLoadAnimeBuffer},
    {"StartAnime", CommandFamily::ObjectParts, CommandStartAnime},
    {"StopAnime", CommandFamily::ObjectParts, CommandStopAnime},
    {"Anime_Setup", CommandFamily::ObjectParts, CommandAnime_Setup},
    {"Anime_Srart", CommandFamily::ObjectParts, CommandAnime_Srart},
    {"Anime_Wait", CommandFamily::ObjectParts, CommandAnime_Wait},
    {"StartPatrsEffect", CommandFamily::ObjectParts, CommandStartPatrsEffect},
    {"StartObjectAnime", CommandFamily::ObjectParts, CommandStartObjectAnime},
    // Sound
    {"SetBGM", CommandFamily::Sound, CommandSetBGM},
    {"StopBGM", CommandFamily::Sound, CommandStopBGM},
    {"SetSE", CommandFamily::Sound, CommandSetSE},
    {"StopSE", CommandFamily::Sound, CommandStopSE},
    {"SetRandSE", CommandFamily::Sound, CommandSetRandSE},
    {"SetCV", CommandFamily::Sound, CommandSetCV},
    {"SetCVEx", CommandFamily::Sound, CommandSetCVEx},
    {"SetCVRandam", CommandFamily::Sound, CommandSetCVRandam},
    {"StopCV", CommandFamily::Sound, CommandStopCV},
    {"SetSystemSE", CommandFamily::Sound, CommandSetSystemSE},
    // Movie
    {"LoadJpegMovie", CommandFamily::Movie, NotBuilt},
    {"CreateJpegData", CommandFamily::Movie, NotBuilt},
    {"LoadJpegMovieEx", CommandFamily::Movie, NotBuilt},
    {"EndTempMovie", CommandFamily::Movie, NotBuilt},
    {"ReleaseJpegData", CommandFamily::Movie, NotBuilt},
    {"LoadMovie", CommandFamily::Movie, NotBuilt},
    {"StartMovie", CommandFamily::Movie, NotBuilt},
    {"LoadMovieEx", CommandFamily::Movie, NotBuilt},
    {"StartMovieEx", CommandFamily::Movie, NotBuilt},
    {"StopMovie", CommandFamily::Movie, NotBuilt},
    {"AltRock", CommandFamily::Movie, NotBuilt},
    {"EndMovie", CommandFamily::Movie, NotBuilt},
    {"SetBackGroundFromTempMovie", CommandFamily::Movie, NotBuilt},
    {"SetBackGroundFromTempMovieEx", CommandFamily::Movie, NotBuilt},
    {"WaitEndFrame", CommandFamily::Movie, NotBuilt},
    {"SetBackGroundRandMovie", CommandFamily::Movie, NotBuilt},
    {"CheckRandMovie", CommandFamily::Movie, NotBuilt},
    {"StopTempMovie", CommandFamily::Movie, NotBuilt},
    {"ResumeTempMovie", CommandFamily::Movie, NotBuilt},
    {"ReleaseTempMovie", CommandFamily::Movie, NotBuilt},
    {"StartTempMovie", CommandFamily::Movie, NotBuilt},
    {"SaveFakePoint", CommandFamily::Movie, NotBuilt},
    {"ReleaseFakePoint", CommandFamily::Movie, NotBuilt},
    // MovieScript
    {"InitializeLine", CommandFamily::MovieScript, NotBuilt},
    {"InitializeLineEnd", CommandFamily::MovieScript, NotBuilt},
    {"SetScriptState", CommandFamily::MovieScript, NotBuilt},
    {"RandScriptState", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_SetSound", CommandFamily::MovieScript, NotBuilt},
    {"LineStart", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_StopLine", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_StopALL", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_Randmize", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_SetWait", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_Wait", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_SelectPlay", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_EndLoop", CommandFamily::MovieScript, NotBuilt},
    {"MovieScript_SetReturnFrame", CommandFamily::MovieScript, NotBuilt},
    // Variables
    {"GetModeFlag", CommandFamily::Variables, CommandGetModeFlag},
    {"SetFlag", CommandFamily::Variables, CommandSetFlag},
    {"EraseFlag", CommandFamily::Variables, CommandEraseFlag},
    {"SetOmake", CommandFamily::Variables, CommandSetOmake},
    {"EraseOmake", CommandFamily::Variables, CommandEraseOmake},
    {"SetCount", CommandFamily::Variables, CommandSetCount},
    {"AddCount", CommandFamily::Variables, CommandAddCount},
    {"SumCount", CommandFamily::Variables, CommandSumCount},
    {"RandCount", CommandFamily::Variables, CommandRandCount},
    {"SubCount", CommandFamily::Variables, CommandSubCount},
    {"SetLCount", CommandFamily::Variables, CommandSetLCount},
    {"AddLCount", CommandFamily::Variables, CommandAddLCount},
    {"SumLCount", CommandFamily::Variables, CommandSumLCount},
    {"RandLCount", CommandFamily::Variables, CommandRandLCount},
    {"CheckLCount", CommandFamily::Variables, CommandCheckLCount},
    {"SubLCount", CommandFamily::Variables, CommandSubLCount},
    {"GetLAverage", CommandFamily::Variables, CommandGetLAverage},
    {"GetLOmake+", CommandFamily::Variables, CommandGetLOmakePlus},
    {"SubCount+", CommandFamily::Variables, CommandSubCountPlus},
    {"GetAverage", CommandFamily::Variables, CommandGetAverage},
    {"GetOmake+", CommandFamily::Variables, CommandGetOmakePlus},
    {"GetFlag", CommandFamily::Variables, CommandGetFlag},
    {"CheckFlag", CommandFamily::Variables, CommandCheckFlag},
    {"GetOmake", CommandFamily::Variables, CommandGetOmake},
    {"GetCount", CommandFamily::Variables, CommandGetCount},
    {"CheckCount", CommandFamily::Variables, CommandCheckCount},
    {"ComCount", CommandFamily::Variables, CommandComCount},
    {"GetMultiFlag", CommandFamily::Variables, CommandGetMultiFlag},
    // ModeTelopView
    {"LogReset", CommandFamily::ModeTelopView, CommandLogReset},
    {"MoveAllEx", CommandFamily::ModeTelopView, CommandMoveAllEx},
    {"MoveAllB", CommandFamily::ModeTelopView, CommandMoveAllB},
    {"EraseRoll", CommandFamily::ModeTelopView, CommandEraseRoll},
    {"SetButton", CommandFamily::ModeTelopView, CommandSetButton},
    {"EraseButton", CommandFamily::ModeTelopView, CommandEraseButton},
    {"SetMode", CommandFamily::ModeTelopView, CommandSetMode},
    {"SetModeEx", CommandFamily::ModeTelopView, CommandSetModeEx},
    {"SetCstMenuMode", CommandFamily::ModeTelopView, CommandSetCstMenuMode},
    {"SetQldDialog", CommandFamily::ModeTelopView, CommandSetQldDialog},
    {"SetTelopMode", CommandFamily::ModeTelopView, CommandSetTelopMode},
    {"EndTelopMode", CommandFamily::ModeTelopView, CommandEndTelopMode},
    {"SetTelopMessage", CommandFamily::ModeTelopView, CommandSetTelopMessage},
    {"EraseTelopMessage", CommandFamily::ModeTelopView, CommandEraseTelopMessage},
    {"ViewMode", CommandFamily::ModeTelopView, CommandViewMode},
    {"View", CommandFamily::ModeTelopView, CommandView},
    {"WriteLogFile", CommandFamily::ModeTelopView, CommandWriteLogFile},
    // MenuSystem
    {"SetTitle", CommandFamily::MenuSystem, CommandSetTitle},
    {"SetMenu", CommandFamily::MenuSystem, CommandSetMenu},
    {"ResetMenu", CommandFamily::MenuSystem, CommandResetMenu},
    {"SetRandMenu", CommandFamily::MenuSystem, CommandSetRandMenu},
    {"SetOptionSetup", CommandFamily::MenuSystem, CommandSetOptionSetup},
    {"SetSaveSysSetup", CommandFamily::MenuSystem, CommandSetSaveSysSetup},
    {"CloseSaveMenu", CommandFamily::MenuSystem, CommandCloseSaveMenu},
    {"OpenSaveMenu", CommandFamily::MenuSystem, CommandOpenSaveMenu},
    {"SetNameSystem", CommandFamily::MenuSystem, CommandSetNameSystem},
    {"SetInitialize", CommandFamily::MenuSystem, CommandSetInitialize},
    {"OpenFile", CommandFamily::MenuSystem, CommandOpenFile},
    {"SetURL", CommandFamily::MenuSystem, CommandSetURL},
    {"OpenExplore", CommandFamily::MenuSystem, CommandOpenExplore},
    {"SetMenubar", CommandFamily::MenuSystem, CommandSetMenubar},
    {"EraseMenubar", CommandFamily::MenuSystem, CommandEraseMenubar},
    {"SetChartMode", CommandFamily::MenuSystem, CommandSetChartMode},
    {"SetOptionSetting", CommandFamily::MenuSystem, CommandSetOptionSetting},
    {"SetCharaMode", CommandFamily::MenuSystem, CommandSetCharaMode},
    {"SetFullLogMode", CommandFamily::MenuSystem, CommandSetFullLogMode},
    {"AutoSave", CommandFamily::MenuSystem, CommandAutoSave},
    {"System_Skip", CommandFamily::MenuSystem, CommandSystem_Skip},
    {"System_Lock", CommandFamily::MenuSystem, CommandSystem_Lock},
    {"System_UnLock", CommandFamily::MenuSystem, CommandSystem_UnLock},
    {"SetSpriteEx", CommandFamily::MenuSystem, CommandSetSpriteEx},
    {"CreateFreeSpace", CommandFamily::MenuSystem, CommandCreateFreeSpace},
    {"SetupRChart", CommandFamily::MenuSystem, CommandSetupRChart},
    // Flow
    {"MoveAll", CommandFamily::Flow, CommandMoveAll},
    {"Reset", CommandFamily::Flow, CommandReset},
    {"Release", CommandFamily::Flow, CommandRelease},
    {"LoadScript", CommandFamily::Flow, CommandLoadScript},
    {"SkipScript", CommandFamily::Flow, CommandSkipScript},
    {"SetScriptPos", CommandFamily::Flow, CommandSetScriptPos},
    {"CallScript", CommandFamily::Flow, CommandCallScript},
    {"ReleaseScript", CommandFamily::Flow, CommandReleaseScript},
    {"LoadAdvScript", CommandFamily::Flow, CommandLoadAdvScript},
    {"LoadSysScript", CommandFamily::Flow, CommandLoadSysScript},
    {"ReadScript", CommandFamily::Flow, CommandReadScript},
    {"CP_End", CommandFamily::Flow, CommandCP_End},
    {"Game_END", CommandFamily::Flow, CommandGame_END},
};

// The lookup runs once per command: an open-addressed hash of the names,
// built on first use.
constexpr size_t kBuckets = 1024;  // a power of two, well above the names
// Keeps the index less than half full: 511 commands still compile, 512 do not. Both probe loops
// depend on free buckets, since a full index would leave the insertion with nowhere to stop and
// the search for an unknown name without an end. Low filling also keeps the runs of occupied
// buckets short. When the table outgrows this, double kBuckets, so that it stays a power of two.
static_assert(std::size(kCommands) * 2 < kBuckets);

// This is 32-bit FNV-1a, which mixes in one byte at a time and so depends on their order as well
// as their values. Building and searching must both use it: a name hashed differently in the two
// places would start at the wrong bucket and usually not be found. The name "a" hashes to
// 0xE40C292C, whose low ten bits give bucket 300.
uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise be
  // sign-extended and flip the upper 24 bits too, giving another hash than on a platform with
  // unsigned char. The product is meant to overflow; unsigned arithmetic simply keeps the low 32
  // bits.
  for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

// An open-addressed table: each bucket holds one row pointer or null, and a name whose bucket is
// taken moves to the next free one. There is no removal, and the search relies on that. A bucket
// emptied later would break the run leading to the names placed behind it, and they would no
// longer be found.
struct NameIndex {
  // The braces set every bucket to null. Null is the mark for a free bucket, so the constructor
  // and the search both need it from the start.
  std::array<const ScriptCommandEntry*, kBuckets> buckets{};
  NameIndex() {
    // Rows go in by table order, which decides what happens with a name listed twice: both are
    // stored, but the search starts at the same bucket for both and meets the earlier row first.
    // The later one would never be returned, and nothing reports it.
    for (const ScriptCommandEntry& entry : kCommands) {
      // The mask takes the hash modulo 1024, which works only because kBuckets is a power of two.
      // The same mask wraps the probe below: after bucket 1023 comes bucket 0, so a name that
      // hashes near the end can land at the beginning.
      size_t at = NameHash(entry.name) & (kBuckets - 1);
      while (buckets[at] != nullptr) at = (at + 1) & (kBuckets - 1);
      // Stores the address of the row, not a copy. The loop variable must therefore stay a
      // reference; a copy would leave a pointer to an object that is gone after each pass.
      buckets[at] = &entry;
    }
  }
};

// The single way to the index, so that no lookup can see it half built.
const NameIndex& Index() {
  // Constructed when control first passes here and then kept. C++ guarantees that this happens
  // once even if two threads make their first lookup together; the second waits for the first to
  // finish.
  static const NameIndex index;
  return index;
}

}  // namespace

// Readable family names in plain lower case. The views point to string literals and so remain
// valid without the caller keeping anything alive.
std::string_view CommandFamilyName(CommandFamily family) {
  // There is no default case on purpose of the check it allows: compilers can warn when a new
  // family is added to the enum and has no name here.
  switch (family) {
    case CommandFamily::Background: return "background";
    case CommandFamily::Character: return "character";
    case CommandFamily::Message: return "message";
    case CommandFamily::MessageWindow: return "message window";
    case CommandFamily::Choice: return "choice";
    case CommandFamily::ObjectParts: return "object parts";
    case CommandFamily::Sound: return "sound";
    case CommandFamily::Movie: return "movie";
    case CommandFamily::MovieScript: return "movie script";
    case CommandFamily::Variables: return "variables";
    case CommandFamily::ModeTelopView: return "mode, telop and view";
    case CommandFamily::MenuSystem: return "menu and system";
    case CommandFamily::Flow: return "flow";
  }
  // Reached only for a value that matches no case, such as an integer cast to the enum.
  return "unknown";
}

// A view of the whole table, not a copy, in source order and grouped by family. It includes the
// rows whose handler is null, so whoever goes through it must test the handler before calling it.
std::span<const ScriptCommandEntry> ScriptCommandTable() { return kCommands; }

// Finds the row for a name, or returns null for an unknown one. There are two kinds of null to
// tell apart: a null result means that the name is no command, while a row with a null handler is
// a known command that can't be called. The match is exact in case and length, with no trimming,
// so "SetSelect", "SetSelect++" and "SetSelectEx" are three different commands and names must be
// passed as the table spells them.
const ScriptCommandEntry* FindScriptCommand(std::string_view name) {
  const auto& buckets = Index().buckets;
  // Takes the same path as the insertion, with the same start, step and wrap. The loop has no end
  // condition of its own; it stops because the index always has free buckets.
  for (size_t at = NameHash(name) & (kBuckets - 1);; at = (at + 1) & (kBuckets - 1)) {
    const ScriptCommandEntry* entry = buckets[at];
    // One return serves both outcomes. A free bucket ends the search with null, since the
    // insertion would have used it for this name. The null test has to stand first, as the
    // comparison reads through the pointer. The names themselves are compared because different
    // ones can share a bucket, or be pushed into each other's run.
    if (entry == nullptr || entry->name == name) return entry;
  }
}

}  // namespace tsumugi
