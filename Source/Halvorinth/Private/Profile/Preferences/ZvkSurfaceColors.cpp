/*
 * Keeps the three surface colours as text in one form, either six lower-case hex digits without
 * "#" or the word "default". Reading and writing both pass through ZvkNormalizeSurfaceColor by way
 * of ToLinear.
 */
#include "Game/Profile/Public/ZvkSurfaceColors.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Accepts lower-case digits only and passes the empty text, so callers lower the text and check
// its length first.
bool IsHexDigits(const std::string& Text)
{
    for (char C : Text)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
            return false;
    return true;
}

std::string TextMember(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string("default");
}
}

// "#0AF" is lowered to "#0af", loses its "#", and each digit is doubled to give "00aaff". Text of
// any other length or with other characters gives "default".
std::string ZvkNormalizeSurfaceColor(const std::string& Text)
{
    // Measured on the raw text, so surrounding spaces count towards the 32.
    if (Text.size() > 32)
        return "default";
    std::string Color = ZvkTrimmed(hv::ZvkLowerAscii(Text));
    if (!Color.empty() && Color.front() == '#')
        Color.erase(0, 1);
    if (Color.size() == 3 && IsHexDigits(Color))
        return std::string{Color[0], Color[0], Color[1], Color[1], Color[2], Color[2]};
    if (Color.size() == 6 && IsHexDigits(Color))
        return Color;
    return "default";
}

FZvkSurfaceColors FZvkSurfaceColors::ToLinear() const
{
    return {ZvkNormalizeSurfaceColor(fabric), ZvkNormalizeSurfaceColor(armor), ZvkNormalizeSurfaceColor(visor)};
}

// Ignores case but does not normalise: "#FFF" equals "#fff", yet differs from "ffffff" until both
// have been through ToLinear.
bool FZvkSurfaceColors::Equals(const FZvkSurfaceColors& Other) const
{
    return hv::ZvkEqualsIgnoreCase(fabric, Other.fabric) && hv::ZvkEqualsIgnoreCase(armor, Other.armor) &&
           hv::ZvkEqualsIgnoreCase(visor, Other.visor);
}

FZvkSurfaceColors ZvkReadSurfaceColors(const hv::FZvkJson& Object)
{
    const auto Member = Object.find("surfaceColors");
    if (Member == Object.end() || !Member->is_object())
        return {};
    // Files and peers may hold any text; what is read is always normalised.
    return FZvkSurfaceColors{TextMember(*Member, "fabric"), TextMember(*Member, "armor"), TextMember(*Member, "visor")}.ToLinear();
}

void ZvkWriteSurfaceColors(hv::FZvkJson& Object, const FZvkSurfaceColors& Colors)
{
    // Members other than the three survive a rewrite.
    const auto Member = Object.find("surfaceColors");
    // Starts from a copy of the present block; one that is not an object is replaced by a new
    // object.
    hv::FZvkJson Written = Member != Object.end() && Member->is_object() ? *Member : hv::FZvkJson::object();
    const FZvkSurfaceColors Normalised = Colors.ToLinear();
    Written["fabric"] = Normalised.fabric;
    Written["armor"] = Normalised.armor;
    Written["visor"] = Normalised.visor;
    Object["surfaceColors"] = std::move(Written);
}
