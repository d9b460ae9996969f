// The process-wide runtimes: the weapons runtime rebuilt when the Quake III
// folder or a weapon skin changes, and the landing-marker skin runtime.
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkQuakeSkins.h"
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
struct FZvkQ3ProcessState
{
    int32_t LookOverride = -1;
    std::unique_ptr<UZvkQ3Runtime> Weapons;
    std::string WeaponsKey;
    bool bInitialised = false;
    std::string SeenInstall;
    std::array<std::string, 6> SeenSkins;
    std::unique_ptr<UZvkQ3Runtime> Marker;
    std::string MarkerSkinId;
    std::optional<bool> bDiscoveryOff;
    // The profile's revision of the preferences last seen, and the
    // arguments' revision then; 0 when the last preferences were not the
    // profile's.
    uint64_t SeenPreferencesRevision = 0;
    uint64_t SeenArgumentsRevision = 0;
    // -ZvkQuake3Dir='s value, empty when not given, as of SwitchRevision.
    std::optional<uint64_t> SwitchRevision;
    std::string SwitchFolder;
};

// Asked several times a frame: inline, the first use's guard is one test.
[[gnu::always_inline]] inline FZvkQ3ProcessState& State()
{
    static FZvkQ3ProcessState Instance;
    return Instance;
}

// -ZvkQuake3Dir= names the folder in place of a folder picker. Asked
// several times a tick, so the switch is looked up again only when the
// arguments change.
const std::string& ChosenInstall(const FZvkPreferences& Preferences)
{
    FZvkQ3ProcessState& Process = State();
    const uint64_t Revision = hv::FZvkCommandLine::Revision();
    if (!Process.SwitchRevision || *Process.SwitchRevision != Revision)
    {
        Process.SwitchRevision = Revision;
        if (!hv::FZvkCommandLine::Value("ZvkQuake3Dir", Process.SwitchFolder))
            Process.SwitchFolder.clear();
    }
    return Process.SwitchFolder.empty() ? Preferences.q3Install : Process.SwitchFolder;
}

std::array<std::string, 6> SkinChoices(const FZvkPreferences& Preferences)
{
    std::array<std::string, 6> Choices;
    for (size_t Index = 0; Index < Choices.size(); ++Index)
        Choices[Index] = ZvkProfileSkinId(Preferences, int(ZvkQ3WeaponSkinKinds[Index]));
    return Choices;
}

// Asked several times a tick: the choices are compared where they lie.
[[gnu::noinline]] bool SameChoices(const FZvkQ3ProcessState& Process, const FZvkPreferences& Preferences)
{
    if (!hv::ZvkEqualsIgnoreCase(ChosenInstall(Preferences), Process.SeenInstall))
        return false;
    for (size_t Index = 0; Index < Process.SeenSkins.size(); ++Index)
        if (!hv::ZvkEqualsIgnoreCase(ZvkProfileSkinId(Preferences, int(ZvkQ3WeaponSkinKinds[Index])), Process.SeenSkins[Index]))
            return false;
    return true;
}

void Discover(UZvkQ3Runtime& Runtime, const FZvkPreferences& Preferences)
{
    const std::string Project = hv::ZvkProjectDir();
    const std::string Executable = hv::ZvkExecutableDir();
    const std::vector<std::string> Sources =
        ZvkListQ3AssetSources(ChosenInstall(Preferences), Project, Executable, ZvkFindQ3Installs(ZvkListQ3Candidates()));
    std::string Used;
    std::string Status;
    if (!Runtime.MountFirstComplete(Sources, Used, Status))
    {
        ZvkSetQ3AssetStatus(Status);
        return;
    }
    const std::vector<std::string> Own = ZvkOwnQ3AssetFolders(Project, Executable);
    const bool bBundled = std::any_of(Own.begin(), Own.end(), [&Used](const std::string& Folder) { return hv::ZvkEqualsIgnoreCase(Folder, Used); });
    ZvkSetQ3AssetStatus(bBundled ? "Bundled Q3 assets ready" : "Quake III files in use: " + Used);
    if (ZvkIsQ3LookOn(Preferences))
        Runtime.LoadEffectAssets();
}

// The weapons runtime made anew for a changed folder or skin; apart, so
// that the ask of every frame stays short.
[[gnu::noinline]] void RebuildForChoices(FZvkQ3ProcessState& Process, const FZvkPreferences& Preferences)
{
    Process.bInitialised = true;
    Process.SeenInstall = ChosenInstall(Preferences);
    Process.SeenSkins = SkinChoices(Preferences);
    std::vector<std::string> SkinIds;
    std::string Key = Process.SeenInstall;
    for (const FZvkQ3Skin& Skin : ZvkChosenSkins(ZvkSkinCatalog(), Preferences))
    {
        SkinIds.push_back(Skin.Id);
        Key += "|" + Skin.Id;
    }
    // A failed runtime is not retried until the folder or a skin changes.
    if (!Process.Weapons || !hv::ZvkEqualsIgnoreCase(Key, Process.WeaponsKey))
    {
        if (Process.Weapons)
            Process.Weapons->StopSounds();
        Process.Weapons = std::make_unique<UZvkQ3Runtime>(std::move(SkinIds));
        Process.WeaponsKey = Key;
        Discover(*Process.Weapons, Preferences);
    }
}

