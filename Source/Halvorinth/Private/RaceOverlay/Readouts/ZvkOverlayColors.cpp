/*
 * Turns CSS colour texts into linear colours for the overlay and the race board. The functions
 * made by the macro take no input and keep one parsed value each, while the ping and style
 * functions choose between those shared colours and a few kept inside them. Results are handed out
 * by value, so a caller can pass one through ZvkWithAlpha without touching the kept colour.
 */
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

hv::LinearColor ZvkFixedColor(std::string_view CssText)
{
    hv::LinearColor Color{1.0f, 0.0f, 1.0f, 1.0f};
    // The parser's outcome shows only in Color, so the fallback has to be in place before this
    // call.
    ZvkParseCssColor(CssText, Color);
    return Color;
}

hv::LinearColor ZvkWithAlpha(hv::LinearColor Color, float Alpha)
{
    Color.A = Alpha;
    return Color;
}

// The static sits inside the function, so parsing waits for the first call and doesn't depend on
// the order in which other files set up their globals.
#define ZVK_FIXED_COLOR(Name, Text)                                 \
    hv::LinearColor Name()                                          \
    {                                                               \
        static const hv::LinearColor Parsed = ZvkFixedColor(Text);  \
        return Parsed;                                              \
    }

ZVK_FIXED_COLOR(ZvkOverlayTextColor, "#eaf4f9")
ZVK_FIXED_COLOR(ZvkOverlayMutedColor, "#97adbb")
ZVK_FIXED_COLOR(ZvkOverlayAccentColor, "#8ce9ee")
ZVK_FIXED_COLOR(ZvkOverlayPanelColor, "#07121b")
ZVK_FIXED_COLOR(ZvkBoardTextColor, "#e8ecf2")
ZVK_FIXED_COLOR(ZvkBoardMutedColor, "#a3aebd")
ZVK_FIXED_COLOR(ZvkBoardAccentColor, "#3ce8ff")
ZVK_FIXED_COLOR(ZvkBoardGoldColor, "#ffd04a")
ZVK_FIXED_COLOR(ZvkBoardSkyColor, "#8fd8ff")
ZVK_FIXED_COLOR(ZvkBoardPanelColor, "rgba(12,20,32,.58)")
ZVK_FIXED_COLOR(ZvkBoardPinkColor, "#ff2fb4")
ZVK_FIXED_COLOR(ZvkBoardPickedRowColor, "rgba(255,47,180,.28)")
ZVK_FIXED_COLOR(ZvkBoardOwnRowColor, "rgba(60,232,255,.2)")
ZVK_FIXED_COLOR(ZvkBoardOddRowColor, "rgba(255,255,255,.045)")

#undef ZVK_FIXED_COLOR

hv::LinearColor ZvkBoardPingColor(int32_t PingMs)
{
    static const hv::LinearColor Good = ZvkFixedColor("#7ee08a");
    static const hv::LinearColor Middling = ZvkFixedColor("#e6d75a");
    static const hv::LinearColor Poor = ZvkFixedColor("#ff8a5a");
    // Tested before the bands, since -1 would otherwise pass as below 60 and show as good.
    if (PingMs < 0)
        return ZvkBoardMutedColor();
    // Each bound belongs to the worse band: 59 is good, 60 and 119 are middling, 120 is poor.
    return PingMs < 60 ? Good : PingMs < 120 ? Middling : Poor;
}

hv::LinearColor ZvkBoardStyleColor(std::string_view Style)
{
    // LEGACY and SLICK have colours of their own; CPM and FLUX borrow the board's accent and pink,
    // so a change to those shows here too.
    static const hv::LinearColor Legacy = ZvkFixedColor("#a4c9ff");
    static const hv::LinearColor Slick = ZvkFixedColor("#c8f7ff");
    if (hv::ZvkEqualsIgnoreCase(Style, "CPM"))
        return ZvkBoardAccentColor();
    if (hv::ZvkEqualsIgnoreCase(Style, "LEGACY"))
        return Legacy;
    if (hv::ZvkEqualsIgnoreCase(Style, "FLUX"))
        return ZvkBoardPinkColor();
    if (hv::ZvkEqualsIgnoreCase(Style, "SLICK"))
        return Slick;
    return ZvkBoardTextColor();
}
