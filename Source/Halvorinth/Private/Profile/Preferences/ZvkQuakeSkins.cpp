/*
 * Maps a weapon kind number to its skin field in the preferences and to that field's key text, and
 * checks and compares skin ids.
 */
#include "Game/Profile/Public/ZvkQuakeSkins.h"

#include <algorithm>

namespace
{
// A template so that one switch serves both accessors: the reference it returns is const when
// Preferences is const. Kind 0 and every kind without a case share the gauntlet field.
template <typename TPreferences>
auto& SkinFieldOf(TPreferences& Preferences, int Kind)
{
    switch (Kind)
    {
    case 1:
        return Preferences.q3MachinegunSkin;
    case 3:
        return Preferences.q3RocketSkin;
    case 4:
        return Preferences.q3GrenadeSkin;
    case 5:
        return Preferences.q3PlasmaSkin;
    case 6:
        return Preferences.q3BfgSkin;
    default:
        return Preferences.q3GauntletSkin;
    }
}
}

// Unlike SkinFieldOf, a kind without a case gives the empty text here, so kind 2 has no key.
std::string ZvkSkinKeyForKind(int Kind)
{
    switch (Kind)
    {
    case 0:
        return "q3GauntletSkin";
    case 1:
        return "q3MachinegunSkin";
    case 3:
        return "q3RocketSkin";
    case 4:
        return "q3GrenadeSkin";
    case 5:
        return "q3PlasmaSkin";
    case 6:
        return "q3BfgSkin";
    default:
        return {};
    }
}

// A bad id is refused whole, not stripped: "neon-2" comes back unchanged, while "Neon" gives the
// empty text because of its capital.
std::string ZvkSanitizeSkinId(std::string_view Text)
{
    const bool bClean = !Text.empty() && Text.size() <= 40 && std::all_of(Text.begin(), Text.end(), [](char C) {
        return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-';
    });
    return bClean ? std::string(Text) : std::string();
}

std::string& ZvkProfileSkinField(FZvkPreferences& Preferences, int Kind)
{
    return SkinFieldOf(Preferences, Kind);
}

const std::string& ZvkProfileSkinId(const FZvkPreferences& Preferences, int Kind)
{
    return SkinFieldOf(Preferences, Kind);
}

bool ZvkProfileSkinsEqual(const FZvkPreferences& A, const FZvkPreferences& B)
{
    return std::all_of(std::begin(ZvkQuakeSkinKinds), std::end(ZvkQuakeSkinKinds),
                       [&](int Kind) { return ZvkProfileSkinId(A, Kind) == ZvkProfileSkinId(B, Kind); });
}
