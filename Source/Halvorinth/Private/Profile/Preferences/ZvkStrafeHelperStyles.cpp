/*
 * Holds the two fixed lists behind the strafe helper, its styles and its line designs, and turns
 * names into list positions and back.
 */
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// A style's number is its position here, from 0 for "off" to 6 for "cgaz", so inserting or
// reordering entries renumbers styles.
constexpr const char* StyleNames[] = {"off", "classic", "aimDot", "compass", "edgePull", "zoneBar", "cgaz"};
constexpr int StyleCount = static_cast<int>(std::size(StyleNames));
}

std::string ZvkHelperStyleName(int Design)
{
    return Design >= 0 && Design < StyleCount ? StyleNames[Design] : "";
}

// Exact and case-sensitive, unlike the line design lookup: "aimDot" gives 2, "aimdot" gives -1.
int ZvkFindHelperStyle(std::string_view Name)
{
    for (int Design = 0; Design < StyleCount; ++Design)
        if (Name == StyleNames[Design])
            return Design;
    return -1;
}

const std::array<FZvkHelperLineDesign, 5>& ZvkHelperLineDesigns()
{
    // Static, so the returned reference stays valid after the call.
    static const std::array<FZvkHelperLineDesign, 5> Designs = {{
        {"tube", "Tube", "Neon tubes; a diamond marks where the held line crosses the crosshair’s row."},
        {"needle", "Needle", "Slim spindles, widest where they cross the crosshair’s row and sharp at the tips."},
        {"chevron", "Chevron", "Arrowheads on the held line, and marks on the row that point you to it."},
        {"rail", "Rail", "A dotted rail along the row; a bar fills the gap to the held line until you are on it."},
        {"afterimage", "Afterimage", "The held line leaves a short trail of where it was, so overshoot shows."},
    }};
    return Designs;
}

// Spaces around the text and letter case do not matter: " Rail " gives 3. Unknown text gives -1,
// which callers must test before indexing.
int ZvkFindHelperLineDesign(std::string_view Text)
{
    const std::string Id = ZvkTrimmed(Text);
    const auto& Designs = ZvkHelperLineDesigns();
    for (size_t Index = 0; Index < Designs.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Id, Designs[Index].Id))
            return static_cast<int>(Index);
    return -1;
}
