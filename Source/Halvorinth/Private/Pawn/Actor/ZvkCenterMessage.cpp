#include "Game/Pawn/Actor/ZvkCenterMessage.h"

#include <algorithm>
#include <cmath>

void FZvkCenterMessage::Post(std::string InText, double Now, double InSeconds)
{
    if (InText.empty() || !std::isfinite(Now) || !std::isfinite(InSeconds) || InSeconds <= 0.0)
    {
        Clear();
        return;
    }
    Text = std::move(InText);
    PostedAt = Now;
    Seconds = InSeconds;
}

void FZvkCenterMessage::Clear()
{
    Text.clear();
    PostedAt = 0.0;
    Seconds = 0.0;
}

FZvkCenterMessageView FZvkCenterMessage::At(double Now) const
{
    const double Age = Now - PostedAt;
    // A clock that went back (a new level) shows nothing rather than a
    // message frozen at full strength.
    if (Text.empty() || !(Age >= 0.0) || Age >= Seconds)
        return {};
    const double Alpha = std::min({1.0, Age / FadeInSeconds, (Seconds - Age) / FadeOutSeconds});
    return {Text, static_cast<float>(std::clamp(Alpha, 0.0, 1.0))};
}
