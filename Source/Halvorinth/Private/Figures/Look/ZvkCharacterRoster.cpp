/*
 * Holds the character table and answers lookups by id, mesh path and mesh presence from it. They
 * all read one file-wide span, which a scoped object can point at other rows and puts back when it
 * ends. The span must never be empty, because a failed lookup returns its first row.
 */
#include "Game/Figures/Look/ZvkCharacterRoster.h"

#include "Game/Profile/Public/ZvkCharacters.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

namespace
{
constexpr FZvkCharacterInfo Compiled[] = {
    {"relay", "Circuit", "", "CircuitNative", 3, 0},
    {ZvkAndroidCharacterId, "Android", "", "AndroidNative", 7, 0},
};
// Views rows without owning them, so replacement rows must outlive the scope that installs them.
std::span<const FZvkCharacterInfo> Roster = Compiled;
}

std::span<const FZvkCharacterInfo> ZvkGetCharacterRoster()
{
    return Roster;
}

FZvkScopedCharacterRoster::FZvkScopedCharacterRoster(std::span<const FZvkCharacterInfo> Rows) : Saved(Roster)
{
    // An empty replacement is ignored, which keeps Roster[0] valid.
    if (!Rows.empty())
        Roster = Rows;
}

FZvkScopedCharacterRoster::~FZvkScopedCharacterRoster() { Roster = Saved; }

const FZvkCharacterInfo& ZvkFindCharacter(std::string_view Id)
{
    for (const FZvkCharacterInfo& Row : Roster)
    {
        if (hv::ZvkEqualsIgnoreCase(Id, Row.Id))
        {
            return Row;
        }
    }
    return Roster[0];
}

std::string ZvkCharacterMeshPath(std::string_view Id)
{
    const std::string Folder = ZvkFindCharacter(Id).NativeFolder;
    return "/Game/Characters/" + Folder + "/SK_" + Folder + ".SK_" + Folder;
}

bool ZvkCharacterMeshExists(std::string_view Id)
{
    // Compares text, not pointers. Whichever character is row 0 needs no package.
    if (std::string_view(ZvkFindCharacter(Id).Id) == Roster[0].Id)
    {
        return true;
    }
    const std::string Path = ZvkCharacterMeshPath(Id);
    // Cuts at the dot, leaving "/Game/Characters/AndroidNative/SK_AndroidNative" for android.
    const std::string Package = Path.substr(0, Path.find('.'));
    return !Package.empty() && !hv::AssetRegistry::ContentFileFor(Package).empty();
}
