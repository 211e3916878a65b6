// The top level of a menu script: one command after another up to its '$',
// each name looked up among the keywords.
#include <string_view>

#include "system/menu_script_internal.h"
#include "system/menu_scripts.h"

namespace tsumugi {
namespace menu_script {
namespace {

// Ties a script name to its function. One table serves both the top level and the blocks, so a
// keyword is added in one place.
struct KeywordEntry {
  std::string_view name;
  Keyword run;
  bool inBlocks;  // one of the subset that ExecuteMenuIfCommand knows
};

// Find takes the first match, so names must be unique; their order is otherwise free.
constexpr KeywordEntry kKeywords[] = {
    {"LoadFile", LoadFile, false},
    {"SetMenu", SetMenu, true},
    {"SetMenu_Flg", SetMenuFlg, true},
    {"SetMenu_Cnt", SetMenuCnt, true},
    {"QuickLoadMenu", QuickLoadMenu, false},
    {"SetValue", SetValue, true},
    {"SetLoadMenu", SetLoadMenu, true},
    {"SetPageButton", SetPageButton, false},
    {"SetExtraMenu", SetExtraMenu, true},
    {"SetExtraSPMenu", SetExtraSPMenu, false},
    {"SetSysMenu", SetSysMenu, true},
    {"Anime_SetFrame", AnimeSetFrame, false},
    {"SetFrame", SetFrame, true},
    {"SetFile", SetFile, true},
    {"RollAnime", RollAnime, false},
    {"SelectAnime", SelectAnime, false},
    {"SetAnimeParts", SetAnimeParts, false},
    {"RollLink", RollLink, false},
    {"LinkExtraMenu", LinkExtraMenu, false},
    {"LinkPopUp", LinkPopUp, false},
    {"SetRbutton", SetRbutton, true},
    {"SetSkip", SetSkip, true},
    {"IfCounter", IfCounter, true},
    {"IfLCounter", IfLCounter, false},
    {"IfFlag", IfFlag, true},
    {"IfOmake", IfOmake, true},
    {"SetObject", SetObject, true},
    {"SetObjectEx", SetObjectEx, true},
    {"WriteObject", WriteObject, true},
    {"LineSprite", LineSprite, true},
    {"LineSpriteEx", LineSpriteEx, true},
    {"SetAnimeObject", SetAnimeObject, true},
    {"SetTitleAnime", SetTitleAnime, false},
    {"ObjectFrame", ObjectFrame, false},
    {"SetMovieModeMenu", SetMovieModeMenu, false},
    {"SetSymtemMenu", SetSymtemMenu, false},
    {"SetMovieModeAutoMatic", SetMovieModeAutoMatic, false},
};

// The match is exact, including case and underscores: "SetMenu_Flg" is found, "SetMenuFlg" is not.
const KeywordEntry* Find(std::string_view name) {
  for (const KeywordEntry& k : kKeywords)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace

// Null for an unknown name; the run loop then passes over that command and goes on with the next.
Keyword TopLevelKeyword(std::string_view name) {
  const KeywordEntry* k = Find(name);
  return k != nullptr ? k->run : nullptr;
}

// A known keyword outside the subset also gives null: "SetMenu" returns its function here,
// "LoadFile" does not, though TopLevelKeyword finds both.
Keyword BlockKeyword(std::string_view name) {
  const KeywordEntry* k = Find(name);
  return k != nullptr && k->inBlocks ? k->run : nullptr;
}

}  // namespace menu_script

// Takes over an opened definition and closes it, so the caller must not close it again. One
// context serves the whole run, which lets a keyword leave state for the commands after it.
bool RunMenuScriptDefinition(ScreenDefinition& definition, int32_t channel) {
  menu_script::Context context{definition, channel, false, false, {}};
  DefinitionCommand command;
  // The ended flag is tested before the next read, so a keyword that sets it stops the script
  // without another command being taken. Any step other than Command ends the loop too, and the
  // result is still true.
  while (!context.ended &&
         NextDefinitionCommand(definition, kMenuScriptSlots, command) == DefinitionStep::Command) {
    if (menu_script::Keyword run = menu_script::TopLevelKeyword(command.Name()))
      run(command.args, context);
  }
  CloseScreenDefinition(definition);
  return true;
}

// False means only that the definition could not be opened; in that case no keyword has run and
// the tables are unchanged.
bool RunMenuScript(int32_t entry, int32_t channel) {
  ScreenDefinition definition;
  if (!OpenScreenDefinition(entry, definition)) return false;
  return RunMenuScriptDefinition(definition, channel);
}

}  // namespace tsumugi
