/*
 * Each fade is the seconds left times a rate, clamped to 0 to 1: a finish row aged 9.75 gives 0.5.
 */
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"

#include <algorithm>

namespace
{
float Fade(double Left, double Rate) { return static_cast<float>(std::clamp(Left * Rate, 0.0, 1.0)); }
}

float ZvkFinishFeedFade(double Age) { return Fade(10.0 - Age, 2.0); }

float ZvkServerNoticeFade(double Age) { return Fade(9.0 - Age, 5.0 / 3.0); }

float ZvkChatNoticeFade(double Age) { return Fade(12.0 - Age, 1.6666666666666667); }
