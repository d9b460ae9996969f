/*
 * Draws the line of key hints for a spectator and fades it out. The caller keeps the
 * FZvkSpectateHint between frames, and a change of kind restarts its clock.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr uint8_t FollowingHint = 1;
constexpr uint8_t NoHint = 2;
// Shown whole for four seconds, fading out during the fifth.
constexpr double HintSeconds = 5.0;

// An action without a valid key gives an empty string, so its label stands alone.
std::string KeyName(const FZvkPreferences& Prefs, std::string_view Action)
{
    const hv::FZvkKey Key = Prefs.GetActionKey(Action);
    return Key.IsValid() ? Key.GetDisplayName() : std::string();
}

std::string HintText(const FZvkPreferences& Prefs, uint8_t Kind)
{
    // snprintf cuts the line at 255 characters, so long key names cannot overrun the buffer.
    char Text[256];
    if (Kind == FollowingHint)
        std::snprintf(Text, sizeof(Text), "%s  follow racer     %s / %s  up / down     Esc  menu", KeyName(Prefs, "Fire").c_str(),
                      KeyName(Prefs, "Jump").c_str(), KeyName(Prefs, "Crouch").c_str());
    else
        std::snprintf(Text, sizeof(Text), "%s  next racer     %s  change view     %s  free camera     Esc  menu", KeyName(Prefs, "Fire").c_str(),
                      KeyName(Prefs, "Camera").c_str(), KeyName(Prefs, "Jump").c_str());
    return Text;
}
}

void FZvkHudCanvas::DrawSpectateHints(uint8_t Kind, double X, double Y, double Scale, FZvkSpectateHint& Hint, double NowSeconds)
{
    // Recorded before the early return, so even NoHint counts as a change and the next kind starts
    // afresh.
    if (Kind != Hint.Kind)
    {
        Hint.Since = NowSeconds;
        Hint.Kind = Kind;
    }
    // At 4.25 seconds this gives 0.75, and from 5 seconds on it gives 0.
    const double Alpha = std::clamp(HintSeconds - (NowSeconds - Hint.Since), 0.0, 1.0);
    if (Alpha <= 0.0 || Kind == NoHint)
        return;
    DrawAlignedText(Fonts.SmallFont, HintText(Prefs, Kind), X, Y - 32.0 * Scale, ZvkWithAlpha(HudDim, static_cast<float>(Alpha)), 0.8 * Scale, -1, true);
}
