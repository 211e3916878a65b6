// The one table of every command name the interpreter knows, spelled exactly
// as the scripts write them (SetCharactor, SetBGRandam, Anime_Srart ...), each
// with its family and its handler.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "script/script_command.h"

namespace tsumugi {

enum class CommandFamily : uint8_t {
  Background,     // backgrounds and screen effects
  Character,      // character pictures
  Message,        // the message record, messages and names
  MessageWindow,  // the message window
  Choice,         // choices
  ObjectParts,    // object parts, effects and animations
  Sound,
  Movie,
  MovieScript,    // the movie scripts and their sound lines
  Variables,      // flags, counters and their conditions
  ModeTelopView,  // modes, telops and views
  MenuSystem,     // menus, screens and system commands
  Flow,           // jumps, calls and click waits
};
std::string_view CommandFamilyName(CommandFamily family);

struct ScriptCommandEntry {
  std::string_view name;
  CommandFamily family;
  // Null while the family is not built: the command is still read and
  // counted, does nothing and ends a skip loop (StepStop).
  ScriptCommandHandler handler;
};

// Every entry, in the order of the families.
std::span<const ScriptCommandEntry> ScriptCommandTable();

// The entry whose name equals `name` byte for byte; nullptr for a name that
// equals none (a marker such as EndSkip or CP_Start, a misspelling, another
// letter case).
const ScriptCommandEntry* FindScriptCommand(std::string_view name);

}  // namespace tsumugi
