/*
 * Holds a fixed table of bevels, each a list of shadow rings in the manner of CSS box-shadow, and
 * hands them out by number. Three small helpers keep the rows short by filling in whether a ring
 * lies inside or outside and whether the box shrinks first. The table is built on the first lookup
 * and then shared, so callers get a reference that stays valid until the program ends.
 */
#include "Game/Kit/Style/ZvkBevelLooks.h"

#include <algorithm>
#include <array>

namespace
{
// An inset ring shows on the edges its offset moves away from: (1, 1) with spread 0 lights the top
// and left edges, (-1, -1) the bottom and right ones.
FZvkBevelRing In(int8_t Dx, int8_t Dy, uint8_t Spread, const char* Color)
{
    return {1, Dx, Dy, Spread, 0, Color};
}

// The box shrinks by one pixel first, so the ring lands inside a one-pixel border instead of on
// it, as in .grp.
FZvkBevelRing InShrunk(int8_t Dx, int8_t Dy, uint8_t Spread, const char* Color)
{
    return {1, Dx, Dy, Spread, 1, Color};
}

FZvkBevelRing Out(int8_t Dx, int8_t Dy, uint8_t Spread, const char* Color)
{
    return {0, Dx, Dy, Spread, 0, Color};
}

std::array<FZvkBevelLook, ZvkBevelLookCount> BuildLooks()
{
    // The rings keep bare pointers to these texts. That works because string literals outlive the
    // function.
    const char* LightEdge = "rgba(255,255,255,.34)";
    const char* DarkEdge = "rgba(0,0,0,.55)";
    // The row number is the look's id, so rows must keep their places: SZvkBevelBox asks for 25
    // and means the input.field:focus row. Too few rows would still compile and leave empty looks
    // at the end. Rings are listed top first: in .pill.def the one-pixel ring covers the inner
    // half of the two-pixel one, which shows just one pixel farther out.
    return {{
        {"", {}},
        {".pill / .cb: 0 0 0 1px #0a0b0e, --raised", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, LightEdge), In(-1, -1, 0, DarkEdge)}},
        {"--raised (.lvh>div, .seg>div)", {In(1, 1, 0, LightEdge), In(-1, -1, 0, DarkEdge)}},
        {".pill:active,.pill.down", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, "rgba(0,0,0,.6)"), In(-1, -1, 0, "rgba(255,255,255,.1)")}},
        {".cb:active", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, "rgba(0,0,0,.6)")}},
        {".pill.def", {Out(0, 0, 1, "#0a0b0e"), Out(0, 0, 2, "rgba(0,0,0,.45)"), In(1, 1, 0, "rgba(255,255,255,.4)"), In(-1, -1, 0, "rgba(0,0,0,.45)")}},
        {"--sunken", {In(1, 1, 0, "rgba(0,0,0,.75)"), In(2, 2, 0, "rgba(0,0,0,.35)"), In(-1, -1, 0, "rgba(255,255,255,.2)")}},
        {".status .sp", {In(1, 1, 0, "rgba(0,0,0,.6)"), In(-1, -1, 0, "rgba(255,255,255,.14)")}},
        {"#tray", {In(1, 1, 0, "rgba(0,0,0,.65)"), In(-1, -1, 0, "rgba(255,255,255,.16)")}},
        {".win", {Out(0, 0, 1, "#07080b"), In(1, 1, 0, "rgba(255,255,255,.3)"), In(-1, -1, 0, "rgba(0,0,0,.6)")}},
        {".menu / #startmenu: 0 0 0 1px #07080b, --raised", {Out(0, 0, 1, "#07080b"), In(1, 1, 0, LightEdge), In(-1, -1, 0, DarkEdge)}},
        {".tb", {In(0, 1, 0, "rgba(255,255,255,.4)"), In(0, -1, 0, "rgba(0,0,0,.5)"), Out(0, 1, 0, "rgba(255,255,255,.08)")}},
        {".grp", {In(0, 0, 1, "rgba(0,0,0,.6)"), InShrunk(1, 1, 0, "rgba(255,255,255,.1)"), Out(1, 1, 0, "rgba(255,255,255,.1)")}},
        {"#startb.down,.tbtn.on",
         {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, "#000"), In(2, 2, 0, "rgba(0,0,0,.45)"), In(-1, -1, 0, "rgba(255,255,255,.2)")}},
        {".seg>div.on", {In(1, 1, 0, DarkEdge), In(-1, -1, 0, "rgba(255,255,255,.18)")}},
        {".tabpane", {Out(0, 0, 1, "rgba(0,0,0,.65)"), In(1, 1, 0, "rgba(255,255,255,.18)"), In(-1, -1, 0, "rgba(0,0,0,.4)")}},
        {".tab", {In(1, 1, 0, "rgba(255,255,255,.22)"), In(-1, 0, 0, "rgba(0,0,0,.5)"), Out(0, -1, 0, "rgba(0,0,0,.6)")}},
        {".tab.on", {In(1, 0, 0, "rgba(255,255,255,.3)"), In(-1, 0, 0, DarkEdge), In(0, 3, 0, "#8fa9c9"), Out(0, 0, 1, "rgba(0,0,0,.6)")}},
        {".sld", {In(1, 1, 0, "#000"), In(-1, -1, 0, "rgba(255,255,255,.18)")}},
        {".key", {Out(0, 0, 1, "#0b0d13"), Out(0, 2, 0, "#5c6476")}},
        {".plate", {Out(0, 0, 1, DarkEdge)}},
        {".grp>.lab", {Out(0, 0, 1, "rgba(0,0,0,.65)"), In(0, 1, 0, "rgba(255,255,255,.22)")}},
        {".seg", {Out(0, 0, 1, "#0a0b0e")}},
        {".tag", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, "rgba(255,255,255,.25)")}},
        {".ns .lvr.sel", {In(0, 0, 1, "#fff"), In(0, 0, 2, "rgba(0,0,0,.6)")}},
        {"input.field:focus", {Out(0, 0, 1, "#8fa9c9")}},
        {".sty.on / .chip.on", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, DarkEdge), In(-1, -1, 0, "rgba(255,255,255,.18)")}},
        {".mtog.on", {Out(0, 0, 1, "#0a0b0e"), In(1, 1, 0, "rgba(0,0,0,.5)"), In(-1, -1, 0, "rgba(255,255,255,.15)")}},
        {"#w-quick .qhead", {Out(0, 0, 1, "rgba(0,0,0,.6)"), In(1, 1, 0, "rgba(255,255,255,.14)")}},
        {"#w-quick .qcols", {Out(0, 0, 1, "rgba(0,0,0,.6)")}},
        {"#w-quick .qleft", {In(-1, 0, 0, DarkEdge), Out(1, 0, 0, "rgba(255,255,255,.08)")}},
        {".mtray", {In(1, 1, 0, "rgba(0,0,0,.8)"), In(-1, -1, 0, "rgba(255,255,255,.22)"), Out(0, 0, 1, "rgba(0,0,0,.25)")}},
    }};
}
}

const FZvkBevelLook& ZvkGetBevelStyle(uint8_t Id)
{
    static const std::array<FZvkBevelLook, ZvkBevelLookCount> Looks = BuildLooks();
    // Clamping keeps the index inside the table: 40 gives entry 31.
    return Looks[std::min<size_t>(Id, ZvkBevelLookCount - 1)];
}
