// The pieces the files of the menu-script interpreter share: the run's
// context, the keyword handlers of each group and the If-block machinery.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/definition_archive.h"
#include "common/definition_language.h"

namespace tsumugi::menu_script {

using Args = int32_t[kMaxDefinitionSlots];

struct Context {
  ScreenDefinition& definition;  // its position is the If pointer as well
  int32_t channel = 0;
  bool inBlock = false;  // the block forms of SetLoadMenu and SetAnimeObject
  bool ended = false;    // a '$' inside a block ended the script
  // The open parts of If blocks, innermost last: true while its condition
  // held (an `else` then passes over the rest), false in an else part.
  std::vector<bool> parts;
};

using Keyword = void (*)(const Args& a, Context& context);

// A table index from a script: inside [0, size).
inline bool InTable(int32_t index, int size) { return index >= 0 && index < size; }
// A sum or product of script values kept to 32 bits as the tables hold them.
inline int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The keyword of the top level (nullptr: a name that does nothing).
Keyword TopLevelKeyword(std::string_view name);
// The keyword inside a block (nullptr: passed over).
Keyword BlockKeyword(std::string_view name);

// Items of the menus (menu_script_items.cpp).
void SetMenu(const Args& a, Context& c);
void SetMenuFlg(const Args& a, Context& c);
void SetMenuCnt(const Args& a, Context& c);
void QuickLoadMenu(const Args& a, Context& c);
void SetPageButton(const Args& a, Context& c);
void SetExtraMenu(const Args& a, Context& c);
void SetExtraSPMenu(const Args& a, Context& c);
void SetSysMenu(const Args& a, Context& c);
void SetRbutton(const Args& a, Context& c);
void SetMovieModeMenu(const Args& a, Context& c);
void SetSymtemMenu(const Args& a, Context& c);
void SetMovieModeAutoMatic(const Args& a, Context& c);
void SetSkip(const Args& a, Context& c);

// Load-list items (menu_script_load_list.cpp).
void SetLoadMenu(const Args& a, Context& c);

// Objects and pictures (menu_script_objects.cpp).
void LoadFile(const Args& a, Context& c);
void SetValue(const Args& a, Context& c);
void SetObject(const Args& a, Context& c);
void SetObjectEx(const Args& a, Context& c);
void WriteObject(const Args& a, Context& c);
void SetAnimeObject(const Args& a, Context& c);
void LineSprite(const Args& a, Context& c);
void LineSpriteEx(const Args& a, Context& c);

// Animation frames, roll and link animations, title animations
// (menu_script_anime.cpp).
void AnimeSetFrame(const Args& a, Context& c);
void SetFrame(const Args& a, Context& c);
void SetFile(const Args& a, Context& c);
void RollAnime(const Args& a, Context& c);
void SelectAnime(const Args& a, Context& c);
void SetAnimeParts(const Args& a, Context& c);
void RollLink(const Args& a, Context& c);
void LinkExtraMenu(const Args& a, Context& c);
void LinkPopUp(const Args& a, Context& c);
void SetTitleAnime(const Args& a, Context& c);
void ObjectFrame(const Args& a, Context& c);

// If blocks (menu_script_blocks.cpp).
void IfCounter(const Args& a, Context& c);
void IfLCounter(const Args& a, Context& c);
void IfFlag(const Args& a, Context& c);
void IfOmake(const Args& a, Context& c);

}  // namespace tsumugi::menu_script

namespace tsumugi {

// One command of a taken If block. False when the name is `else` or
// `endif`: the block's part ends there. A nested If opens its block here;
// the reader of the blocks runs its commands next.
bool ExecuteMenuIfCommand(menu_script::Context& context, const DefinitionCommand& command);

// The If reader's tokenizer: the next command from `at` (its name ends at
// '(' or ';', 20 argument slots). The characters consumed; `ended` is set
// when a '$' came before the next '%', or the text ended inside a command.
size_t TokenizeMenuScriptCommand(std::span<const uint8_t> text, size_t at,
                                 DefinitionCommand& command, bool& ended);

}  // namespace tsumugi
