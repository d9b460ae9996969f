/*
 * Returns one static table of six named colours by reference, so pointers into it stay valid while
 * the program runs.
 */
#include "Game/Profile/Public/ZvkHelperColorPresets.h"

const std::array<FZvkHelperColorPreset, 6>& ZvkHelperColorPresets()
{
    static const std::array<FZvkHelperColorPreset, 6> Presets = {{
        {"Ink", {0xE9, 0xF4, 0xF8, 0xFF}},
        {"Cyan", {0x8C, 0xE9, 0xEE, 0xFF}},
        {"Violet", {0xBB, 0x98, 0xED, 0xFF}},
        {"Coral", {0xFF, 0x7A, 0x66, 0xFF}},
        {"Amber", {0xFF, 0xB8, 0x1F, 0xFF}},
        {"Green", {0x00, 0xFF, 0x00, 0xFF}},
    }};
    return Presets;
}
