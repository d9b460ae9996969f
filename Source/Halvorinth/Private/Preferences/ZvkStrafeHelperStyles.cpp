/*
 * Maps the strafe helper's styles and line designs between the names used in text and their index
 * numbers.
 */
#include "Preferences/ZvkStrafeHelperStyles.h"

#include "ZvkAsciiText.h"
#include "Profile/ZvkProfileFields.h"

namespace
{
// A style's number is its place in this list, so reordering it changes what a number means.
constexpr const char* StyleNames[] = {"off", "classic", "aimDot", "compass", "edgePull", "zoneBar", "cgaz"};
constexpr int StyleCount = static_cast<int>(std::size(StyleNames));
}

// A number outside the list gives an empty string.
std::string ZvkHelperStyleName(int Design)
{
    return Design >= 0 && Design < StyleCount ? StyleNames[Design] : "";
}

// The name must match exactly, case included; otherwise the result is -1.
int ZvkFindHelperStyle(std::string_view Name)
{
    for (int Design = 0; Design < StyleCount; ++Design)
        if (Name == StyleNames[Design])
            return Design;
    return -1;
}

// Built on the first call and kept for the program's life, so the reference stays valid.
const std::array<FZvkHelperLineDesign, 5>& ZvkHelperLineDesigns()
{
    static const std::array<FZvkHelperLineDesign, 5> Designs = {{
        {"tube", "Tube", "Soft round lines."},
        {"needle", "Needle", "Thin lines that taper to a point."},
        {"chevron", "Chevron", "Arrow heads along each line."},
        {"rail", "Rail", "Two parallel strokes."},
        {"afterimage", "Afterimage", "Lines that trail their last positions."},
    }};
    return Designs;
}

// More lenient than the style lookup: " RAIL " finds design 3.
int ZvkFindHelperLineDesign(std::string_view Text)
{
    const std::string Id = ZvkTrimmed(Text);
    const auto& Designs = ZvkHelperLineDesigns();
    for (size_t Index = 0; Index < Designs.size(); ++Index)
        if (ZvkEqualsIgnoreCase(Id, Designs[Index].Id))
            return static_cast<int>(Index);
    return -1;
}
