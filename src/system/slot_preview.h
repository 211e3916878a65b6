// The preview of a save file under the pointer: its date as a text label
// and its thumbnail.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tsumugi {

// The label of a slot date: "/s１月" .. "１２月", the day with "日", then a
// new line indented by two cells and "hh：mm：ss" in full-width digits. A
// file number without a date (30 and above) gives an empty label.
std::string SlotDateLabel(int32_t file);

// Under RenderLock the first ScreenWidth x 128 pixels of `colour` set white
// and the date label drawn into `mask` (cleared first), then the slot's
// thumbnail into the SystemSheet. Returns the label's cells.
int PrepareSlotPreview(int32_t file, std::span<uint8_t> colour, std::span<uint8_t> mask);
// The list menu's form: into the message text sheets, the cells into the
// text layer's height, where the list menu's drawing reads them.
bool PrepareSlotPreview(int32_t file);

}  // namespace tsumugi
