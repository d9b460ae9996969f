/*
 * Mounts a Quake III folder with the chosen skins and serves shaders, models and sounds from it by
 * name. MountSource resets everything, mounts the archives, reads the shader scripts and demands
 * the models of the five stock weapons before it sets bReady. FindShader and LoadEffectAssets do
 * nothing until then. Models and sounds are read on first request and cached under lower-cased
 * paths until Reset.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// Slots 0 to 4 must load for a source to count as complete; slot 5 may be absent.
constexpr int32_t StockWeaponSlots = 5;
constexpr int32_t BfgSlot = 5;

constexpr const char* EffectModels[] = {"models/weaphits/ring02.md3", "models/weaphits/bullet.md3", "models/weapons2/shells/m_shell.md3"};
constexpr const char* EffectShaders[] = {"rocketExplosion", "plasmaExplosion", "grenadeExplosion",       "bulletExplosion",
                                         "smokePuff",       "waterBubble",     "sprites/plasma1",        "gfx/damage/bullet_mrk",
                                         "gfx/damage/plasma_mrk", "gfx/damage/burn_med_mrk", "gfx/misc/tracer"};
constexpr const char* EffectSounds[] = {
    "sound/weapons/change.wav",          "sound/weapons/plasma/plasmx1a.wav",    "sound/weapons/rocket/rocklx1a.wav",
    "sound/weapons/grenade/hgrenb1a.wav", "sound/weapons/grenade/hgrenb2a.wav",  "sound/weapons/machinegun/machgf1b.wav",
    "sound/weapons/machinegun/machgf2b.wav", "sound/weapons/machinegun/machgf3b.wav", "sound/weapons/machinegun/machgf4b.wav",
    "sound/weapons/machinegun/buletby1.wav", "sound/weapons/machinegun/ric1.wav",   "sound/weapons/machinegun/ric2.wav",
    "sound/weapons/machinegun/ric3.wav"};

// Shared by LoadModel and LoadSound. Returns null for an empty path and for a member that cannot
// be read or parsed. Such failures are not cached, so a later call tries the archives again.
template <typename TValue, typename TParse>
std::shared_ptr<const TValue> LoadCached(FZvkPk3Archives& Archives, std::unordered_map<std::string, std::shared_ptr<const TValue>>& Cache,
                                         const std::string& Path, TParse Parse)
{
    if (Path.empty())
        return nullptr;
    // Only the cache key is lower-cased, so spellings that differ in case share one entry; the
    // archives get the path as given.
    const std::string Key = hv::ZvkLowerAscii(Path);
    if (const auto Found = Cache.find(Key); Found != Cache.end())
        return Found->second;
    std::vector<uint8_t> Bytes;
    std::string Error;
    auto Value = std::make_shared<TValue>();
    if (!Archives.ReadMember(Path, Bytes, Error) || !Parse(Bytes, *Value, Error))
        return nullptr;
    // The cache and the caller share the value, so a caller's pointer stays valid after Reset
    // clears the cache.
    Cache.emplace(Key, Value);
    return Value;
}
}

bool UZvkQ3Runtime::MountSource(const std::string& Folder, std::string& OutError)
{
    // Whatever was mounted before is gone even if this attempt fails.
    Reset();
    OutError.clear();
    if (Folder.empty())
    {
        OutError = "Quake III installation not found.";
        return false;
    }
    if (!Archives.Mount(Folder, true, OutError))
        return false;
    // Skins go in before any script or model is read, because the shader table and the model cache
    // keep what they get first. A skin that is not in the catalog or does not mount is passed over
    // without failing the source.
    for (const std::string& SkinId : SkinIds)
    {
        const auto& Catalog = ZvkSkinCatalog();
        const auto Skin = std::find_if(Catalog.begin(), Catalog.end(), [&SkinId](const FZvkQ3Skin& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.Id, SkinId); });
        std::string SkinError;
        if (Skin != Catalog.end())
            ZvkMountSkin(Archives, *Skin, SkinError);
    }
    LoadShaderScripts();
    for (int32_t Slot = 0; Slot < StockWeaponSlots; ++Slot)
    {
        const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(Slot);
        // The models loaded here stay in the cache, so the check also saves later reads. On
        // failure bReady is still false from Reset.
        if (!LoadModel(Row.WeaponModel) || !LoadModel(Row.HandModel))
        {
            OutError = std::string("Missing or invalid weapon model: ") + Row.DisplayName;
            return false;
        }
    }
    const FZvkQ3WeaponAssetRow& Bfg = ZvkQ3WeaponAssets(BfgSlot);
    // Without these two models the source still counts as complete, and LoadEffectAssets skips the
    // slot.
    bHasBfg = LoadModel(Bfg.WeaponModel) && LoadModel(Bfg.HandModel);
    bReady = true;
    return true;
}

bool UZvkQ3Runtime::MountFirstComplete(const std::vector<std::string>& Sources, std::string& OutUsedSource, std::string& OutStatus)
{
    OutUsedSource.clear();
    OutStatus.clear();
    std::string FirstError;
    std::string Error;
    // With no sources the loop would not run; this call resets the runtime, and its message is not
    // used.
    if (Sources.empty())
        MountSource({}, Error);
    for (const std::string& Source : Sources)
    {
        if (MountSource(Source, Error))
        {
            OutUsedSource = Source;
            return true;
        }
        // Each attempt overwrites Error, so the message of the first failure is kept apart for the
        // status.
        if (FirstError.empty())
            FirstError = Error;
    }
    OutStatus = FirstError.empty() || Sources.empty() ? "No complete Q3 asset source was found." : FirstError;
    return false;
}

void UZvkQ3Runtime::LoadShaderScripts()
{
    std::vector<std::string> Scripts = Archives.ListMembersByPriority("scripts/", ".shaderx");
    const std::vector<std::string> Plain = Archives.ListMembersByPriority("scripts/", ".shader");
    // Since the first file to define a name wins, a definition in a .shaderx file goes ahead of
    // one in a .shader file, whatever their priorities.
    Scripts.insert(Scripts.end(), Plain.begin(), Plain.end());
    for (const std::string& Script : Scripts)
    {
        std::vector<uint8_t> Bytes;
        std::string Error;
        std::vector<FZvkQ3Shader> Definitions;
        // A script that cannot be read or parsed is left out whole, and the others still count.
        if (!Archives.ReadMember(Script, Bytes, Error) ||
            !FZvkQ3ShaderScript::Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Definitions, Error))
            continue;
        // Within one file the later definition wins; across files the first.
        std::unordered_map<std::string, FZvkQ3Shader> FileShaders;
        for (FZvkQ3Shader& Shader : Definitions)
            FileShaders.insert_or_assign(hv::ZvkLowerAscii(Shader.Name), std::move(Shader));
        // If one file defines a name twice, its second version arrives here; if an earlier file
        // had the name already, try_emplace leaves that one in place.
        for (auto& [Name, Shader] : FileShaders)
            Shaders.try_emplace(Name, std::move(Shader));
    }
}

std::shared_ptr<const FZvkMd3Model> UZvkQ3Runtime::LoadModel(const std::string& Path)
{
    return LoadCached(Archives, Models, Path, [](const std::vector<uint8_t>& Bytes, FZvkMd3Model& Model, std::string& Error) {
        return FZvkMd3Model::Parse(Bytes, Model, Error);
    });
}

std::shared_ptr<const FZvkPcmSound> UZvkQ3Runtime::LoadSound(const std::string& Path)
{
    return LoadCached(Archives, Sounds, Path, [](const std::vector<uint8_t>& Bytes, FZvkPcmSound& Sound, std::string& Error) {
        return ZvkParseRiffSound(Bytes, Sound, Error);
    });
}

// Fills the caches ahead of use, once for each mounted source. Called before the runtime is ready
// it does nothing and does not set the flag, so a later call still does the work.
void UZvkQ3Runtime::LoadEffectAssets()
{
    if (bEffectsPreloaded || !bReady)
        return;
    bEffectsPreloaded = true;
    for (int32_t Slot = 0; Slot < ZvkQ3WeaponSlotCount; ++Slot)
    {
        if (Slot == BfgSlot && !bHasBfg)
            continue;
        const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(Slot);
        // A model that does not load comes back null, which MakeModelMaterials ignores, so a
        // missing part does not stop the rest.
        for (const char* Model : {Row.WeaponModel, Row.HandModel, Row.FlashModel, Row.BarrelModel, Row.ProjectileModel})
            MakeModelMaterials(LoadModel(Model));
        LoadSound(Row.FireSound);
        LoadSound(Row.FlySound);
    }
    for (const char* Shader : EffectShaders)
        MakeMaterials(Shader);
    if (bHasBfg)
        MakeMaterials("bfgExplosion");
    for (const char* Model : EffectModels)
        MakeModelMaterials(LoadModel(Model));
    for (const char* Sound : EffectSounds)
        LoadSound(Sound);
}

void UZvkQ3Runtime::MakeModelMaterials(const std::shared_ptr<const FZvkMd3Model>& Model)
{
    if (!Model)
        return;
    for (const FZvkMd3Surface& Surface : Model->Surfaces)
        for (const std::string& Shader : Surface.Shaders)
            if (!Shader.empty())
                MakeMaterials(Shader);
}

bool UZvkQ3Runtime::HasShader(const std::string& Name) const
{
    return FindShader(Name) != nullptr;
}

const FZvkQ3Shader* UZvkQ3Runtime::FindShader(const std::string& Name) const
{
    // Scripts may already be in the table while the runtime is not ready; lookups stay empty until
    // it is.
    if (!bReady)
        return nullptr;
    const auto Found = Shaders.find(ZvkQ3ShaderKey(Name));
    // Points into the table, so it must not be kept past Reset.
    return Found == Shaders.end() ? nullptr : &Found->second;
}

// Does not ask for bReady, unlike FindShader. The names are the lower-cased keys, sorted so that
// the same table gives the same list.
std::vector<std::string> UZvkQ3Runtime::ShaderNames() const
{
    std::vector<std::string> Names;
    for (const auto& [Name, Shader] : Shaders)
        Names.push_back(Name);
    std::sort(Names.begin(), Names.end());
    return Names;
}

void UZvkQ3Runtime::Reset()
{
    // Called first, while the cached sounds still exist.
    StopSounds();
    Shaders.clear();
    Models.clear();
    Sounds.clear();
    Textures.clear();
    Materials.clear();
    Retained.clear();
    AnimatedTextures.clear();
    Archives.Reset();
    // SkinIds is not cleared, so the next MountSource applies the same skins.
    bReady = false;
    bEffectsPreloaded = false;
    bHasBfg = false;
}
