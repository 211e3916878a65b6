// The game variables under the fast-forward: the interpreter's own commands,
// branches included.
#include "script/fast_forward_internal.h"

namespace tsumugi::fast_forward {
namespace {

// These rows name no handler of their own and carry only the result, which is FastForwardDone
// everywhere except for "SubCount+", marked FastForwardIgnored. Forms with a trailing plus, such
// as "GetOmake+", have rows separate from the plain name. The window table is also called kRows,
// and the unnamed namespace keeps the two from clashing.
constexpr FastForwardRow kRows[] = {
    {"SetFlag", nullptr, FastForwardDone},
    {"EraseFlag", nullptr, FastForwardDone},
    {"SetOmake", nullptr, FastForwardDone},
    {"EraseOmake", nullptr, FastForwardDone},
    {"SetCount", nullptr, FastForwardDone},
    {"AddCount", nullptr, FastForwardDone},
    {"SumCount", nullptr, FastForwardDone},
    {"RandCount", nullptr, FastForwardDone},
    {"SubCount", nullptr, FastForwardDone},
    {"SetLCount", nullptr, FastForwardDone},
    {"AddLCount", nullptr, FastForwardDone},
    {"SumLCount", nullptr, FastForwardDone},
    {"RandLCount", nullptr, FastForwardDone},
    {"CheckLCount", nullptr, FastForwardDone},
    {"SubLCount", nullptr, FastForwardDone},
    {"GetLAverage", nullptr, FastForwardDone},
    {"GetLOmake+", nullptr, FastForwardDone},
    {"GetAverage", nullptr, FastForwardDone},
    {"GetOmake+", nullptr, FastForwardDone},
    {"GetFlag", nullptr, FastForwardDone},
    {"CheckFlag", nullptr, FastForwardDone},
    {"GetOmake", nullptr, FastForwardDone},
    {"GetCount", nullptr, FastForwardDone},
    {"CheckCount", nullptr, FastForwardDone},
    {"ComCount", nullptr, FastForwardDone},
    {"GetMultiFlag", nullptr, FastForwardDone},
    {"SubCount+", nullptr, FastForwardIgnored},
    // Without it both branches of the condition would run.
    {"GetModeFlag", nullptr, FastForwardDone},
};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run, and its
// length follows the array when a row is added.
std::span<const FastForwardRow> VariableRows() { return kRows; }

}  // namespace tsumugi::fast_forward
