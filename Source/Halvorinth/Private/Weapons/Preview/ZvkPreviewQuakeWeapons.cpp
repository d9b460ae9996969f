/*
 * Keeps one Quake III runtime for the preview and remakes it when the install folder or the chosen
 * skins change. Find does the mounting, while Get and PoseAtRest only read what the last Find
 * left. A runtime that failed to mount is kept but reported as null.
 */
#include "Game/Weapons/Preview/ZvkPreviewQuakeWeapons.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Game/Quake3/Public/ZvkQ3Tags.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponBob.h"

#include "Platform/Public/Services/ZvkPaths.h"

#include <vector>

FZvkPreviewQuakeWeapons::FZvkPreviewQuakeWeapons() = default;

// Defined here because the header only declares UZvkQ3Runtime, and unique_ptr needs the full type
// to delete it.
FZvkPreviewQuakeWeapons::~FZvkPreviewQuakeWeapons() = default;

UZvkQ3Runtime* FZvkPreviewQuakeWeapons::Find(const FZvkPreferences& Preferences)
{
    std::vector<std::string> SkinIds;
    std::string Wanted = Preferences.q3Install;
    for (const FZvkQ3Skin& Skin : ZvkChosenSkins(ZvkSkinCatalog(), Preferences))
    {
        SkinIds.push_back(Skin.Id);
        // The ids join in order, so folder "q3" with skins "a" and "b" gives "q3|a|b".
        Wanted += "|" + Skin.Id;
    }
    // A set that did not mount is not looked for again until the choice changes.
    if (!Runtime || Wanted != Key)
    {
        Key = Wanted;
        // This destroys the previous runtime, so pointers from earlier calls end here.
        Runtime = std::make_unique<UZvkQ3Runtime>(std::move(SkinIds));
        const std::string Project = hv::ZvkProjectDir();
        const std::string Executable = hv::ZvkExecutableDir();
        const std::vector<std::string> Sources =
            ZvkListQ3AssetSources(Preferences.q3Install, Project, Executable, ZvkFindQ3Installs(ZvkListQ3Candidates()));
        std::string Used;
        std::string Status;
        Runtime->MountFirstComplete(Sources, Used, Status);
    }
    return Get();
}

UZvkQ3Runtime* FZvkPreviewQuakeWeapons::Get() const
{
    return Runtime && Runtime->IsReady() ? Runtime.get() : nullptr;
}

hv::Transform FZvkPreviewQuakeWeapons::PoseAtRest(int32_t Slot, float FieldOfView, float WorldScale) const
{
    hv::Transform Hand;
    // Without a ready runtime or a hand model, Hand stays at its default and the pose is still
    // worked out.
    if (UZvkQ3Runtime* Shown = Get())
        if (const std::shared_ptr<const FZvkMd3Model> Model = Shown->LoadModel(ZvkQ3WeaponAssets(Slot).HandModel))
            Hand = ZvkQ3LerpTag(*Model, "tag_weapon", 0.0);
    return ZvkQ3WeaponBob({}, Hand, {}, 0.0, FieldOfView, 0.0, WorldScale);
}
