#pragma once

#include <array>
#include <string>
#include <string_view>

// The strafe helper's designs and line designs as loadout.json names them.

// "off", "classic", "aimDot", "compass", "edgePull", "zoneBar", "cgaz" for
// 0 to 6; the empty text for any other number.
std::string ZvkHelperStyleName(int Design);
// The design whose name equals the text exactly (letter case counts), or -1.
int ZvkFindHelperStyle(std::string_view Name);

struct FZvkHelperLineDesign
{
    const char* Id;
    const char* Label;
    const char* Description;
};

const std::array<FZvkHelperLineDesign, 5>& ZvkHelperLineDesigns();
// The line design whose id equals the trimmed text ignoring case, or -1.
int ZvkFindHelperLineDesign(std::string_view Text);
