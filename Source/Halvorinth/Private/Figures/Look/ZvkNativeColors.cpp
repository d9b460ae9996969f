/*
 * Writes a character's suit, joints and glow colours into named material parameters. Suit and
 * joints each get a 0 or 1 switch beside their colour, while the glow gets a colour only. The
 * texts must already be normalised, because the switches test them as given: "12345" would switch
 * to custom yet convert to the default colour.
 */
#include "Game/Figures/Look/ZvkNativeColors.h"

#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
bool IsDefault(const std::string& Text)
{
    return hv::ZvkEqualsIgnoreCase(Text, "default");
}
}

void ZvkWriteNativeColors(hv::MaterialInstanceDynamic& Material, const FZvkSurfaceColors& Normalised, std::string_view CharacterId)
{
    Material.SetScalarParameterValue("CustomSuit", IsDefault(Normalised.fabric) ? 0.0f : 1.0f);
    Material.SetVectorParameterValue("SuitColor", ZvkSurfaceColorToLinear(0, Normalised.fabric));
    Material.SetScalarParameterValue("CustomJoints", IsDefault(Normalised.armor) ? 0.0f : 1.0f);
    Material.SetVectorParameterValue("JointsColor", ZvkSurfaceColorToLinear(1, Normalised.armor));
    // Compared with the id directly, not through the roster; an unknown id takes the same branch
    // as the relay.
    const bool bAndroid = hv::ZvkEqualsIgnoreCase(CharacterId, "android");
    const std::string& GlowText = bAndroid ? Normalised.visor : Normalised.armor;
    // "default" is caught here because converting it would give the surface's colour, not the
    // glow. ZvkNativeGlowColor holds the same two colours, so a change belongs in both.
    if (!IsDefault(GlowText))
        Material.SetVectorParameterValue("GlowColor", ZvkSurfaceColorToLinear(bAndroid ? 2 : 1, GlowText));
    else
        Material.SetVectorParameterValue("GlowColor", bAndroid ? hv::LinearColor{0.35f, 0.06f, 1.0f, 1.0f} : hv::LinearColor{0.08f, 0.8f, 1.0f, 1.0f});
}