[[gnu::noinline]] void ReadDiscoverySwitch(FZvkQ3ProcessState& Process)
{
    Process.bDiscoveryOff = hv::FZvkCommandLine::Has("ZvkNoQ3Assets");
    if (*Process.bDiscoveryOff)
        ZvkSetQ3AssetStatus("Q3 asset discovery disabled by -ZvkNoQ3Assets.");
}

bool IsLookOn(const FZvkQ3ProcessState& Process, const FZvkPreferences& Preferences)
{
    return Process.LookOverride == 1 || (Process.LookOverride == -1 && Preferences.weaponStyle);
}

// The weapons runtime for the choices, made again when they changed. Asked
// four times a frame through ZvkQ3RuntimeGet(): inline there, so that the
// ask is one call with one look at the state.
[[gnu::always_inline]] inline UZvkQ3Runtime* WeaponsRuntime(FZvkQ3ProcessState& Process, const FZvkPreferences& Preferences,
                                                            uint64_t PreferencesRevision)
{
    if (!Process.bDiscoveryOff)
        ReadDiscoverySwitch(Process);
    if (*Process.bDiscoveryOff)
        return nullptr;
    const uint64_t ArgumentsRevision = hv::FZvkCommandLine::Revision();
    const bool bSeenAsTheyStand = PreferencesRevision != 0 && PreferencesRevision == Process.SeenPreferencesRevision &&
                                  ArgumentsRevision == Process.SeenArgumentsRevision;
    const bool bRebuilt = !Process.bInitialised || !Process.Weapons || (!bSeenAsTheyStand && !SameChoices(Process, Preferences));
    if (bRebuilt)
        RebuildForChoices(Process, Preferences);
    // The choices seen now are these preferences'; preferences not the
    // profile's that hold the same choices leave the profile's revision
    // seen, so that asks of both kinds in one frame compare once.
    if (bRebuilt || PreferencesRevision != 0)
    {
        Process.SeenPreferencesRevision = PreferencesRevision;
        Process.SeenArgumentsRevision = ArgumentsRevision;
    }
    return Process.Weapons->IsReady() ? Process.Weapons.get() : nullptr;
}
}

void ZvkSetQ3LookOverride(int32_t Value)
{
    State().LookOverride = Value < 0 ? -1 : (Value > 0 ? 1 : 0);
}

int32_t ZvkGetQ3LookOverride()
{
    return State().LookOverride;
}

bool ZvkIsQ3LookOn(const FZvkPreferences& Preferences)
{
    return IsLookOn(State(), Preferences);
}

UZvkQ3Runtime* ZvkQ3RuntimeGetOrCreate(const FZvkPreferences& Preferences, uint64_t PreferencesRevision)
{
    return WeaponsRuntime(State(), Preferences, PreferencesRevision);
}

UZvkQ3Runtime* ZvkQ3RuntimeGet(const FZvkPreferences& Preferences, uint64_t PreferencesRevision)
{
    FZvkQ3ProcessState& Process = State();
    if (IsLookOn(Process, Preferences))
        return WeaponsRuntime(Process, Preferences, PreferencesRevision);
    // The instance and its caches stay for the look's return.
    if (Process.Weapons)
        Process.Weapons->StopSounds();
    return nullptr;
}

bool ZvkIsQ3LookActive(const FZvkPreferences& Preferences, uint64_t PreferencesRevision)
{
    return Preferences.q3Look && ZvkIsQ3LookOn(Preferences) && ZvkQ3RuntimeGetOrCreate(Preferences, PreferencesRevision);
}

UZvkQ3Runtime* ZvkGetMarkerSkinRuntime(const FZvkPreferences& Preferences)
{
    FZvkQ3ProcessState& Process = State();
    const FZvkQ3Skin* Skin = ZvkFindSkin(ZvkSkinCatalog(), Preferences.landingMarker, EZvkQ3SkinKind::Marker);
    if (!Skin)
        return nullptr;
    if (!Process.Marker || !hv::ZvkEqualsIgnoreCase(Process.MarkerSkinId, Skin->Id))
    {
        Process.Marker = std::make_unique<UZvkQ3Runtime>();
        Process.MarkerSkinId = Skin->Id;
        std::string Error;
        if (ZvkMountSkin(Process.Marker->GetArchives(), *Skin, Error))
        {
            Process.Marker->LoadShaderScripts();
            if (Process.Marker->ShaderCount() > 0)
                Process.Marker->MarkReady();
        }
    }
    return Process.Marker->IsReady() ? Process.Marker.get() : nullptr;
}
