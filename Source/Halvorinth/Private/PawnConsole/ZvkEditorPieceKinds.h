#pragma once

#include <cstdint>
#include <string_view>

// The raw piece kinds of the course format, by number: 0 floor, 1 slick,
// 2 block, 3 ramp, 4 rail, 5 start, 6 checkpoint, 7 finish, 8 pit,
// 9 spawn, 10 arc, 11 trim.
inline constexpr int32_t ZvkEditorPieceKindCount = 12;

// The kind whose name equals Name exactly; -1 for none.
int32_t ZvkEditorPieceKindParse(std::string_view Name);
// The kind's name; "?" outside 0 to 11.
const char* ZvkEditorPieceKindName(int32_t Kind);
