/*
 * Works out the suit light's strength and colours as plain values and leaves applying them to the
 * caller. The check for a changed strength clamps the request first, so it accepts raw values. The
 * native glow comes from one surface text, or from a fixed colour per character while that text is
 * "default".
 */
#include "Game/Figures/Look/ZvkFigureGlow.h"

#include "Game/Figures/Body/ZvkRelaySkinning.h"
#include "Game/Figures/Look/ZvkCharacterRoster.h"
#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

float ZvkClampGlowStrength(float Requested)
{
    // Finiteness is tested first because std::clamp would let NaN through. Infinity of either sign
    // gives 1 too.
    return std::isfinite(Requested) ? std::clamp(Requested, 0.0f, 1.0f) : 1.0f;
}

bool ZvkGlowStrengthChanges(float Shown, float Requested)
{
    const float Wanted = ZvkClampGlowStrength(Requested);
    const bool bSameFullness = (Wanted == 1.0f) == (Shown == 1.0f);
    // The limit is 1/128: 0.504 to 0.5 is skipped, but 0.995 to 1 counts because it reaches
    // fullness.
    return !(std::abs(Wanted - Shown) < 0.0078125f && bSameFullness);
}

std::array<FZvkLightSlotValues, 3> ZvkRelayLightSlots(const hv::LinearColor& GlowColor, float GlowStrength)
{
    return {{{GlowColor, 2.0f * GlowStrength}, {GlowColor, 2.2f * GlowStrength}, {ZvkLightenColorHalf(GlowColor), 5.0f * GlowStrength}}};
}

hv::LinearColor ZvkNativeGlowColor(std::string_view CharacterId, const FZvkSurfaceColors& Normalised)
{
    const bool bAndroid = std::string_view(ZvkFindCharacter(CharacterId).Id) == ZvkAndroidCharacterId;
    const std::string& Text = bAndroid ? Normalised.visor : Normalised.armor;
    // Checked before converting, since the conversion would turn "default" into the surface's own
    // dark colour.
    if (!hv::ZvkEqualsIgnoreCase(Text, "default"))
    {
        return ZvkSurfaceColorToLinear(bAndroid ? 2 : 1, Text);
    }
    return bAndroid ? hv::LinearColor{0.35f, 0.06f, 1.0f, 1.0f} : hv::LinearColor{0.08f, 0.8f, 1.0f, 1.0f};
}
