#pragma once

#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the suit colour palette says and offers, apart from its widgets.

// The line under the swatches: "Auto  ·  from your name  ·  " and the
// name's colour, a preset's name and digits, or "Custom  ·  " and the digits.
std::string ZvkSuitChoiceText(std::string_view Setting, bool bCustom, std::string_view PlayerName);
// Why the stored colour is not the one given: black, moved off the ghost's
// amber, brightened; empty when nothing needed saying. LastEntered is the
// colour as last given (empty for none); with "auto" and nothing entered
// the name's own colour is explained.
std::string ZvkSuitColorNote(std::string_view Setting, std::string_view LastEntered, std::string_view PlayerName);

// A typed colour on commit: three hex digits go to the setting; the rest
// is refused with the sentence the field shows.
enum class EZvkSuitHexCheck : uint8_t
{
    Colour,
    NotHex,
    WrongLength,
    Empty,
};
EZvkSuitHexCheck ZvkCheckSuitHex(std::string_view Text);
// The sentence for a refused text; empty for a colour or an empty field.
std::string ZvkSuitHexError(EZvkSuitHexCheck Check);

// The palette grid: twelve hue columns from red every 30 degrees, over five
// rows from full colour to pale, then one row of greys.
inline constexpr int32_t ZvkSuitPaletteColumns = 12;
inline constexpr int32_t ZvkSuitPaletteRows = 6;
FZvkNameColor ZvkSuitPaletteCell(int32_t Column, int32_t Row);
// The ghost keeps these; the grid hatches them.
bool ZvkIsSuitPaletteCellReserved(int32_t Column, int32_t Row);
