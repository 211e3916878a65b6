// The frame lists of the animation slots and the layer animations, the roll
// and select animations of the menu items, the number displays linked to
// them, and the title animations.
#include <algorithm>
#include <span>

#include "screen/layer_animation.h"
#include "state/animations.h"
#include "state/menus.h"
#include "state/screen_layout.h"
#include "state/variables.h"
#include "system/menu_script_internal.h"

namespace tsumugi::menu_script {
namespace {

constexpr int32_t kRollLinkKind = 2;
constexpr int32_t kExtrasCounterKind = 16;
constexpr int32_t kPopUpKind = 32;

// The frame `frame` of the channel's animation slot; null outside the tables.
AnimeSlotFrame* SlotFrame(int32_t channel, int32_t frame) {
  if (!InTable(channel, kAnimeSlots) || !InTable(frame, kAnimeSlotFrames)) return nullptr;
  return &AnimeSlot[channel].frames[frame];
}

// How many frames of the strip fit across the screen before one would pass
// its right edge: the first k whose right edge srcX + (k + 1) * w lies
// beyond the screen, when that comes before the last frame. At least one,
// so that the strip can always be read row by row.
int32_t FramesPerRow(int32_t srcX, int32_t w, int32_t frameCount) {
  const int64_t room = int64_t{ScreenWidth} - srcX;
  int64_t first = -1;  // no frame passes the edge
  if (w > 0)
    first = room < 0 ? 0 : room / w;
  else if (w > room)
    first = 0;
  int64_t perRow = frameCount;
  if (first >= 0 && first < frameCount) perRow = first;
  return static_cast<int32_t>(std::max<int64_t>(perRow, 1));
}

void Roll(const Args& a, int32_t kind) {
  if (!InTable(a[8], kMenuRollAnimeRecords)) return;
  LayoutRecord& r = MenuRollAnime(a[8]);
  r.enabled = kind;
  r.x = a[1];
  r.y = a[2];
  r.width = a[3];
  r.height = a[4];
  r.srcX = a[5];
  r.srcY = a[6];
  r.w11 = a[7];  // frame count
  r.w10 = a[0];  // the MenuSlot it belongs to
  r.w9 = FramesPerRow(a[5], a[3], a[7]);
}

}  // namespace

void AnimeSetFrame(const Args& a, Context& c) { DefineLayerAnimationFrame(c.channel, a); }

void SetFrame(const Args& a, Context& c) {
  AnimeSlotFrame* f = SlotFrame(c.channel, a[7]);
  if (f == nullptr) return;
  f->x = a[4];
  f->y = a[5];
  f->srcX = a[0];
  f->srcY = a[1];
  f->width = a[2];
  f->height = a[3];
  f->delay = a[6];
}

void SetFile(const Args& a, Context& c) {
  AnimeSlotFrame* f = SlotFrame(c.channel, a[2]);
  if (f == nullptr) return;
  f->delay = a[1];
  f->picture = a[0];
}

void RollAnime(const Args& a, Context&) { Roll(a, MenuRollAnimeRoll); }
void SelectAnime(const Args& a, Context&) { Roll(a, MenuRollAnimeSelect); }

void SetAnimeParts(const Args& a, Context&) {
  if (!InTable(a[9], kMenuRollAnimeRecords)) return;
  LayoutRecord& r = MenuRollAnime(a[9]);
  r.x = a[0];
  r.y = a[1];
  r.width = a[2];
  r.height = a[3];
}

void RollLink(const Args& a, Context&) {
  if (!InTable(a[5], kMenuLinkRecords)) return;
  MenuLinkRecord& l = MenuLink[a[5]];
  l.x = a[1];
  l.w = a[2];
  l.h = a[3];
  l.reference = a[4];
  l.kind = kRollLinkKind;
}

void LinkExtraMenu(const Args& a, Context&) {
  const int32_t count = a[1];
  if (!InTable(a[0], kMenuLinkRecords) || count <= 0 || !InTable(a[2], kOmakeRows)) return;
  // Only the columns inside the table can be set.
  const int64_t first = std::max<int64_t>(a[3], 0);
  const int64_t last = std::min<int64_t>(int64_t{a[3]} + count - 1, kOmakeEntries - 1);
  int32_t unlocked = 0;
  for (int64_t column = first; column <= last; ++column)
    if (OmakeTable[a[2]][column] != 0) ++unlocked;
  if (unlocked == 0) return;
  MenuLinkRecord& l = MenuLink[a[0]];
  l.kind = kExtrasCounterKind;
  l.unlocked = unlocked;
  l.total = count;
  l.x = Wrap32(int64_t{a[4]} - a[8]);
  l.y = Wrap32(int64_t{a[5]} - a[9]);
  l.digitSrcX = a[6];
  l.digitSrcY = a[7];
  l.w = a[8];
  l.h = a[9];
}

void LinkPopUp(const Args& a, Context&) {
  if (!InTable(a[0], kMenuLinkRecords)) return;
  MenuLinkRecord& l = MenuLink[a[0]];
  l.kind = kPopUpKind;
  l.x = a[1];
  l.y = a[2];
  l.digitSrcX = a[3];
  l.digitSrcY = a[4];
  l.w = a[5];
  l.h = a[6];
}

void SetTitleAnime(const Args& a, Context&) {
  if (!InTable(a[0], kTitleAnimeRecords)) return;
  TitleAnimeRecord& t = TitleAnime[a[0]];
  t.segmentCount = a[1];
  t.pictureCount = a[2];
  t.pauseLength = a[3];
  t.pictureWidth = a[4];
  t.spare = a[5];
  t.state = TitleAnimePlaying;
  t.frameCounter = 0;
  t.segment = 0;
  t.pictureCounter = 0;
}

void ObjectFrame(const Args& a, Context&) {
  if (!InTable(a[10], kTitleAnimeRecords) || !InTable(a[9], kTitleAnimeSegments)) return;
  TitleAnimeSegment& s = TitleAnime[a[10]].segments[a[9]];
  s.length = a[8];
  s.x0 = a[0];
  s.y0 = a[1];
  s.w = a[2];
  s.h = a[3];
  s.srcX = a[4];
  s.srcY = a[5];
  s.dx = a[6];
  s.dy = a[7];
}

}  // namespace tsumugi::menu_script
