/*
 * Turns a shader name and the palette into the parameters of one city material. The lowercased
 * name picks a base colour and sorts the surface as ground or wall-like, and that choice then
 * scales the pattern, detail and emission. Glow colours are picked by name in a separate step at
 * the end.
 */
#include "Game/Level/City/ZvkCitySurfaceParameters.h"

#include "Game/Level/City/ZvkCityColor.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
enum : size_t
{
    Road = 0,
    Wall = 1,
    Ramp = 2,
    Landing = 3,
    Tower = 4,
    GlassColour = 5,
    Accent = 6,
    Secondary = 7,
};
enum : size_t
{
    Pattern = 0,
    Scale = 1,
    Detail = 2,
    Emission = 3,
};

}

void ZvkApplyCitySurfaceParameters(hv::MaterialInstanceDynamic& Material, std::string_view ShaderName, const FZvkCityPalette& Palette)
{
    std::string Kind(ShaderName);
    // The unsigned char matters: tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    std::transform(Kind.begin(), Kind.end(), Kind.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    const auto& Colours = Palette.Colors;
    const auto& Numbers = Palette.Numbers;
    // Wall-like is the default, so an unknown name gets the wall colour and the calmer numbers.
    bool bWallLike = true;
    hv::LinearColor Base = ZvkCityColor(Colours[Wall], 1.0f);
    if (Kind == "city/floor" || Kind == "city/ramp" || Kind == "city/landing")
    {
        bWallLike = false;
        Base = ZvkCityColor(Colours[Kind == "city/floor" ? Road : Kind == "city/ramp" ? Ramp : Landing], 1.0f);
    }
    else if (Kind == "city/tower")
        Base = ZvkCityColor(Colours[Tower], 1.0f);
    else if (Kind == "city/glass")
        Base = ZvkCityColor(Colours[GlassColour], 1.0f);
    else if (Kind == "city/landing_side")
        Base = ZvkCityColor(Colours[Wall], 1.5f);
    Material.SetVectorParameterValue("BaseColor", Base);
    Material.SetVectorParameterValue("AccentColor", ZvkCityColor(Colours[Accent], 1.0f));
    // The same parameter has two sources: walls take a dimmed road colour, ground surfaces the
    // palette's secondary.
    Material.SetVectorParameterValue("SecondaryColor", bWallLike ? ZvkCityColor(Colours[Road], 0.3f) : ZvkCityColor(Colours[Secondary], 1.0f));
    Material.SetScalarParameterValue("PatternStyle", bWallLike ? 0.0f : Numbers[Pattern]);
    // A palette scale of 2 stays 2 on a floor and becomes 0.7 on a wall.
    Material.SetScalarParameterValue("TextureScale", Numbers[Scale] * (bWallLike ? 0.35f : 1.0f));
    Material.SetScalarParameterValue("DetailStrength", Numbers[Detail] * (bWallLike ? 0.45f : 1.0f));
    Material.SetScalarParameterValue("EmissionStrength", Numbers[Emission] * (bWallLike ? 0.4f : 1.0f));
    Material.SetScalarParameterValue("FacadeAmount", Kind == "city/tower" ? 1.0f : Kind == "city/glass" ? 0.65f : 0.0f);
    Material.SetScalarParameterValue("GlassAmount", Kind == "city/glass" ? 1.0f : 0.0f);
    Material.SetScalarParameterValue("SheenStrength", Kind == "city/floor" ? 0.08f : 0.025f);
    // Other kinds are not given this parameter and keep whatever value the material already has.
    if (Kind == "city/ramp" || Kind == "city/landing")
        Material.SetScalarParameterValue("TreadStrength", Kind == "city/ramp" ? 0.12f : 0.18f);
    // Set for every kind, with the accent as the fallback; white, amber and route edge names
    // replace it but still count as wall-like above.
    hv::LinearColor Light = ZvkCityColor(Colours[Accent], 4.2f);
    if (Kind == "city/white")
        Light = ZvkCityColor(Colours[Secondary], 4.0f);
    else if (Kind == "city/amber")
        Light = ZvkCityColor(Colours[Secondary], 3.6f);
    else if (Kind == "city/route_edge")
        Light = ZvkCityColor(ZvkLerpCityColorInHsv(Colours[Accent], {1.0f, 1.0f, 1.0f, 1.0f}, 0.55f), 1.65f);
    Material.SetVectorParameterValue("LightColor", Light);
}
