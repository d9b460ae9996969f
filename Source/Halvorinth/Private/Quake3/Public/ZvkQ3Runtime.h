#pragma once

#include "Game/Pawn/Public/ZvkRiffSound.h"
#include "Game/Quake3/Content/ZvkQ3Md3.h"
#include "Game/Quake3/Content/ZvkQ3Shaders.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FZvkPreferences;

namespace hv
{
class Actor;
class AudioComponent;
class MaterialInstanceDynamic;
class ProceduralMeshComponent;
class SoundWave;
class Texture;
class Texture2D;
class World;
}

// A stage of several images: its instance shows the frame of the shader
// clock, stepped by the runtime.
struct FZvkQ3AnimatedTexture
{
    std::shared_ptr<hv::MaterialInstanceDynamic> Instance;
    std::string Parameter;
    std::vector<std::shared_ptr<hv::Texture2D>> Frames;
    float Frequency = 0.0f;
    int32_t ShownFrame = -1;
};

using FZvkQ3Materials = std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>;

// A sound the runtime started and keeps an eye on until it ends.
struct FZvkQ3LiveSound
{
    hv::Handle<hv::AudioComponent> Component;
    std::shared_ptr<hv::SoundWave> Wave;
    std::string Path;
    bool bLoop = false;
    // On the runtime's sound clock.
    double EndTime = 0.0;
};

// The mounted archives of one Quake III asset source, its shader table and
// the models and sounds decoded from it. Failures are never cached, so a
// missing file is read for again on the next request.
class UZvkQ3Runtime : public hv::Object
{
    HV_CLASS(UZvkQ3Runtime, hv::Object)

public:
    explicit UZvkQ3Runtime(std::vector<std::string> InSkinIds = {}) : SkinIds(std::move(InSkinIds)) {}
    // Its sounds stop with it.
    ~UZvkQ3Runtime();
    UZvkQ3Runtime(const UZvkQ3Runtime&) = delete;
    UZvkQ3Runtime& operator=(const UZvkQ3Runtime&) = delete;

    // One source is complete when it mounts and the five stock weapons'
    // models and hand models load; the BFG is optional.
    bool MountSource(const std::string& Folder, std::string& OutError);
    bool MountFirstComplete(const std::vector<std::string>& Sources, std::string& OutUsedSource, std::string& OutStatus);
    // Shader scripts in priority order: .shaderx before .shader, the archive
    // mounted last first; the first definition of a name wins.
    void LoadShaderScripts();
    std::shared_ptr<const FZvkMd3Model> LoadModel(const std::string& Path);
    std::shared_ptr<const FZvkPcmSound> LoadSound(const std::string& Path);
    // Moves archive reading and material making ahead of the first shot:
    // every weapon's models, their surfaces' materials, the effect shaders
    // and the sounds.
    void LoadEffectAssets();
    bool HasShader(const std::string& Name) const;

    // The texture of an image member, decoded once per path, clamp flag and
    // mip choice; "$whiteimage" and "*white" are one white pixel. None for
    // a missing or undecodable image, and nothing cached for it.
    std::shared_ptr<hv::Texture2D> FindTexture(const std::string& ImagePath, bool bClamp, bool bNoMip);
    size_t TextureCount() const { return Textures.size(); }
    // One instance of the Quake III masters per pass of the shader, its
    // stages written into their parameters; a bare image path stands for a
    // shader of that one image. Empty, and nothing cached, for a shader of
    // no stage or more than 8, or a master that does not load.
    FZvkQ3Materials MakeMaterials(const std::string& ShaderName);
    // The same, with the sentence that says why nothing was made.
    FZvkQ3Materials MakeMaterials(const std::string& ShaderName, std::string& OutError);
    size_t MaterialCount() const { return Materials.size(); }
    const std::vector<FZvkQ3AnimatedTexture>& GetAnimatedTextures() const { return AnimatedTextures; }

    // The model at a (fractional) frame, placed by the transform, one
    // section per pass of each surface's shader; without append the mesh's
    // sections are replaced. True when the mesh ends with a section.
    bool BuildModelMesh(hv::ProceduralMeshComponent* Mesh, const std::string& ModelPath, double Frame, const hv::Transform& Placement, bool bAppend);
    // A weapon slot's model at frame 0 with its barrel on "tag_barrel".
    bool BuildWeaponMesh(hv::ProceduralMeshComponent* Mesh, int32_t Slot);

