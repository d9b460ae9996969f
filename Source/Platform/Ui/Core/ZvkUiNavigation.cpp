/*
 * Turns arrow and D-pad key names into a direction and picks the best rectangle lying that way.
 * Rectangles are first projected onto the direction, so one comparison serves all four; the answer
 * is an index into the candidates, or -1 when none qualifies.
 */
#include "Platform/Ui/Core/ZvkUiNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hv
{
namespace
{
// Borders drawn a pixel over their neighbours still count as beside them.
constexpr float EdgeSlack = 1.0f;

struct Span
{
    float Min = 0.0f;
    float Max = 0.0f;
    float Centre() const { return (Min + Max) * 0.5f; }
};

// A rectangle seen along a direction: Along grows the way it points.
struct Projected
{
    Span Along;
    Span Across;
};

Projected Project(const UiRect& Rect, UiNavigation Direction)
{
    switch (Direction)
    {
    case UiNavigation::Right:
        return {{Rect.X, Rect.Right()}, {Rect.Y, Rect.Bottom()}};
    case UiNavigation::Left:
        // Negated and swapped to keep Min below Max: X 10 to 30 becomes -30 to -10.
        return {{-Rect.Right(), -Rect.X}, {Rect.Y, Rect.Bottom()}};
    case UiNavigation::Down:
        return {{Rect.Y, Rect.Bottom()}, {Rect.X, Rect.Right()}};
    case UiNavigation::Up:
        return {{-Rect.Bottom(), -Rect.Y}, {Rect.X, Rect.Right()}};
    case UiNavigation::None:
        break;
    }
    return {};
}

// How a candidate ranks: lower is better, field by field.
struct Rank
{
    bool bOutsideBeam = true;
    float Distance = 0.0f;
    float OffCentre = 0.0f;
    bool operator<(const Rank& Other) const
    {
        // Sharing the source's beam beats any distance: straight ahead at 500 wins over diagonal
        // at 5.
        if (bOutsideBeam != Other.bOutsideBeam)
            return !bOutsideBeam;
        if (Distance != Other.Distance)
            return Distance < Other.Distance;
        return OffCentre < Other.OffCentre;
    }
};
}

UiNavigation NavigationOfKey(std::string_view Key)
{
    constexpr std::string_view Pad = "Gamepad_DPad_";
    if (Key.starts_with(Pad))
        Key.remove_prefix(Pad.size());
    if (Key == "Up")
        return UiNavigation::Up;
    if (Key == "Down")
        return UiNavigation::Down;
    if (Key == "Left")
        return UiNavigation::Left;
    if (Key == "Right")
        return UiNavigation::Right;
    return UiNavigation::None;
}

int32_t FindNavigationTarget(const UiRect& From, UiNavigation Direction, std::span<const UiRect> Candidates)
{
    if (Direction == UiNavigation::None)
        return -1;
    const Projected Source = Project(From, Direction);
    int32_t Best = -1;
    Rank BestRank;
    for (size_t Index = 0; Index < Candidates.size(); ++Index)
    {
        if (Candidates[Index].IsEmpty())
            continue;
        const Projected Each = Project(Candidates[Index], Direction);
        // With the source ending at 100, a candidate starting at 99 stays and one at 98 goes. This
        // also drops the source itself if listed, when longer than the slack.
        if (Each.Along.Min < Source.Along.Max - EdgeSlack)
            continue;
        const float Gap = std::max(0.0f, Each.Along.Min - Source.Along.Max);
        const float Shared = std::min(Source.Across.Max, Each.Across.Max) - std::max(Source.Across.Min, Each.Across.Min);
        Rank Made;
        Made.bOutsideBeam = Shared <= 0.0f;
        // Shared is negative by the sideways gap, which counts double: 15 ahead and 10 aside gives
        // hypot(15, 20) = 25.
        Made.Distance = Made.bOutsideBeam ? std::hypot(Gap, 2.0f * -Shared) : Gap;
        Made.OffCentre = std::fabs(Each.Across.Centre() - Source.Across.Centre());
        // The first candidate is taken unranked, as BestRank's zero distance would beat real ones;
        // on a full tie the earlier index stays.
        if (Best < 0 || Made < BestRank)
        {
            Best = static_cast<int32_t>(Index);
            BestRank = Made;
        }
    }
    return Best;
}
}