    // Live sounds, at most MaxLiveSounds at once: none for a volume not
    // above 0, a missing file or a full list. A located sound keeps its
    // volume at any distance; only its direction changes.
    static constexpr size_t MaxLiveSounds = 48;
    hv::AudioComponent* PlaySound(hv::World& WorldContext, const std::string& Path, const hv::Vector3& Location, float Volume, bool bTwoD,
                                  bool bLoop);
    void StopSounds();
    // The frame's step of the shader and sound clock: a clock that went
    // back stops every sound; animated stages show the frame of the time; a
    // one-shot ends at its end time, a loop when it stops.
    void AdvanceShaderTime(double Time);
    // Shows the stages at a time: animated stages at their frame, and every
    // instance's shown stage evaluated into the masters' inputs.
    void ShowShaderTime(double Time);
    double GetShaderTime() const { return ShaderTime; }
    // Makes the given instances of a shader show it at another time than
    // the shared clock: their animMap frames and wave phases move.
    void ApplyShaderTime(const FZvkQ3Materials& Instances, const std::string& ShaderName, double Time);
    size_t LiveSoundCount() const { return LiveSounds.size(); }
    double GetSoundClock() const { return SoundClock; }
    const FZvkQ3Shader* FindShader(const std::string& Name) const;
    void Reset();

    bool IsReady() const { return bReady; }
    void MarkReady() { bReady = true; }
    bool HasBfg() const { return bHasBfg; }
    size_t ShaderCount() const { return Shaders.size(); }
    std::vector<std::string> ShaderNames() const;
    FZvkPk3Archives& GetArchives() { return Archives; }
    const std::vector<std::string>& GetSkinIds() const { return SkinIds; }
    // Every asset object the runtime made and keeps alive: its textures and
    // its material instances.
    std::vector<hv::Object*> GetRetainedAssets() const;

private:
    void MakeModelMaterials(const std::shared_ptr<const FZvkMd3Model>& Model);

    std::vector<std::string> SkinIds;
    bool bReady = false;
    bool bEffectsPreloaded = false;
    bool bHasBfg = false;
    FZvkPk3Archives Archives;
    std::unordered_map<std::string, FZvkQ3Shader> Shaders;
    std::unordered_map<std::string, std::shared_ptr<const FZvkMd3Model>> Models;
    std::unordered_map<std::string, std::shared_ptr<const FZvkPcmSound>> Sounds;
    std::unordered_map<std::string, std::shared_ptr<hv::Texture2D>> Textures;
    std::unordered_map<std::string, FZvkQ3Materials> Materials;
    // Instances of a shader whose later pass failed stay with the runtime.
    FZvkQ3Materials Retained;
    std::vector<FZvkQ3AnimatedTexture> AnimatedTextures;
    std::vector<FZvkQ3LiveSound> LiveSounds;
    hv::Handle<hv::Actor> SoundHost;
    double SoundClock = 0.0;
    double ShaderTime = 0.0;
    int32_t SoundsMade = 0;
};

// -1 follows the profile, 0 off, 1 on (a played demo or a watched racer).
void ZvkSetQ3LookOverride(int32_t Value);
int32_t ZvkGetQ3LookOverride();
// The override, else the profile's Quake III weapon style.
bool ZvkIsQ3LookOn(const FZvkPreferences& Preferences);

// The process-wide weapons runtime for the profile's Quake III folder and
// weapon skins, made or rebuilt when they change; none while it is not
// ready or discovery is switched off with -ZvkNoQ3Assets. May run discovery.
// PreferencesRevision: the profile's revision of Preferences, when they are
// the profile's own (0 otherwise); the choices in a revision already seen
// are not compared again, as the runtime is asked for several times a tick.
UZvkQ3Runtime* ZvkQ3RuntimeGetOrCreate(const FZvkPreferences& Preferences, uint64_t PreferencesRevision = 0);
// The same, and none while the Quake III look is off.
UZvkQ3Runtime* ZvkQ3RuntimeGet(const FZvkPreferences& Preferences, uint64_t PreferencesRevision = 0);
bool ZvkIsQ3LookActive(const FZvkPreferences& Preferences, uint64_t PreferencesRevision = 0);
// A runtime holding only the chosen landing-marker skin's files, or none.
UZvkQ3Runtime* ZvkGetMarkerSkinRuntime(const FZvkPreferences& Preferences);
